// The rows of the parameter pages, made from the page's model: the model plans
// each row first (value list, limits, ranges), so that an item whose
// definition cannot be read is skipped whole, named in the message area here,
// and the rest of the page is still built.

#include "pages/PageBuilder.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "controls/SceneForms.h"
#include "pages/ParameterPages.h"
#include "pages/Utils.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_text_control.h"
#include "controls/zr_tracks.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_canvas.h"
#include "scene/zr_font.h"
#include "scene/zr_position.h"
#include "scene/zr_strings.h"

namespace {

// Rows sit at 22 + 40 * Row inside their parent, and a box starts 20 high and grows by 40 a row.
// Three rows therefore lie at 22, 62 and 102 in a box 140 high. Change the step and the heights
// together, or rows run out of their frame.
constexpr float kRowTop = 22;
constexpr float kRowStep = 40;
constexpr float kBoxTop = 8;
constexpr float kBoxGap = 20;
constexpr float kBoxX = 9;
constexpr float kBoxWidth = 390;
constexpr float kBoxStartHeight = 20;

// The owner and the parent play different parts: the parent is where the control is placed, while
// the owner is where ShowTrackValue later finds a label by its name. The name must therefore be
// set on a control of the same owner that is searched. Positions are relative to the parent.
template <class T>
T* MakeControl(TComponent& owner, TzrVisualObject* parent, const std::string& name, int tag,
               float x, float y, float width) {
  auto* control = new T(&owner);
  control->SetName(name);
  control->SetTag(tag);
  control->SetParent(parent);
  control->GetPosition()->SetX(x);
  control->GetPosition()->SetY(y);
  control->SetWidth(width);
  return control;
}

// A spin box at least as wide as its widest value with its unit needs, so no
// text is cut; it keeps its right edge and the combo box before it gives up
// the room.
void FitSpinBox(TzrSpinBox* spin, const TItemRow& row, const std::u16string& postfix,
                TzrStringComboBox* combo) {
  spin->ApplyResource();
  const TzrRect content = spin->ContentRect();
  // The width the box spends outside its text area; it is added to the widest text below.
  const float frame = spin->GetWidth() - (content.Right - content.Left);
  // The loop puts the limits into the box itself to get their text as the box formats it, so the
  // current value is kept here and put back afterwards.
  const float value = spin->GetValue();
  // The page may not be on screen yet: measure on a canvas of its own.
  TzrBitmap measure(1, 1);
  TzrCanvas* canvas = measure.GetCanvas();
  if (!canvas) return;  // no drawing back end: nothing to measure with
  canvas->GetFont()->Assign(spin->GetFont());
  float widest = 0;
  for (float bound : {row.Min, row.Max}) {
    spin->SetValue(bound);
    std::u16string text = spin->GetText();
    // The unit is added only where the box's text lacks it, so it is counted exactly once. The
    // size test must come first: with a text shorter than the unit the subtraction would wrap
    // around and compare would throw.
    if (text.size() < postfix.size() ||
        text.compare(text.size() - postfix.size(), postfix.size(), postfix) != 0)
      text += postfix;
    widest = std::max(widest, canvas->TextWidth(text));
  }
  spin->SetValue(value);
  const float needed = std::ceil(widest + frame + 2);
  if (needed <= spin->GetWidth()) return;
  // The right edge has to be taken before the width changes. For a row at p the box spans p + 292
  // to p + 370; if 90 is needed, it moves to p + 280 and the combo box at p + 170 shrinks from 120
  // to 108, which leaves a gap of 2. The combo's width stops at 0, and a row without a list passes
  // no combo.
  const float right = spin->GetPosition()->GetX() + spin->GetWidth();
  spin->SetWidth(needed);
  spin->GetPosition()->SetX(right - needed);
  if (combo) combo->SetWidth(std::max(0.f, right - needed - 2 - combo->GetPosition()->GetX()));
}

TzrLabel* MakeRowLabel(TComponent& owner, TzrVisualObject* parent, const std::string& name,
                       int tag, float x, float y, float width, const std::string& text) {
  auto* label = MakeControl<TzrLabel>(owner, parent, name, tag, x, y + 3, width);
  label->GetFont()->SetStyle(zrFontBold);
  label->GetFont()->SetSize(12);
  label->SetTextAlign(zrTextAlignNear);
  label->SetText(UTF8ToUTF16(text));
  return label;
}

// Fills a value combo and selects the default. The list is not opened and
// closed here: it sizes itself at every opening and its entries follow Items,
// while an opening would show a popup window per row at every build. The
// entries' decimals are shown with the user's separator.
void FillCombo(TzrStringComboBox* combo, const std::vector<std::string>& entries) {
  TzrWideStrings* items = combo->GetItems();
  items->BeginUpdate();
  for (const std::string& entry : entries) items->Add(UTF8ToUTF16(ToUserNumbersAmongWords(entry)));
  items->EndUpdate();
  // Selecting comes last because the marker is searched for among the entries just added.
  SelectDefaultEntry(combo);
}

// Called after FillCombo, so that selecting the default while building does not reach ItemChange.
// The handlers hold a reference to the pages object, which must outlive the controls.
void BindCombo(TParameterPages& pages, TzrStringComboBox* combo) {
  combo->OnChange = [&pages](TObject* s) { pages.ItemChange(s); };
  combo->OnEnterFocus = [&pages](TObject* s) { pages.ItemEnterFocus(s); };
}

}  // namespace

// An empty list gives 0 as well, so the result alone does not prove that there is an entry to
// read.
int IndexOfDefaultMarker(const std::vector<std::u16string>& List) {
  for (size_t i = 0; i < List.size(); ++i)
    if (List[i].find(kDefaultMarker) != std::u16string::npos) return static_cast<int>(i);
  return 0;
}

void SelectDefaultEntry(TzrStringComboBox* Combo) {
  TzrWideStrings* items = Combo->GetItems();
  int index = 0;
  for (int i = 0; i < items->GetCount(); ++i)
    if (items->Get(i).find(kDefaultMarker) != std::u16string::npos) {
      index = i;
      break;
    }
  Combo->SetItemIndex(index);
}

std::optional<double> ParseNumber(const std::string& Text) {
  if (Text.empty()) return std::nullopt;
  double value = 0;
  const char* end = Text.data() + Text.size();
  // from_chars takes no leading "+", so one is stepped over here.
  const char* begin = Text.data() + (Text[0] == '+' ? 1 : 0);
  const auto [ptr, error] = std::from_chars(begin, end, value);
  // The whole text must be used up: "5 " and "1,5" stop early and give nothing. A value too large
  // for a double comes back as an error, and the finite test turns away "inf" and "nan", which
  // from_chars would accept.
  if (error != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Digits with an optional "-" and nothing else: the language file's numbers
// and the device's read-outs are no typed text.
std::optional<int> ParseWholeNumber(const std::string& Text) {
  // from_chars skips no blanks and takes no "+", so " 5", "5 " and "+5" all give nothing, as does
  // 2147483648, which does not fit an int. Callers with padded text must trim it first, as
  // RpmOfEntry does.
  int value = 0;
  const char* end = Text.data() + Text.size();
  const auto [ptr, error] = std::from_chars(Text.data(), end, value);
  if (Text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Everything before the first "rpm" must be the number, apart from blanks at its end: "3000 rpm"
// is cut to "3000 " and trimmed to 3000, while "max 3000rpm" gives nothing. The search is
// case-sensitive.
std::optional<int> RpmOfEntry(const std::u16string& Entry) {
  const size_t rpm = Entry.find(u"rpm");
  if (rpm == std::u16string::npos) return std::nullopt;
  std::string number = UTF16ToUTF8(Entry.substr(0, rpm));
  while (!number.empty() && number.back() == ' ') number.pop_back();
  return ParseWholeNumber(number);
}

std::vector<uint8_t> LinkedCurveBytes(int Lo, int Hi) {
  std::vector<uint8_t> bytes;
  // The range is divided into 256 steps and every fourth point is taken, so the last of the 64
  // values lies at 252/256 and stops short of Hi. From 1000 to 2000 the last one is 1984.375, cut
  // to 1984 and stored as 07 C0. The result is 128 bytes long.
  const float step = static_cast<float>(Hi - Lo) / 256;
  for (int k = 0; k < 64; ++k) {
    const int value = static_cast<int>(static_cast<float>(Lo) + 4 * static_cast<float>(k) * step);
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
  }
  return bytes;
}

// One byte per point, so a Count of 256 ends at 255 and anything above would start again from 0.
// Count must not be negative, as it becomes the vector's size.
std::vector<uint8_t> CountingCurveBytes(int Count) {
  std::vector<uint8_t> bytes(Count);
  for (int k = 0; k < Count; ++k) bytes[k] = static_cast<uint8_t>(k);
  return bytes;
}

// ---------------------------------------------------------------- builder

TPageBuilder::TPageBuilder(TParameterPages& Pages, TParameterPagesHost& Host)
    : P(Pages), H(Host) {}

void TPageBuilder::Skip(const std::string& What, const std::string& Why) {
  H.ShowMessageText(H.LangText("page_row_skipped", "Row left out:") + " " + What + ": " + Why,
                    TMessageKind::Area);
}

void TPageBuilder::NoteShortened(const std::string& What, size_t Listed) {
  H.ShowMessageText(H.LangText("page_list_shortened", "List shortened:") + " " + What + ": " +
                        std::to_string(Listed) + " entries, the first " +
                        std::to_string(kMaxListEntries) + " listed",
                    TMessageKind::Area);
}

void TPageBuilder::NameUnreadableRules(int N) {
  const ITEM& item = P.Definition().items[N];
  if (item.link.empty()) return;
  bool complete = true;
  std::vector<std::string> unreadable;
  // Only the lines collected in unreadable are reported. The complete flag is required by the call
  // but not looked at, so a line with too few fields, which ends the reading, is not named here.
  ReadLinkRules(item.link, complete, &unreadable);
  const std::string& name = H.IsChinese() ? item.cname : item.ename;
  for (const std::string& line : unreadable)
    H.ShowMessageText(H.LangText("link_rule_skipped", "Link rule left out:") + " item " +
                          std::to_string(N + 1) + " (" + name + ") \"" + line +
                          "\": not four whole numbers",
                      TMessageKind::Area);
}

void TPageBuilder::BuildGroup(int Group, TzrVisualObject* Layout) {
  TContainer container;
  container.Parent = Layout;
  // Each group has its own layout, so the last box of the group before must be forgotten;
  // otherwise the first box here would be placed below a box on another page.
  FLastBox = nullptr;
  for (const TPageEntry& entry : P.Model().GroupEntries(Group)) {
    switch (entry.Kind) {
      case TPageEntry::Box:
        OpenBox(container, Layout);
        break;
      case TPageEntry::ModeRow:
        AddModeRow(container);
        break;
      case TPageEntry::LeftOut:
        // A reason given as a key is looked up in the language texts; without a key the stored
        // text is shown as it is.
        Skip(entry.What, entry.WhyKey ? H.LangText(entry.WhyKey) : entry.Why);
        break;
      case TPageEntry::Row:
        // The planned row is used without a test, here and in the row methods, so the model must
        // hold a row for each entry of this kind.
        if (P.Model().Row(entry.Item)->Made == TRowMade::Notice)
          AddNoticeRow(container, entry.Item);
        else
          AddItemRow(container, entry.Item);
        break;
    }
  }
}

// A box follows the latest box with a gap of 20; the first box of a group,
// and one that follows rows placed on the layout itself, starts below them.
void TPageBuilder::OpenBox(TContainer& C, TzrVisualObject* Layout) {
  // Row counts the rows on the layout only until the first box opens. Two loose rows put that box
  // at 8 + 80 = 88; after a box at 8 with one row, 60 high, the next one also starts at 88.
  float top = kBoxTop + kRowStep * static_cast<float>(C.Row);
  if (FLastBox) top = FLastBox->GetPosition()->GetY() + FLastBox->GetHeight() + kBoxGap;
  auto* box = MakeControl<TzrGroupBox>(H.PageOwner(), Layout, "", 0, kBoxX, top, kBoxWidth);
  box->SetHeight(kBoxStartHeight);
  box->SetHitTest(false);
  // In Wingdings this letter is drawn as an ornament, so the caption is a symbol and not a word to
  // translate.
  box->SetText(u"v");
  box->GetFont()->SetFamily("Wingdings");
  ShowSymbolFontCaption(box);
  FLastBox = box;
  // From here on rows go into the box, with positions counted from its corner, and nothing leads
  // back to the layout within the group. With Left at 10 an item row ends at 380, inside the box's
  // width of 390.
  C.Parent = box;
  C.Box = box;
  C.Left = 10;
  C.Row = 0;
}

// In place of an item's controls, the item's name and why it has none.
void TPageBuilder::AddNoticeRow(TContainer& C, int N) {
  const float top = kRowTop + kRowStep * static_cast<float>(C.Row);
  MakeRowLabel(H.PageOwner(), C.Parent, P.Model().Layout().Item(N)->LabelName, N, C.Left, top, 170,
               P.Model().Row(N)->Label);
  auto* notice = MakeControl<TzrLabel>(H.PageOwner(), C.Parent, "nItem" + std::to_string(N), N, C.Left + 170,
                                       top - 4, 200);
  // The notice runs from 4 above the row's top to 32 below it, so its 36 units stay within one row
  // step and notices in neighbouring rows do not overlap.
  notice->SetHeight(kRowStep - 4);
  notice->GetFont()->SetSize(9);
  notice->SetTextAlign(zrTextAlignNear);
  notice->SetText(UTF8ToUTF16(H.LangText("page_list_too_long")));
  C.Row += 1;
  if (C.Box) C.Box->SetHeight(C.Box->GetHeight() + kRowStep);
}

void TPageBuilder::AddModeRow(TContainer& C) {
  const TModeRow& row = P.Model().ModeRow();
  if (row.ListedEntries > row.Entries.size()) NoteShortened("mode row", row.ListedEntries);
  const float top = kRowTop + kRowStep * static_cast<float>(C.Row);
  MakeRowLabel(H.PageOwner(), C.Parent, "lMode", 0, C.Left, top, 90, H.LangText("Mode", ""));
  // The tag 99 lies outside the item numbers, which run from 0 to 39, so the mode row's combo and
  // name box cannot be taken for an item's controls.
  auto* mode = MakeControl<TzrStringComboBox>(H.PageOwner(), C.Parent, "cbMode", 99, C.Left + 100, top, 120);
  FillCombo(mode, row.Entries);
  BindCombo(P, mode);
  auto* name = MakeControl<TzrTextBox>(H.PageOwner(), C.Parent, "eName", 99, C.Left + 230, top, 140);
  name->OnEnterFocus = [&pages = P](TObject* s) { pages.ItemEnterFocus(s); };
  name->OnKeyDown = [&pages = P](TObject* s, uint16_t& key, char16_t&, TShiftState) {
    pages.ItemKeyDown(s, key);
  };
  P.ModeRowMade(mode, name);
  // The mode row takes the room of two rows, so the count and the box height must both advance by
  // two.
  C.Row += 2;
  if (C.Box) C.Box->SetHeight(C.Box->GetHeight() + 2 * kRowStep);
}

// The label takes p to p + 170 and the item's controls share p + 170 to p + 370. The row's kind
// selects the controls, and a value list can stand alone or beside a spin box, which is why the
// combo is made first and handed on to FitSpinBox.
void TPageBuilder::AddItemRow(TContainer& C, int N) {
  const TItemRow& row = *P.Model().Row(N);
  const TItemLayout& names = *P.Model().Layout().Item(N);
  const float top = kRowTop + kRowStep * static_cast<float>(C.Row);
  const float p = C.Left;
  MakeRowLabel(H.PageOwner(), C.Parent, names.LabelName, N, p, top, 170, row.Label);
  TzrStringComboBox* combo = nullptr;
  if (row.HasList()) {
    combo = MakeControl<TzrStringComboBox>(H.PageOwner(), C.Parent, names.ComboName, N, p + 170, top,
                                           row.Kind == TItemKind::ComboSpin ? 120 : 200);
    FillCombo(combo, row.Entries);
    BindCombo(P, combo);
    if (row.ListedEntries > row.Entries.size())
      NoteShortened("item " + std::to_string(N + 1) + " (" + row.Label + ")", row.ListedEntries);
  }
  if (row.Kind == TItemKind::ComboSpin) {
    auto* spin = MakeControl<TzrSpinBox>(H.PageOwner(), C.Parent, names.BoxName, N, p + 292, top, 78);
    spin->GetFont()->SetSize(10);
    spin->SetPostfix(UTF8ToUTF16(row.Unit));
    spin->SetDecimalDigits(1);
    spin->SetIncrement(row.Step);
    spin->SetMin(row.Min);
    spin->SetMax(row.Max);
    spin->SetValueType(row.Tenths ? zrValueFloat : zrValueInteger);
    spin->SetValue(row.Value);
    // Must follow the font, unit, decimals, limits and value type, since the fit measures the text
    // that the box makes from them.
    FitSpinBox(spin, row, UTF8ToUTF16(row.Unit), combo);
    // The box shows its unit from the start, also when the value kept its text.
    const std::u16string postfix = UTF8ToUTF16(row.Unit);
    const std::u16string text = spin->GetText();
    if (!row.Tenths && (text.size() < postfix.size() ||
                        text.compare(text.size() - postfix.size(), postfix.size(), postfix) != 0))
      spin->SetText(text + postfix);
    spin->SetEnabled(false);
    spin->OnEnterFocus = [&pages = P](TObject* s) { pages.ItemEnterFocus(s); };
  }
  if (row.Kind == TItemKind::TrackBar) {
    auto* track = MakeControl<TzrTrackBar>(H.PageOwner(), C.Parent, names.BoxName, N, p + 170, top, 150);
    track->SetMin(row.Min);
    track->SetMax(row.Max);
    track->SetFrequency(row.Step);
    track->SetValue(row.Value);
    auto* value =
        MakeControl<TzrValueLabel>(H.PageOwner(), C.Parent, names.ValueLabelName, N, p + 320, top, 50);
    value->SetTextAlign(zrTextAlignCenter);
    // The value label must already exist, as it is found by name. The call is made directly
    // because OnChange is not yet bound; binding it after SetValue keeps the build from reaching
    // ItemChange.
    ShowTrackValue(H.PageOwner(), *track);
    track->OnChange = [&pages = P](TObject* s) { pages.ItemChange(s); };
    track->OnEnterFocus = [&pages = P](TObject* s) { pages.ItemEnterFocus(s); };
  }
  if (row.Kind == TItemKind::ReadOnly) {
    auto* box = MakeControl<TzrTextBox>(H.PageOwner(), C.Parent, names.BoxName, N, p + 170, top, 200);
    // The box is left empty here; ShowAddonReadouts later writes the device's read-outs into item
    // boxes.
    box->SetReadOnly(true);
    box->OnEnterFocus = [&pages = P](TObject* s) { pages.ItemEnterFocus(s); };
  }
  if (row.Kind == TItemKind::Curve) {
    auto* curve = MakeControl<TzrTextBox>(H.PageOwner(), C.Parent, names.BoxName, N, p + 290, top, 80);
    curve->SetReadOnly(true);
    // The box stays hidden and serves to carry the item's curve as text.
    curve->SetVisible(false);
    curve->SetText(UTF8ToUTF16(row.Curve));
    curve->OnEnterFocus = [&pages = P](TObject* s) { pages.ItemEnterFocus(s); };
    curve->OnClick = [&pages = P](TObject* s) { pages.ItemClick(s); };
  }
  // Runs after the controls are made, so an unreadable rule costs a message but not the row.
  NameUnreadableRules(N);
  C.Row += 1;
  if (C.Box) C.Box->SetHeight(C.Box->GetHeight() + kRowStep);
}

void ShowTrackValue(const TComponent& Owner, const TzrCustomTrack& Track) {
  // Does nothing when no label of that name exists. With no decimals asked for, the text is
  // rounded, so 12.6 shows as 13.
  if (auto* label = Owner.FindComponentAs<TzrTextControl>(TrackValueLabelName(Track.GetName())))
    label->SetText(UTF8ToUTF16(FloatToStrF(Track.GetValue(), TFloatFormat::ffFixed, 12, 0)));
}
