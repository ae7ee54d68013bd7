#pragma once
// Page definitions and values shared by the tests of the parameter file on
// the page's model and those of the window's export and import commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace paramtest {

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// One item of every family of controls: combo, combo and spin box (whole and
// tenths), track bar, curve boxes, a hidden first item, and the mode row.
inline const std::string kRoundTripPage =
    "tab=2\nitem=7\nsite_enabled=1\nsite_evalue=M1|M2|M3(*)\n"
    "tab1_group=0,1,2,3\ntab2_group=4,5,6\n"
    "item1_mode=7\nitem1_ename=Hidden\n"
    "item2_mode=0\nitem2_ename=Combo\nitem2_evalue=A|B(*)|C|D\n"
    "item3_mode=1\nitem3_ename=Whole\nitem3_evalue=A|Custom(*)\n"
    "item3_mincustom=100\nitem3_maxcustom=1000\n"
    "item4_mode=2\nitem4_ename=Tenths\nitem4_evalue=A|Custom(*)\n"
    "item4_mincustom=100\nitem4_maxcustom=800\n"
    "item5_mode=5\nitem5_ename=Track\nitem5_evalue=0-10/1\n"
    "item6_mode=8\nitem6_ename=Curve\nitem6_evalue=Linear(*)|Custom\n"
    "item7_mode=11\nitem7_ename=Samples\nitem7_evalue=Linear(*)|Custom\n";

// No mode row; a column count of 0 and a negative width.
inline const std::string kPlainPage =
    "tab=1\nitem=2\ntab1_group=1,0\n"
    "item1_mode=0\nitem1_ename=One\nitem1_evalue=P|Q(*)|R\n"
    "item2_mode=5\nitem2_ename=Two\nitem2_evalue=0-100/5\n";

// Decimals on every kind of control: list entries written out and as a
// range, a spin box in tenths and a track bar in halves.
inline const std::string kDecimalPage =
    "tab=1\nitem=3\ntab1_group=0,1,2\n"
    "item1_mode=2\nitem1_ename=Cut-off\nitem1_evalue=Off|3.0V(*)|3.2V|Custom\n"
    "item1_mincustom=28\nitem1_maxcustom=38\n"
    "item2_mode=5\nitem2_ename=Step\nitem2_evalue=0-10/0.5\n"
    "item3_mode=0\nitem3_ename=Range\nitem3_evalue=5.0-5.2/0.1\n";

// One control of every kind the import checks: a list of six entries, whole
// and tenths spin boxes, a track bar and a curve, and the name box.
inline const std::string kRangePage =
    "tab=1\nitem=5\nsite_enabled=1\nsite_evalue=M1|M2(*)\ntab1_group=0,1,2,3,4\n"
    "item1_mode=0\nitem1_ename=Six\nitem1_evalue=A|B|C(*)|D|E|F\n"
    "item2_mode=1\nitem2_ename=Whole\nitem2_evalue=A|Custom(*)\n"
    "item2_mincustom=100\nitem2_maxcustom=1000\n"
    "item3_mode=2\nitem3_ename=Tenths\nitem3_evalue=A|Custom(*)\n"
    "item3_mincustom=10\nitem3_maxcustom=800\n"
    "item4_mode=5\nitem4_ename=Track\nitem4_evalue=0-10/1\n"
    "item5_mode=8\nitem5_ename=Curve\nitem5_evalue=Linear(*)|Custom\n";

using TKeys = std::vector<std::pair<std::string, std::string>>;

// A file for the range page of the identity ESC_G HW1 F1: the valid values,
// with the given keys replaced or added.
inline std::string RangeFileText(const TKeys& changes) {
  TKeys keys = {{"name", "fine"}, {"1", "4"}, {"2", "1"},
                {"2t", "500.0"},  {"3", "1"}, {"3t", "25.5"},
                {"4", "7.0"},     {"5", "1"}, {"5t", std::string(512, '7')}};
  for (const auto& change : changes) {
    auto same = std::find_if(keys.begin(), keys.end(),
                             [&](const auto& k) { return k.first == change.first; });
    if (same == keys.end())
      keys.push_back(change);
    else
      same->second = change.second;
  }
  std::string text = "[ESC_G HW1 F1]\r\n";
  for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
  return text;
}

// The values of the round trip page: the mode, the entries of the combo and
// of the two spin boxes' lists, the spin boxes, the track bar, the name and
// the two curves.
struct TPageValues {
  int mode, combo, whole, tenths;
  float wholeValue, tenthsValue, track;
  std::string name, curve, samples;
};

inline std::string Curve(char digit, size_t bytes) { return std::string(2 * bytes, digit); }

inline const TPageValues kFirst{
    2, 3, 1, 1, 750, 33.36f, 7, "名字 one", Curve('A', 256), Curve('B', 128)};
inline const TPageValues kSecond{0, 0, 0, 0, 120, 20, 2, "other", Curve('1', 256), Curve('2', 128)};

// The values agree; the tenths within the file's one decimal.
inline void ExpectSame(const TPageValues& a, const TPageValues& b) {
  EXPECT_EQ(a.combo, b.combo);
  EXPECT_EQ(a.whole, b.whole);
  EXPECT_EQ(a.tenths, b.tenths);
  EXPECT_FLOAT_EQ(a.wholeValue, b.wholeValue);
  EXPECT_NEAR(a.tenthsValue, b.tenthsValue, 0.051);
  EXPECT_FLOAT_EQ(a.track, b.track);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.curve, b.curve);
  EXPECT_EQ(a.samples, b.samples);
}

}  // namespace paramtest
