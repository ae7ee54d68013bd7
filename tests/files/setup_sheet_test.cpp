// The setup sheet on the demo models with the save dialog and the header
// dialog answered by hooks, in English and in Chinese: where the pictures
// stand, which models get a header and a calculator picture, the written-back
// choices, Cancel, and the file read back by qpdf and poppler's tools. The
// sheets go to build/gallery/; their first pages and the header dialogs are
// compared with their references. Which pictures a sheet holds, and whether
// it has the header, is tested on the page's model alone (SetupSheetPictures);
// the rest needs the window, whose scenes every picture is drawn from.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_compound.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_panels.h"
#include "controls/zr_text_box.h"
#include "files/SceneCapture.h"
#include "files/SetupSheet.h"
#include "app/frmInput.h"
#include "lang/LangCommon.h"
#include "link/HardwareClass.h"
#include "pages/PageDefinition.h"
#include "pages/ParameterModel.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/ReplaceRights.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ThreadReserves.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_font.h"
#include "scene/zr_position.h"
#include "scene/zr_scene.h"
#include "tests/files/allocation_cap.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/GalleryPng.h"
#include "tests/support/PangoTextWidth.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/RunCommand.h"
#include "tests/support/WriteFaults.h"

namespace {

namespace fs = std::filesystem;

// One drawn picture: its name and the matrix of its "cm" operator.
struct TDrawn {
  std::string Name;
  int W, H, X, Y;
};

// The pictures the page's content draws, in order (the content is written
// uncompressed).
std::vector<TDrawn> DrawnPictures(const std::string& pdf) {
  static const std::regex cm(R"((-?\d+) 0 0 (-?\d+) (-?\d+) (-?\d+) cm\s+/(\S+) Do)");
  std::vector<TDrawn> drawn;
  for (std::sregex_iterator i(pdf.begin(), pdf.end(), cm), end; i != end; ++i)
    drawn.push_back(
        {(*i)[5], std::stoi((*i)[1]), std::stoi((*i)[2]), std::stoi((*i)[3]), std::stoi((*i)[4])});
  return drawn;
}

const TDrawn* Find(const std::vector<TDrawn>& drawn, const std::string& name) {
  for (const TDrawn& d : drawn)
    if (d.Name == name) return &d;
  return nullptr;
}

void ExpectPictureMatchesReference(TzrBitmap& picture, const std::string& name) {
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(picture.GetStartLine()), CAIRO_FORMAT_ARGB32,
      picture.GetWidth(), picture.GetHeight(), picture.GetWidth() * 4);
  ExpectMatchesReference(name, surface);
  cairo_surface_destroy(surface);
}

// A rectangle of the page in points, y growing downwards from the page top.
struct TBox {
  double Left, Top, Right, Bottom;
  std::string What;
};

bool Overlap(const TBox& a, const TBox& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

std::string Describe(const TBox& b) {
  char text[160];
  snprintf(text, sizeof text, "%s (%.0f, %.0f)-(%.0f, %.0f)", b.What.c_str(), b.Left, b.Top,
           b.Right, b.Bottom);
  return text;
}

// Renders page 1 at 9 points a pixel into the gallery and checks it: every
// connected blot of non-white pixels taller than a label line lies within one
// picture, and blots cover a good part of each picture (it shows). The
// windows' surfaces are light greys, counted as ink, and their fields white,
// as the paper: a window picture carries ink over a quarter of it at least.
void ExpectRenderedApart(const std::string& pdf, const std::string& name,
                         const std::vector<TBox>& pictures) {
  fs::create_directories(GalleryFolder());
  const std::string png = GalleryFolder() + "/sheet_layout_" + name;
  const TRun render = RunCommand("pdftoppm -png -r 8 -singlefile '" + pdf + "' '" + png + "'");
  ASSERT_EQ(render.Status, 0) << render.Output;
  cairo_surface_t* page = cairo_image_surface_create_from_png((png + ".png").c_str());
  ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
  const int w = cairo_image_surface_get_width(page), h = cairo_image_surface_get_height(page);
  const int stride = cairo_image_surface_get_stride(page) / 4;
  const auto* bits = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(page));
  const double scale = double(w) / kSheetWidth;  // pixels a point
  std::vector<int> blot(size_t(w * h), -1);
  auto ink = [&](int x, int y) {
    const uint32_t c = bits[x + y * stride];
    return ((c >> 16) & 0xFF) < 0xFA || ((c >> 8) & 0xFF) < 0xFA || (c & 0xFF) < 0xFA;
  };
  std::vector<double> covered(pictures.size(), 0);
  int blots = 0;
  for (int y0 = 0; y0 < h; ++y0)
    for (int x0 = 0; x0 < w; ++x0) {
      if (!ink(x0, y0) || blot[size_t(x0 + y0 * w)] >= 0) continue;
      // One blot: its pixels and their bounding box.
      int left = x0, right = x0, top = y0, bottom = y0, count = 0;
      std::vector<std::pair<int, int>> todo{{x0, y0}};
      blot[size_t(x0 + y0 * w)] = blots;
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        ++count;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || !ink(nx, ny)) continue;
          if (blot[size_t(nx + ny * w)] >= 0) continue;
          blot[size_t(nx + ny * w)] = blots;
          todo.push_back({nx, ny});
        }
      }
      ++blots;
      // A label's line (38 points) is at most 6 pixels high, however long.
      if (bottom - top < 8) continue;
      const TBox box{left / scale, top / scale, (right + 1) / scale, (bottom + 1) / scale, "blot"};
      int inside = -1;
      for (size_t i = 0; i < pictures.size(); ++i) {
        const TBox& p = pictures[i];
        const double slack = 1.5 / scale;
        if (box.Left >= p.Left - slack && box.Right <= p.Right + slack &&
            box.Top >= p.Top - slack && box.Bottom <= p.Bottom + slack)
          inside = int(i);
      }
      EXPECT_GE(inside, 0) << "ink outside any single picture: " << Describe(box);
      if (inside >= 0) covered[size_t(inside)] += count / (scale * scale);
    }
  cairo_surface_destroy(page);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const TBox& p = pictures[i];
    const double area = (p.Right - p.Left) * (p.Bottom - p.Top);
    EXPECT_GT(covered[i], area * 0.25) << "picture does not show: " << Describe(p);
  }
}

class SetupSheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sheet_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FDir = pattern;
    fs::copy_file(std::string(ESCTOOL_BINARY_DIR) + "/lang.ini", FDir + "/lang.ini");
    MessageBoxHook = [this](const TMessageBoxRequest& r) {
      FMessages.push_back(r.Text);
      return 1;
    };
    // A written sheet is told in the information box.
    TfrmInfo::ModalHandler = [this](TfrmInfo& box) {
      FTold.push_back(UTF16ToUTF8(box.Label1->GetText()));
      return int(mrOk);
    };
    // The default answer: the dialog as the report filled it, confirmed.
    TfrmInput::ModalHandler = [this](TfrmInput& dialog) {
      ++FHeaderShown;
      if (FAnswer) return FAnswer(dialog);
      dialog.btnOkClick(dialog.btnOk);
      return int(mrOk);
    };
  }
  void TearDown() override {
    FileDialogHook = nullptr;
    MessageBoxHook = nullptr;
    TfrmInput::ModalHandler = nullptr;
    TfrmInfo::ModalHandler = nullptr;
    fs::remove_all(FDir);
  }

  // The main window with the demo model of Section built, FModel set to
  // Model, and Keys written to section "common" first.
  std::unique_ptr<TfrmInterface> Window(const std::string& Section, const std::string& Model,
                                        bool Chinese,
                                        const std::map<std::string, std::string>& Keys = {}) {
    auto form = std::make_unique<TfrmInterface>(nullptr);
    form->OnActivate = nullptr;
    TPeer::LangIni(*form) = std::make_unique<TMemIniFile>(FDir + "/lang.ini");
    // The built-in placements, unless a test asks for the shipped layout.
    if (!FShippedLayout)
      for (const std::string& key : TPeer::LangIni(*form)->ReadSection("common"))
        for (const char* prefix : {"export_tab", "export_img", "export_calc"})
          if (key.rfind(prefix, 0) == 0) TPeer::LangIni(*form)->DeleteKey("common", key);
    for (const auto& [key, value] : Keys) TPeer::LangIni(*form)->WriteString("common", key, value);
    TPeer::SetChinese(*form, Chinese);
    TPeer::MarkMode(*form, TPeer::ESCSpeedController1(*form));
    TPeer::SetDemo(*form, true);
    TPeer::LoadModelDefinition(*form, Section);
    TPeer::BuildParameterPages(*form);
    TPeer::Identity(*form).Model = Model;
    TPeer::Identity(*form).Firmware = "VL450-1.2";
    return form;
  }

  // Print with the save dialog answered by Name in the test folder.
  std::string Print(TfrmInterface& form, const std::string& Name = "sheet.pdf") {
    const std::string path = FDir + "/" + Name;
    FileDialogHook = [path](TFileDialog& dialog) {
      dialog.SetFileName(path);
      return true;
    };
    TPeer::Print1Click(form, TPeer::Print1(form));
    return path;
  }

  std::string LangFileText() const { return ReadFileBytes(FDir + "/lang.ini"); }

  std::string FDir;
  std::vector<std::string> FMessages;
  std::vector<std::string> FTold;
  int FHeaderShown = 0;
  bool FShippedLayout = false;  // keep the language file's picture placements
  std::function<int(TfrmInput&)> FAnswer;
};

// The car demo: header, two group pages, the throttle curve (item 4, group 2).
TEST_F(SetupSheet, CarModelPlacesHeaderGroupsAndCurveByDefaults) {
  auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", false);
  const std::string path = Print(*form);
  EXPECT_TRUE(FMessages.empty()) << FMessages.front();
  EXPECT_EQ(FHeaderShown, 1);
  const std::vector<TDrawn> drawn = DrawnPictures(ReadFileBytes(path));
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].Name, "header");
  EXPECT_EQ(drawn[1].Name, "ListBoxItem2");
  EXPECT_EQ(drawn[2].Name, "ListBoxItem3");
  EXPECT_EQ(drawn[3].Name, "item4");
  const int top = 4508 - 54;
  // The header spans the page between the margins; its height follows the
  // panel's proportions (749 by 248) less 80 points.
  EXPECT_EQ(drawn[0].W, 2203);
  EXPECT_EQ(drawn[0].H, int(2203.0 * 248 / 749 - 80));
  EXPECT_EQ(drawn[0].X, 138);
  EXPECT_EQ(drawn[0].Y, top - drawn[0].H);
  // Group pages: 5 right of the margin, 1000 below the top line, 500 apart;
  // Panel3 wide, as high as Panel3 less Panel4.
  for (int g : {0, 1}) {
    SCOPED_TRACE(g);
    const TDrawn& d = drawn[size_t(1 + g)];
    EXPECT_EQ(d.X, 143);
    EXPECT_EQ(d.W, 447);
    EXPECT_EQ(d.H, 524 - 80);
    EXPECT_EQ(d.Y, top - (1000 + 500 * g) - d.H);
  }
  // The curve editor of group 2: 2000 + 500 below the top line, its own size.
  EXPECT_EQ(drawn[3].X, 143);
  EXPECT_EQ(drawn[3].Y, top - 2500 - drawn[3].H);
  EXPECT_GT(drawn[3].W, 0);
  // The report leaves nothing open and the first page shown.
  EXPECT_EQ(TPeer::GraphForm(*form), nullptr);
  EXPECT_FALSE(TPeer::ReportCapture(*form));
  EXPECT_EQ(TPeer::ListBox1(*form)->GetItemIndex(), 0);
}

// The layout keys of the language file are held to the sheet's size, so no
// place or size (nor a sum of them) runs past what an int holds, and every
// picture lands within a few sheet lengths of the page.
TEST_F(SetupSheet, LayoutKeysAreHeldToTheSheet) {
  auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", false,
                     {{"export_left", "2000000000"},
                      {"export_top", "-2147483648"},
                      {"export_tab1_x", "2000000000"},
                      {"export_tab1_y", "-2000000000"},
                      {"export_tab1_w", "2147483647"},
                      {"export_tab1_h", "-2147483648"},
                      {"export_header_x", "2147483647"},
                      {"export_header_y", "-2147483647"}});
  const std::string path = Print(*form);
  const std::vector<TDrawn> drawn = DrawnPictures(ReadFileBytes(path));
  ASSERT_EQ(drawn.size(), 4u);
  constexpr long kFar = 5L * 4508;
  for (const TDrawn& d : drawn) {
    SCOPED_TRACE(d.Name);
    for (const long v : {long(d.X), long(d.Y), long(d.W), long(d.H)}) {
      EXPECT_LT(v, kFar);
      EXPECT_GT(v, -kFar);
    }
  }
}

TEST_F(SetupSheet, ModelsChooseHeaderAndCalculator) {
  struct Case {
    const char* section;
    const char* model;
    bool header, calculator;
  } cases[] = {{"AIRPLANE DEMO-AP40_V1", "AIRPLANE_ESC", false, true},
               {"AIRPLANE DEMO-AP40_V1", "AIRPLANE_ESC_HV", false, true},
               {"CAR_ESC DEMO-VL450SD", "CAR_ESC", true, false},
               {"CAR_ESC DEMO-VL450SD", "BOAT_ESC", false, false},
               {"Ardent_V4 DEMO-ARD80_V2", "Ardent_V4", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    FHeaderShown = 0;
    auto form = Window(c.section, c.model, false);
    const std::vector<TDrawn> drawn = DrawnPictures(ReadFileBytes(Print(*form)));
    EXPECT_EQ(FHeaderShown, c.header ? 1 : 0);
    EXPECT_EQ(Find(drawn, "header") != nullptr, c.header);
    const TDrawn* calc = Find(drawn, "ListBoxItem10");
    ASSERT_EQ(calc != nullptr, c.calculator);
    if (calc) {
      EXPECT_EQ(calc->Y, 4508 - 54 - 5 - calc->H);
    }
    EXPECT_TRUE(FMessages.empty());
  }
}

// The sample editor (mode 11, item 6 of the Ardent demo's second group)
// lies one picture height and 100 points below its placement.
TEST_F(SetupSheet, SampleEditorPictureLiesOneHeightLower) {
  auto form = Window("Ardent_V4 DEMO-ARD80_V2", "Ardent_V4", false);
  const std::vector<TDrawn> drawn = DrawnPictures(ReadFileBytes(Print(*form)));
  const TDrawn* editor = Find(drawn, "item6");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->X, 143);
  EXPECT_GT(editor->H, 0);
  EXPECT_EQ(editor->Y, 4454 - 2500 - 2 * editor->H - 100);
  EXPECT_EQ(TPeer::Graph2Form(*form), nullptr);
}

// An error part way (a choice list that is no list, a folder that does not
// exist) is shown, leaves no file behind and an old one whole, and the
// report still ends on the first page.
TEST_F(SetupSheet, ErrorLeavesNoFileAndTheOldOneWhole) {
  struct Case {
    const char* key;
    const char* value;
    const char* name;
  } cases[] = {{"engexport_type_items", "1-5", "old.pdf"},
               {"engexport_title", "", "missing/new.pdf"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FMessages.clear();
    std::ofstream(FDir + "/old.pdf", std::ios::binary) << "old sheet";
    auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", false, {{c.key, c.value}});
    const std::string path = Print(*form, c.name);
    EXPECT_EQ(FMessages.size(), 1u);
    EXPECT_EQ(ReadFileBytes(FDir + "/old.pdf"), "old sheet");
    EXPECT_FALSE(fs::exists(FDir + "/missing"));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(FDir)) files += entry.is_regular_file();
    EXPECT_EQ(files, 2);  // the language file and the old sheet
    EXPECT_EQ(TPeer::ListBox1(*form)->GetItemIndex(), 0);
    EXPECT_FALSE(TPeer::ReportCapture(*form));
  }
}

TEST_F(SetupSheet, CancelInTheHeaderWritesNoFileAndNoKey) {
  const std::string before = LangFileText();
  auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", false);
  FAnswer = [](TfrmInput& dialog) {
    dialog.RadioButtons[4]->SetIsChecked(true);
    dialog.btnCancelClick(dialog.btnCancel);
    return int(mrCancel);
  };
  // A new name leaves no file; an existing one keeps its bytes.
  const std::string fresh = Print(*form, "fresh.pdf");
  EXPECT_FALSE(fs::exists(fresh));
  std::ofstream(FDir + "/old.pdf", std::ios::binary) << "old sheet";
  Print(*form, "old.pdf");
  EXPECT_EQ(ReadFileBytes(FDir + "/old.pdf"), "old sheet");
  EXPECT_TRUE(FTold.empty()) << "a cancelled sheet was told as written: " << FTold.front();
  EXPECT_EQ(LangFileText(), before);
  EXPECT_EQ(TPeer::ListBox1(*form)->GetItemIndex(), 0);
  // Only the two named files and the language file are in the folder.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(FDir)) files += entry.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST_F(SetupSheet, ChoicesAreReadAndWrittenBack) {
  auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", false,
                     {{"export_track_index", "1"},
                      {"engexport_traction_items", "LOW|HIGH"},
                      {"engexport_rotor_items", "A|B|Other"},
                      {"export_rotor_index", "2"}});
  FAnswer = [](TfrmInput& dialog) {
    EXPECT_FALSE(dialog.RadioButtons[0]->GetIsChecked());
    EXPECT_TRUE(dialog.RadioButtons[1]->GetIsChecked());
    // A list shorter than its buttons leaves the missing ones without text.
    EXPECT_EQ(dialog.RadioButtons[3]->GetText(), u"HIGH");
    EXPECT_EQ(dialog.RadioButtons[4]->GetText(), u"");
    EXPECT_EQ(dialog.RadioButtons[6]->GetText(), u"CONCRETE");
    EXPECT_EQ(dialog.eRotor->GetText(), u"Other");
    EXPECT_FALSE(dialog.eRotor->GetReadOnly());
    EXPECT_EQ(dialog.eDriver->GetText(), u"Crawler Setup");
    EXPECT_EQ(dialog.eVersion->GetText(), u"VL450-1.2");
    EXPECT_EQ(dialog.eDate->GetText().size(), 10u);
    dialog.RadioButtons[4]->SetIsChecked(true);
    dialog.RadioButtons[7]->SetIsChecked(true);
    dialog.eEcs->SetItemIndex(1);
    dialog.btnOkClick(dialog.btnOk);
    return int(mrOk);
  };
  Print(*form, "Crawler Setup.pdf");
  EXPECT_TRUE(FMessages.empty());
  TMemIniFile saved(FDir + "/lang.ini");
  EXPECT_EQ(saved.ReadInteger("common", "export_traction_index", -1), 2);
  EXPECT_EQ(saved.ReadInteger("common", "export_track_index", -1), 1);
  EXPECT_EQ(saved.ReadInteger("common", "export_surface_index", -1), 2);
  EXPECT_EQ(saved.ReadInteger("common", "export_type_index", -1), 0);
  EXPECT_EQ(saved.ReadInteger("common", "export_ecs_index", -1), 1);
  EXPECT_EQ(saved.ReadInteger("common", "export_rotor_index", -1), 2);
  EXPECT_NE(LangFileText().rfind("\xEF\xBB\xBF", 0), 0u);
}

// The shipped language file after OK with changed choices: the header's keys
// join section "common" after its last key, before the blank line and the
// comments that introduce the next section, and every other byte stays.
TEST_F(SetupSheet, HeaderChoicesJoinTheirSectionBeforeTheNextSectionsComments) {
  FShippedLayout = true;
  const std::string before = LangFileText();
  auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", false);
  FAnswer = [](TfrmInput& dialog) {
    dialog.RadioButtons[4]->SetIsChecked(true);
    dialog.btnOkClick(dialog.btnOk);
    return int(mrOk);
  };
  Print(*form, "sheet.pdf");
  const std::string after = LangFileText();
  // Where the keys belong: after the last key of "common", before the lines
  // that lead into the next section.
  const size_t next = before.find("\n[", before.find("[common]"));
  ASSERT_NE(next, std::string::npos);
  size_t at = next + 1;
  for (;;) {
    const size_t start = before.rfind('\n', at - 2) + 1;
    if (before[start] != ';' && before[start] != '\n') break;
    at = start;
  }
  ASSERT_GT(after.size(), before.size());
  const size_t added = after.size() - before.size();
  EXPECT_EQ(after.substr(0, at), before.substr(0, at));
  EXPECT_EQ(after.substr(at + added), before.substr(at)) << after.substr(at, added + 200);
  const std::string keys = "\n" + after.substr(at, added);
  for (const char* key : {"export_rotor_index=", "export_ecs_index=", "export_track_index=",
                          "export_traction_index=", "export_surface_index=", "export_type_index="})
    EXPECT_NE(keys.find(std::string("\n") + key), std::string::npos) << keys;
  EXPECT_EQ(std::count(keys.begin(), keys.end(), '\n'), 7) << keys;
  EXPECT_EQ(keys.find(';'), std::string::npos) << keys;
}

// The language file edited by hand while the window runs (a comment on top,
// a calculator value changed, a section of the person's own): the header's
// OK puts its choices into the file as it is then, and every hand edit
// stays as it was made.
TEST_F(SetupSheet, HeaderOkKeepsWhatWasEditedByHandMeanwhile) {
  FShippedLayout = true;
  auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", false);
  std::string edited = "; kept by hand\n" + LangFileText() + "[by hand]\nkey=value\n";
  const size_t cacl3 = edited.find("\ncacl3=16\n");
  ASSERT_NE(cacl3, std::string::npos);
  edited.replace(cacl3, 10, "\ncacl3=17\n");
  WriteFileBytes(FDir + "/lang.ini", edited);
  FAnswer = [](TfrmInput& dialog) {
    dialog.RadioButtons[4]->SetIsChecked(true);
    dialog.btnOkClick(dialog.btnOk);
    return int(mrOk);
  };
  Print(*form, "sheet.pdf");
  std::string after = LangFileText();
  EXPECT_NE(after.find("\nexport_traction_index=2\n"), std::string::npos) << "not saved";
  // The header's keys aside, the file is as the person left it.
  for (const char* key : {"rotor", "ecs", "track", "traction", "surface", "type"}) {
    const size_t line = after.find("\nexport_" + std::string(key) + "_index=");
    ASSERT_NE(line, std::string::npos) << key;
    after.erase(line + 1, after.find('\n', line + 1) - line);
  }
  EXPECT_TRUE(after == edited) << after.substr(0, 300);
}

// A kept index past its list (the list made shorter) shows the first entry
// and is saved back as that entry, never as the index past the list.
TEST_F(SetupSheet, AKeptIndexPastItsListPicksTheFirstEntry) {
  auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", false,
                     {{"engexport_ecs_items", "X|Y"},
                      {"chsexport_ecs_items", "X|Y"},
                      {"export_ecs_index", "7"},
                      {"engexport_rotor_items", "A|B"},
                      {"chsexport_rotor_items", "A|B"},
                      {"export_rotor_index", "-4"}});
  FAnswer = [](TfrmInput& dialog) {
    EXPECT_EQ(dialog.eEcs->GetText(), u"X");
    EXPECT_EQ(dialog.eRotor->GetText(), u"A");
    dialog.RadioButtons[4]->SetIsChecked(true);  // a change, so that the choices are saved
    dialog.btnOkClick(dialog.btnOk);
    return int(mrOk);
  };
  Print(*form, "Crawler Setup.pdf");
  TMemIniFile saved(FDir + "/lang.ini");
  EXPECT_EQ(saved.ReadInteger("common", "export_traction_index", -1), 2);
  EXPECT_EQ(saved.ReadInteger("common", "export_ecs_index", -1), 0);
  EXPECT_EQ(saved.ReadInteger("common", "export_rotor_index", -1), 0);
}

// OK writes back what the dialog shows, choices left as they were included:
// a stored index the dialog could not show (past a list or a group) becomes
// the one shown.
TEST_F(SetupSheet, OkWritesBackAStoredIndexTheDialogCouldNotShow) {
  auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", false,
                     {{"engexport_ecs_items", "X|Y"},
                      {"chsexport_ecs_items", "X|Y"},
                      {"export_ecs_index", "7"},
                      {"export_traction_index", "9"}});
  FAnswer = [](TfrmInput& dialog) {
    dialog.btnOkClick(dialog.btnOk);
    return int(mrOk);
  };
  Print(*form, "sheet.pdf");
  TMemIniFile saved(FDir + "/lang.ini");
  EXPECT_EQ(saved.ReadString("common", "export_ecs_index", ""), "0");
  EXPECT_EQ(saved.ReadString("common", "export_traction_index", ""), "2");
  EXPECT_TRUE(FMessages.empty()) << FMessages.front();
}

float SheetX(TzrVisualObject* o) { return o->GetPosition()->GetX(); }
float SheetRight(TzrVisualObject* o) { return SheetX(o) + o->GetWidth(); }

// In both languages every caption of the header dialog holds its text, the
// box after a caption starts behind it, a captioned box keeps room to type,
// and each radio button holds its mark and text without reaching the next.
TEST_F(SetupSheet, HeaderCaptionsAndChoicesHoldTheirTexts) {
  for (bool chinese : {false, true}) {
    SCOPED_TRACE(chinese ? "Chinese" : "English");
    auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", chinese);
    FAnswer = [](TfrmInput& d) -> int {
      for (TzrCompoundTextBox* box :
           {d.eEvent, d.eDriver, d.eDate, d.eNation, d.eEndbell, d.eFinal}) {
        TzrLabel* label = box->GetTextLabel();
        EXPECT_LE(PangoTextWidth(label->GetText(), *label->GetFont()), label->GetWidth())
            << UTF16ToUTF8(label->GetText());
        EXPECT_GE(box->GetWidth() - label->GetWidth() - 5, 30) << UTF16ToUTF8(label->GetText());
      }
      EXPECT_LE(SheetRight(d.eMotor), SheetX(d.eEndbell));
      EXPECT_LE(SheetRight(d.eChassis), SheetX(d.eFinal));
      const std::pair<TzrLabel*, TzrVisualObject*> captions[] = {{d.lChassis, d.eChassis},
                                                                 {d.lTyres, d.eTyres},
                                                                 {d.lEcs, d.eEcs},
                                                                 {d.lTrack, d.RadioButtons[0]},
                                                                 {d.lTraction, d.RadioButtons[2]},
                                                                 {d.lSurface, d.RadioButtons[5]},
                                                                 {d.lType, d.RadioButtons[8]},
                                                                 {d.lMotor, d.eMotor},
                                                                 {d.lRotor, d.eRotor},
                                                                 {d.lBattery, d.eBattery}};
      for (const auto& [label, next] : captions) {
        EXPECT_LE(SheetX(label) + PangoTextWidth(label->GetText(), *label->GetFont()), SheetX(next))
            << UTF16ToUTF8(label->GetText());
      }
      const int rows[][2] = {{0, 2}, {2, 3}, {5, 3}, {8, 3}};
      for (const auto& row : rows)
        for (int k = row[0]; k < row[0] + row[1]; ++k) {
          TzrRadioButton* button = d.RadioButtons[k];
          const float text = PangoTextWidth(button->GetText(), *button->GetFont());
          EXPECT_LE(25 + text, button->GetWidth()) << UTF16ToUTF8(button->GetText());
          const float end = SheetX(button) + 25 + text;
          if (k + 1 < row[0] + row[1]) {
            EXPECT_LT(end, SheetX(d.RadioButtons[k + 1])) << UTF16ToUTF8(button->GetText());
          }
          auto* frame = dynamic_cast<TzrVisualObject*>(button->GetParent());
          if (!frame) {
            ADD_FAILURE() << "no frame";
            continue;
          }
          EXPECT_LE(end, frame->GetWidth()) << UTF16ToUTF8(button->GetText());
        }
      d.btnOkClick(d.btnOk);
      return int(mrOk);
    };
    Print(*form, chinese ? "zh.pdf" : "en.pdf");
  }
}

// A program folder the user may not write to: the language file cannot keep
// the header's choices. Choices left as they were are not saved and nothing
// is said, sheet after sheet; changed ones are told once, with the reason, in
// the language in force, and hold for the session. The sheets are made.
TEST_F(SetupSheet, HeaderChoicesAreSavedOnlyWhenChanged) {
  fs::create_directory(FDir + "/out");
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    FMessages.clear();
    FAnswer = nullptr;
    auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", chinese);
    const std::string langBefore = LangFileText();
    TFolderWriteFault fault(FDir, TWriteFault::NoPermission);
    ASSERT_TRUE(fault.Made()) << fault.Why();
    for (const char* name : {"out/a.pdf", "out/b.pdf"}) {
      const std::string path = Print(*form, name);
      EXPECT_EQ(ReadFileBytes(path).rfind("%PDF-1.2", 0), 0u);
    }
    EXPECT_TRUE(FMessages.empty()) << FMessages.front();
    // The other track: it cannot be saved.
    FAnswer = [](TfrmInput& dialog) {
      dialog.RadioButtons[1]->SetIsChecked(true);
      dialog.btnOkClick(dialog.btnOk);
      return int(mrOk);
    };
    const mode_t umaskBefore = umask(027);
    const std::string path = Print(*form, "out/c.pdf");
    umask(umaskBefore);
    ASSERT_EQ(FMessages.size(), 1u);
    EXPECT_EQ(FMessages[0],
              (chinese ? "页眉的选项无法保存到语言文件：\n"
                       : "The choices of the header could not be saved in the language file:\n") +
                  FDir + "/lang.ini\n" +
                  (chinese ? "没有在此文件夹中写入的权限。"
                           : "There is no permission to write in this folder."));
    EXPECT_NE(Find(DrawnPictures(ReadFileBytes(path)), "header"), nullptr);
    // The sheet gets the mode of a new file, not that of a private partial one.
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
    // The next dialog shows the choice; left so, nothing more is said.
    int track = -1;
    FAnswer = [&](TfrmInput& dialog) {
      track = dialog.RadioButtons[1]->GetIsChecked() ? 1 : 0;
      dialog.btnOkClick(dialog.btnOk);
      return int(mrOk);
    };
    Print(*form, "out/d.pdf");
    EXPECT_EQ(track, 1);
    EXPECT_EQ(FMessages.size(), 1u);
    EXPECT_EQ(LangFileText(), langBefore);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(FDir)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
    FAnswer = nullptr;
  }
}

// A sheet that does not fit on the disk: no file, an old one kept, and the
// reason told in the language in force.
TEST_F(SetupSheet, SheetThatCannotBeWrittenIsToldWithTheReason) {
  fs::create_directory(FDir + "/out");
  std::ofstream(FDir + "/out/sheet.pdf") << "old";
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    FMessages.clear();
    auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", chinese);
    TFolderWriteFault fault(FDir + "/out", TWriteFault::NoSpace);
    ASSERT_TRUE(fault.Made()) << fault.Why();
    const std::string path = Print(*form, "out/sheet.pdf");
    ASSERT_EQ(FMessages.size(), 1u);
    EXPECT_EQ(FMessages[0],
              (chinese ? "无法保存文件：\n" : "The file could not be saved:\n") + path + "\n" +
                  (chinese ? "磁盘空间已满。" : "There is no space left on the disk."));
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(FDir + "/out"), fs::directory_iterator()), 1);
  }
}

// What the sheet replaces is the file the person agreed to at the question,
// not whatever has the name when the header is confirmed: a file made at a
// free name, or one put in the agreed file's place (a link to a file in
// another folder, another user's file), stays as it is. The person reads
// that a file of that name appeared after the question and was not
// replaced, and is asked again; the sheet made with the header as typed
// (shown once) then goes where they say, or nowhere.
TEST_F(SetupSheet, AFilePutAtTheNameWhileTheHeaderIsOpenIsToldAndAskedAbout) {
  enum TSwap { MadeAtAFreeName, LinkToAnotherFolder, OtherUsersFile };
  struct TCase {
    TSwap Swap;
    int Answer;  // Yes: replace, No: another name, Cancel
    bool Chinese;
  };
  const TCase cases[] = {
      {MadeAtAFreeName, IDCANCEL, false}, {LinkToAnotherFolder, IDCANCEL, true},
      {OtherUsersFile, IDCANCEL, false},  {MadeAtAFreeName, IDYES, false},
      {LinkToAnotherFolder, IDNO, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.Swap)) + " answered " + std::to_string(c.Answer));
    fs::remove_all(FDir + "/out");
    fs::remove_all(FDir + "/elsewhere");
    fs::create_directories(FDir + "/elsewhere");
    fs::create_directories(FDir + "/out");
    fs::permissions(FDir + "/out", fs::perms(01777));
    const std::string path = FDir + "/out/sheet.pdf", far = FDir + "/elsewhere/mine.txt";
    std::ofstream(far) << "elsewhere";
    if (c.Swap != MadeAtAFreeName) std::ofstream(path) << "agreed";
    auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", c.Chinese);
    FHeaderShown = 0;
    FAnswer = [&](TfrmInput& dialog) {
      fs::remove(path);
      if (c.Swap == LinkToAnotherFolder) fs::create_symlink(far, path);
      if (c.Swap != LinkToAnotherFolder) std::ofstream(path) << "appeared";
      if (c.Swap == OtherUsersFile) {
        EXPECT_EQ(::chown(path.c_str(), 4242, 4242), 0);
      }
      dialog.btnOkClick(dialog.btnOk);
      return int(mrOk);
    };
    std::vector<TMessageBoxRequest> asked;
    MessageBoxHook = [&](const TMessageBoxRequest& r) {
      asked.push_back(r);
      return c.Answer;
    };
    FTold.clear();
    FileDialogHook = [&](TFileDialog& dialog) {
      dialog.SetFileName(asked.empty() ? path : FDir + "/out/other.pdf");
      return true;
    };
    TPeer::Print1Click(*form, TPeer::Print1(*form));
    ASSERT_EQ(asked.size(), 1u);
    // What lies at the name is told: a link and where it leads, another
    // user's file and whose.
    const auto text = [&](const char* key) { return ::LangFileText(nullptr, c.Chinese, key); };
    std::string told = text("write_appeared");
    if (c.Swap == LinkToAnotherFolder)
      told = text("appeared_link") + "\n" + text("write_target_link") + " " + far + "\n" +
             text("appeared_link_replace");
    if (c.Swap == OtherUsersFile)
      told = ReplaceAllText(text("appeared_other_user"), "%1", OwnerName(4242));
    EXPECT_EQ(asked[0].Text, told + "\n" + path + "\n" + text("save_appeared_ask"));
    EXPECT_EQ(FHeaderShown, 1);
    EXPECT_EQ(ReadFileBytes(far), "elsewhere");
    if (c.Swap == LinkToAnotherFolder) {
      EXPECT_TRUE(fs::is_symlink(path));
    }
    const bool replaced = c.Answer == IDYES, other = c.Answer == IDNO;
    EXPECT_EQ(ReadFileBytes(path).starts_with("%PDF"), replaced);
    EXPECT_EQ(ReadFileBytes(FDir + "/out/other.pdf").starts_with("%PDF"), other);
    EXPECT_EQ(FTold.size(), replaced || other ? 1u : 0u);
  }
  FAnswer = nullptr;
}

// Under an address-space cap the sheet cannot have its large blocks (the
// window pictures): the user reads why and what was not done in the language
// in force, never "std::bad_alloc"; no file is written and the window goes
// back to its first page.
TEST_F(SetupSheet, SheetWithoutMemoryIsToldInTheLanguageInForce) {
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    FMessages.clear();
    auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", chinese);
    const size_t refused = TAllocationCap::Refused();
    std::string path;
    {
      TAllocationCap cap(size_t(1) << 20);
      path = Print(*form, "sheet.pdf");
    }
    EXPECT_GT(TAllocationCap::Refused(), refused) << "the sheet asked for no large block";
    EXPECT_EQ(FMessages,
              std::vector<std::string>{
                  chinese ? "内存不足。\n设置参数表未写入。"
                          : "There is not enough memory.\nThe settings sheet was not written."});
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(FTold.empty());
    EXPECT_EQ(TPeer::ListBox1(*form)->GetItemIndex(), 0);
  }
}

// The address space this process has mapped now, read from /proc, in bytes.
long long MappedNow() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmSize:")) return std::stoll(line.substr(7)) * 1024;
  return -1;
}

// A limit of the address space (`ulimit -v`) that leaves Room more bytes than
// are mapped now, for the object's life. Threads made meanwhile reserve what
// the program's do (its main keeps them small): Pango starts one for each
// new font, and GLib ends the process where it cannot be made.
class TAddressCap {
 public:
  explicit TAddressCap(long long Room) {
    pthread_getattr_default_np(&FThreads);
    KeepThreadReservesSmall();
    ::getrlimit(RLIMIT_AS, &FKept);
    const rlimit cap{rlim_t(MappedNow() + Room), FKept.rlim_max};
    FSet = ::setrlimit(RLIMIT_AS, &cap) == 0;
  }
  ~TAddressCap() {
    ::setrlimit(RLIMIT_AS, &FKept);
    pthread_setattr_default_np(&FThreads);
    pthread_attr_destroy(&FThreads);
  }
  TAddressCap(const TAddressCap&) = delete;
  TAddressCap& operator=(const TAddressCap&) = delete;
  bool Set() const { return FSet; }

 private:
  pthread_attr_t FThreads;
  rlimit FKept{};
  bool FSet = false;
};

// Under a limit of the address space too close for the sheet (its pictures,
// the header box's fonts, the threads Pango starts to sort them) the print is
// refused before anything shows: the user reads the limit, what the sheet
// needs and the limit to set, and that the sheet was not written; no file
// dialog, no header box, no file.
TEST_F(SetupSheet, SheetWithoutItsAddressSpaceIsRefusedBeforeAnythingShows) {
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    FMessages.clear();
    FTold.clear();
    auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", chinese);
    const std::string path = FDir + "/capped.pdf";
    int dialogs = 0;
    FileDialogHook = [&](TFileDialog& dialog) {
      ++dialogs;
      dialog.SetFileName(path);
      return true;
    };
    {
      TAddressCap cap(10 << 20);
      ASSERT_TRUE(cap.Set());
      TPeer::Print1Click(*form, TPeer::Print1(*form));
    }
    EXPECT_TRUE(FMessages.empty());
    ASSERT_EQ(FTold.size(), 1u);
    const std::string& told = FTold[0];
    EXPECT_TRUE(told.starts_with(chinese ? "内存不足：此操作还需要 "
                                         : "There is not enough memory: this needs "))
        << told;
    EXPECT_NE(told.find("ulimit -v"), std::string::npos) << told;
    EXPECT_TRUE(
        told.ends_with(chinese ? "\n设置参数表未写入。" : "\nThe settings sheet was not written."))
        << told;
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(FHeaderShown, 0);
    EXPECT_FALSE(fs::exists(path));
  }
}

// Fonts whose file cannot be opened when a font is made, as under a cap of
// the address space or of the open files: the process's one font is a copy
// of a shipped one, read by fontconfig whole and then emptied. Restore puts
// its bytes back; the end brings back the fonts the process had. Each copy
// has a name of its own: Cairo keeps a font file it opened mapped, and an
// emptied mapping would end the process.
class TUnopenableFonts {
 public:
  explicit TUnopenableFonts(const std::string& Dir)
      : FCopy(Dir + "/font" + std::to_string(++FCopies) + ".ttf") {
    FBytes = ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    WriteFileBytes(FCopy, FBytes);
    FcConfig* config = FcConfigCreate();
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(FCopy.c_str()));
    FKept = FcConfigReference(nullptr);
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration holds it
    FontsChanged();
    WriteFileBytes(FCopy, "");
  }
  ~TUnopenableFonts() {
    FcConfigSetCurrent(FKept);
    FcConfigDestroy(FKept);
    FontsChanged();
  }
  void Restore() const { WriteFileBytes(FCopy, FBytes); }

 private:
  static void FontsChanged() {
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(pango_cairo_font_map_get_default()));
  }
  static inline int FCopies = 0;
  std::string FCopy;
  std::string FBytes;
  FcConfig* FKept = nullptr;
};

// A sheet whose texts would be drawn without their font (empty boxes in
// every picture) is not written: the user reads why and what was not done,
// in the language in force. Once the font's file can be read again, the
// next sheet has its texts: a font that failed is made again.
TEST_F(SetupSheet, SheetWhoseFontCannotBeMadeIsToldAndNotWritten) {
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    FMessages.clear();
    FTold.clear();
    TUnopenableFonts fonts(FDir);
    auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", chinese);
    const std::string path = Print(*form, "sheet.pdf");
    EXPECT_EQ(FMessages,
              std::vector<std::string>{
                  chinese ? "无法创建字体，因此无法绘制文字：内存不足，或打开的文件过多。\n"
                            "设置参数表未写入。"
                          : "A font could not be made, so the texts could not be drawn: there is "
                            "not enough memory, or too many files are open.\nThe settings sheet "
                            "was not written."});
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(FTold.empty());
    EXPECT_EQ(TPeer::ListBox1(*form)->GetItemIndex(), 0);
    fonts.Restore();
    FMessages.clear();
    const std::string again = Print(*form, "again.pdf");
    EXPECT_TRUE(FMessages.empty()) << FMessages[0];
    EXPECT_TRUE(fs::exists(again));
  }
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(SetupSheet, TitleAndVersionLinesOnlyWhenSet) {
  // Without title and version only the pictures' labels are written.
  auto plain = Window("CAR_ESC DEMO-VL450SD", "BOAT_ESC", false);
  const std::string none = ReadFileBytes(Print(*plain, "plain.pdf"));
  EXPECT_EQ(Count(none, "\nBT\n"), DrawnPictures(none).size());
  auto titled = Window("CAR_ESC DEMO-VL450SD", "BOAT_ESC", false,
                       {{"engexport_title", "Boat Sheet"},
                        {"engexport_version", "Sheet 3"},
                        {"export_version_size", "20"}});
  const std::string text = ReadFileBytes(Print(*titled, "titled.pdf"));
  const std::vector<TDrawn> drawn = DrawnPictures(text);
  EXPECT_EQ(Count(text, "\nBT\n"), drawn.size() + 2);
  // The title at (L + 5, T - 5); the version 150 below the last picture's height.
  EXPECT_NE(text.find("143 4449 Td\n(Boat Sheet) Tj"), std::string::npos);
  EXPECT_NE(text.find(" 20 Tf"), std::string::npos);
  EXPECT_NE(text.find(std::to_string(4449 - drawn.back().H - 150) + " Td\n(Sheet 3) Tj"),
            std::string::npos);
}

TEST_F(SetupSheet, ItemsAreCapturedOnceAndBadEntriesSkipped) {
  auto form = Window("CAR_ESC DEMO-VL450SD", "BOAT_ESC", false);
  TPeer::PageDef(*form).tabs[0].group = "0,1,4,99,-1,x,2,3";
  // A curve item whose row has no curve box (its value list is too long for
  // a row of controls) is skipped.
  TPeer::PageDef(*form).items[0].mode = imCurve256;
  TPeer::PageDef(*form).items[0].evalue = TPeer::PageDef(*form).items[0].cvalue = "0-20000/1";
  TPeer::BuildParameterPages(*form);
  ASSERT_EQ(ItemBox<TzrTextBox>(*form, 0), nullptr);
  const std::string path = Print(*form);
  EXPECT_TRUE(FMessages.empty()) << FMessages.front();
  const std::vector<TDrawn> drawn = DrawnPictures(ReadFileBytes(path));
  int items = 0;
  for (const TDrawn& d : drawn) items += d.Name == "item4";
  EXPECT_EQ(items, 1);
  EXPECT_EQ(Find(drawn, "item0"), nullptr);
  // Captured with the first group that lists it.
  EXPECT_EQ(Find(drawn, "item4")->Y, 4454 - 2000 - Find(drawn, "item4")->H);
  EXPECT_EQ(RunCommand("qpdf --check '" + path + "' >/dev/null").Status, 0);
}

// Each picture as "kind group item name label".
std::vector<std::string> listed(const std::vector<TSheetPicture>& pictures) {
  std::vector<std::string> lines;
  for (const TSheetPicture& p : pictures)
    lines.push_back(std::to_string(p.Kind) + " " + std::to_string(p.Group) + " " +
                    std::to_string(p.Item) + " " + p.Name + " " + p.Label);
  return lines;
}

// The pictures come from the page's model alone: each group page, then each
// curve item that opens an editor, once, with the first group that lists it
// and only when its row has controls, then the calculator.
TEST(SetupSheetPictures, TheModelNamesEveryPictureOnce) {
  VERSION def;
  def.tab = 2;
  def.item = def.max = 6;
  def.tabs[0] = {"\u7EC4\u4E00", "", "One", "", "", "0,1,4,99,-1,x,2,3"};
  def.tabs[1] = {"\u7EC4\u4E8C", "", "Two", "", "", "4,5"};
  const int modes[] = {imCurve256, imCurve64,        imLinkedCurve64,
                       imCombo,    imLinkedCurve256, imCurve256};
  for (int n = 0; n < def.item; ++n) {
    def.items[n].mode = modes[n];
    def.items[n].ename = "Item " + std::to_string(n);
    def.items[n].cname = "\u9879" + std::to_string(n);
    def.items[n].evalue = def.items[n].cvalue = "A(*)|B";
  }
  // A track bar range that is no number: the row is left out, and its picture.
  def.items[5].mode = imTrackBar;
  def.items[5].max = "x";
  THardwareClass page;
  EXPECT_EQ(listed(SheetPictures(TParameterModel(def, page, false), true, false)),
            (std::vector<std::string>{"0 0 -1 ListBoxItem2 One", "0 1 -1 ListBoxItem3 Two",
                                      "1 0 0 item0 Item 0", "2 0 1 item1 Item 1",
                                      "1 0 4 item4 Item 4", "3 0 -1 ListBoxItem10 "}));
  def.items[5].mode = imCurve256;
  EXPECT_EQ(listed(SheetPictures(TParameterModel(def, page, true), false, true)),
            (std::vector<std::string>{"0 0 -1 ListBoxItem2 \u7EC4\u4E00",
                                      "0 1 -1 ListBoxItem3 \u7EC4\u4E8C", "1 0 0 item0 \u98790",
                                      "2 0 1 item1 \u98791", "1 0 4 item4 \u98794",
                                      "1 1 5 item5 \u98795"}));
}

TEST_F(SetupSheet, NoGroupsOrCancelledSaveWritesNothing) {
  auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", false);
  int asked = 0;
  FileDialogHook = [&asked](TFileDialog&) { return ++asked, false; };
  TPeer::Print1Click(*form, TPeer::Print1(*form));
  EXPECT_EQ(asked, 1);
  TPeer::PageDef(*form).tab = 0;
  TPeer::Print1Click(*form, TPeer::Print1(*form));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(FHeaderShown, 0);
  EXPECT_EQ(TPeer::ListBox1(*form)->GetItemIndex(), 0);
  EXPECT_TRUE(FTold.empty()) << "a sheet not written was told: " << FTold.front();
}

// The words the page shows with their boxes, as poppler finds them.
std::vector<TBox> Words(const std::string& pdf) {
  const TRun run = RunCommand("pdftotext -bbox '" + pdf + "' -");
  EXPECT_EQ(run.Status, 0) << run.Output;
  static const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<TBox> words;
  for (std::sregex_iterator i(run.Output.begin(), run.Output.end(), word), end; i != end; ++i)
    words.push_back({std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3]), std::stod((*i)[4]),
                     "word " + (*i)[5].str()});
  return words;
}

// The demo sections of the shipped language file.
// The shipped demos that have a parameter page to print (the analyzer, the
// program card and the data link show only the program's own pages).
std::vector<std::string> DemoSections() {
  TMemIniFile ini(std::string(ESCTOOL_BINARY_DIR) + "/lang.ini");
  std::vector<std::string> demos;
  for (const std::string& section : ini.ReadSections())
    if (ini.ReadInteger(section, "demo", 0) == 1 && ini.ReadInteger(section, "tab", 0) > 0)
      demos.push_back(section);
  return demos;
}

// What the sheet of each shipped demo holds, from the page's model and the
// hardware classifier alone: whether the header comes first, and the pictures
// after it (kind, group, item, name, label) with the calculator page of the
// airplane models. The model is built as demo mode builds the page (for the
// section's name); the sheet is made for the model the window names, the
// section's name itself when none other is given.
TEST(SetupSheetPictures, EachShippedDemoHasItsHeaderAndPictures) {
  const TMemIniFile lang(std::string(ESCTOOL_BINARY_DIR) + "/lang.ini");
  const std::vector<std::string> car = {"0 0 -1 ListBoxItem2 Drive",
                                        "0 1 -1 ListBoxItem3 Throttle Curve",
                                        "1 1 4 item4 Throttle Curve"};
  const std::vector<std::string> airplane = {"0 0 -1 ListBoxItem2 Basic", "3 0 -1 ListBoxItem10 "};
  const struct {
    std::string section, model;
    bool chinese, header;
    std::vector<std::string> pictures;
  } cases[] = {
      {"CAR_ESC DEMO-VL450SD", "", false, true, car},
      {"CAR_ESC DEMO-VL450SD", "CAR_ESC", false, true, car},
      {"CAR_ESC DEMO-VL450SD", "BOAT_ESC", false, false, car},
      {"CAR_ESC DEMO-VL450SD",
       "",
       true,
       true,
       {"0 0 -1 ListBoxItem2 驱动", "0 1 -1 ListBoxItem3 油门曲线", "1 1 4 item4 油门曲线"}},
      // The demo of model "AIRPLANE" is no "AIRPLANE_ESC": a header, no calculator.
      {"AIRPLANE DEMO-AP40_V1", "", false, true, {"0 0 -1 ListBoxItem2 Basic"}},
      {"AIRPLANE DEMO-AP40_V1", "AIRPLANE_ESC", false, false, airplane},
      {"AIRPLANE DEMO-AP40_V1", "AIRPLANE_ESC_HV", false, false, airplane},
      {"AIRPLANE_ESC DEMO-AP60_V1",
       "",
       false,
       false,
       {"0 0 -1 ListBoxItem2 Basic", "0 1 -1 ListBoxItem3 Throttle", "3 0 -1 ListBoxItem10 "}},
      // The sample editor of item 6, in the second group.
      {"Ardent_V4 DEMO-ARD80_V2",
       "",
       false,
       false,
       {"0 0 -1 ListBoxItem2 Governor", "0 1 -1 ListBoxItem3 Protection",
        "0 2 -1 ListBoxItem4 Head Speed", "2 1 6 item6 Start Power Curve"}},
      {"BOAT_ESC DEMO-G60_HW1",
       "",
       false,
       false,
       {"0 0 -1 ListBoxItem2 Settings", "0 1 -1 ListBoxItem3 Throttle",
        "0 2 -1 ListBoxItem4 Brake & Power", "0 3 -1 ListBoxItem5 Protection",
        "0 4 -1 ListBoxItem6 Sound & Light", "0 5 -1 ListBoxItem7 Information",
        "1 1 8 item8 Speed Curve", "1 2 19 item19 Brake Curve", "2 4 30 item30 Start-up Tune"}},
  };
  std::set<std::string> covered;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section + " / " + c.model + (c.chinese ? " / Chinese" : ""));
    VERSION def;
    TPageIcons icons;
    ReadPageDefinition(&lang, {c.section, "", "", ""}, def, icons);
    const THardwareClass sheet = ClassifyPage(c.model.empty() ? c.section : c.model, "");
    EXPECT_EQ(sheet.SheetHeader, c.header);
    const TParameterModel model(def, ClassifyPage(c.section, ""), c.chinese);
    EXPECT_EQ(listed(SheetPictures(model, sheet.SpeedCalculator, c.chinese)), c.pictures);
    covered.insert(c.section);
  }
  const std::vector<std::string> demos = DemoSections();
  EXPECT_EQ(covered, std::set<std::string>(demos.begin(), demos.end()));
}

// Each demo as demo mode shows it (FModel holds the whole section name),
// printed with the shipped language file in both languages: every picture
// lies on the page apart from every other, and no label touches a picture
// or another label. The rendered page is checked too: every blot of ink
// that is no letter lies within one picture, and every picture shows.
class SetupSheetLayout : public SetupSheet, public ::testing::WithParamInterface<bool> {};

TEST_P(SetupSheetLayout, ShippedLayoutPlacesEveryPictureApart) {
  const bool chinese = GetParam();
  FShippedLayout = true;
  const std::vector<std::string> demos = DemoSections();
  ASSERT_GE(demos.size(), 5u);
  for (const std::string& section : demos) {
    SCOPED_TRACE(section);
    auto form = Window(section, section, chinese);
    std::string name = section;
    for (char& c : name)
      if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    const std::string path = Print(*form, name + ".pdf");
    ASSERT_TRUE(FMessages.empty()) << FMessages.front();
    const std::vector<TDrawn> drawn = DrawnPictures(ReadFileBytes(path));
    ASSERT_FALSE(drawn.empty());
    const bool airplane = section.rfind("AIRPLANE_ESC ", 0) == 0;
    EXPECT_EQ(Find(drawn, "ListBoxItem10") != nullptr, airplane);
    std::vector<TBox> pictures;
    for (const TDrawn& d : drawn)
      pictures.push_back({double(d.X), double(kSheetHeight - d.Y - d.H), double(d.X + d.W),
                          double(kSheetHeight - d.Y), d.Name});
    for (const TBox& p : pictures) {
      EXPECT_TRUE(p.Left >= 0 && p.Top >= 0 && p.Right <= kSheetWidth && p.Bottom <= kSheetHeight)
          << Describe(p);
      for (const TBox& q : pictures)
        if (&p < &q) {
          EXPECT_FALSE(Overlap(p, q)) << Describe(p) << " / " << Describe(q);
        }
    }
    const std::vector<TBox> words = Words(path);
    EXPECT_FALSE(words.empty());
    for (const TBox& w : words) {
      for (const TBox& p : pictures)
        EXPECT_FALSE(Overlap(w, p)) << Describe(w) << " / " << Describe(p);
      for (const TBox& v : words)
        if (&w < &v) {
          EXPECT_FALSE(Overlap(w, v)) << Describe(w) << " / " << Describe(v);
        }
    }
    ExpectRenderedApart(path, name + (chinese ? "_zh" : "_en"), pictures);
  }
}

INSTANTIATE_TEST_SUITE_P(Language, SetupSheetLayout, ::testing::Bool());

// The whole file read back by the outside tools, and the sheet and header
// pictures compared with their references.
class SetupSheetFile : public SetupSheet, public ::testing::WithParamInterface<bool> {};

TEST_P(SetupSheetFile, ToolsReadTheSheet) {
  const bool chinese = GetParam();
  const std::string suffix = chinese ? "_zh" : "_en";
  FAnswer = [&](TfrmInput& dialog) {
    dialog.eEvent->SetText(chinese ? u"冬季杯" : u"Winter Cup");
    dialog.eNation->SetText(chinese ? u"中国" : u"Germany");
    dialog.eChassis->SetText(u"TRX-4");
    dialog.eNote->SetText(chinese ? u"低速爬坡设置" : u"Slow crawl setup for rocks");
    dialog.RadioButtons[3]->SetIsChecked(true);
    dialog.eDate->SetText(u"2024-03-18");  // today's date would change the pictures
    dialog.btnOkClick(dialog.btnOk);
    std::unique_ptr<TzrBitmap> picture = RenderSceneArea(*dialog.ControlsScene, 0, 0, 749, 287);
    ExpectPictureMatchesReference(*picture, "setup_sheet_header" + suffix);
    return int(mrOk);
  };
  auto form = Window("CAR_ESC DEMO-VL450SD", "CAR_ESC", chinese);
  fs::create_directories(GalleryFolder());
  const std::string sheet = Print(*form, "setup_sheet" + suffix + ".pdf");
  EXPECT_TRUE(FMessages.empty());
  const std::string path = GalleryFolder() + "/setup_sheet" + suffix + ".pdf";
  fs::copy_file(sheet, path, fs::copy_options::overwrite_existing);

  EXPECT_EQ(RunCommand("qpdf --check '" + path + "' >/dev/null").Status, 0);
  const TRun info = RunCommand("pdfinfo '" + path + "'");
  EXPECT_NE(info.Output.find("Pages:           1\n"), std::string::npos) << info.Output;
  EXPECT_NE(info.Output.find("Page size:       2479 x 4508 pts"), std::string::npos) << info.Output;
  const TRun text = RunCommand("pdftotext '" + path + "' -");
  for (const char* label : chinese ? std::vector<const char*>{"驱动", "油门曲线"}
                                   : std::vector<const char*>{"Drive", "Throttle Curve"})
    EXPECT_NE(text.Output.find(label), std::string::npos) << label << "\n" << text.Output;
  const TRun images = RunCommand("pdfimages -list '" + path + "' | grep -c ' jpeg '");
  EXPECT_EQ(images.Output, "4\n");
  // The first page as poppler draws it.
  const std::string page = GalleryFolder() + "/setup_sheet" + suffix;
  const TRun render =
      RunCommand("pdftoppm -png -r 18 -f 1 -l 1 -singlefile '" + path + "' '" + page + "'");
  ASSERT_EQ(render.Status, 0) << render.Output;
  cairo_surface_t* picture = cairo_image_surface_create_from_png((page + ".png").c_str());
  ExpectMatchesReference("setup_sheet_page1" + suffix, picture);
  cairo_surface_destroy(picture);
}

INSTANTIATE_TEST_SUITE_P(Language, SetupSheetFile, ::testing::Bool());

}  // namespace
