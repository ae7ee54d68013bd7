// Putting section "common" of the language file onto the main window: the
// options that show menu entries and controls, the pictures, every caption in
// the language in force, the demo-model menu and the calculator fields.

#include <cstdlib>
#include <string>
#include <vector>

#include "app/AnalyzerScreen.h"
#include "app/Captions.h"
#include "app/frmInterface.h"
#include "controls/SceneForms.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_compound.h"
#include "controls/zr_labels.h"
#include "controls/zr_listbox.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_text_box.h"
#include "lang/LangCommon.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_position.h"
#include "scene/zr_strings.h"
#include "scene/zr_visual.h"

namespace {

// The value of a model section's "demo" key: a number (non-zero is true) or
// the word true or false in any case. Anything else, the empty text of a
// missing key included, hides the item: one model section without the key
// must not cost the sections after it their items.
bool DemoValue(const std::string& text) {
  if (AsciiSameText(text, "true")) return true;
  if (AsciiSameText(text, "false")) return false;
  if (text.empty()) return false;
  double number = 0;
  if (!TryStrToFloat(text, number)) return false;
  return number != 0;
}

}  // namespace

bool TfrmInterface::ReadCommonBool(const std::string& key) const {
  const TLangOption* option = FindLangOption(key.c_str());
  return FLangIni->ReadBool(LangCommonSection, key, option && option->Default);
}

std::string TfrmInterface::ReadCommonText(const std::string& key) const {
  const TLangText* row = FindLangPlainText(key.c_str());
  return FLangIni->ReadString(LangCommonSection, key, row ? row->Default : "");
}

int TfrmInterface::ReadCommonInteger(const std::string& key) const {
  const TLangInteger* row = FindLangInteger(key.c_str());
  return FLangIni->ReadInteger(LangCommonSection, key, row ? row->Default : 0);
}

void TfrmInterface::SetBoundCaption(const TCaptionBinding& binding, const std::string& text) {
  switch (binding.Property) {
    case TCaptionProperty::Text:
      SceneComponent<TzrTextControl>(this, binding.Component)->SetText(UTF8ToUTF16(text));
      return;
    case TCaptionProperty::Caption:
      SceneComponent<TMenuItem>(this, binding.Component)->SetCaption(text);
      return;
    case TCaptionProperty::TextLabel:
      SceneComponent<TzrCompoundControl>(this, binding.Component)
          ->GetTextLabel()
          ->SetText(UTF8ToUTF16(text));
      return;
  }
}

void TfrmInterface::ApplyCaptions(TCaptionGroup group) {
  for (const TCaptionBinding& binding : CaptionBindings()) {
    if (binding.Group != group) continue;
    const std::string text =
        group == TCaptionGroup::LanguagePairs ? LangPairText(binding.Base) : LangText(binding.Base);
    SetBoundCaption(binding, text);
  }
}

void TfrmInterface::ApplyLanguage() {
  if (!FLangIni) OpenLanguageFile();
  FSoftwareVersion = ReadCommonText("software_version");
  // Menu entries the options show or hide.
  const std::pair<const char*, TMenuItem*> menuOptions[] = {
      {"esc_option", ESCSpeedController1}, {"lcd_option", LCDProgramCard1},
      {"demo_option", Version1},           {"mc_option", MotorChecker1},
      {"datalink1_option", DATALINK1},     {"datalink2_option", DATALINK2},
      {"datalink3_option", DATALINK3},     {"datalink4_option", DATALINK4},
      {"datalink5_option", DATALINK5}};
  for (const auto& [key, item] : menuOptions) item->SetVisible(ReadCommonBool(key));
  // The starting language, on the first run only.
  if (!FChinese) SetLanguage(ReadCommonBool("lang"));
  ApplyCaptions(TCaptionGroup::DataLinkItems);
  const std::vector<std::string> sections = FLangIni->ReadSections();
  // The window's icon, the name taken as written.
  if (const std::string icon = ReadCommonText("icon"); !icon.empty()) {
    const TFileReadFault fault = CheckFileKind(icon, kImageFileLimit);
    if (fault == TFileReadFault::None && !LoadIconFromFile(icon))
      NoteStartFault({icon, "file_not_picture", "start_picture_none", 0, ""});
    else if (fault != TFileReadFault::Missing)
      NoteStartRead(icon, fault, kImageFileLimit, "start_picture_none");
  }
  ApplyPictures();
  ApplyWindowTitle();
  ApplyCaptions(TCaptionGroup::LanguagePairs);
  ApplyCaptions(TCaptionGroup::KeyTexts);
  FChannelTuning->ApplyOptions();
  FAnalyzer->ShowStartCaption();
  FAnalyzer->ShowColumnHeaders();
  btnConnect->SetText(UTF8ToUTF16(LangText(FLink.SwitchedOn() ? "DisConnect" : "Connect")));
  ApplyProductLabel();
  ApplyWriteCaption();
  FModels->ApplyFirmwareListTexts();
  ApplyDialogTexts();
  // What the first run builds: the demo-model items, the calculator fields
  // and the update option. A file without model sections adds no item, so
  // the later runs read the fields again.
  if (Version1->Count() < 3) {
    AddDemoModelItems(sections);
    FCalculator->ShowStoredFields();
    if (FUpdates->CheckUpdates()) FUpdates->SetCheckUpdates(ReadCommonBool("autoupdate"));
  }
  ApplyDemoModelCaptions();
  ApplyNavigationLook();
  // What the status bar says of the adapter, once said, in the new language.
  TStatusPanels* panels = StatusBar1 ? StatusBar1->GetPanels() : nullptr;
  if (panels && panels->Count() > 0 && !panels->Panel(0)->GetText().empty()) ShowAdapterState();
  SelectModelDatabase();
  // Texts the pages' handlers wrote, again in the language in force.
  FGovernor->ShowWarnings();
  FCalculator->ShowGovernorRange();
}

// The logo's place and size, and the pictures of the logo and of the
// navigation entries.
void TfrmInterface::ApplyPictures() {
  imgLogo->GetPosition()->SetX(static_cast<float>(ReadCommonInteger("aboutimage_x")));
  imgLogo->GetPosition()->SetY(static_cast<float>(ReadCommonInteger("aboutimage_y")));
  imgLogo->SetWidth(static_cast<float>(ReadCommonInteger("aboutimage_w")));
  imgLogo->SetHeight(static_cast<float>(ReadCommonInteger("aboutimage_h")));
  LoadPicture(imgLogo, ReadCommonText("aboutimage"));
  const std::pair<const char*, const char*> icons[] = {{"abouticon", "tabImage1"},
                                                       {"firmwareicon", "tabImage8"},
                                                       {"dataicon", "tabImage9"},
                                                       {"calcicon", "tabImage10"},
                                                       {"bsicon", "tabImage11"}};
  for (const auto& [key, image] : icons)
    LoadPicture(SceneComponent<TzrImage>(this, image), ReadCommonText(key));
}

// The label beside the link lamp names the product mode in force; in the
// program card's mode a model key shown in the controller box gives way to
// the mode's name.
void TfrmInterface::ApplyProductLabel() {
  TMenuItem* item = ModeItem();
  Label1->SetText(UTF8ToUTF16(item->GetCaption()));
  if (item == LCDProgramCard1 && !eController->GetText().empty())
    eController->SetText(UTF8ToUTF16(item->GetCaption()));
}

// The write button names what it writes to: the program card in its mode,
// the speed controller otherwise.
void TfrmInterface::ApplyWriteCaption() {
  const bool card = InMode(TDeviceLink::TDeviceKind::ProgramCard);
  if (btnUpdate) btnUpdate->SetText(UTF8ToUTF16(LangPairText(card ? "UpdateCard" : "Update")));
}

// One item of the supported-versions menu per model section, in file order;
// each item's tag is its index in the menu plus one, behind the two fixed
// entries.
void TfrmInterface::AddDemoModelItems(const std::vector<std::string>& sections) {
  int made = 0;
  for (const std::string& section : sections) {
    if (section == LangCommonSection) continue;
    auto* item = new TMenuItem(Version1);
    item->SetHint(section);
    item->SetRadioItem(true);
    item->SetGroupIndex(1);
    item->SetTag(3 + made++);
    item->OnClick = [this](TObject* sender) { VersionClick(sender); };
    item->SetVisible(DemoValue(FLangIni->ReadString(section, "demo", "")));
    Version1->Add(item);
  }
}

// Each demo model's name in the language in force: "name", or in Chinese
// "cname" when the section has one.
void TfrmInterface::ApplyDemoModelCaptions() {
  for (int i = 2; i < Version1->Count(); ++i) {
    TMenuItem* item = Version1->Items(i);
    const std::string section = item->GetHint();
    const std::string name = FLangIni->ReadString(section, "name", section);
    item->SetCaption(IsChinese() ? FLangIni->ReadString(section, "cname", name) : name);
  }
}

// The navigation list's background picture and, when asked for, the white
// label style of its entries; the style is never taken back.
void TfrmInterface::ApplyNavigationLook() {
  const std::string image = ReadCommonText("styleimage");
  TzrBitmap picture;
  if (!image.empty() && ReadPictureFile(ExtractProgramFolder() + image, picture)) {
    ListBox1->AddBackgroundBitmap(ExtractProgramFolder() + image);
    ListBox1->SetBackground(true);
  }
  if (!ReadCommonBool("stylecolor")) return;
  for (int k = 1; k <= 10; ++k)
    SceneComponent<TzrControl>(this, "tabLabel" + std::to_string(k))->SetResource("labelstyle2");
}

void TfrmInterface::ApplyWindowTitle() {
  SetCaption(ComposeWindowTitle(LangPairText("Title"), FSoftwareVersion, LangText("TitleDatabase"),
                                FUpdates->LocalDatabaseVersion(), IsChinese()));
}
