/*
 * Checks the round trip of a curve item: the hex text in its box becomes an editor's points, nodes
 * and scale labels, and Ok turns them back into text. The CurveNodes tests call node extraction
 * and hex decoding directly; the CurveItems tests build a one-tab parameter page, fill the box and
 * click it. Outside capture mode that click blocks in the editor's modal loop, so a test first
 * arms a timer with WhenModal, whose action reads the editor and presses Ok or Cancel. Without the
 * timer the loop would have nobody to end it.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frmAdjust.h"
#include "app/frmGraph.h"
#include "app/frmGraph2.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_memo.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "pages/CurveNodes.h"
#include "pages/CurveSegment.h"
#include "pages/Utils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tests/pages/PageFixtures.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/Waits.h"

// Curve items hand their curve to the editors and take it back.

namespace {

// ExtractCurveNodes takes the last index, not the number of points, hence the minus one. The
// buffer has one slot more than the segment limit because n joined segments have n + 1 ends.
std::vector<int> Nodes(const std::vector<int>& Points) {
  int nodes[kMaxCurveSegments + 1] = {};
  const int count = ExtractCurveNodes(Points.data(), static_cast<int>(Points.size()) - 1, nodes);
  return std::vector<int>(nodes, nodes + count);
}

// A curve of straight pieces through the given (position, value) ends.
std::vector<int> Pieces(int Size, const std::vector<std::pair<int, int>>& Ends) {
  // The end values go in first, since FillSegment receives only positions and has to find the
  // values in the array. Each end must lie below Size.
  std::vector<int> points(Size, 0);
  for (const auto& [x, y] : Ends) points[x] = y;
  for (size_t k = 1; k < Ends.size(); ++k)
    FillSegment(points.data(), Ends[k - 1].first, Ends[k].first);
  return points;
}

TEST(CurveNodes, ExtractionFindsTheEndsOfStraightPieces) {
  std::vector<int> ramp(256);
  for (int i = 0; i < 256; ++i) ramp[i] = i;
  EXPECT_EQ(Nodes(ramp), (std::vector<int>{0, 255}));
  EXPECT_EQ(Nodes(Pieces(256, {{0, 0}, {50, 200}, {150, 200}, {255, 255}})),
            (std::vector<int>{0, 50, 150, 255}));
  // 1 at position 1 and 3 at 2 lie on no line from position 0: no node.
  std::vector<int> bent(256, 3);
  bent[0] = 0;
  bent[1] = 1;
  EXPECT_EQ(Nodes(bent), (std::vector<int>{0, 255}));
  // Seventeen pieces: the search stops after sixteen segments.
  std::vector<std::pair<int, int>> ends;
  // The integer division makes the values 0, 15, 15, 30, 30 and so on, so rising and flat pieces
  // alternate and each joint is a real corner. Node 15 is then at 15 * 15 = 225, but node 16 is
  // the curve's end at 255: the corner at 240 is dropped.
  for (int k = 0; k <= 17; ++k) ends.push_back({k * 15, (k + 1) / 2 * 15});
  const std::vector<int> nodes = Nodes(Pieces(256, ends));
  ASSERT_EQ(nodes.size(), 17u);
  EXPECT_EQ(nodes[15], 225);
  EXPECT_EQ(nodes[16], 255);
  // Equal ends with a bump between are no segment.
  EXPECT_EQ(Nodes(Pieces(64, {{0, 10}, {20, 40}, {40, 10}, {63, 10}})),
            (std::vector<int>{0, 20, 40, 63}));
}

TEST(CurveNodes, MissingOrBadDigitsDecodeAsZero) {
  // Digits are read in pairs, in either case, and the block is padded with zeros to the requested
  // size.
  EXPECT_EQ(DecodeCurveBlock("0a0B", 4), (std::vector<uint8_t>{10, 11, 0, 0}));
  // Decoding stops at the first bad pair: "x3" gives 0, and the "04" behind it is not read either,
  // or the last byte would be 4.
  EXPECT_EQ(DecodeCurveBlock("0102x30405", 4), (std::vector<uint8_t>{1, 2, 0, 0}));
  // A lone digit at the end is no byte, and in the next check surplus digits are cut off.
  EXPECT_EQ(DecodeCurveBlock("010", 3), (std::vector<uint8_t>{1, 0, 0}));
  EXPECT_EQ(DecodeCurveBlock("01020304", 2), (std::vector<uint8_t>{1, 2}));
}

// Runs Action once the modal loop of the editor runs.
guint WhenModal(std::function<void()> Action) {
  // GLib passes its callback a single pointer, so the action is moved to the heap; the destroy
  // notifier frees it whether the timer fired or was removed. The timer fires once, and only while
  // a main loop runs, so the code between arming it and the click cannot be overtaken. Actions
  // capture test locals by reference and must have run or been removed before those go out of
  // scope. The returned id allows that removal.
  return g_timeout_add_full(
      G_PRIORITY_DEFAULT, 30,
      [](gpointer p) -> gboolean {
        (*static_cast<std::function<void()>*>(p))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(Action)),
      [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
}

class CurveItems : public ::testing::Test {
 public:
  // Items 0 to 2 are combos (lock position, lower and upper speed), item 3
  // the curve item of the given mode.
  void Build(int Mode, const std::string& Name = "curve") {
    // Each call replaces the previous form and its controls, so a test may build several times but
    // must not keep control pointers across calls. Combo and Box look theirs up by name each time
    // for that reason.
    Form = std::make_unique<TfrmInterface>(nullptr);
    TPeer::LangIni(*Form) = std::move(Lang.Ini);
    TPeer::SetChinese(*Form, false);
    VERSION& def = TPeer::PageDef(*Form);
    def.tab = 1;
    def.item = def.max = 4;
    def.tabs[0].group = "0,1,2,3";
    def.items[0].evalue = "0-63/1";
    def.items[1].evalue = "1000rpm|3000rpm";
    def.items[2].evalue = "3000rpm|4000rpm";
    def.items[3].mode = Mode;
    def.items[3].evalue = "A|B|Custom";
    // Only the Chinese name varies between tests; the brake frequency test depends on it although
    // the interface is set to English.
    def.items[3].cname = Name;
    def.items[3].ename = "curve";
    def.items[3].edetail = "Shape the curve";
    def.items[3].maxnode = 16;
    TPeer::BuildParameterPages(*Form);
    // The first combo counts from 0 in steps of 1, so index 40 is lock position 40. The other two
    // select 1000rpm and 3000rpm, the speed range that the linked modes use.
    Combo(0)->SetItemIndex(40);
    Combo(1)->SetItemIndex(0);
    Combo(2)->SetItemIndex(0);
  }
  TzrStringComboBox* Combo(int n) const {
    return dynamic_cast<TzrStringComboBox*>(Form->FindComponent("cbItem" + std::to_string(n)));
  }
  TzrTextBox* Box() const { return dynamic_cast<TzrTextBox*>(Form->FindComponent("eItem3")); }
  void SetBytes(const std::vector<uint8_t>& Bytes) {
    Box()->SetText(UTF8ToUTF16(BytesToHex(Bytes.data(), Bytes.size())));
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> bytes;
    HexToBytes(UTF16ToUTF8(Box()->GetText()), bytes);
    return bytes;
  }
  std::string MessageText() const {
    std::string text;
    const TzrMemoLines* lines = TPeer::MessageArea(*Form)->Lines();
    for (int i = 0; i < lines->GetCount(); ++i) text += UTF16ToUTF8(lines->Get(i)) + "\n";
    return text;
  }

  // Declared before Form, so the form is destroyed first and the temporary folder goes last.
  pagetest::LangFixture Lang{"[common]\n"};
  std::unique_ptr<TfrmInterface> Form;
};

TEST_F(CurveItems, PercentCurveOpensWithItsNodesAndWritesBack) {
  Build(imCurve256);
  std::vector<uint8_t> ramp(256);
  for (int i = 0; i < 256; ++i) ramp[i] = static_cast<uint8_t>(i);
  SetBytes(ramp);
  std::vector<int> nodes;
  std::string detail, xLabel;
  bool helpHidden = false;
  WhenModal([&] {
    TfrmGraph* e = TPeer::GraphForm(*Form);
    ASSERT_NE(e, nullptr);
    nodes.assign(e->FNodes.begin(), e->FNodes.begin() + e->FNodeCount);
    detail = UTF16ToUTF8(e->Label3->GetText());
    xLabel = UTF16ToUTF8(e->xLabels[4]->GetText());
    helpHidden = !TPeer::Panel6(*Form)->GetVisible();
    // Changes one point behind the nodes' back. That 200 comes back at position 10 and 11 stays at
    // 11 shows that Ok writes the points themselves, not a curve redrawn from the nodes.
    e->FCurve[10] = 200;
    e->btnOk->Click();
  });
  TPeer::itemClick(*Form, Box());
  EXPECT_EQ(nodes, (std::vector<int>{0, 255}));
  EXPECT_EQ(detail, "Shape the curve");
  EXPECT_EQ(xLabel, "50%");
  EXPECT_TRUE(helpHidden);
  EXPECT_TRUE(TPeer::Panel6(*Form)->GetVisible());
  // After a modal run the click handler has disposed of the editor and cleared the form's pointer,
  // unlike in capture mode.
  EXPECT_EQ(TPeer::GraphForm(*Form), nullptr);
  ASSERT_EQ(Bytes().size(), 256u);
  EXPECT_EQ(Bytes()[10], 200);
  EXPECT_EQ(Bytes()[11], 11);
}

// The editors' scales are numbers on screen: under a German locale the
// eighths of the percent scales read "12,5%".
TEST_F(CurveItems, ScalesFollowTheLocale) {
  const TCommaLocale german;
  // Stops the test if the comma locale did not take effect, as the labels would then say nothing
  // about it.
  ASSERT_TRUE(german.Active());
  for (int mode : {imCurve256, imCurve64}) {
    SCOPED_TRACE(mode);
    Build(mode);
    std::vector<std::string> x, y;
    WhenModal([&] {
      // The 256-point mode opens TfrmGraph and the 64-sample mode TfrmGraph2; both share the base
      // that holds the axis labels and buttons.
      TCurveForm* e = TPeer::GraphForm(*Form);
      if (!e) e = TPeer::Graph2Form(*Form);
      ASSERT_NE(e, nullptr);
      for (TzrLabel* l : e->xLabels) x.push_back(UTF16ToUTF8(l->GetText()));
      for (TzrLabel* l : e->yLabels) y.push_back(UTF16ToUTF8(l->GetText()));
      e->btnCancel->Click();
    });
    TPeer::itemClick(*Form, Box());
    ASSERT_EQ(x.size(), 9u);
    EXPECT_EQ(x[1], "12,5%");
    EXPECT_EQ(x[7], "87,5%");
    // The sample editor's vertical scale need not be in percent: for brake frequency it starts at
    // "16k".
    if (mode == imCurve256) {
      EXPECT_EQ(y[1], "87,5%");
    }
  }
}

TEST_F(CurveItems, CancelLeavesTheTextByteForByte) {
  for (const int mode : {imCurve256, imLinkedCurve256, imCurve64, imCurve256Adjust}) {
    SCOPED_TRACE(mode);
    Build(mode);
    // Ok would write a complete block, so any rewriting on Cancel would show as a longer text.
    // Comparing the text itself also catches a change of case that decoded bytes would hide.
    const std::u16string text = u"0a0b";  // short and lower case
    Box()->SetText(text);
    WhenModal([&] {
      // The modes lead to three different editors, so the action cancels whichever one is open;
      // the adjuster has no peer accessor here and is found by its component name.
      if (TPeer::GraphForm(*Form)) return TPeer::GraphForm(*Form)->btnCancel->Click();
      if (TPeer::Graph2Form(*Form)) return TPeer::Graph2Form(*Form)->btnCancel->Click();
      if (auto* a = dynamic_cast<TfrmAdjust*>(Form->FindComponent("frmAdjust")))
        a->btnCancel->Click();
    });
    TPeer::itemClick(*Form, Box());
    EXPECT_EQ(Box()->GetText(), text);
  }
}

TEST_F(CurveItems, RpmCurveScalesLabelsAndLocksItsTail) {
  Build(imLinkedCurve256);
  std::vector<uint8_t> bytes(128, 0);
  // Speeds are stored as two bytes, high byte first, so 64 points fill 128 bytes; 2000 is 0x07D0,
  // stored as 07 D0.
  for (int i = 0; i < 64; ++i) {
    bytes[2 * i] = 2000 >> 8;
    bytes[2 * i + 1] = 2000 & 0xFF;
  }
  SetBytes(bytes);
  float yScale = 0;
  std::vector<std::string> labels;
  std::vector<int> points;
  WhenModal([&] {
    TfrmGraph* e = TPeer::GraphForm(*Form);
    ASSERT_NE(e, nullptr);
    yScale = e->FYScale;
    for (TzrLabel* l : e->yLabels) labels.push_back(UTF16ToUTF8(l->GetText()));
    points.assign(e->FCurve.begin(), e->FCurve.begin() + 64);
    e->btnOk->Click();
  });
  TPeer::itemClick(*Form, Box());
  // The span of 2000 rpm divided by 256 steps gives 7.8125 rpm a step.
  EXPECT_FLOAT_EQ(yScale, 7.8125f);
  EXPECT_EQ(labels, (std::vector<std::string>{"3000", "2750", "2500", "2250", "2000", "1750",
                                              "1500", "1250", "1000"}));
  ASSERT_EQ(points.size(), 64u);
  // The stored 2000 rpm loads as (2000 - 1000) / 7.8125 = 128, but the first point is forced to 0
  // and the points from the lock position on to 255. Position 40 counts from 1, so the tail starts
  // at index 39.
  EXPECT_EQ(points[0], 0);
  EXPECT_EQ(points[5], 128);
  EXPECT_EQ(points[38], 128);
  EXPECT_EQ(points[39], 255);  // lock position 40
  EXPECT_EQ(points[63], 255);
  const std::vector<uint8_t> back = Bytes();
  ASSERT_EQ(back.size(), 128u);
  EXPECT_EQ(back[10] * 256 + back[11], 2000);
  EXPECT_EQ(back[0] * 256 + back[1], 1000);
  // The top value 255 is written as the upper bound itself; 255 * 7.8125 + 1000 would give only
  // about 2992.
  EXPECT_EQ(back[126] * 256 + back[127], 3000);
  // The default links stay in the page definition.
  EXPECT_EQ(TPeer::PageDef(*Form).items[3].locklink, "0");
  EXPECT_EQ(TPeer::PageDef(*Form).items[3].minlink, "1");
  EXPECT_EQ(TPeer::PageDef(*Form).items[3].maxlink, "2");
}

TEST_F(CurveItems, UnusableBoundsOpenNothing) {
  // Each case spoils the speed range in one way: both bounds at 3000, a link to an item that does
  // not exist, a bound with no selection, and a link to the curve item itself, whose choices name
  // no speed.
  struct Case {
    const char* what;
    std::function<void(CurveItems&)> prepare;
  } cases[] = {
      {"equal bounds", [](CurveItems& t) { t.Combo(1)->SetItemIndex(1); }},
      {"no combo", [](CurveItems& t) { TPeer::PageDef(*t.Form).items[3].minlink = "9"; }},
      {"nothing selected", [](CurveItems& t) { t.Combo(2)->SetItemIndex(-1); }},
      {"no rpm", [](CurveItems& t) { TPeer::PageDef(*t.Form).items[3].minlink = "3"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(imLinkedCurve256);
    c.prepare(*this);
    const std::u16string text = Box()->GetText();
    bool opened = false, fired = false;
    // If an editor did open, this timer would note it and cancel it, so that the click returns and
    // the test fails instead of hanging.
    const guint watcher = WhenModal([&] {
      fired = true;
      if (!TPeer::GraphForm(*Form)) return;
      opened = true;
      TPeer::GraphForm(*Form)->btnCancel->Click();
    });
    TPeer::itemClick(*Form, Box());
    // The click should return at once, before the timer is due, so the loop is pumped until it
    // fires. Only then does a false opened prove anything.
    if (!PumpUntil([&] { return fired; }, 2500)) {
      // A timer left armed would later write to fired and opened after they are gone.
      g_source_remove(watcher);
      FAIL() << "the timer that looks for the curve editor never fired";
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(TPeer::GraphForm(*Form), nullptr);
    EXPECT_TRUE(TPeer::Panel6(*Form)->GetVisible());
    EXPECT_EQ(Box()->GetText(), text);
    EXPECT_NE(MessageText().find("cannot open"), std::string::npos) << MessageText();
  }
}

TEST_F(CurveItems, BrakeFrequencySamplesUseTheSmallRange) {
  Build(imCurve64, "刹车频率");
  std::vector<uint8_t> bytes(128, 0);
  // In the small range a stored step counts 8 on the plot: 16 loads as 128, and 32 as 256, the top
  // of the scale.
  bytes[5] = 16;
  bytes[6] = 32;
  bytes[100] = 7;  // beyond the samples
  SetBytes(bytes);
  int s5 = 0, s6 = 0;
  std::string top;
  WhenModal([&] {
    TfrmGraph2* e = TPeer::Graph2Form(*Form);
    ASSERT_NE(e, nullptr);
    s5 = e->FSamples[5];
    s6 = e->FSamples[6];
    top = UTF16ToUTF8(e->yLabels[0]->GetText());
    e->btnOk->Click();
  });
  TPeer::itemClick(*Form, Box());
  EXPECT_EQ(s5, 128);
  EXPECT_EQ(s6, 256);
  EXPECT_EQ(top, "16k");
  const std::vector<uint8_t> back = Bytes();
  // One byte per sample is written back, so the 128-byte block shrinks to 64 and the 7 at position
  // 100 is dropped.
  ASSERT_EQ(back.size(), 64u);
  EXPECT_EQ(back[5], 16);
  EXPECT_EQ(back[6], 32);
  EXPECT_EQ(TPeer::Graph2Form(*Form), nullptr);
}

TEST_F(CurveItems, ReportCaptureLeavesTheEditorOpen) {
  Build(imCurve256);
  // No timer is armed here: with this flag set the click does not wait for a button.
  TPeer::ReportCapture(*Form) = true;
  TPeer::itemClick(*Form, Box());
  ASSERT_NE(TPeer::GraphForm(*Form), nullptr);
  EXPECT_TRUE(TPeer::GraphForm(*Form)->GetVisible());
  EXPECT_FALSE(TPeer::Panel6(*Form)->GetVisible());
  delete TPeer::GraphForm(*Form);
  TPeer::GraphForm(*Form) = nullptr;
}

TEST_F(CurveItems, AdjusterLoadsBarsAndWritesThemBack) {
  // A falling curve loads non-decreasing.
  Build(imCurve256Adjust);
  std::vector<uint8_t> bytes(256, 0);
  bytes[0] = 100;
  bytes[1] = 50;
  bytes[2] = 120;
  SetBytes(bytes);
  std::vector<float> values;
  WhenModal([&] {
    auto* a = dynamic_cast<TfrmAdjust*>(Form->FindComponent("frmAdjust"));
    ASSERT_NE(a, nullptr);
    for (int i = 0; i < 4; ++i) values.push_back(a->TrackBar(i)->GetValue());
    a->btnOk->Click();
  });
  TPeer::itemClick(*Form, Box());
  // A bar never loads below the one before it: 50 is raised to 100, and the zeros after 120 become
  // 120. Ok then stores the raised values, as byte 1 shows.
  EXPECT_EQ(values, (std::vector<float>{100, 100, 120, 120}));
  const std::vector<uint8_t> back = Bytes();
  ASSERT_EQ(back.size(), 256u);
  EXPECT_EQ(back[1], 100);

  // Mode 3: 64 bars over the linked speed range; a 0 loads as the minimum.
  Build(imLinkedCurve64);
  std::vector<uint8_t> rpm(128, 0);
  // Bytes 2 and 3 are the second bar, since each bar takes two bytes, high byte first.
  rpm[2] = 2500 >> 8;
  rpm[3] = 2500 & 0xFF;
  SetBytes(rpm);
  int bars = 0;
  float first = 0, second = 0;
  WhenModal([&] {
    auto* a = dynamic_cast<TfrmAdjust*>(Form->FindComponent("frmAdjust"));
    ASSERT_NE(a, nullptr);
    bars = a->FBarCount;
    first = a->TrackBar(0)->GetValue();
    second = a->TrackBar(1)->GetValue();
    a->btnOk->Click();
  });
  TPeer::itemClick(*Form, Box());
  EXPECT_EQ(bars, 64);
  EXPECT_EQ(first, 1000);
  EXPECT_EQ(second, 2500);
  const std::vector<uint8_t> out = Bytes();
  ASSERT_EQ(out.size(), 128u);
  EXPECT_EQ(out[0] * 256 + out[1], 1000);
  // The third bar was stored as 0, yet it comes back as 2500 and not as the minimum, because it is
  // also held at the level of the bar before.
  EXPECT_EQ(out[4] * 256 + out[5], 2500);
}

}  // namespace
