#include <gtest/gtest.h>
#include <sqlite3.h>

#include <iterator>
#include <regex>
#include <set>
#include <utility>

#include "app/Captions.h"
#include "pages/Utils.h"
#include "link/HardwareClass.h"
#include "pages/ModelDatabase.h"
#include "pages/ModelFamilies.h"
#include "pages/PageBuilder.h"
#include "pages/PageDefinition.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

namespace {

const std::string kBuild = std::string(ESCTOOL_BINARY_DIR) + "/";

// One demo model of each model family, the airplane ESC, the motor
// analyzer, the LCD program card and the data link box, as the shipped files
// describe them. The last three show the program's own pages: their sections
// hold no groups.
const struct {
  const char* section;
  const char* model;
  const char* hardware;
  const char* firmware;
  std::vector<std::string> firmwareList;
  bool groups;
} kDemoModels[] = {
    {"AIRPLANE DEMO-AP40_V1",
     "AIRPLANE",
     "DEMO-AP40_V1",
     "AP_1.1.0",
     {"AP 2.0 Sport", "AP_1.1.0", "AP_1.1.0", "AP_1.0.0"},
     true},
    {"CAR_ESC DEMO-VL450SD",
     "CAR_ESC",
     "DEMO-VL450SD",
     "CAR_3.0",
     {"CAR_3.2", "CAR_3.1", "CAR_3.0"},
     true},
    {"Ardent_V4 DEMO-ARD80_V2",
     "Ardent_V4",
     "DEMO-ARD80_V2",
     "ARD_4.0",
     {"Ardent 4.1", "ARD_4.0"},
     true},
    {"BOAT_ESC DEMO-G60_HW1", "BOAT_ESC", "DEMO-G60_HW1", "G60_1.0", {"G60_1.1", "G60_1.0"}, true},
    {"AIRPLANE_ESC DEMO-AP60_V1",
     "AIRPLANE_ESC",
     "DEMO-AP60_V1",
     "APE_1.0",
     {"APE_1.1", "APE_1.0"},
     true},
    {"MOTOR_CHECKER DEMO-MC10_V1",
     "MOTOR_CHECKER",
     "DEMO-MC10_V1",
     "MC_1.0",
     {"MC_1.1", "MC_1.0"},
     false},
    {"PROGRAMECARD DEMO-LCD10_V1",
     "PROGRAMECARD",
     "DEMO-LCD10_V1",
     "LCD_1.0",
     {"LCD_1.1", "LCD_1.0"},
     false},
    {"VL_DATALINK DEMO-DL8_V1",
     "VL_DATALINK",
     "DEMO-DL8_V1",
     "DL_1.0",
     {"DL_1.1", "DL_1.0"},
     false},
};

TEST(ShippedLanguageFile, DemoModelsAreCompleteAndTheirValueListsExpand) {
  const TMemIniFile lang(kBuild + "lang.ini");
  ASSERT_TRUE(lang.SectionExists("common"));
  for (const auto& demo : kDemoModels) {
    SCOPED_TRACE(demo.section);
    ASSERT_TRUE(lang.SectionExists(demo.section));
    EXPECT_TRUE(lang.ReadBool(demo.section, "demo", false));
    VERSION def;
    TPageIcons icons;
    ReadPageDefinition(&lang, {demo.section, "", "", ""}, def, icons);
    EXPECT_EQ(def.tab >= 1 && def.item >= 1, demo.groups);
    for (int i = 0; i < def.item; ++i) {
      EXPECT_TRUE(lang.ValueExists(demo.section, "item" + std::to_string(i + 1) + "_mode"))
          << "item " << i + 1 << " has no mode";
      EXPECT_NO_THROW(ExpandValueList(UTF8ToUTF16(def.items[i].cvalue))) << i + 1;
      EXPECT_NO_THROW(ExpandValueList(UTF8ToUTF16(def.items[i].evalue))) << i + 1;
      EXPECT_EQ(ExpandValueList(UTF8ToUTF16(def.items[i].cvalue)).size(),
                ExpandValueList(UTF8ToUTF16(def.items[i].evalue)).size())
          << i + 1;
    }
    for (int t = 0; t < def.tab; ++t)
      for (const auto& entry : SplitString(u",", UTF8ToUTF16(def.tabs[t].group), 0))
        if (entry != u"-") {
          EXPECT_LT(std::stoi(UTF16ToUTF8(entry)), def.item);
        }
  }
}

TEST(ShippedLanguageFile, EveryValueRangeEndsAtItsStatedEnd) {
  // Every "start-end/step" of the shipped file is written so that its steps
  // meet the end; the last entry shown must be that end.
  const TMemIniFile lang(kBuild + "lang.ini");
  const std::regex range(R"(^\s*([0-9.]+)\s*-\s*([0-9.]+)\s*/\s*([0-9.]+)\s*$)");
  int ranges = 0;
  for (const std::string& section : lang.ReadSections())
    for (const std::string& key : lang.ReadSection(section))
      for (const std::u16string& part :
           SplitString(u"|", UTF8ToUTF16(lang.ReadString(section, key, "")), 0)) {
        const std::string text = UTF16ToUTF8(part);
        std::smatch m;
        if (!std::regex_match(text, m, range)) continue;
        ++ranges;
        const auto entries = ExpandValueList(part);
        ASSERT_FALSE(entries.empty()) << section << "/" << key;
        EXPECT_DOUBLE_EQ(std::stod(UTF16ToUTF8(entries.back())), std::stod(m[2].str()))
            << section << "/" << key << ": " << text;
      }
  EXPECT_GE(ranges, 6);
}

TEST(ShippedLanguageFile, EveryChineseTextHasItsEnglishPartner) {
  const TMemIniFile lang(kBuild + "lang.ini");
  for (const std::string& key : lang.ReadSection("common")) {
    const std::string prefix = key.substr(0, 3);
    if (prefix != "chs" && prefix != "eng") continue;
    const std::string partner = (prefix == "chs" ? "eng" : "chs") + key.substr(3);
    EXPECT_TRUE(lang.ValueExists("common", partner)) << key;
  }
}

// The window's title is the title text followed by the program's version:
// the text itself names no version.
TEST(ShippedLanguageFile, TheTitleNamesTheProgramVersionOnce) {
  const TMemIniFile lang(kBuild + "lang.ini");
  const std::string version = lang.ReadString("common", "software_version", "");
  ASSERT_FALSE(version.empty());
  for (const char* key : {"chsTitle", "engTitle"}) {
    const std::string title = ComposeWindowTitle(lang.ReadString("common", key, ""), version,
                                                 "Database:", "2026-12-01", false);
    SCOPED_TRACE(title);
    const std::regex versionMark("V[0-9]");
    EXPECT_EQ(std::distance(std::sregex_iterator(title.begin(), title.end(), versionMark),
                            std::sregex_iterator()),
              1);
    EXPECT_NE(title.find(" " + version + " "), std::string::npos);
  }
}

// The page definitions fit the settings block of their family: the items
// the device reports lie where the family keeps values, the read-outs follow
// them, every rule line and curve link names a control that exists, and the
// airplane family has the entries its fixed display table expects.
TEST(ShippedModelSections, EveryItemFitsItsFamilysBlockAndEveryLinkResolves) {
  const TMemIniFile lang(kBuild + "lang.ini");
  const auto hasCombo = [](int mode) {
    return mode != imTrackBar && mode != imTrackBar2 && mode != imHidden && mode != imReadOnly;
  };
  for (const auto& demo : kDemoModels) {
    if (!demo.groups) continue;
    SCOPED_TRACE(demo.section);
    VERSION def;
    TPageIcons icons;
    ReadPageDefinition(&lang, {demo.section, "", "", ""}, def, icons);
    const TModelFamily family = ClassifyPage(demo.section, "").Family;
    ASSERT_EQ(family, ClassifyHardware(demo.model, FamilyHardware(demo.hardware)).Family);
    std::vector<size_t> entries(def.item);
    std::vector<int> marked(def.item);
    for (int n = 0; n < def.item; ++n) {
      const auto list = ExpandValueList(UTF8ToUTF16(def.items[n].evalue));
      entries[n] = list.size();
      marked[n] = IndexOfDefaultMarker(list);
    }

    if (family == TModelFamily::Airplane) {
      // The fixed table: last valid entry and default of items 0 to 6.
      const int lastValid[] = {2, 2, 2, 3, 2, 3, 2};
      const int defaults[] = {0, 0, 0, 2, 0, 1, 0};
      ASSERT_EQ(def.item, 7);
      for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(def.items[n].mode, imCombo) << n;
        EXPECT_EQ(entries[n], static_cast<size_t>(lastValid[n] + 1)) << n;
        EXPECT_LE(defaults[n], lastValid[n]);
      }
      continue;
    }

    bool customValues = false;
    for (int n = 0; n < def.item; ++n)
      if (def.items[n].mode == imComboSpin || def.items[n].mode == imComboSpinTenths)
        customValues = true;
    int curves256 = 0, curves128 = 0;
    for (int n = 0; n < def.item; ++n) {
      const ITEM& item = def.items[n];
      SCOPED_TRACE("item " + std::to_string(n + 1));
      // Read-outs are the four items from max on; settings come before them.
      if (item.mode == imReadOnly) {
        EXPECT_EQ(def.addon, 1);
        EXPECT_GE(n, def.max);
        EXPECT_LE(n, def.max + 3);
      } else if (item.mode != imHidden) {
        EXPECT_LT(n, def.max);
      }
      if (item.mode == imCurve256Adjust || item.mode == imCurve256) ++curves256;
      if (item.mode == imLinkedCurve64 || item.mode == imLinkedCurve256 || item.mode == imCurve64)
        ++curves128;
      if (hasCombo(item.mode)) {
        EXPECT_GE(entries[n], 1u);
        EXPECT_LE(entries[n], 256u);
      }
      // General family: the custom values of items 0 to 15 share their bytes
      // with the entries of items 16 and above.
      if (family == TModelFamily::General && customValues && hasCombo(item.mode)) {
        EXPECT_LT(n, 16);
      }
      // Large car and Ardent: values from 64 up to the curves (large car) or
      // the mode count at 96 (Ardent).
      if (family != TModelFamily::General) {
        EXPECT_LT(n, 32);
      }

      bool complete = false;
      std::vector<std::string> unreadable;
      const std::vector<TLinkRule> rules = ReadLinkRules(item.link, complete, &unreadable);
      EXPECT_TRUE(complete) << item.link;
      EXPECT_TRUE(unreadable.empty()) << item.link;
      EXPECT_EQ(rules.size(),
                item.link.empty() ? 0u : ExpandValueList(UTF8ToUTF16(item.link)).size());
      // A later line of the same kind and target overrides an earlier one:
      // each target takes one line of each kind.
      std::set<std::pair<int, int>> kindTargets;
      for (const TLinkRule& rule : rules)
        EXPECT_TRUE(kindTargets.insert({rule.Kind, rule.Target}).second) << item.link;
      for (const TLinkRule& rule : rules) {
        SCOPED_TRACE(item.link);
        EXPECT_TRUE(hasCombo(item.mode));
        EXPECT_LT(static_cast<size_t>(rule.Value), entries[n]);
        EXPECT_GE(rule.Kind, 0);
        EXPECT_LE(rule.Kind, 2);
        ASSERT_GE(rule.Target, 0);
        ASSERT_LT(rule.Target, def.item);
        EXPECT_NE(rule.Target, n);
        EXPECT_TRUE(hasCombo(def.items[rule.Target].mode));
        if (rule.Kind == 2) {
          EXPECT_LT(static_cast<size_t>(rule.Argument), entries[rule.Target]);
        }
      }

      // Curve links: the ends are combos whose entries are speeds; the lock
      // position is a combo's entry index between 1 and 64.
      if (item.mode != imLinkedCurve64 && item.mode != imLinkedCurve256) continue;
      const auto linked = [&](const std::string& link, int fallback) {
        return link.empty() ? fallback : std::stoi(link);
      };
      for (const int end : {linked(item.minlink, n - 2), linked(item.maxlink, n - 1)}) {
        ASSERT_GE(end, 0);
        ASSERT_LT(end, n);
        for (const auto& entry : ExpandValueList(UTF8ToUTF16(def.items[end].evalue)))
          EXPECT_TRUE(RpmOfEntry(entry)) << UTF16ToUTF8(entry);
      }
      if (item.mode != imLinkedCurve256) continue;
      const int lock = linked(item.locklink, n - 3);
      ASSERT_GE(lock, 0);
      ASSERT_LT(lock, def.item);
      // Entry k reads k, so the page shows the lock position itself; the
      // default, the last entry, leaves the curve free up to its end.
      EXPECT_EQ(def.items[lock].mode, imCombo);
      EXPECT_EQ(entries[lock], 65u);
      EXPECT_EQ(marked[lock], 64);
      const auto positions = ExpandValueList(UTF8ToUTF16(def.items[lock].evalue));
      for (size_t k = 0; k < positions.size(); ++k)
        EXPECT_EQ(std::stoi(UTF16ToUTF8(positions[k])), static_cast<int>(k));
    }
    if (family == TModelFamily::LargeCar) {
      EXPECT_LE(curves256, 2);
      EXPECT_LE(curves128, 1);
    }
  }
}

TEST(ShippedDatabases, EveryDemoModelHasItsDatabaseAndFirmwareList) {
  const auto databases = ListModelDatabases(kBuild);
  ASSERT_GE(databases.size(), 2u);
  for (const auto& demo : kDemoModels) {
    SCOPED_TRACE(demo.model);
    const auto match = FindModelDatabase(databases, demo.model);
    ASSERT_TRUE(match);
    EXPECT_TRUE(match->HasVersion);
    const TSoftwareRows rows = ReadSoftwareVersions(match->Path, demo.hardware, demo.model);
    ASSERT_TRUE(rows.Prepared);
    const auto batches = ReadMarkedBatches(VersionControlPath(match->Path), demo.model,
                                           demo.hardware, demo.firmware);
    const auto list = BuildFirmwareList(rows.Versions, batches, [](const std::string& name) {
      return MapFirmwareNameIn(kBuild + "parallel_table.ini", name);
    });
    EXPECT_TRUE(list.Found);
    EXPECT_EQ(list.Names, demo.firmwareList);
  }
}

// Every model a shipped database names lies in the database the program
// places it in, so an update judged by the file's name takes the shipped
// databases and refuses them in each other's place.
TEST(ShippedDatabases, EveryModelLiesInTheDatabaseTheProgramPlacesItIn) {
  for (const std::string& path : ListModelDatabases(kBuild)) {
    const std::string name = path.substr(kBuild.size());
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsFamilyDatabase(name));
    TModelDatabase db(path, TModelDatabaseOpen::NotInPlace);
    ASSERT_TRUE(db.Prepare("select title from splash"));
    int models = 0;
    for (; db.Step(); ++models) EXPECT_EQ(HomeDatabaseOf(db.Column(0)), name) << db.Column(0);
    EXPECT_TRUE(db.Done());
    EXPECT_GT(models, 0);
  }
}

// The demo models are invented: every identity they ship under carries the
// demo prefix, and a real controller reporting the hardware the demo names
// finds neither its page nor its firmware.
TEST(ShippedDemoModels, EveryIdentityCarriesTheDemoPrefix) {
  const TMemIniFile lang(kBuild + "lang.ini");
  const std::vector<std::string> sections = lang.ReadSections();
  int demos = 0;
  for (const std::string& section : sections) {
    if (!lang.ReadBool(section, "demo", false)) continue;
    ++demos;
    const size_t blank = section.find(' ');
    ASSERT_NE(blank, std::string::npos) << section;
    EXPECT_TRUE(IsDemoHardware(section.substr(blank + 1))) << section;
  }
  EXPECT_EQ(demos, static_cast<int>(std::size(kDemoModels)));

  for (const std::string& path : ListModelDatabases(kBuild)) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "select name from controller", -1, &query, nullptr),
              SQLITE_OK);
    while (sqlite3_step(query) == SQLITE_ROW)
      EXPECT_TRUE(IsDemoHardware(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))))
          << path;
    sqlite3_finalize(query);
    sqlite3_close(db);
    const TMemIniFile filter(VersionControlPath(path));
    for (const std::string& section : filter.ReadSections())
      EXPECT_TRUE(IsDemoHardware(section.substr(section.find(' ') + 1))) << section;
  }

  const auto databases = ListModelDatabases(kBuild);
  for (const auto& demo : kDemoModels) {
    SCOPED_TRACE(demo.model);
    const std::string real = FamilyHardware(demo.hardware);
    ASSERT_NE(real, demo.hardware);
    const TModelSections chosen =
        ChooseModelSections(sections, "", demo.model, real, demo.firmware);
    for (const std::string& candidate : chosen) EXPECT_EQ(candidate, "");
    const auto match = FindModelDatabase(databases, demo.model);
    ASSERT_TRUE(match);
    EXPECT_TRUE(ReadSoftwareVersions(match->Path, real, demo.model).Versions.empty());
  }
}

}  // namespace
