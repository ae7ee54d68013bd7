#include "platform/gdiplus/GdiPlusFont.h"

#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/SysUtils.h"

namespace Gdiplus {

const char* const kSansFamilyName = "DejaVu Sans";
const char* const kCjkFamilyName = "Noto Sans CJK SC";

namespace {

// Families of the Windows desktop and what stands for them here.
struct Substitute {
  const char* Name;
  const char* Installed;
};
const Substitute kSubstitutes[] = {
    {"Tahoma", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},
    {"Microsoft Sans Serif", "DejaVu Sans"},
    {"MS Shell Dlg", "DejaVu Sans"},
    {"MS Shell Dlg 2", "DejaVu Sans"},
    {"Arial", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Times New Roman", "DejaVu Serif"},
    {"Courier New", "DejaVu Sans Mono"},
    {"Microsoft YaHei", "Noto Sans CJK SC"},
    {"\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91", "Noto Sans CJK SC"},  // Microsoft YaHei
    {"SimSun", "Noto Serif CJK SC"},
    {"NSimSun", "Noto Serif CJK SC"},
    {"\xE5\xAE\x8B\xE4\xBD\x93", "Noto Serif CJK SC"},  // SimSun
    {"SimHei", "Noto Sans CJK SC"},
    {"\xE9\xBB\x91\xE4\xBD\x93", "Noto Sans CJK SC"},  // SimHei
};

PangoFontMap* FontMap() { return pango_cairo_font_map_get_default(); }

// The families belong to the font map; only the array that lists them is freed here, so the
// returned pointer must not be released by the caller. Gives null when no name matches.
PangoFontFamily* ListPangoFamily(const std::string& name) {
  PangoFontFamily** families = nullptr;
  int n = 0;
  pango_font_map_list_families(FontMap(), &families, &n);
  PangoFontFamily* found = nullptr;
  for (int i = 0; i < n && !found; ++i)
    if (AsciiSameText(pango_font_family_get_name(families[i]), name)) found = families[i];
  g_free(families);
  return found;
}

// Bit n set when the family has a real face of style n (bold 1, italic 2).
unsigned StylesOf(PangoFontFamily* family) {
  PangoFontFace** faces = nullptr;
  int n = 0;
  pango_font_family_list_faces(family, &faces, &n);
  unsigned styles = 0;
  for (int i = 0; i < n; ++i) {
    // A synthesized face is made by slanting or emboldening another one, so counting it would
    // report styles the family has no real face for.
    if (pango_font_face_is_synthesized(faces[i])) continue;
    PangoFontDescription* d = pango_font_face_describe(faces[i]);
    bool bold = pango_font_description_get_weight(d) >= PANGO_WEIGHT_SEMIBOLD;
    bool italic = pango_font_description_get_style(d) != PANGO_STYLE_NORMAL;
    // Semibold and heavier count as bold, and oblique counts as italic. A family with a regular
    // and a bold italic face gets bits 0 and 3, so the result is 1 + 8 = 9.
    styles |= 1u << ((bold ? 1 : 0) | (italic ? 2 : 0));
    pango_font_description_free(d);
  }
  g_free(faces);
  return styles;
}

// What a family name resolves to among the installed fonts: looking it up
// walks Pango's family and face lists, so every name is looked up once and
// kept until a font is added (fonts are not otherwise changed at run time).
struct ResolvedFamily {
  bool Found = false;
  std::string Installed;
  unsigned Styles = 0;
};

std::mutex& FamilyCacheLock() {
  static std::mutex lock;
  return lock;
}

std::unordered_map<std::string, ResolvedFamily>& FamilyCache() {
  static std::unordered_map<std::string, ResolvedFamily> cache;
  return cache;
}

void ForgetResolvedFamilies() {
  std::lock_guard<std::mutex> guard(FamilyCacheLock());
  FamilyCache().clear();
}

// Lets Pango and the family look-ups see fonts added or removed at run time.
void ApplicationFontsChanged() {
  // Pango is told before the cache is emptied. In the other order, a look-up on another thread
  // could refill the cache from the old family list in between.
  if (PANGO_IS_FC_FONT_MAP(FontMap()))
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(FontMap()));
  ForgetResolvedFamilies();
}

// Returns a copy, so the result stays valid after the cache is cleared. The lock is held through
// the whole Pango walk and is not recursive: nothing called from here may reach
// ForgetResolvedFamilies.
ResolvedFamily FindFamily(const std::string& name) {
  const std::string key = AsciiLowerCase(name);
  std::lock_guard<std::mutex> guard(FamilyCacheLock());
  // The entry goes in before the search, so a name that is not found is remembered too, with Found
  // false, until the next font change.
  auto [it, added] = FamilyCache().try_emplace(key);
  if (!added) return it->second;
  if (PangoFontFamily* family = ListPangoFamily(name)) {
    it->second.Found = true;
    it->second.Installed = pango_font_family_get_name(family);
    it->second.Styles = StylesOf(family);
  }
  return it->second;
}

std::unique_ptr<FontFamily>& GenericSlot(int which) {
  static std::unique_ptr<FontFamily> slots[3];
  return slots[which];
}

// The slot owns the family, and name matters only while the slot is empty. Callers get a borrowed
// pointer that they must not delete.
const FontFamily* Generic(int which, const char* name) {
  auto& slot = GenericSlot(which);
  if (!slot) slot.reset(new FontFamily(std::string(name)));
  return slot.get();
}

}  // namespace

// ---------------- collections ----------------

Status FontCollection::GetFamilies(INT numSought, FontFamily* gpfamilies, INT* numFound) const {
  if (!gpfamilies || !numFound || numSought < 0) return InvalidParameter;
  INT n = std::min<INT>(numSought, GetFamilyCount());
  for (INT i = 0; i < n; ++i) gpfamilies[i] = FontFamily(FFamilies[size_t(i)], this);
  *numFound = n;
  return Ok;
}

std::string FontCollection::Find(const std::string& name) const {
  for (const std::string& f : FFamilies)
    if (AsciiSameText(f, name)) return f;
  return std::string();
}

InstalledFontCollection::InstalledFontCollection() {
  PangoFontFamily** families = nullptr;
  int n = 0;
  pango_font_map_list_families(FontMap(), &families, &n);
  for (int i = 0; i < n; ++i) FFamilies.push_back(pango_font_family_get_name(families[i]));
  g_free(families);
  std::sort(FFamilies.begin(), FFamilies.end());
}

// Its memory files leave fontconfig before they close: a name of a closed
// one may name another file once the descriptor is reused.
PrivateFontCollection::~PrivateFontCollection() {
  // Members are destroyed after this body, so the files are still held while they are
  // unregistered. Files added by path through AddFontFile are not in this list and stay
  // registered.
  for (const TMemoryFontFile& file : FMemoryFiles) RemoveApplicationFont(file.Path());
}

std::string AddApplicationFont(const std::string& filename) {
  int count = 0;
  FcPattern* pattern =
      FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(filename.c_str()), 0, nullptr, &count);
  if (!pattern) return {};
  FcChar8* family = nullptr;
  std::string name;
  // The string belongs to the pattern, so it is copied before the pattern is destroyed. Only the
  // first family name of face 0 is read.
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch)
    name = reinterpret_cast<const char*>(family);
  FcPatternDestroy(pattern);
  if (name.empty()) return {};
  if (!FcConfigAppFontAddFile(FcConfigGetCurrent(),
                              reinterpret_cast<const FcChar8*>(filename.c_str())))
    return {};
  ApplicationFontsChanged();
  return name;
}

void RemoveApplicationFont(const std::string& filename) {
  // fontconfig drops added fonts only all at once: keep the others and add
  // them again.
  FcConfig* config = FcConfigGetCurrent();
  std::vector<std::string> kept;
  if (FcFontSet* set = FcConfigGetFonts(config, FcSetApplication)) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      std::string name(reinterpret_cast<const char*>(file));
      // A font collection file yields one pattern per face, so its name can turn up several times;
      // it is kept once to be added once. The names are copied because clearing the set frees the
      // patterns that hold them.
      if (name != filename && std::find(kept.begin(), kept.end(), name) == kept.end())
        kept.push_back(name);
    }
  }
  FcConfigAppFontClear(config);
  for (const std::string& file : kept)
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
  ApplicationFontsChanged();
}

Status PrivateFontCollection::AddFontFile(const std::string& filename) {
  int count = 0;
  // Probing first separates the two failures: a file that cannot be read as a font gives
  // FileNotFound, while one without a family name, or refused by fontconfig, gives
  // NotTrueTypeFont.
  FcPattern* probe =
      FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(filename.c_str()), 0, nullptr, &count);
  if (!probe) return FileNotFound;
  FcPatternDestroy(probe);
  std::string name = AddApplicationFont(filename);
  if (name.empty()) return NotTrueTypeFont;
  // A second file of a family already listed, such as its bold face, is registered but adds no
  // second entry.
  if (Find(name).empty()) FFamilies.push_back(name);
  return Ok;
}

Status PrivateFontCollection::AddMemoryFont(const void* memory, INT length) {
  if (!memory || length <= 0) return InvalidParameter;
  TMemoryFontFile file;
  if (!file.Make(memory, size_t(length))) return Win32Error;
  const Status added = AddFontFile(file.Path());
  // The collection takes over the memory file only on success; otherwise the local object is
  // destroyed on return.
  if (added == Ok) FMemoryFiles.push_back(std::move(file));
  return added;
}

// ---------------- FontFamily ----------------

FontFamily::FontFamily(const std::string& name, const FontCollection* fontCollection) {
  Resolve(name, fontCollection);
}

FontFamily::FontFamily(const char16_t* name, const FontCollection* fontCollection) {
  Resolve(name ? UTF16ToUTF8(name) : std::string(), fontCollection);
}

void FontFamily::Resolve(const std::string& name, const FontCollection* collection) {
  std::string wanted = name;
  if (collection) {
    wanted = collection->Find(name);
    if (wanted.empty()) {
      FLastStatus = FontFamilyNotFound;
      return;
    }
  }
  ResolvedFamily family = wanted.empty() ? ResolvedFamily() : FindFamily(wanted);
  if (!family.Found && !collection) {
    for (const Substitute& s : kSubstitutes)
      if (AsciiSameText(s.Name, name)) family = FindFamily(s.Installed);
  }
  if (!family.Found) {
    FLastStatus = FontFamilyNotFound;
    return;
  }
  FInstalled = family.Installed;
  FStyles = family.Styles;
}

const FontFamily* FontFamily::GenericSansSerif() { return Generic(0, kSansFamilyName); }

// Pointers handed out earlier by GenericSansSerif are invalid after this; the next call builds a
// new family.
void FreeGenericFontFamilies() {
  for (int i = 0; i < 3; ++i) GenericSlot(i).reset();
}

bool FontFamily::IsStyleAvailable(INT style) const {
  if (FInstalled.empty()) return false;
  // The mask drops underline and strikeout, leaving 0 to 3 as the bit number. With FStyles 9, bold
  // italic gives 9 >> 3 = 1, available, while bold gives 9 >> 1 = 4, whose lowest bit is clear.
  return (FStyles >> (style & FontStyleBoldItalic)) & 1u;
}

PangoFontDescription* CreateFontDescription(const FontFamily& family, INT style, double pixelSize) {
  PangoFontDescription* d = pango_font_description_new();
  std::string families = family.IsAvailable() ? family.InstalledName() : kSansFamilyName;
  // Pango reads the name as a comma-separated list in order of preference, so the CJK family
  // serves only glyphs the first one lacks.
  if (!AsciiSameText(families, kCjkFamilyName)) families += std::string(",") + kCjkFamilyName;
  pango_font_description_set_family(d, families.c_str());
  // Absolute sizes are in device units times PANGO_SCALE (1024), untouched by the resolution: 12
  // pixels become 12288. The lower bound keeps a zero or negative size positive.
  pango_font_description_set_absolute_size(d, std::max(1.0, pixelSize * PANGO_SCALE));
  pango_font_description_set_weight(
      d, (style & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  const PangoStyle slant =
      (style & FontStyleObliqueFace) ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_ITALIC;
  pango_font_description_set_style(d, (style & FontStyleItalic) ? slant : PANGO_STYLE_NORMAL);
  return d;
}

// ---------------- Font ----------------

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
    : FFamily(family ? *family : FontFamily()), FEmSize(emSize), FStyle(style), FUnit(unit) {
  if (!family || !family->IsAvailable()) FLastStatus = FontFamilyNotFound;
  // Written as a negation so that NaN is rejected too. Being tested last, a bad size replaces the
  // status of a missing family.
  if (!(emSize > 0)) FLastStatus = InvalidParameter;
}

Font::Font(const std::string& familyName, REAL emSize, INT style, Unit unit,
           const FontCollection* fontCollection)
    : FFamily(familyName, fontCollection), FEmSize(emSize), FStyle(style), FUnit(unit) {
  // An unknown name falls back to the generic sans-serif family and, unlike in the constructor
  // above, is not reported in the font's own status.
  if (!FFamily.IsAvailable()) FFamily = *FontFamily::GenericSansSerif();
  if (!(emSize > 0)) FLastStatus = InvalidParameter;
}

Status Font::GetFamily(FontFamily* family) const {
  if (!family) return InvalidParameter;
  *family = FFamily;
  return Ok;
}

// Converts through inches: 12 points at 96 dpi give 12 * 96 / 72 = 16 pixels, as do 50 document
// units of 1/300 inch. In the units not listed, the em size is used unchanged as pixels.
REAL Font::PixelSize(REAL dpi) const {
  switch (FUnit) {
    case UnitPoint:
      return FEmSize * dpi / 72.0f;
    case UnitInch:
      return FEmSize * dpi;
    case UnitDocument:
      return FEmSize * dpi / 300.0f;
    case UnitMillimeter:
      return FEmSize * dpi / 25.4f;
    default:
      return FEmSize;
  }
}

REAL Font::GetHeight(REAL dpi) const {
  PangoFontDescription* d = CreateFontDescription(FFamily, FStyle, PixelSize(dpi));
  PangoContext* ctx = pango_font_map_create_context(FontMap());
  PangoFontMetrics* m = pango_context_get_metrics(ctx, d, nullptr);
  REAL height = REAL(pango_font_metrics_get_height(m)) / PANGO_SCALE;
  // Pango gives 0 when the font states no line height; ascent plus descent then stands in for it.
  if (height <= 0)
    height =
        REAL(pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / PANGO_SCALE;
  pango_font_metrics_unref(m);
  g_object_unref(ctx);
  pango_font_description_free(d);
  return height;
}

}  // namespace Gdiplus
