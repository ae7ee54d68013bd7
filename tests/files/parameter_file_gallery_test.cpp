#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "controls/zr_listbox.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_scene.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/SceneShot.h"

// The demo model's page in the shown window, in English and in Chinese:
// exported from the File menu, changed, and imported again, with pictures
// of the page before the export and after the import compared with their
// references.

namespace {

namespace fs = std::filesystem;

void SaveScene(TzrCustomScene* scene, const std::string& name) {
  scene->Invalidate();
  pagetest::WaitDrawn(scene);
  TzrCanvas* c = scene->GetCanvas();
  cairo_surface_t* shot = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(c->GetBufferBits()), CAIRO_FORMAT_ARGB32, c->GetWidth(),
      c->GetHeight(), c->GetWidth() * 4);
  ExpectMatchesReference(name, shot);
  cairo_surface_destroy(shot);
}

TEST(ParameterFileGallery, DemoPageExportAndImportInBothLanguages) {
  InitializeCanvasGdiPlus();
  Application->Initialize();
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese ? "zh" : "en");
    TfrmInterface form(nullptr);
    form.OnActivate = nullptr;
    TPeer::LangIni(form) =
        std::make_unique<TMemIniFile>(std::string(ESCTOOL_BINARY_DIR) + "/lang.ini");
    TPeer::SetChinese(form, chinese);
    TPeer::ApplyLanguage(form);  // the window's own captions in the checked language
    TPeer::ESCSpeedController1(form)->SetChecked(true);
    TPeer::SetDemo(form, true);
    form.Show();
    TPeer::LoadModelDefinition(form, "BOAT_ESC DEMO-G60_HW1");
    TPeer::BuildParameterPages(form);
    TPeer::ListBoxItemClick(form, form.FindComponent("ListBoxItem2"));
    auto* combo = dynamic_cast<TzrComboBox*>(form.FindComponent("cbItem1"));
    ASSERT_NE(combo, nullptr);
    combo->SetItemIndex(2);
    SaveScene(TPeer::ControlsScene(form),
              std::string("parameter_export_") + (chinese ? "zh" : "en"));

    const fs::path path = fs::path(ESCTOOL_BINARY_DIR) / "gallery" /
                          (std::string("demo_parameters_") + (chinese ? "zh" : "en") + ".txt");
    // A fresh build folder has no gallery yet; a failed export would wait on
    // its error box.
    fs::create_directories(path.parent_path());
    FileDialogHook = [&](TFileDialog& dialog) {
      dialog.SetFileName(path.string());
      return true;
    };
    std::vector<std::string> boxes;
    TfrmInfo::ModalHandler = [&](TfrmInfo& box) {
      boxes.push_back(UTF16ToUTF8(box.Label1->GetText()));
      return static_cast<int>(mrOk);
    };
    TPeer::Export1(form)->Click();
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_NE(text.str().find("\r\n2=3\r\n"), std::string::npos);

    combo->SetItemIndex(0);
    TPeer::Import1(form)->Click();
    FileDialogHook = nullptr;
    TfrmInfo::ModalHandler = nullptr;
    EXPECT_EQ(combo->GetItemIndex(), 2);
    // Both confirm, in the language in force.
    EXPECT_EQ(boxes,
              (std::vector<std::string>{form.LangText("export_done") + "\n" + path.string(),
                                        form.LangText("import_done") + "\n" + path.string()}));
    SaveScene(TPeer::ControlsScene(form),
              std::string("parameter_import_") + (chinese ? "zh" : "en"));
  }
}

}  // namespace
