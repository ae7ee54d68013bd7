// The setup sheet: one large PDF page with pictures of the group pages, the
// curve editors of the page's curve items, the calculator page of the two
// airplane models and, for the other models with a header, a filled-in
// header form. Every picture is drawn off-screen from its scene, so windows
// may cover the main window while the sheet is made. The layout comes from
// keys of section "common" of the language file, with built-in defaults.
//
// The document is made in memory and written to a partial file in the
// chosen folder, which is renamed over the chosen name only when complete:
// Cancel in the header or an error leaves no new file and an old one as it
// was. A file that cannot be written is told with its reason.

#include "files/SetupSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_compound.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_panels.h"
#include "controls/zr_text_box.h"
#include "files/ChosenFileSave.h"
#include "files/FileChoice.h"
#include "files/HeaderView.h"
#include "files/PdfCanvas.h"
#include "files/PdfDoc.h"
#include "files/PdfImages.h"
#include "files/SceneCapture.h"
#include "link/HardwareClass.h"
#include "pages/ParameterModel.h"
#include "pages/Utils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/JpegImage.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_canvas.h"
#include "scene/zr_font.h"
#include "scene/zr_position.h"
#include "scene/zr_scene.h"
#include "scene/zr_strings.h"

namespace {

constexpr const char* kCommon = "common";

// Models whose sheet has no header form, and those with a calculator picture.
// How far a picture's label stands above the picture's top edge: its base
// line clears the descenders of the label font (38 points) off the picture.
constexpr int kLabelLift = 24;

// Width, height and offset of one picture on the sheet, in points.
struct TPlacement {
  int X = 0, Y = 0, W = 0, H = 0;
};

// The run of one sheet: the document, the margins and the main window.
class TSheet {
 public:
  explicit TSheet(TSetupSheetHost& F) : F(F) {
    Doc.SetDefaultPageWidth(kSheetWidth);
    Doc.SetDefaultPageHeight(kSheetHeight);
    L = Int("export_left", 138);
    T = kSheetHeight - Int("export_top", 54);
    Doc.NewDoc();
    Doc.AddPage();
  }

  // A place, size or font size of the language file's layout keys, held to
  // the sheet's longer side either way: a picture or text placed farther out
  // shows nothing of itself, and the sums of a few such numbers stay far
  // inside an int.
  int Int(const std::string& key, int fallback) const {
    constexpr int kExtent = std::max(kSheetWidth, kSheetHeight);
    return std::clamp(F.SheetSettings().ReadInteger(kCommon, key, fallback), -kExtent, kExtent);
  }

  bool Chinese() const { return F.IsChinese(); }

  void SelectLabelFont() {
    if (Chinese())
      Doc.Canvas()->SetFont("Chinese", 34);
    else
      Doc.Canvas()->SetFont("Arial-BoldItalic", 38);
  }

  // Adds the picture under Name and draws it with its lower left corner at
  // (Left, Bottom) of the page.
  void DrawPicture(TzrBitmap& Picture, const std::u16string& Name, int Left, int Bottom, int W,
                   int H) {
    std::unique_ptr<TJPEGImage> jpeg = JpegOfBitmap(Picture);
    AddImage(Name, *jpeg);
    Doc.Canvas()->DrawXObject(float(Left), float(Bottom), float(W), float(H), Name);
  }

  // Registers the JPEG under Name; the document owns the image from then on.
  void AddImage(const std::u16string& Name, TJPEGImage& Jpeg) {
    std::unique_ptr<TPdfImage> image(MakeImage(&Jpeg, "Pdf-Jpeg"));
    Doc.AddXObject(Name, image.get());
    image.release();
  }

  // A picture at its placement, labelled above its top edge.
  void PlacePicture(TzrBitmap& Picture, const std::u16string& Name, const TPlacement& P,
                    const std::string& Label) {
    DrawPicture(Picture, Name, L + P.X, T - P.Y - P.H, P.W, P.H);
    SelectLabelFont();
    PdfTextOut(Doc, L + P.X + 60, T - P.Y + kLabelLift, Label);
    LastHeight = P.H;
  }

  TSetupSheetHost& F;
  TPdfDoc Doc;
  int L = 0, T = 0;
  int LastHeight = 0;  // the last picture placed after the header
};

TzrVisualObject* Visual(TSetupSheetHost& F, const std::string& name) { return F.SheetVisual(name); }

int WidthOf(TSetupSheetHost& F, const std::string& name) {
  TzrVisualObject* v = Visual(F, name);
  return v ? int(v->GetWidth()) : 0;
}

int HeightOf(TSetupSheetHost& F, const std::string& name) {
  TzrVisualObject* v = Visual(F, name);
  return v ? int(v->GetHeight()) : 0;
}

// The page area of the main window: right of the navigation column, as high
// as Panel3.
std::unique_ptr<TzrBitmap> CapturePageArea(TSetupSheetHost& F) {
  return RenderSceneArea(F.SheetScene(), WidthOf(F, "Panel1"), 0, WidthOf(F, "Panel3"),
                         HeightOf(F, "Panel3"));
}

TPlacement PagePlacement(TSheet& S, const std::string& prefix, int defaultY) {
  TSetupSheetHost& F = S.F;
  return {S.Int(prefix + "_x", 5), S.Int(prefix + "_y", defaultY),
          S.Int(prefix + "_w", WidthOf(F, "Panel3")),
          S.Int(prefix + "_h", HeightOf(F, "Panel3") - HeightOf(F, "Panel4"))};
}

void DrawGroupPage(TSheet& S, const TSheetPicture& picture) {
  TSetupSheetHost& F = S.F;
  const int g = picture.Group;
  const TPlacement p = PagePlacement(S, "export_tab" + std::to_string(g + 1), g * 500 + 1000);
  F.ShowNavigationPage(g + 1, g + 2);
  std::unique_ptr<TzrBitmap> shot = CapturePageArea(F);
  S.PlacePicture(*shot, UTF8ToUTF16(picture.Name), p, picture.Label);
}

// The curve editor of a curve item, opened through its curve box.
void DrawCurveItem(TSheet& S, const TSheetPicture& picture) {
  TSetupSheetHost& F = S.F;
  const int G = picture.Group;
  const bool samples = picture.Kind == TSheetPicture::SampleEditor;
  std::unique_ptr<TzrBitmap> shot = F.CaptureCurveEditor(G, picture.Item, samples);
  if (!shot) return;  // no curve box, or the editor refused to open
  const int width = shot->GetWidth(), height = shot->GetHeight();
  const std::string prefix = "export_img" + std::to_string(G + 1);
  TPlacement p{S.Int(prefix + "_x", 5), S.Int(prefix + "_y", G * 500 + 2000),
               S.Int(prefix + "_w", width), S.Int(prefix + "_h", height)};
  const std::u16string name = UTF8ToUTF16(picture.Name);
  if (!samples) return S.PlacePicture(*shot, name, p, picture.Label);
  // The sample editor's picture lies one picture height and 100 points lower.
  S.DrawPicture(*shot, name, S.L + p.X, S.T - p.Y - 2 * p.H - 100, p.W, p.H);
  S.SelectLabelFont();
  PdfTextOut(S.Doc, S.L + p.X + 60, S.T - p.Y - p.H - 100 + kLabelLift, picture.Label);
  S.LastHeight = p.H;
}

void DrawCalculator(TSheet& S) {
  TSetupSheetHost& F = S.F;
  const TPlacement p = PagePlacement(S, "export_calc", 5);
  F.ShowNavigationPage(F.SheetGroupCount() + 2, 10);
  std::unique_ptr<TzrBitmap> shot = CapturePageArea(F);
  S.DrawPicture(*shot, u"ListBoxItem10", S.L + p.X, S.T - p.Y - p.H, p.W, p.H);
  PdfTextOut(S.Doc, S.L + p.X + 60, S.T - p.Y + kLabelLift, F.LangText("TabCale", "速度计算"));
  S.LastHeight = p.H;
}

void DrawPictures(TSheet& S, const std::vector<TSheetPicture>& pictures) {
  for (const TSheetPicture& picture : pictures) switch (picture.Kind) {
      case TSheetPicture::GroupPage:
        DrawGroupPage(S, picture);
        break;
      case TSheetPicture::CurveEditor:
      case TSheetPicture::SampleEditor:
        DrawCurveItem(S, picture);
        break;
      case TSheetPicture::Calculator:
        DrawCalculator(S);
        break;
    }
}

// The title and version lines: nothing when their text is empty.
void DrawTextLine(TSheet& S, const std::string& key, int extraDown) {
  TSetupSheetHost& F = S.F;
  const std::string text = F.LangText(key, "");
  if (text.empty()) return;
  const bool chinese = F.SheetSettings().ReadBool(kCommon, key + "_lang", S.Chinese());
  S.Doc.Canvas()->SetFont(chinese ? "Chinese" : "Arial-BoldItalic",
                          float(S.Int(key + "_size", 12)));
  PdfTextOut(S.Doc, S.L + S.Int(key + "_x", 5), S.T - S.Int(key + "_y", 5) - extraDown, text);
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

std::u16string Text(const std::string& utf8) { return UTF8ToUTF16(utf8); }

// The entries of a list of the language file (key, with its default).
std::vector<std::u16string> ValueList(TSetupSheetHost& F, const char* key, const char* fallback) {
  return ExpandValueList(Text(F.LangText(key, fallback)));
}

// A list of choices with the choice kept under indexKey. A kept index past
// the entries (a list made shorter in the language file) picks the first
// entry: the box never holds, nor saves back, a choice that is not in its
// list.
THeaderList ChoiceList(TSetupSheetHost& F, const char* key, const char* indexKey) {
  THeaderList list{ValueList(F, key, "A|B"), -1};
  const int index = F.SheetSettings().ReadInteger(kCommon, indexKey, 0);
  const int count = int(list.Items.size());
  if (index >= 0 && index < count)
    list.Index = index;
  else
    list.Index = count > 0 ? 0 : -1;
  return list;
}

struct TChoiceRow {
  const char* Label;
  const char* LabelDefault;
  const char* Items;
  const char* ItemsDefault;
  const char* IndexKey;
};

constexpr TChoiceRow kChoiceRows[kHeaderChoiceRows] = {
    {"export_track", "TRACK:", "export_track_items", "INDOOR|DOTDOOR", "export_track_index"},
    {"export_traction", "TRACTION:", "export_traction_items", "LOW|MED|HIGH",
     "export_traction_index"},
    {"export_surface", "SURFACE:", "export_surface_items", "ASPHALT|CONCRETE|CARPET",
     "export_surface_index"},
    {"export_type", "TYPE:", "export_type_items", "TECHNICAL|MIXED|FAST", "export_type_index"},
};

// The texts of the report header box from the language file in force.
THeaderTexts HeaderTexts(TSetupSheetHost& F, const std::string& fileName) {
  const auto text = [&F](const char* key, const char* fallback) {
    return Text(F.LangText(key, fallback));
  };
  THeaderTexts t;
  t.Caption = F.LangText("export_input", "Input");
  t.Event = text("export_event", "EVENT:");
  t.Driver = text("export_driver", "DRIVER:");
  t.Date = text("export_date", "DATE:");
  t.Nation = text("export_nation", "NATION:");
  t.Endbell = text("export_endbell", "ENDBELL TIMING:");
  t.Final = text("export_final", "FINAL DRIVE RATIO:");
  t.Note = text("export_note", "NOTE:");
  t.Chassis = text("export_chassis", "CHASSIS:");
  t.Tyres = text("export_tyres", "Tyres Used:");
  t.Motor = text("export_motor", "MOTOR:");
  t.Rotor = text("export_rotor", "ROTOR:");
  t.Battery = text("export_battery", "BATTERY:");
  t.Ecs = text("export_ecs", "ECS/Firmware Version:");
  for (int g = 0; g < kHeaderChoiceRows; ++g) {
    const TChoiceRow& c = kChoiceRows[g];
    t.Rows[g] = {text(c.Label, c.LabelDefault), ValueList(F, c.Items, c.ItemsDefault),
                 F.SheetSettings().ReadInteger(kCommon, c.IndexKey, 0)};
  }
  t.EcsList = ChoiceList(F, "export_ecs_items", "export_ecs_index");
  t.RotorList = ChoiceList(F, "export_rotor_items", "export_rotor_index");
  t.Ok = Text(F.LangText("btn_Ok"));
  t.Cancel = Text(F.LangText("btn_Cancel"));
  t.DriverValue = Text(std::filesystem::path(fileName).stem().string());
  t.DateValue = Text(Today());
  t.VersionValue = Text(F.SheetFirmware());
  t.FinalValue = text("export_final_value", "");
  return t;
}

// Fills the report header box (TSetupSheet::FillHeaderDialog).
void FillHeader(TSetupSheetHost& F, THeaderView& D, const std::string& fileName) {
  D.SetStyle(F.SheetStyle());
  F.LoadPicture(D.Logo(), F.SheetSettings().ReadString(kCommon, "export_logo", "pdflogo.jpg"));
  D.Fill(HeaderTexts(F, fileName));
}

// On OK, writes the choices the box holds to section "common" and saves
// the language file, when a stored choice does not say what the box shows:
// a choice changed, or a stored index the box could not show (one past a
// shortened list, or no number), which is written back as the one shown. A
// missing key says its default, as the box read it. A file that cannot be
// written (a read-only program folder) is told once, with the reason, in the
// language in force; the choices then hold for this session, and the sheet is
// made all the same.
void SaveHeaderChoices(TSetupSheetHost& F, const THeaderChoices& chosen) {
  TMemIniFile& ini = F.SheetSettings();
  std::vector<std::pair<const char*, int>> keys = {{"export_rotor_index", chosen.Rotor},
                                                   {"export_ecs_index", chosen.Ecs}};
  for (int g = 0; g < kHeaderChoiceRows; ++g) keys.emplace_back(kChoiceRows[g].IndexKey, chosen.Rows[g]);
  const bool stored = std::all_of(keys.begin(), keys.end(), [&ini](const auto& key) {
    return ini.ReadString(kCommon, key.first, "0") == std::to_string(key.second);
  });
  if (stored) return;
  for (const auto& [key, value] : keys) ini.WriteInteger(kCommon, key, value);
  F.SaveLanguageFile("header_save_fail");
}

// The header dialog and its picture; false when it was not confirmed.
bool DrawHeader(TSheet& S, const std::string& fileName) {
  TSetupSheetHost& F = S.F;
  std::unique_ptr<THeaderView> dialog = F.NewHeaderView();
  FillHeader(F, *dialog, fileName);
  if (!dialog->Confirm()) return false;
  SaveHeaderChoices(F, dialog->Choices());
  TJPEGImage& picture = dialog->Picture();
  const int panelW = int(dialog->PictureWidth()), panelH = int(dialog->PictureHeight());
  const int w = kSheetWidth - 2 * S.L;
  const int h = panelW > 0 ? int(double(w) * panelH / panelW - 80) : 0;
  S.AddImage(u"header", picture);
  S.Doc.Canvas()->DrawXObject(float(S.L + S.Int("export_header_x", 0)),
                              float(S.T - S.Int("export_header_y", 0) - h), float(w), float(h),
                              u"header");
  return true;
}

// The bytes of the sheet for fileName; nothing when the header was cancelled.
std::optional<std::string> MakeSetupSheet(TSetupSheetHost& F, const std::string& fileName) {
  TSheet sheet(F);
  const THardwareClass model = F.SheetHardwareClass();
  if (model.SheetHeader && !DrawHeader(sheet, fileName)) return std::nullopt;
  sheet.SelectLabelFont();
  DrawPictures(sheet, SheetPictures(F.SheetPageModel(), model.SpeedCalculator, sheet.Chinese()));
  DrawTextLine(sheet, "export_title", 0);
  DrawTextLine(sheet, "export_version", sheet.LastHeight + 150);
  TMemoryStream bytes;
  sheet.Doc.SaveToStream(bytes);
  return std::string(static_cast<const char*>(bytes.Memory()), size_t(bytes.GetSize()));
}

}  // namespace

std::vector<TSheetPicture> SheetPictures(const TParameterModel& Model, bool Calculator,
                                         bool Chinese) {
  std::vector<TSheetPicture> pictures;
  const VERSION& def = Model.Definition();
  const int groups = std::clamp(def.tab, 0, VERSION::MaxTabs);
  for (int g = 0; g < groups; ++g) {
    const TAB& tab = def.tabs[g];
    pictures.push_back({TSheetPicture::GroupPage, g, -1, "ListBoxItem" + std::to_string(g + 2),
                        Chinese ? tab.cname : tab.ename});
  }
  for (int g = 0; g < groups; ++g)
    for (const TPageEntry& entry : Model.GroupEntries(g)) {
      const TItemRow* row = Model.Row(entry.Item);
      if (entry.Kind != TPageEntry::Row || row->Made != TRowMade::Controls) continue;
      const ITEM& item = def.items[entry.Item];
      if (item.mode != imCurve256 && item.mode != imLinkedCurve256 && item.mode != imCurve64)
        continue;
      pictures.push_back(
          {item.mode == imCurve64 ? TSheetPicture::SampleEditor : TSheetPicture::CurveEditor, g,
           entry.Item, "item" + std::to_string(entry.Item), Chinese ? item.cname : item.ename});
    }
  if (Calculator) pictures.push_back({TSheetPicture::Calculator, 0, -1, "ListBoxItem10", ""});
  return pictures;
}

void PdfTextOut(TPdfDoc& Doc, int X, int Y, const std::string& Text) {
  Doc.Canvas()->TextOut(float(X), float(Y), UTF8ToUTF16(Text));
}

void TSetupSheet::FillHeaderDialog(THeaderView& D, const std::string& fileName) {
  FillHeader(FHost, D, fileName);
}

void TSetupSheet::Print() {
  TFileChoice& save = FHost.SaveFileChoice();
  // The file agreed to is let go of when the print ends, whatever its end.
  const TSaveEnd saveEnds(save);
  save.SetFileName("");
  save.SetFilter(FHost.LangText("filter_pdf") + "|*.pdf");
  save.SetDefaultExt(".pdf");
  bool written = false;
  try {
    // The sheet, its header as the person typed it, is made once: a file
    // that appeared at the name meanwhile is told, and the same sheet goes
    // where the person then says.
    if (FHost.SheetGroupCount() > 0 && save.Execute()) {
      const std::optional<std::string> sheet = MakeSetupSheet(FHost, save.GetFileName());
      written = sheet && SaveChosenFile(save, *sheet, [this](const std::string& key) {
                  return FHost.LangText(key);
                });
    }
  } catch (const EFCreateError& e) {
    FHost.ShowNavigationPage(0, 1);
    FHost.ShowWriteFailure("file_save_fail", save.GetFileName(), e);
    return;
  } catch (const std::exception& e) {
    FHost.ShowNavigationPage(0, 1);
    FHost.ShowActionFailure(e, "not_done_sheet");
    return;
  }
  FHost.ShowNavigationPage(0, 1);
  // Where the sheet went, as the export says where its file went.
  if (written)
    FHost.ShowMessageText(FHost.LangText("print_done") + "\n" + save.GetFileName(),
                          TMessageKind::AreaAndBox);
}
