// The chart's utility routines: fields, date-time steps and calendar
// arithmetic, hit tests, per-user options, text export, files, embedded
// bitmaps and links.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "chart/PlotPanel.h"
#include "chart/PlotRoutines.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/UserSettings.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ShellOpen.h"
#include "platform/vcl/WinControls.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/TempConfigHome.h"

namespace fs = std::filesystem;

namespace {

TEST(PlotRoutinesText, FieldsAndCharacters) {
  // An empty field between separators counts, so "a;;b" has 3. A separator at the end opens no
  // further field, so "a;b;" has 2 and ";" has 1. Empty text has no field at all.
  struct {
    const char* text;
    int fields;
  } counts[] = {{"", 0}, {"a;b", 2}, {"a;;b", 3}, {"a;b;", 2}, {";", 1}, {"abc", 1}};
  for (const auto& c : counts) EXPECT_EQ(PlotNumFields(c.text), c.fields) << c.text;

  // Fields are numbered from 1. An index of 0 or past the last field gives an empty string and no
  // error, so the result alone cannot tell a missing field from an empty one such as the second of
  // "a;;b".
  struct {
    const char* text;
    int index;
    const char* field;
  } fields[] = {{"a;b;c", 3, "c"}, {"a;b;c", 1, "a"}, {"a;b", 3, ""}, {"a;b", 0, ""},
                {"a;;b", 2, ""},   {"a;;b", 3, "b"},  {"", 1, ""},    {"a;b;", 2, "b"}};
  for (const auto& f : fields)
    EXPECT_EQ(PlotExtractField(f.text, f.index), f.field) << f.text << " " << f.index;

  // The separator may be longer than one character and holds for this call only. If the global one
  // stayed changed, later calls without the argument would split at "--".
  EXPECT_EQ(PlotNumFields("x--y--z", "--"), 3);
  EXPECT_EQ(PlotExtractField("x--y--z", 2, "--"), "y");
  EXPECT_EQ(PlotFieldsSeparator, ";");  // restored after the call

  // A null character as the replacement deletes the matches instead of writing a zero into the
  // string.
  EXPECT_EQ(ReplaceChar("a-b-c", '-', '\0'), "abc");
  EXPECT_EQ(ReplaceChar("a-b-c", '-', '+'), "a+b+c");
  // The text to look for comes first. The position counts from 1, and 0 means not found.
  EXPECT_EQ(StringContains("lo", "hello"), 4);
  EXPECT_EQ(StringContains("x", "hello"), 0);
  // Only the last extension goes, and a dot in a folder name is not taken for one.
  EXPECT_EQ(RemoveFileExtension("dir.v2/name.tar.gz"), "dir.v2/name.tar");
  EXPECT_EQ(RemoveFileExtension("dir.v2/name"), "dir.v2/name");
  // The address may stand after other text, and the case of its scheme does not matter. A host
  // name without a scheme is not enough.
  EXPECT_TRUE(PlotIsURL("  see http://example.org"));
  EXPECT_TRUE(PlotIsURL("Ftp://host"));
  EXPECT_FALSE(PlotIsURL("www.example.org"));
  EXPECT_EQ(PlotStr(-42), "-42");
}

TEST(PlotRoutinesText, UniqueNamesAndTranslationHooks) {
  TComponent owner;
  // The owner deletes this component, so the test does not.
  auto* first = new TComponent(&owner);
  first->SetName("Series1");
  // Series1 is taken, so the next free number is used. Without an owner no name can clash and the
  // count starts at 1.
  EXPECT_EQ(PlotGetUniqueName(&owner, "Series"), "Series2");
  EXPECT_EQ(PlotGetUniqueName(nullptr, "Series"), "Series1");
  EXPECT_EQ(PlotTranslateString("Hello"), "Hello");
  PlotTranslateStringHook = [](const std::string& t) { return "[" + t + "]"; };
  EXPECT_EQ(PlotTranslateString("Hello"), "[Hello]");
  // The hook is global, so it has to be cleared, or later tests in the same process would get
  // bracketed text.
  PlotTranslateStringHook = nullptr;
}

TEST(PlotRoutinesText, FormatPatternsFromTheLocale) {
  EXPECT_EQ(StrftimeToFormatPattern("%d.%m.%Y"), "dd.mm.yyyy");
  EXPECT_EQ(StrftimeToFormatPattern("%H:%M:%S"), "hh:nn:ss");
  EXPECT_EQ(StrftimeToFormatPattern("%I:%M:%S %p"), "hh:nn:ss ampm");
  EXPECT_EQ(DateTimeDefaultFormat(2), LocaleShortDateFormat());
  EXPECT_EQ(DateTimeDefaultFormat(1), LocaleShortTimeFormat());
  // The C locale uses the invariant separators: nothing to swap.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  // The current name was copied into a string first, because this call may overwrite the buffer
  // that setlocale returned.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(InvariantToLocalFormat("#,##0.00"), "#,##0.00");
  EXPECT_EQ(LocalToInvariantFormat("#,##0.00"), "#,##0.00");
  std::setlocale(LC_NUMERIC, saved.c_str());
  // A decimal-comma locale swaps the two.
  TCommaLocale comma;
  // Stops here if the comma locale did not take effect, since the swaps below would then fail for
  // an unrelated reason.
  ASSERT_TRUE(comma.Active());
  // The two characters must change places in one pass. Replacing all commas first and all points
  // afterwards would turn both into the same character.
  EXPECT_EQ(InvariantToLocalFormat("#,##0.00"), "#.##0,00");
  EXPECT_EQ(LocalToInvariantFormat("#.##0,00"), "#,##0.00");
}

// A date counts whole days and the time is the fraction: 14 hours add 14/24.
TDateTime At(int y, int m, int d, double hours = 0) { return EncodeDate(y, m, d) + hours / 24; }

TEST(PlotRoutinesDates, CalendarEncoding) {
  // Day 0 is 30 December 1899, which makes 1 January 1900 day 2.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
  uint16_t y, m, d;
  // The fraction .75 is 18:00 and does not push the date to the next day.
  DecodeDate(36526.75, y, m, d);
  EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{2000, 1, 1}));
  EXPECT_THROW(EncodeDate(2025, 2, 29), EConvertError);
  // A century year is a leap year only if 400 divides it, so 2000 has 29 days in February and 1900
  // has 28.
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

TEST(PlotRoutinesDates, StepsOfTheTable) {
  // Steps are measured in days, so 1/86400 is one second and the step after it is five seconds. An
  // amount of 0 gives a whole year, not the smallest step.
  EXPECT_EQ(NextDateTimeStep(1), 2);
  EXPECT_EQ(NextDateTimeStep(200), 365);
  EXPECT_EQ(NextDateTimeStep(0), 365);
  EXPECT_DOUBLE_EQ(NextDateTimeStep(1.0 / 86400), 5.0 / 86400);
  // The match is exact: 30 days is a month, while 31 belongs to no step.
  EXPECT_EQ(FindDateTimeStep(30), dtOneMonth);
  EXPECT_EQ(FindDateTimeStep(31), dtNone);
  EXPECT_EQ(FindDateTimeStep(1.0 / 24), dtOneHour);
  EXPECT_EQ(FindDateTimeStep(365), dtOneYear);
}

TEST(PlotRoutinesDates, RoundDate) {
  // Half months begin on the 1st and the 15th, so the 10th goes back to the 1st and the 20th to
  // the 15th. The three-month step goes to the start of the date's own month, not of a quarter.
  // dtNone only drops the time, while one day rounds to the nearer midnight: 14:00 goes up, 10:00
  // goes down. The one-hour step leaves 14:30 as it is.
  struct {
    TDateTimeStep step;
    TDateTime date, rounded;
  } rows[] = {
      {dtHalfMonth, At(2024, 3, 10, 14), At(2024, 3, 1)},
      {dtHalfMonth, At(2024, 3, 20, 14), At(2024, 3, 15)},
      {dtOneYear, At(2024, 3, 10, 14), At(2024, 1, 1)},
      {dtThreeMonths, At(2024, 3, 10, 14), At(2024, 3, 1)},
      {dtNone, At(2024, 3, 10, 14), At(2024, 3, 10)},
      {dtOneDay, At(2024, 3, 10, 14), At(2024, 3, 11)},
      {dtOneDay, At(2024, 3, 10, 10), At(2024, 3, 10)},
      {dtOneHour, At(2024, 3, 10, 14.5), At(2024, 3, 10, 14.5)},
      {dtOneWeek, 16, 16},  // weeks are aligned to day 2
      {dtOneWeek, 20, 23},
      {dtTwoDays, 5.2, 6},
      {dtHalfMonth, 0, 0},
  };
  // For weeks, 20 lies 18 days after day 2; that is 2.57 weeks, rounded to 3, giving 2 + 21 = 23.
  // For two days, 5.2 / 2 = 2.6 rounds to 3 and gives 6.
  for (const auto& r : rows)
    EXPECT_DOUBLE_EQ(PlotRoundDate(r.date, r.step), r.rounded) << r.step << " " << r.date;
}

TEST(PlotRoutinesDates, Increment) {
  // Half-month steps stop at the next or previous 1st or 15th, so 20 February goes back to the
  // 15th. Month steps land on the 1st of the target month, so 31 January goes to 1 February. Year
  // steps keep the day, except that 29 February becomes the 28th, and the amount sets how many
  // years: 730 moves two. Six hours are simply added.
  struct {
    bool forward;
    TDateTime from;
    double amount;
    TDateTimeStep step;
    TDateTime to;
  } rows[] = {
      {false, At(2024, 3, 1), 15, dtHalfMonth, At(2024, 2, 15)},
      {false, At(2024, 2, 15), 15, dtHalfMonth, At(2024, 2, 1)},
      {false, At(2024, 2, 20), 15, dtHalfMonth, At(2024, 2, 15)},
      {false, At(2024, 1, 1), 15, dtHalfMonth, At(2023, 12, 15)},
      {true, At(2024, 2, 3), 15, dtHalfMonth, At(2024, 2, 15)},
      {true, At(2024, 12, 15), 15, dtHalfMonth, At(2025, 1, 1)},
      {true, At(2024, 1, 31), 30, dtOneMonth, At(2024, 2, 1)},
      {true, At(2024, 11, 20), 90, dtThreeMonths, At(2025, 2, 1)},
      {false, At(2024, 2, 20), 120, dtFourMonths, At(2023, 10, 1)},
      {false, At(2024, 6, 20), 182, dtSixMonths, At(2023, 12, 1)},
      {true, At(2024, 2, 29), 365, dtOneYear, At(2025, 2, 28)},
      {false, At(2024, 2, 29), 365, dtOneYear, At(2023, 2, 28)},
      {true, At(2023, 5, 6), 730, dtOneYear, At(2025, 5, 6)},
      {true, At(2024, 3, 1, 6), 0.25, dtSixHours, At(2024, 3, 1, 12)},
      {true, At(2024, 3, 1), 0, dtOneMonth, At(2024, 3, 1)},  // no move at all
  };
  for (const auto& r : rows) {
    // The routine changes its argument in place, so it works on a copy and the row stays intact
    // for the failure message.
    TDateTime value = r.from;
    PlotDateTimeIncrement(r.forward, value, r.amount, r.step);
    EXPECT_DOUBLE_EQ(value, r.to) << r.from << (r.forward ? " + " : " - ") << r.amount;
  }
}

TEST(PlotRoutinesGeometry, PointsOnLinesAndInShapes) {
  const TPoint p{5, 1};
  // The tolerance is counted on top of one pixel that is accepted anyway: 0 allows a distance of
  // 1, and 1 allows 2.
  EXPECT_TRUE(PointInLine(p, 0, 0, 10, 0));  // one pixel beside, tolerance 0
  EXPECT_FALSE(PointInLine(TPoint{5, 2}, 0, 0, 10, 0));
  EXPECT_TRUE(PointInLine(TPoint{5, 2}, 0, 0, 10, 0, 1));
  EXPECT_FALSE(PointInLine(TPoint{12, 0}, TPoint{0, 0}, TPoint{10, 0}));  // past the end
  // A line of no length still matches its own point. With tolerance 3 the next check accepts a
  // distance of 4, again one pixel more.
  EXPECT_TRUE(PointInLine(TPoint{3, 3}, TPoint{3, 3}, TPoint{3, 3}));
  EXPECT_TRUE(PointInLineTolerance(TPoint{3, 7}, 3, 3, 3, 3, 3));

  const TPoint square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The last argument is the number of points, and a single point encloses nothing, not even
  // itself.
  EXPECT_FALSE(PointInPolygon(TPoint{0, 0}, square, 1));
  // With the left edge in and the right edge out, two squares side by side do not both claim the
  // edge they share.
  EXPECT_TRUE(PointInPolygon(TPoint{0, 5}, square, 4));    // left edge inside
  EXPECT_FALSE(PointInPolygon(TPoint{10, 5}, square, 4));  // right edge outside
  EXPECT_TRUE(PointInPolygon(TPoint{5, 5}, square, 4));
  EXPECT_FALSE(PointInPolygon(TPoint{5, 10}, square, 4));  // bottom edge: no crossing
  EXPECT_TRUE(PointInTriangle(TPoint{5, 2}, 0, 10, 0, 10));
  // This point lies within the bounds 0 to 10 but outside the slanted side, so a plain rectangle
  // test would get it wrong.
  EXPECT_FALSE(PointInTriangle(TPoint{1, 8}, 0, 10, 0, 10));
  EXPECT_TRUE(PointInHorizTriangle(TPoint{2, 5}, 0, 10, 0, 10));
  EXPECT_FALSE(PointInHorizTriangle(TPoint{8, 1}, 0, 10, 0, 10));

  // A rectangle of no width holds no ellipse. The usual formula would divide by a radius of 0
  // here.
  EXPECT_FALSE(PointInEllipse(TPoint{0, 0}, TRect{0, 0, 0, 10}));
  EXPECT_TRUE(PointInEllipse(TPoint{5, 5}, 0, 0, 10, 10));
  // The outline counts as inside: (5/5)² + 0 = 1. The point (9, 9) gives 0.64 + 0.64 = 1.28 and is
  // out.
  EXPECT_TRUE(PointInEllipse(TPoint{10, 5}, 0, 0, 10, 10));
  EXPECT_FALSE(PointInEllipse(TPoint{9, 9}, 0, 0, 10, 10));
  // A second radius of 0 means the same as the first, so both directions use 3.
  EXPECT_EQ(RectFromCenter(TPoint{10, 20}, 3, 0), (TRect{7, 17, 13, 23}));
  EXPECT_EQ(RectFromCenter(10, 20, 3, 5), (TRect{7, 15, 13, 25}));
}

TEST(PlotRoutinesGeometry, CrossingLines) {
  // The meeting point is set even when the result is false: y = x and y = 6 - x meet at (3, 3). A
  // caller must look at the result before it uses the point as a crossing.
  struct {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    bool crosses;
    double x, y;
  } rows[] = {
      {0, 0, 10, 10, 0, 10, 10, 0, true, 5, 5},
      {0, 0, 4, 4, 6, 0, 10, -4, false, 3, 3},   // the lines meet beyond both ends
      {0, 0, 10, 0, 10, 0, 20, 5, true, 10, 0},  // segments sharing an end point
      {0, 0, 10, 0, 5, 0, 15, 5, false, 5, 0},   // one end touching only: not counted
      {0, 0, 10, 0, 0, 1, 10, 1, false, 10, 0},  // parallel: X is X2
  };
  for (const auto& r : rows) {
    // No row expects -1, so a value that was not written shows up.
    double x = -1, y = -1;
    EXPECT_EQ(CrossingLines(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4, x, y), r.crosses);
    EXPECT_DOUBLE_EQ(x, r.x);
    EXPECT_DOUBLE_EQ(y, r.y);
  }
  double x = -1, y = -1;
  EXPECT_FALSE(CrossingLines(0, 0, 0, 10, -5, 5, 5, 5, x, y));  // vertical: nothing set
  EXPECT_EQ(x, -1);
}

// Points the per-user settings at a fresh folder for one test.
class PlotOptions : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so FConfig must stay above FDir, which asks
  // it for the folder. Each test gets a new fixture and with it an empty folder.
  TTempConfigHome FConfig;
  const fs::path FDir = FConfig.Dir();
};

TEST_F(PlotOptions, ReadingMissingOptionsCreatesNothing) {
  EXPECT_EQ(PlotReadIntegerOption("DefaultPalette", 13), 13);
  EXPECT_EQ(PlotReadStringOption("DefaultCanvas", "TPlotCanvas3D"), "TPlotCanvas3D");
  EXPECT_TRUE(PlotReadBoolOption("Smooth", true));
  // Reading returns the defaults without leaving an empty settings folder behind.
  EXPECT_FALSE(fs::exists(FDir / "esctool"));
}

TEST_F(PlotOptions, SavedOptionsReadBackAndBadNumbersRaise) {
  PlotSaveIntegerOption("DefaultPalette", 4);
  PlotSaveStringOption("DefaultCanvas", "TPlotCanvas3D");
  PlotSaveBoolOption("Smooth", false);
  EXPECT_EQ(PlotReadIntegerOption("DefaultPalette", 13), 4);
  EXPECT_EQ(PlotReadStringOption("DefaultCanvas", ""), "TPlotCanvas3D");
  EXPECT_FALSE(PlotReadBoolOption("Smooth", true));
  // Storing text under a name that held a number is allowed. Reading it as a number or a bool then
  // raises; the default stands in for a missing value, not for a bad one.
  PlotSaveStringOption("DefaultPalette", "four");
  EXPECT_THROW(PlotReadIntegerOption("DefaultPalette", 13), ERegistryException);
  EXPECT_THROW(PlotReadBoolOption("DefaultPalette", true), ERegistryException);
}

TEST_F(PlotOptions, AnUnwritableFileIsLeftAlone) {
  // Neither call raises: the save has no effect and the read returns its default.
  fs::create_directories(FDir / "esctool" / "settings.ini");  // a folder in its place
  PlotSaveIntegerOption("DefaultPalette", 4);
  EXPECT_EQ(PlotReadIntegerOption("DefaultPalette", 13), 13);
}

// The settings file as it lies on disk.
std::string PlotOptionsFileText(const fs::path& Dir) {
  // If the file cannot be opened the result is an empty string, so a search in it just finds
  // nothing.
  std::ifstream in(Dir / "esctool" / "settings.ini");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void PlotOptionsWriteFile(const fs::path& Dir, const std::string& Text) {
  // An ofstream does not create folders; without this line the write would fail silently.
  fs::create_directories(Dir / "esctool");
  // The temporary stream is destroyed at the end of the statement, so the file is flushed and
  // closed before the caller loads it.
  std::ofstream(Dir / "esctool" / "settings.ini") << Text;
}

TEST_F(PlotOptions, FormPositionSavedAndLoadedBack) {
  TForm saved(nullptr);
  saved.SetBounds(30, 40, 300, 200);
  // The two flags choose the position and the size separately; the load below takes the same pair.
  PlotSaveFormPosition(&saved, "Software\\esctool\\Speed", true, true);
  const std::string text = PlotOptionsFileText(FDir);
  for (const char* line : {"Left=30", "Top=40", "Width=300", "Height=200", "Maximized=0"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;

  TForm loaded(nullptr);
  ASSERT_EQ(loaded.GetPosition(), poScreenCenter);
  // The key is found although its letters differ in case from the saved one.
  PlotLoadFormPosition(&loaded, "software\\ESCTOOL\\speed", true, true);
  // The mode has to leave poScreenCenter, or centring the form would override the loaded place.
  EXPECT_EQ(loaded.GetPosition(), poDesigned);
  EXPECT_EQ(loaded.GetLeft(), 30);
  EXPECT_EQ(loaded.GetTop(), 40);
  EXPECT_EQ(loaded.GetClientWidth(), 300);
  EXPECT_EQ(loaded.GetClientHeight(), 200);
  EXPECT_EQ(loaded.GetWindowState(), wsNormal);

  TForm onlySize(nullptr);
  // Only the size is asked for, so the form stays centred and Left keeps its 0, although 30 is
  // stored.
  PlotLoadFormPosition(&onlySize, "Software\\esctool\\Speed", false, true);
  EXPECT_EQ(onlySize.GetPosition(), poScreenCenter);
  EXPECT_EQ(onlySize.GetLeft(), 0);
  EXPECT_EQ(onlySize.GetClientWidth(), 300);
}

TEST_F(PlotOptions, FormPositionMissingKeyOrMaximizedForm) {
  TForm form(nullptr);
  form.SetClientSize(250, 150);
  // A missing key leaves the form as it was and, as with the options, creates no folder.
  PlotLoadFormPosition(&form, "Software\\esctool\\Nothing", true, true);
  EXPECT_EQ(form.GetPosition(), poScreenCenter);
  EXPECT_EQ(form.GetClientWidth(), 250);
  EXPECT_FALSE(fs::exists(FDir / "esctool"));

  // A maximized form keeps its normal place and size and stores only that
  // it is maximized.
  form.SetWindowState(wsMaximized);
  PlotSaveFormPosition(&form, "Software\\esctool\\Max", true, true);
  const std::string text = PlotOptionsFileText(FDir);
  EXPECT_NE(text.find("Maximized=1"), std::string::npos) << text;
  EXPECT_EQ(text.find("Left="), std::string::npos) << text;
  EXPECT_EQ(text.find("Width="), std::string::npos) << text;
  TForm other(nullptr);
  PlotLoadFormPosition(&other, "Software\\esctool\\Max", true, true);
  EXPECT_EQ(other.GetWindowState(), wsMaximized);
  // No place was stored for the maximized form, so the loaded one keeps its centred mode for when
  // it is restored.
  EXPECT_EQ(other.GetPosition(), poScreenCenter);
}

TEST_F(PlotOptions, FormPositionLimitsAndBadNumbers) {
  // A negative position becomes 0, and a width or height below 100 becomes 100, here from 20 and
  // 50. The section names serve directly as keys.
  PlotOptionsWriteFile(FDir,
                       "[Small]\nLeft=-50\nTop=-5\nWidth=20\nHeight=50\n"
                       "[Far]\nLeft=99999\nTop=88888\nWidth=300\nHeight=200\n"
                       "[Bad]\nLeft=left\nTop=3\n");
  TForm small(nullptr);
  PlotLoadFormPosition(&small, "Small", true, true);
  EXPECT_EQ(small.GetLeft(), 0);
  EXPECT_EQ(small.GetTop(), 0);
  EXPECT_EQ(small.GetClientWidth(), 100);
  EXPECT_EQ(small.GetClientHeight(), 100);

  const TPoint screen = PlotGetScreenSize();
  // Without a known screen size there is nothing to limit the position to, so the check is
  // skipped. Otherwise Left is the screen width minus the form's 300, which puts the right edge on
  // the border.
  if (screen.X > 0) {  // pulled back onto the screen
    TForm far(nullptr);
    PlotLoadFormPosition(&far, "Far", true, true);
    EXPECT_EQ(far.GetLeft(), screen.X - 300);
    EXPECT_EQ(far.GetTop(), screen.Y - 200);
  }
  TForm bad(nullptr);
  // "left" is not a number, and the load raises instead of taking 0.
  EXPECT_THROW(PlotLoadFormPosition(&bad, "Bad", true, false), ERegistryException);
}

struct Exporter : TPlotExportData {
  std::string AsString() override { return "A\xC3\xA9\xF0\x9F\x98\x80"; }  // A, é, an emoji
};

TEST(PlotExportData, ByteOrderMarkThenUtf16LittleEndian) {
  TMemoryStream base;
  // The base class has no text of its own, so only the two bytes of the mark are written.
  TPlotExportData().SaveToStream(base);
  ASSERT_EQ(base.GetSize(), 2);
  const auto* b = static_cast<const uint8_t*>(base.Memory());
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[1], 0xFE);

  // The process id keeps test runs at the same time from writing to each other's file.
  const fs::path file = fs::temp_directory_path() / ("plot_export_" + std::to_string(getpid()));
  Exporter().SaveToFile(file.string());
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // After the mark, A is 41 00 and é is E9 00. The emoji, U+1F600, does not fit in 16 bits and
  // becomes the surrogate pair D83D DE00, each half stored low byte first.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFF, 0xFE, 0x41, 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE}));
  fs::remove(file);
}

TEST(PlotRoutinesFiles, FilesFromAFolderWithoutFolders) {
  const fs::path dir = fs::temp_directory_path() / ("plot_files_" + std::to_string(getpid()));
  // A folder whose name matches the mask, to show that only files are listed. The dot file below
  // matches too and is listed.
  fs::create_directories(dir / "sub.txt");
  std::ofstream(dir / "a.txt") << "x";
  std::ofstream(dir / ".hidden.txt") << "x";
  std::ofstream(dir / "b.dat") << "x";
  auto list = PlotGetFilesFromDir((dir / "*.txt").string());
  std::vector<std::string> names;
  for (int i = 0; i < list->GetCount(); ++i) names.push_back(list->Get(i));
  // The order of a folder listing is not fixed, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".hidden.txt", "a.txt"}));
  // No match gives an empty list, not a null one.
  EXPECT_EQ(PlotGetFilesFromDir((dir / "*.none").string())->GetCount(), 0);
  fs::remove_all(dir);
}

TEST(PlotRoutinesFiles, EmbeddedBitmapsFallBackToTheSecondName) {
  // The data is static so that the pointers given to RegisterResource stay valid after the test
  // returns. The check for empty keeps a repeated run from registering the names twice.
  static std::vector<uint8_t> picture;
  static const char junk[] = "not a picture";
  if (picture.empty()) {
    TBitmap source;
    source.SetPixelFormat(pf24bit);
    source.SetSize(3, 2);
    TMemoryStream stream;
    source.SaveToStream(stream);
    const auto* data = static_cast<const uint8_t*>(stream.Memory());
    picture.assign(data, data + stream.GetSize());
    RegisterResource("TPLOTTESTPICTURE", picture.data(), picture.size());
    RegisterResource("TPLOTBROKENPICTURE", junk, sizeof junk);
  }
  TBitmap b;
  // The first name exists but its data is no picture, so the second is tried. The resources were
  // registered in capitals, so the lookup ignores case.
  PlotLoadBitmap(&b, "TPlotBrokenPicture", "TPlotTestPicture");
  EXPECT_EQ(b.GetWidth(), 3);
  TBitmap untouched;
  // When neither name can be loaded, the bitmap keeps its old content; the size of 7 shows it was
  // not reset.
  untouched.SetSize(7, 7);
  PlotLoadBitmap(&untouched, "NoSuchPicture", std::string(300, 'x'));
  EXPECT_EQ(untouched.GetWidth(), 7);
}

TEST(PlotRoutinesFiles, GotoURLOpensAtMost255Characters) {
  std::string opened;
  // The hook takes the place of the real open, so no browser starts. It captures a local by
  // reference and must be cleared before the test ends.
  ShellOpenHook = [&](const std::string& uri) {
    opened = uri;
    return true;
  };
  // 20 + 300 = 320 characters, of which the first 255 are passed on.
  const std::string url = "https://example.org/" + std::string(300, 'a');
  PlotGotoURL(nullptr, url);
  ShellOpenHook = nullptr;
  EXPECT_EQ(opened, url.substr(0, 255));
}

TEST(PlotRoutinesFiles, RemoveAndEnableControls) {
  TWinControl parent(nullptr);
  auto* a = new TGraphicControl(nullptr);
  auto* b = new TGraphicControl(nullptr);
  a->SetParent(&parent);
  b->SetParent(&parent);
  // The null entry is skipped, and the control after it is still disabled.
  EnableControls(false, {a, nullptr, b});
  EXPECT_FALSE(a->GetEnabled());
  EXPECT_FALSE(b->GetEnabled());
  RemoveControls(&parent);
  EXPECT_EQ(parent.ControlCount(), 0);
  // A null parent is accepted and does nothing.
  RemoveControls(nullptr);
}

}  // namespace
