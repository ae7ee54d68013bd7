// The chart's own stream entries ("BackColor", "ColorPaletteIndex",
// "ColorPalette") read from text forms and written back, and what tools
// hear of keys and drags.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <utility>

#include "chart_fixture.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_strict.h"
#include "scene/zr_stream_text.h"
#include "tests/support/CommaLocale.h"

namespace {

// Reads charts from small text forms, checks what the reader made of them and writes them back to
// compare the text. ReadStreamForm takes a whole form and gives null when the root is not a chart;
// Read first wraps a few lines in a root named C. Write goes through a binary stream to text, so a
// round trip covers both formats, and StreamedNames reduces a chart to names that can be compared.
// One test renames components in the binary bytes instead, and the last leaves streams aside and
// calls the chart's key and drag methods, checking what a tool logs.
std::unique_ptr<TChart> ReadStreamForm(const std::string& Form) {
  TMemoryStream text;
  text.WriteBuffer(Form.data(), int32_t(Form.size()));
  text.SetPosition(0);
  std::unique_ptr<TComponent> c = ReadObjectTextStrict(&text);
  return std::unique_ptr<TChart>(dynamic_cast<TChart*>(c.release()));
}

// Body is made of complete lines, properties or child objects, and has to end with a newline
// because the closing "end" follows it directly.
std::unique_ptr<TChart> Read(const std::string& Body) {
  return ReadStreamForm("object C: TChart\n" + Body + "end\n");
}

std::string Write(TChart& C) {
  TMemoryStream binary, text;
  {
    // The writer is gone before the binary stream is rewound and converted, so nothing it does on
    // destruction can come too late.
    TWriter w(&binary);
    w.WriteRootComponent(&C);
  }
  binary.SetPosition(0);
  ObjectBinaryToText(&binary, &text);
  return std::string(static_cast<const char*>(text.Memory()), size_t(text.GetSize()));
}

// The names of the chart and of what it owns, in order.
std::vector<std::string> StreamedNames(const TChart& Chart) {
  // The chart's name comes first and the components follow in their order, so comparing two lists
  // shows a lost, renamed or reordered component.
  std::vector<std::string> names{Chart.GetName()};
  for (int i = 0; i < Chart.ComponentCount(); ++i) names.push_back(Chart.Component(i)->GetName());
  return names;
}

}  // namespace

TEST(ChartStream, BackColorByNameOrNumberColoursTheBackWall) {
  struct Case {
    const char* Entry;
    TColor Color;
  };
  // 65280 is 0x00FF00, full green, which is clLime. A colour name that does not exist is no error:
  // the chart is still read and the wall is clSilver.
  const Case cases[] = {{"  BackColor = clRed\n", clRed},
                        {"  BackColor = 65280\n", clLime},
                        {"  BackColor = clNoSuchColour\n", clSilver}};
  for (const Case& c : cases) {
    std::unique_ptr<TChart> chart = Read(c.Entry);
    ASSERT_NE(chart, nullptr) << c.Entry;
    EXPECT_EQ(chart->GetBackWall()->GetColor(), c.Color) << c.Entry;
  }
  // Never written.
  std::unique_ptr<TChart> chart = Read("  BackColor = clRed\n");
  EXPECT_EQ(Write(*chart).find("BackColor"), std::string::npos);
}

// The index decides what is written: at -2 both the index and the list, at 0 the index without a
// list, at -1 neither of them.
TEST(ChartStream, PaletteEntriesReadAndWriteByTheIndex) {
  std::unique_ptr<TChart> own =
      Read("  ColorPaletteIndex = -2\n  ColorPalette = (\n    255\n    65280)\n");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetColorPaletteIndex(), -2);
  // The numbers in the form are plain colour values: 255 is clRed and 65280 is clLime.
  EXPECT_EQ(own->ColorPalette, (std::vector<TColor>{clRed, clLime}));
  const std::string written = Write(*own);
  EXPECT_NE(written.find("ColorPaletteIndex = -2"), std::string::npos) << written;
  EXPECT_NE(written.find("ColorPalette = (\r\n    255\r\n    65280)"), std::string::npos)
      << written;
  std::unique_ptr<TChart> none = Read("  ColorPalette = (\n    )\n");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->GetColorPaletteIndex(), -1);
  // "ColorPalette" is also the start of "ColorPaletteIndex", so this one search shows that neither
  // entry is written.
  EXPECT_EQ(Write(*none).find("ColorPalette"), std::string::npos);
  std::unique_ptr<TChart> zero = Read("  ColorPaletteIndex = 0\n");
  ASSERT_NE(zero, nullptr);
  const std::string text = Write(*zero);
  EXPECT_NE(text.find("ColorPaletteIndex = 0"), std::string::npos) << text;
  // The bracket belongs to the search: without it the index entry just found would match as well.
  EXPECT_EQ(text.find("ColorPalette = ("), std::string::npos);
}

TEST(ChartStream, WrittenChartReadsBackWithItsWallsAndTitle) {
  TChart chart;
  chart.SetName("C");
  chart.GetTitle()->SetCaption("RPM & Prop_RPM");
  chart.GetLeftWall()->SetSize(3);
  chart.GetRightWall()->SetVisible(true);
  chart.SetColor(cl3DLight);
  const std::string text = Write(chart);
  // The system colour has to be written by its name, not as a number.
  EXPECT_NE(text.find("Color = cl3DLight"), std::string::npos) << text;
  TMemoryStream in;
  in.WriteBuffer(text.data(), int32_t(text.size()));
  in.SetPosition(0);
  std::unique_ptr<TComponent> c = ReadObjectTextStrict(&in);
  // Just a view: c goes on owning the chart until the test ends.
  auto* back = dynamic_cast<TChart*>(c.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetTitle()->GetCaption(), "RPM & Prop_RPM");
  EXPECT_EQ(back->GetLeftWall()->GetSize(), 3);
  EXPECT_TRUE(back->GetRightWall()->GetVisible());
  EXPECT_EQ(back->GetColor(), cl3DLight);
}

TEST(ChartStream, ForwardedLabelSettingsReadAndWriteByTheAxisNames) {
  const std::string settings =
      "  LeftAxis.LabelsAlign = alOpposite\n"
      "  LeftAxis.LabelsBehind = True\n"
      "  LeftAxis.LabelsExponent = True\n"
      "  LeftAxis.LabelsGridIgnoresLabelSize = True\n"
      "  LeftAxis.LabelsOnAxis = False\n"
      "  LeftAxis.LabelsSize = 24\n";
  std::unique_ptr<TChart> c = Read(settings);
  ASSERT_NE(c, nullptr);
  // The form names these settings on the axis, but the values are held by the axis's labels
  // object, so they are checked there.
  TAxisLabels* labels = c->GetLeftAxis()->GetLabels();
  EXPECT_EQ(labels->GetAlign(), alOpposite);
  EXPECT_TRUE(labels->GetBehind());
  EXPECT_TRUE(labels->GetExponent());
  EXPECT_TRUE(labels->GetGridIgnoresLabelSize());
  EXPECT_FALSE(labels->GetOnAxis());
  EXPECT_EQ(labels->GetSize(), 24);
  const std::string text = Write(*c);
  // Takes the settings apart at each newline and looks for every line with its indent but without
  // its line end, since the written text ends lines with CR LF. The first piece is "
  // LeftAxis.LabelsAlign = alOpposite". A last line without a newline would be skipped.
  for (size_t at = 0, end; (end = settings.find('\n', at)) != std::string::npos; at = end + 1)
    EXPECT_NE(text.find(settings.substr(at, end - at)), std::string::npos) << text;
  // Defaults are not written.
  TChart plain;
  // The names are searched without an axis in front, so none of the plain chart's axes may write
  // them.
  const std::string plainText = Write(plain);
  for (const char* name : {"LabelsAlign", "LabelsBehind", "LabelsOnAxis", "LabelsSize"})
    EXPECT_EQ(plainText.find(name), std::string::npos) << name;
}

// Whatever the reader takes from a form is written, and the written form
// reads back to the same names and is written the same: odd, long,
// duplicate and keyword-like names, references between series, extreme
// numbers and texts. A "Name" entry that no form could carry (not an
// identifier, or longer than a stream's short string) is refused instead.
TEST(ChartStream, WhatTheReaderAcceptsIsWrittenAndReadsBackTheSame) {
  // Longer than the 255 characters a one-byte length can count. It is accepted in an object line
  // but refused as a "Name" entry.
  const std::string longName(300, 'n');
  // The numbers sit at the edges of their types: 1.0E4000 is beyond a double,
  // 1.7976931348623157E308 is its largest value, 1.0E-320 is subnormal, 4.9406564584124654E-324 is
  // the smallest value above zero, and 2147483647 is the largest 32-bit integer.
  const struct {
    std::string Body;
    bool Accepted;
  } cases[] = {
      {"  object S1: TFastLineSeries\n  end\n  object S1: TFastLineSeries\n  end\n", true},
      {"  object end: TFastLineSeries\n  end\n", true},
      {"  object object: TFastLineSeries\n  end\n", true},
      {"  object inherited: TFastLineSeries\n  end\n", true},
      {"  object True: TFastLineSeries\n  end\n", true},
      {"  object nil: TFastLineSeries\n  end\n", true},
      {"  object C: TFastLineSeries\n  end\n", true},
      {"  object a.b: TFastLineSeries\n  end\n", true},
      {"  object R\xc3\xb6\xc3\xb6t: TFastLineSeries\n  end\n", true},
      {"  object " + longName + ": TFastLineSeries\n  end\n", true},
      {"  object S: TFastLineSeries\n    Name = ''\n  end\n", true},
      {"  object S: TFastLineSeries\n    Name = 'end'\n  end\n", true},
      {"  object S: TFastLineSeries\n    Name = 'R\xc3\xb6\xc3\xb6t_2'\n  end\n", true},
      {"  object S: TFastLineSeries\n    Name = 'odd name'\n  end\n", false},
      {"  object S: TFastLineSeries\n    Name = '1st'\n  end\n", false},
      {"  object S: TFastLineSeries\n    Name = 'a-b'\n  end\n", false},
      {"  object S: TFastLineSeries\n    Name = '" + longName + "'\n  end\n", false},
      {"  Name = 'odd root'\n", false},
      {"  Name = ''\n", true},
      {"  object A: TFastLineSeries\n  end\n  object B: TFastLineSeries\n    DataSource = A\n"
       "  end\n",
       true},
      {"  object A: TFastLineSeries\n    Title = 'a'#13'b'#0'c'\n  end\n", true},
      {"  BottomAxis.Maximum = 1.0E4000\n  BottomAxis.Minimum = -1.0E4000\n", true},
      {"  BottomAxis.Automatic = False\n  BottomAxis.Maximum = 1.7976931348623157E308\n"
       "  BottomAxis.Minimum = -1.7976931348623157E308\n",
       true},
      {"  Tag = 2147483647\n", true},
      {"  LeftAxis.Increment = 1.0E-320\n", true},
      {"  LeftAxis.Increment = 4.9406564584124654E-324\n", true},
      {"  LeftAxis.Increment = 0.000012345678901234567\n", true},
      {"  LeftAxis.Increment = 1.7976931348623157E308\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Body);
    std::unique_ptr<TChart> first;
    try {
      // The reader refuses a form by throwing. For a body marked as accepted the exception is a
      // failure, and its message is shown.
      first = Read(c.Body);
    } catch (const std::exception& e) {
      EXPECT_FALSE(c.Accepted) << e.what();
      continue;
    }
    ASSERT_NE(first, nullptr);
    // Reached only if nothing was thrown, so this catches a body that should have been refused.
    EXPECT_TRUE(c.Accepted);
    std::string written;
    try {
      written = Write(*first);
    } catch (const std::exception& e) {
      // Recorded without ending the test, so the remaining cases still run.
      ADD_FAILURE() << "not written: " << e.what();
      continue;
    }
    std::unique_ptr<TChart> again;
    try {
      // The written text already has its root object, so it must not go through Read, which would
      // wrap it in a second one.
      again = ReadStreamForm(written);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not read back: " << e.what() << "\n" << written;
      continue;
    }
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(StreamedNames(*again), StreamedNames(*first));
    // Compared with the first writing, not with the body, because the reader may change what it
    // takes: 1.0E4000, for instance, becomes the largest double.
    EXPECT_EQ(Write(*again), written);
  }
}

// A binary form carries names as short strings: a component's name there
// that the text form could not carry is refused as in a "Name" entry, for
// the chart itself and for what it holds.
TEST(ChartStream, ABinaryFormCarriesOnlyNamesTheTextFormCan) {
  const struct {
    const char* Root;
    const char* Series;
    bool Accepted;
  } cases[] = {
      {"Chart1", "Series_1", true},
      {"Chart1", "odd name", false},
      {"Chart1", "1st", false},
      {"odd root", "Series_1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Root) + " / " + c.Series);
    // Written under names of the same lengths, then renamed in the bytes.
    const std::string root(std::strlen(c.Root), 'R'), series(std::strlen(c.Series), 'S');
    std::unique_ptr<TChart> chart = Read("  object " + series + ": TFastLineSeries\n  end\n");
    ASSERT_NE(chart, nullptr);
    // Read named the root C, so it gets its placeholder here, before the writing.
    chart->SetName(root);
    TMemoryStream binary;
    {
      TWriter w(&binary);
      w.WriteRootComponent(chart.get());
    }
    std::string bytes(static_cast<const char*>(binary.Memory()), size_t(binary.GetSize()));
    for (const auto& [from, to] : {std::pair{root, c.Root}, std::pair{series, c.Series}}) {
      // Searches for the length byte together with the letters, for example a byte of 6 followed
      // by RRRRRR, so that a whole name is matched. The replacement starts at at + 1 to leave that
      // byte alone.
      const size_t at = bytes.find(char(from.size()) + from);
      ASSERT_NE(at, std::string::npos);
      bytes.replace(at + 1, from.size(), to);
    }
    TMemoryStream in;
    in.WriteBuffer(bytes.data(), int32_t(bytes.size()));
    in.SetPosition(0);
    // The reader fills an existing chart here, so the root's name has to come from the bytes.
    TChart back(nullptr);
    TReader reader(&in);
    if (!c.Accepted) {
      EXPECT_THROW(reader.ReadRootComponent(&back), EPropertyError);
      continue;
    }
    reader.ReadRootComponent(&back);
    EXPECT_EQ(StreamedNames(back), (std::vector<std::string>{c.Root, c.Series}));
    // A name taken from the binary form must also get through the conversion to text.
    EXPECT_NO_THROW(Write(back));
  }
}

// The text form reads numbers up to the extended range; one beyond the
// range of a double is kept at the double's largest value.
TEST(ChartStream, NumbersBeyondADoubleAreKeptAtItsLargest) {
  std::unique_ptr<TChart> c = Read(
      "  BottomAxis.Automatic = False\n  BottomAxis.Maximum = 1.0E4000\n"
      "  BottomAxis.Minimum = -1.0E4000\n");
  ASSERT_NE(c, nullptr);
  // An exact comparison: infinity would fail it, as would the next smaller double.
  EXPECT_EQ(c->GetBottomAxis()->GetMaximum(), std::numeric_limits<double>::max());
  EXPECT_EQ(c->GetBottomAxis()->GetMinimum(), -std::numeric_limits<double>::max());
}

TEST(ChartStream, NumbersKeepThePointUnderADecimalCommaLocale) {
  TCommaLocale comma;
  // Without the comma locale in force the rest would pass and prove nothing, so the test stops
  // here.
  ASSERT_TRUE(comma.Active());
  TChart chart;
  chart.SetName("C");
  // 2.5 and -0.125 are exact in binary, so the values read back can be compared without a
  // tolerance.
  chart.GetBottomAxis()->SetDesiredIncrement(2.5);
  chart.GetLeftAxis()->SetMinMax(-0.125, 2400000);
  const std::string text = Write(chart);
  // Set as the desired increment, the value is written as Increment, with a point even though the
  // locale uses a comma.
  EXPECT_NE(text.find("BottomAxis.Increment = 2.500000000000000000"), std::string::npos) << text;
  TMemoryStream in;
  in.WriteBuffer(text.data(), int32_t(text.size()));
  in.SetPosition(0);
  std::unique_ptr<TComponent> c = ReadObjectTextStrict(&in);
  auto* back = dynamic_cast<TChart*>(c.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetBottomAxis()->GetIncrement(), 2.5);
  EXPECT_EQ(back->GetLeftAxis()->GetMinimum(), -0.125);
  EXPECT_EQ(back->GetLeftAxis()->GetMaximum(), 2400000);
  // The value labels are shown: they take the locale's separators.
  EXPECT_EQ(back->GetLeftAxis()->LabelValue(2400000), "2.400.000");
  EXPECT_EQ(back->GetLeftAxis()->LabelValue(-0.125), "-0,125");
}

namespace {

// Turns each event into one line of text that starts with the event's number, so a single list
// comparison checks the order and the arguments together.
class TKeyTool : public TPlotCustomTool {
 public:
  void ChartKeyEvent(TChartKeyEvent AEvent, uint16_t& Key, char16_t& KeyChar,
                     TShiftState Shift) override {
    // The fields are event, key, character and shift state. The enum and the character are written
    // as numbers, so 'x' appears as 120.
    Log.push_back(std::to_string(AEvent) + ":" + std::to_string(Key) + ":" +
                  std::to_string(int(KeyChar)) + ":" + std::to_string(Shift));
  }
  void ChartDragDropEvent(TChartDragDropEvent AEvent, TObject* Source, int X, int Y, TDragState,
                          bool& Accept, TDragObject*&) override {
    // The last field is the Accept value as the tool receives it; the tool does not change it.
    Log.push_back("drag " + std::to_string(AEvent) + ":" + (Source ? "source" : "none") + ":" +
                  std::to_string(X) + "," + std::to_string(Y) + ":" + (Accept ? "1" : "0"));
  }
  std::vector<std::string> Log;
};

}  // namespace

TEST(ChartTools, KeysAndDragsReachActiveToolsOnly) {
  TChart chart;
  TKeyTool tool, idle;
  idle.SetActive(false);
  chart.GetTools()->Add(&tool);
  chart.GetTools()->Add(&idle);
  int handler = 0;
  // The chart's own handler is set as well, to show that a tool hearing the key does not keep it
  // from the handler.
  chart.OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++handler; };
  uint16_t key = 65;
  chart.KeyDown(key, ssShift);
  chart.KeyUp(key, 0);
  char16_t ch = u'x';
  chart.KeyPress(ch);
  EXPECT_EQ(handler, 1);
  TObject source;
  // Starts out false and reaches the tool that way, as the 0 at the end of the first drag line.
  bool accept = false;
  chart.DragOver(&source, 3, 4, dsDragMove, accept);
  chart.DragDrop(&source, 5, 6);
  TDragObject* dragged = nullptr;
  chart.DoStartDrag(dragged);
  chart.DoEndDrag(nullptr, 7, 8);
  // A key press carries no key code, hence the 0 before 120. The start of a drag has neither
  // source nor position and is logged as none at 0,0. The drop, the start and the end reach the
  // tool with Accept already true.
  EXPECT_EQ(tool.Log,
            (std::vector<std::string>{"0:65:0:" + std::to_string(ssShift), "1:65:0:0", "2:0:120:0",
                                      "drag 0:source:3,4:0", "drag 1:source:5,6:1",
                                      "drag 2:none:0,0:1", "drag 3:none:7,8:1"}));
  EXPECT_TRUE(idle.Log.empty());
  // The tools are locals, so they leave the chart's list before they are destroyed.
  chart.GetTools()->Remove(&tool);
  chart.GetTools()->Remove(&idle);
}
