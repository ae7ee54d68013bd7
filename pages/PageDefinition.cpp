/*
 * Turns a model's section of the language file into a filled VERSION record and a set of icon
 * names. ChooseModelSections comes first and yields the candidate sections, which
 * ReadPageDefinition then passes to the ReadModel functions for each value. Those functions look
 * only in the first non-empty candidate, so a key missing there gives the default and not the
 * value of a less specific section. Counts are read and held to the array sizes before the groups
 * and items are filled, because they bound those loops.
 */
#include "pages/PageDefinition.h"

#include <algorithm>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/IniFiles.h"

namespace {

bool IsSection(const std::vector<std::string>& sections, const std::string& name) {
  return std::any_of(sections.begin(), sections.end(),
                     [&](const std::string& s) { return AsciiSameText(s, name); });
}

// The longest of Prefix + the first n characters of Text (n from its length
// down to 2) that is a section; empty when none is.
std::string LongestPrefixSection(const std::vector<std::string>& sections,
                                 const std::string& prefix, const std::string& text) {
  // For "2.15" this tries "2.15", "2.1" and "2.", then stops. A text of fewer than two characters
  // is never tried and gives an empty name.
  for (size_t n = text.size(); n >= 2; --n) {
    const std::string name = prefix + text.substr(0, n);
    if (IsSection(sections, name)) return name;
  }
  return {};
}

// The result points into the caller's array and is valid only as long as that array is.
const std::string* FirstCandidate(const TModelSections& sections) {
  for (const std::string& s : sections)
    if (!s.empty()) return &s;
  return nullptr;
}

std::string Number(int k) { return std::to_string(k); }

// Keys count from 1, so k is the number in the key while the caller stores the record at k - 1.
// The default captions carry the number, which keeps groups without texts apart.
void ReadTab(const TMemIniFile* ini, const TModelSections& c, int k, TAB& tab) {
  const std::string p = "tab" + Number(k);
  tab.cname = ReadModelString(ini, c, p + "_cname", "标签 " + Number(k));
  tab.cdetail = ReadModelString(ini, c, p + "_cdetail", "说明 " + Number(k));
  tab.ename = ReadModelString(ini, c, p + "_ename", "Tab " + Number(k));
  tab.edetail = ReadModelString(ini, c, p + "_edetail", "Detail " + Number(k));
  tab.icon = ReadModelString(ini, c, p + "_icon", "");
  tab.group = ReadModelString(ini, c, p + "_group", "");
}

void ReadItem(const TMemIniFile* ini, const TModelSections& c, int k, ITEM& it) {
  const std::string p = "item" + Number(k);
  const auto text = [&](const char* name, const std::string& dflt) {
    return ReadModelString(ini, c, p + name, dflt);
  };
  it.chelp = text("_chelp", "帮助 " + Number(k));
  it.cname = text("_cname", "项目 " + Number(k));
  it.cvalue = text("_cvalue", "");
  it.ehelp = text("_ehelp", "Help " + Number(k));
  it.ename = text("_ename", "Item " + Number(k));
  it.evalue = text("_evalue", "");
  // Limits stay texts at this stage, so a malformed number does not fail here; it has to be dealt
  // with where the text is parsed.
  it.min = text("_min", "0");
  it.max = text("_max", "0");
  it.link = text("_link", "");
  it.locklink = text("_locklink", "");
  it.minlink = text("_minlink", "");
  it.maxlink = text("_maxlink", "");
  it.cunit = text("_cunit", "");
  it.eunit = text("_eunit", "");
  it.cunit1 = text("_cunit1", "");
  it.eunit1 = text("_eunit1", "");
  it.cunit2 = text("_cunit2", "");
  it.eunit2 = text("_eunit2", "");
  it.mincustom = text("_mincustom", "0");
  it.maxcustom = text("_maxcustom", "0");
  // An item without a mode counts as hidden. The mode must be read before the node limit, whose
  // default depends on it.
  it.mode = ReadModelInteger(ini, c, p + "_mode", imHidden);
  // Only three of the curve modes have a default above 0; imLinkedCurve64 and imCurve256Adjust
  // fall to 0 with the rest. A _maxnode key in the section overrides the default.
  const int32_t nodes = it.mode == imLinkedCurve256                       ? 64
                        : (it.mode == imCurve256 || it.mode == imCurve64) ? 16
                                                                          : 0;
  it.maxnode = ReadModelInteger(ini, c, p + "_maxnode", nodes);
  it.cdetail = text("_cdetail", "");
  it.edetail = text("_edetail", "");
}

}  // namespace

TModelSections ChooseModelSections(const std::vector<std::string>& Sections, const std::string& Key,
                                   const std::string& Model, const std::string& Hardware,
                                   const std::string& Firmware) {
  TModelSections c;
  // The key is not checked against Sections.
  if (!Key.empty()) {
    c[0] = Key;
    return c;
  }
  // Without a key or a model all candidates stay empty, and every read then gives its default.
  if (Model.empty()) return c;
  c[0] = Model + " " + Hardware + " " + Firmware;
  c[1] = LongestPrefixSection(Sections, Model + " " + Hardware + " ", Firmware);
  c[2] = LongestPrefixSection(Sections, Model + " ", Hardware);
  c[3] = Model;
  // The first non-empty candidate wins, so a name that is no section must be cleared or it would
  // hide the ones behind it. For model "M", hardware "10" and firmware "2.15" with only "M 10 2.1"
  // and "M" present, the first and third are empty and "M 10 2.1" is read.
  if (!IsSection(Sections, c[0])) c[0].clear();
  if (!IsSection(Sections, c[3])) c[3].clear();
  return c;
}

std::string ReadModelString(const TMemIniFile* Ini, const TModelSections& Sections,
                            const std::string& Name, const std::string& Default) {
  const std::string* section = FirstCandidate(Sections);
  return section && Ini ? Ini->ReadString(*section, Name, Default) : Default;
}

int32_t ReadModelInteger(const TMemIniFile* Ini, const TModelSections& Sections,
                         const std::string& Name, int32_t Default) {
  const std::string* section = FirstCandidate(Sections);
  return section && Ini ? Ini->ReadInteger(*section, Name, Default) : Default;
}

bool ReadModelBool(const TMemIniFile* Ini, const TModelSections& Sections, const std::string& Name,
                   bool Default) {
  const std::string* section = FirstCandidate(Sections);
  return section && Ini ? Ini->ReadBool(*section, Name, Default) : Default;
}

void ReadPageDefinition(const TMemIniFile* Ini, const TModelSections& Sections, VERSION& Def,
                        TPageIcons& Icons) {
  const TModelSections& c = Sections;
  Icons.about = ReadModelString(Ini, c, "abouticon", "");
  Icons.firmware = ReadModelString(Ini, c, "firmwareicon", "");
  Icons.data = ReadModelString(Ini, c, "dataicon", "");
  Icons.calc = ReadModelString(Ini, c, "calcicon", "");
  // Only the most specific section (the full identity, or the explicit key) names it.
  Icons.bs = ReadModelString(Ini, {c[0], "", "", ""}, "bsicon", "");

  const int32_t items = ReadModelInteger(Ini, c, "item", 0);
  Def.tab = std::clamp(ReadModelInteger(Ini, c, "tab", 0), 0, VERSION::MaxTabs);
  Def.item = std::clamp(items, 0, VERSION::MaxItems);
  // Defaults to the count already held to 40: "item" at 50 without a "max" key gives 40. The key
  // may also set it apart from the item count.
  Def.max = std::clamp(ReadModelInteger(Ini, c, "max", Def.item), 0, VERSION::MaxItems);
  Def.addon = ReadModelInteger(Ini, c, "addon", 0);

  Def.site.enabled = ReadModelBool(Ini, c, "site_enabled", false);
  Def.site.cvalue = ReadModelString(Ini, c, "site_cvalue", "");
  Def.site.evalue = ReadModelString(Ini, c, "site_evalue", "");
  Def.site.link = ReadModelString(Ini, c, "site_link", "");
  Def.site.chelp = ReadModelString(Ini, c, "site_chelp", "");
  Def.site.ehelp = ReadModelString(Ini, c, "site_ehelp", "");

  for (int k = 1; k <= Def.tab; ++k) ReadTab(Ini, c, k, Def.tabs[k - 1]);
  for (int k = 1; k <= Def.item; ++k) ReadItem(Ini, c, k, Def.items[k - 1]);

  // Without any group list the first group shows every item, in order.
  if (Def.tab < 1) return;
  // One non-empty group list is enough to leave all groups as read, including the empty ones.
  for (int t = 0; t < Def.tab; ++t)
    if (!Def.tabs[t].group.empty()) return;
  std::string all;
  // Group lists count items from 0 although the keys count from 1, so three items give "0,1,2".
  // With no items the list stays empty.
  for (int i = 0; i < Def.item; ++i) all += (i ? "," : "") + Number(i);
  Def.tabs[0].group = all;
}
