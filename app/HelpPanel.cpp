// The help column: the help text of a code, shown as text, pictures, text
// files and web pages of the help folder; and the web view beside the scene.

#include "app/HelpFiles.h"
#include "app/frmInterface.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_panels.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WebBrowser.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_position.h"

namespace {

// Where the web view stands out of sight.
constexpr int kWebHidden = 1800;

// Section "common" keys of the fixed topics 100 to 103, and their LCD-card forms.
const char* const kUpgradeHelpKeys[] = {"upgrade_controller_help", "upgrade_hardware_help",
                                        "upgrade_firmware_help", "upgrade_version_help"};

}  // namespace

std::string TfrmInterface::HelpText(int code) const {
  const bool chinese = IsChinese();
  if (code >= 0 && code < VERSION::MaxItems) {
    const ITEM& item = FPageDef.items[code];
    return chinese ? item.chelp : item.ehelp;
  }
  if (code == 99) return chinese ? FPageDef.site.chelp : FPageDef.site.ehelp;
  if (code >= 100 && code <= 103) {
    const std::string key = kUpgradeHelpKeys[code - 100];
    return LangText(InMode(TDeviceLink::TDeviceKind::ProgramCard) ? "lcd_" + key : key, "");
  }
  if (code == 104) return LangText("calc_help", "");
  if (code == 105) return LangText("setting_suggestion", "");
  return {};  // no item or topic has this code
}

void TfrmInterface::PlaceWebView(bool inView) {
  // In view it stands where the help callout stands, right of the page area,
  // so that it covers none of the page's fields.
  const int shown = Panel2 ? static_cast<int>(Panel2->GetAbsoluteRect().Left) : 0;
  if (web) web->SetLeft(inView ? shown : kWebHidden);
  if (Panel2) Panel2->SetVisible(!inView);
}

void TfrmInterface::ShowHelpPanel(int code) {
  PlaceWebView(false);
  delete FindComponent("helpLayout");
  auto* layout = new TzrLayout(this);
  layout->SetName("helpLayout");
  layout->SetParent(Panel2);
  layout->SetBounds(20, 8, Panel2->GetWidth() - 20, Panel2->GetHeight() - 16);
  if (code < 0) return;

  std::string text = HelpText(code);
  if (IsHelpFileList(text)) {
    const std::vector<std::string> parts = SplitHelpParts(text);
    text.clear();
    const std::string folder = ExtractProgramFolder() + "help/";
    const THelpDevice device{Identity().Model, Identity().Hardware, Identity().Firmware};
    for (const std::string& part : parts) {
      const std::string path = HelpPartPath(folder, part, device);
      if (!HelpFileExists(folder, path)) {
        text += path;
        continue;
      }
      switch (HelpPartKindOf(path)) {
        case THelpPartKind::Picture: {
          layout->SetBounds(14, 3, Panel2->GetWidth() - 17, Panel2->GetHeight() - 7);
          auto* image = new TzrImage(this);
          image->SetParent(layout);
          image->SetBounds(0, 0, layout->GetWidth(), layout->GetHeight());
          image->SetWrapMode(zrImageStretch);
          image->GetBitmap()->LoadFromFile(path, 0);
          break;
        }
        case THelpPartKind::Page:
          web->Navigate(FilePathToUrl(path));
          PlaceWebView(true);
          break;
        case THelpPartKind::Text:
          text += ReadHelpTextFile(path);
          break;
      }
    }
  }
  if (text.empty()) return;
  auto* label = new TzrLabel(this);
  label->SetParent(layout);
  label->SetAlign(vaClient);
  label->SetTextAlign(zrTextAlignNear);
  label->SetVertTextAlign(zrTextAlignNear);
  label->SetText(UTF8ToUTF16(text));
}
