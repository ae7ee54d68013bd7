// The click handler of the curve text boxes: opens the editor that suits the
// item's mode with the curve decoded from the box and, on OK, writes the
// edited curve back into the box as hexadecimal text.

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/zr_combo_box.h"
#include "controls/zr_text_box.h"
#include "pages/CurveEditorView.h"
#include "pages/CurveNodes.h"
#include "pages/PageBuilder.h"
#include "pages/ParameterPages.h"
#include "pages/Utils.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "scene/zr_scene.h"
#include "scene/zr_strings.h"

namespace {

// The item number a link names; an empty link gets its default (the item's
// own number plus Offset), which stays in the page definition.
std::optional<int> LinkNumber(std::string& Link, int N, int Offset) {
  // Link is a reference into the item, so the default is stored there and later calls find it
  // filled. With N = 20 and Offset = -3 it becomes "17". Text that is no whole number gives no
  // value, which LinkedEntry reports.
  if (Link.empty()) Link = std::to_string(N + Offset);
  return ParseWholeNumber(Link);
}

// Why a linked curve cannot be opened, or empty.
struct TLinkedCurve {
  // Lo, Hi and Lock may be used only while Why is empty; after a failure some of them still hold
  // 0.
  int Lo = 0, Hi = 0, Lock = 0;
  std::string Why;
};

// The selected entry of the combo of item Link, or the reason there is none.
std::optional<int> LinkedEntry(const TParameterPages& F, std::optional<int> Link, std::string& Why) {
  // An unreadable link number and an item without a combo box both end as null here and share one
  // message.
  TzrStringComboBox* combo = Link ? ItemCombo(F, *Link) : nullptr;
  if (!combo) {
    Why = "the linked item has no entry list";
    return std::nullopt;
  }
  // Nothing selected is index -1. The upper bound keeps the index valid for the Get call in
  // LinkedRpm.
  if (combo->GetItemIndex() < 0 || combo->GetItemIndex() >= combo->Count()) {
    Why = "the linked item has no entry selected";
    return std::nullopt;
  }
  return combo->GetItemIndex();
}

std::optional<int> LinkedRpm(const TParameterPages& F, std::optional<int> Link, std::string& Why) {
  const std::optional<int> entry = LinkedEntry(F, Link, Why);
  if (!entry) return std::nullopt;
  // An entry was found, so Link holds a number and its combo box exists; both can be used without
  // another test.
  const std::optional<int> rpm = RpmOfEntry(ItemCombo(F, *Link)->GetItems()->Get(*entry));
  if (!rpm) Why = "the linked entry gives no number before \"rpm\"";
  return rpm;
}

// The bounds (and for mode 9 the lock position) of a linked curve item.
TLinkedCurve ReadLinks(const TParameterPages& F, ITEM& Item, int N, bool WithLock) {
  TLinkedCurve c;
  std::optional<int> lock;
  // All links get their defaults before the first return, so a failed read still leaves them
  // filled in. By default the lock, lower and upper items are the three just before this one: for
  // item 20, items 17, 18 and 19.
  if (WithLock) lock = LinkNumber(Item.locklink, N, -3);
  const std::optional<int> min = LinkNumber(Item.minlink, N, -2);
  const std::optional<int> max = LinkNumber(Item.maxlink, N, -1);
  const std::optional<int> lo = LinkedRpm(F, min, c.Why);
  if (!lo) return c;
  const std::optional<int> hi = LinkedRpm(F, max, c.Why);
  if (!hi) return c;
  c.Lo = *lo;
  c.Hi = *hi;
  if (WithLock) {
    const std::optional<int> l = LinkedEntry(F, lock, c.Why);
    if (!l) return c;
    // The lock is the position of the selected entry in its list, not the number the entry shows.
    c.Lock = *l;
    // An rpm curve over no range has no Y scale.
    if (c.Hi == c.Lo) c.Why = "its lower and upper speed are equal";
  }
  return c;
}

void ReportNotOpened(TParameterPagesHost& F, const ITEM& Item, int N, const std::string& Why) {
  const std::string name = F.IsChinese() ? Item.cname : Item.ename;
  // Items are numbered from 0 in the code and from 1 in the message.
  F.ShowMessageText(F.LangText("curve_not_opened", "The curve editor cannot open:") + " item " +
                        std::to_string(N + 1) + " (" + name + "): " + Why,
                    TMessageKind::Area);
}

std::u16string Text(const std::string& Utf8) { return UTF8ToUTF16(Utf8); }

// The scales are numbers on screen: their decimals take the user's separator.
std::vector<std::string> UserLabels(const std::vector<std::string>& Texts) {
  std::vector<std::string> shown;
  for (const std::string& text : Texts) shown.push_back(ToUserNumbersAmongWords(text));
  return shown;
}

// What the two curve editors share: the button captions and the item's
// detail text, with the scales given.
TCurveEditorTexts EditorTexts(TParameterPagesHost& F, const ITEM& Item,
                              const std::vector<std::string>& X, const std::vector<std::string>& Y) {
  TCurveEditorTexts t;
  t.Init = F.LangText("btn_Init", "Init");
  t.Ok = F.LangText("btn_Ok");
  t.Cancel = F.LangText("btn_Cancel");
  t.Detail = F.IsChinese() ? Item.cdetail : Item.edetail;
  t.XLabels = UserLabels(X);
  t.YLabels = UserLabels(Y);
  return t;
}

const std::vector<std::string> kPercentLabels = {"0%",    "12.5%", "25%",   "37.5%", "50%",
                                                 "62.5%", "75%",   "87.5%", "100%"};

TCurveEdit PercentCurve(const ITEM& Item, const std::string& Hex) {
  TCurveEdit E;
  E.MaxNodes = Item.maxnode;
  E.XScale = 2;
  E.YScale = 1;
  E.YOffset = 0;
  const std::vector<uint8_t> bytes = DecodeCurveBlock(Hex, 256);
  for (int i = 0; i < 256; ++i) E.Curve[i] = bytes[i];
  // The extraction writes into an array with room for one node more than there are segments. The
  // copy below relies on the node count staying within the 64 entries of Nodes.
  int nodes[kMaxCurveSegments + 1] = {};
  E.NodeCount = ExtractCurveNodes(E.Curve.data(), 255, nodes);
  for (int k = 0; k < E.NodeCount; ++k) E.Nodes[k] = nodes[k];
  return E;
}

std::vector<std::string> RpmLabels(const TLinkedCurve& C) {
  // The step is a whole number, so any remainder falls into the last gap. For 1000 to 2004 the
  // step is 125: the labels run 2004, 1879 and so on to 1129, and then the exact lower bound 1000.
  const int k = (C.Hi - C.Lo) / 8;
  std::vector<std::string> y;
  for (int j = 0; j < 8; ++j) y.push_back(std::to_string(C.Hi - j * k));
  y.push_back(std::to_string(C.Lo));
  return y;
}

TCurveEdit RpmCurve(const ITEM& Item, const TLinkedCurve& C, const std::string& Hex) {
  TCurveEdit E;
  // The range is split into 256 steps, and s is the speed per step. For 1000 to 3560 it is 10, so
  // a stored 2000 becomes point 100. ReadLinks has refused equal bounds, which would make s zero
  // and the division below meaningless.
  const float s = static_cast<float>(C.Hi - C.Lo) / 256.0f;
  E.LockIndex = C.Lock;
  E.MaxNodes = Item.maxnode;
  E.XScale = 8;
  E.YScale = s;
  E.YOffset = static_cast<float>(C.Lo);
  const std::vector<uint8_t> bytes = DecodeCurveBlock(Hex, 128);
  for (int i = 0; i < 64; ++i) {
    // Each value is two bytes, high byte first, as RpmCurveHex writes them.
    const int v = bytes[2 * i] * 256 + bytes[2 * i + 1];
    int point = static_cast<int>(std::nearbyint(double(v - C.Lo) / double(s)));
    // With a lock of 10, points 9 to 63 go to the top.
    if (i >= C.Lock - 1) point = 255;
    // This comes after the lock so that the first point is 0 even when the lock is 0 or 1. Values
    // below the lower bound, such as a blank 0, also end at 0.
    if (point < 0 || i == 0) point = 0;
    E.Curve[i] = point;
    // Every point is its own node, so the node list is full from the start.
    E.Nodes[i] = i;
  }
  E.NodeCount = 64;
  return E;
}

std::string PercentCurveHex(const TCurveEdit& E) {
  uint8_t bytes[256];
  for (int i = 0; i < 256; ++i) bytes[i] = static_cast<uint8_t>(E.Curve[i] & 0xFF);
  return BytesToHex(bytes, 256);
}

std::string RpmCurveHex(const TCurveEdit& E, const TLinkedCurve& C) {
  uint8_t bytes[128];
  for (int i = 0; i < 64; ++i) {
    // The inverse of RpmCurve: with a step of 10 from 1000, point 100 gives 2000 again. A stored
    // 2004 was rounded to point 100 as well, so it also comes back as 2000.
    const int v = static_cast<int>(std::trunc(double(E.Curve[i]) * double(E.YScale) + C.Lo));
    bytes[2 * i] = static_cast<uint8_t>((v >> 8) & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(v & 0xFF);
  }
  // The top point is 255, not 256, and would give 3550 in a range of 1000 to 3560. The last value
  // is therefore set to the upper bound itself.
  bytes[126] = static_cast<uint8_t>((C.Hi >> 8) & 0xFF);
  bytes[127] = static_cast<uint8_t>(C.Hi & 0xFF);
  return BytesToHex(bytes, 128);
}

// The byte range of a 64-sample item: the brake frequency spans 16k.
int SampleRange(const ITEM& Item) { return Item.cname == "刹车频率" ? 32 : 64; }

std::vector<std::string> SampleLabels(const ITEM& Item) {
  // The scale follows SampleRange, which compares the Chinese name whatever language is shown.
  // Changing that name in the definition changes both these labels and the conversion of the
  // bytes.
  if (SampleRange(Item) == 32) return {"16k", "14k", "12k", "10k", "8k", "6k", "4k", "2k", "0k"};
  return {"32k", "28k", "24k", "20k", "16k", "12k", "8k", "4k", "0k"};
}

TSampleEdit Samples(const ITEM& Item, const std::string& Hex) {
  TSampleEdit E;
  const int g = SampleRange(Item);
  E.MaxNodes = Item.maxnode;
  E.XScale = 8;
  E.ScaleMax = g;
  const std::vector<uint8_t> bytes = DecodeCurveBlock(Hex, 64);
  // Stretches the byte range to 256: byte 16 becomes 128 in a range of 32, and 64 in a range of
  // 64. Both factors are whole, so an unedited sample returns to its byte exactly in SamplesHex.
  for (int i = 0; i < 64; ++i) E.Samples[i] = bytes[i] * 256 / g;
  int nodes[kMaxCurveSegments + 1] = {};
  E.NodeCount = ExtractCurveNodes(E.Samples.data(), 63, nodes);
  for (int k = 0; k < E.NodeCount; ++k) E.Nodes[k] = nodes[k];
  return E;
}

std::string SamplesHex(const TSampleEdit& E, const ITEM& Item) {
  // The range must be the one Samples used. In a range of 32, sample 130 gives 16.25 and is stored
  // as 16; the highest sample, 256, gives 32.
  const int g = SampleRange(Item);
  uint8_t bytes[64];
  for (int i = 0; i < 64; ++i)
    bytes[i] = static_cast<uint8_t>(
        static_cast<int>(std::nearbyint(double(E.Samples[i]) / 256.0 * g)) & 0xFF);
  return BytesToHex(bytes, 64);
}

void OpenCurveEditor(const TParameterPages& P, TParameterPagesHost& F, TzrTextBox& Box, ITEM& Item,
                     int N) {
  const std::string hex = UTF16ToUTF8(Box.GetText());
  TLinkedCurve linked;
  const bool rpm = Item.mode == imLinkedCurve256;
  if (rpm) {
    // The links are read before anything is shown, so a missing bound or lock ends in a message
    // and leaves the box as it was.
    linked = ReadLinks(P, Item, N, true);
    if (!linked.Why.empty()) return ReportNotOpened(F, Item, N, linked.Why);
  }
  const std::vector<std::string> rpmX = {"1", "8", "16", "24", "32", "40", "48", "56", "64"};
  // Y labels run from top to bottom, so the percent labels are passed in reverse for that axis.
  const TCurveEditorTexts texts =
      rpm ? EditorTexts(F, Item, rpmX, RpmLabels(linked))
          : EditorTexts(F, Item, kPercentLabels, {kPercentLabels.rbegin(), kPercentLabels.rend()});
  const TCurveEdit curve = rpm ? RpmCurve(Item, linked, hex) : PercentCurve(Item, hex);
  // The callback uses this function's locals by reference, so it must run before RunCurveEditor
  // returns. It needs the same bounds that decoded the curve to turn the points back into speeds.
  F.RunCurveEditor(texts, curve, [&](const TCurveEdit& edited) {
    Box.SetText(Text(rpm ? RpmCurveHex(edited, linked) : PercentCurveHex(edited)));
  });
}

void OpenSampleEditor(TParameterPagesHost& F, TzrTextBox& Box, const ITEM& Item) {
  const TCurveEditorTexts texts = EditorTexts(F, Item, kPercentLabels, SampleLabels(Item));
  F.RunSampleEditor(texts, Samples(Item, UTF16ToUTF8(Box.GetText())),
                    [&](const TSampleEdit& edited) { Box.SetText(Text(SamplesHex(edited, Item))); });
}

// The adjuster's bars of the box's curve: 256 bytes, or 64 rpm values of two
// bytes within the linked bounds (a value of 0 starts at the lower one).
TAdjusterEdit AdjusterBars(TParameterPagesHost& F, const std::string& Hex, bool Linked,
                           const TLinkedCurve& Bounds) {
  TAdjusterEdit a;
  a.Caption = F.LangText("adjust_title");
  a.Linear = F.LangText("btn_liner", "liner on two click");
  a.Ok = F.LangText("btn_Ok");
  a.Cancel = F.LangText("btn_Cancel");
  a.Minimum = Linked ? Bounds.Lo : 0;
  a.Maximum = Linked ? Bounds.Hi : 255;
  a.Frequency = Linked ? 50 : 0;
  const std::vector<uint8_t> bytes = DecodeCurveBlock(Hex, Linked ? 128 : 256);
  const int count = Linked ? 64 : 256;
  for (int i = 0; i < count; ++i) {
    int v = bytes[i];
    if (Linked) {
      v = bytes[2 * i] * 256 + bytes[2 * i + 1];
      // A bar cannot stand at 0 when the range starts higher.
      if (v == 0) v = Bounds.Lo;
    }
    a.Values.push_back(v);
  }
  return a;
}

void OpenAdjuster(const TParameterPages& P, TParameterPagesHost& F, TzrTextBox& Box, ITEM& Item,
                  int N) {
  const bool linked = Item.mode == imLinkedCurve64;
  TLinkedCurve bounds;
  if (linked) {
    // The adjuster has no lock position, so the lock link is neither read nor given a default.
    bounds = ReadLinks(P, Item, N, false);
    if (!bounds.Why.empty()) return ReportNotOpened(F, Item, N, bounds.Why);
  }
  TAdjusterEdit bars = AdjusterBars(F, UTF16ToUTF8(Box.GetText()), linked, bounds);
  // The bars are edited in place; a false result leaves the box unchanged.
  if (!F.RunAdjuster(bars)) return;
  std::vector<uint8_t> out(linked ? 128 : 256, 0);
  // The output has a fixed size for the mode, so the adjuster must return no more values than it
  // was given: 64 when linked, otherwise 256.
  for (size_t i = 0; i < bars.Values.size(); ++i) {
    const int v = bars.Values[i];
    if (linked) {
      // High byte first, as AdjusterBars reads it: 3560 is stored as 0D E8.
      out[2 * i] = static_cast<uint8_t>((v >> 8) & 0xFF);
      out[2 * i + 1] = static_cast<uint8_t>(v & 0xFF);
    } else {
      out[i] = static_cast<uint8_t>(v & 0xFF);
    }
  }
  Box.SetText(Text(BytesToHex(out.data(), out.size())));
}

}  // namespace

void TParameterPages::ItemClick(TObject* Sender) {
  auto* box = dynamic_cast<TzrTextBox*>(Sender);
  if (!box) return;
  // The tag carries the box's item number and is checked before it indexes the items.
  const int n = box->GetTag();
  if (n < 0 || n >= VERSION::MaxItems) return;
  // A reference, not a copy: the default links that LinkNumber fills in have to stay in the page
  // definition.
  ITEM& item = FHost.PageDefinition().items[n];
  if (item.mode == imCurve256 || item.mode == imLinkedCurve256)
    OpenCurveEditor(*this, FHost, *box, item, n);
  else if (item.mode == imCurve64)
    OpenSampleEditor(FHost, *box, item);
  else
    OpenAdjuster(*this, FHost, *box, item, n);
}
