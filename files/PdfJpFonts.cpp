// The Japanese fixed-pitch composite fonts.

#include "files/PdfJpFonts.h"

#include "files/PdfFontData.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Ties the name pages ask for to the class name in the registry and to the face the instance is
// built with.
struct TJpFont {
  const char* RegisteredName;
  const char* ClassName;
  TPdfCompositeFace Face;
};

// A row's position is the template argument of NewJpFont and JpFontClass, so a row added here also
// needs an entry in JpFontClasses and a higher count in the loops.
const TJpFont kJpFonts[8] = {
    {"Gothic", "TPdfGothic", {u"Gothic", 5, 0, 78}},
    {"Gothic,Bold", "TPdfGothicBold", {u"Gothic,Bold", 262149, 0, 156}},
    {"Gothic,Italic", "TPdfGothicItalic", {u"Gothic,Italic", 5, -11, 78}},
    {"Gothic,BoldItalic", "TPdfGothicBoldItalic", {u"Gothic,BoldItalic", 262149, -11, 156}},
    {"Mincyo", "TPdfMincyo", {u"Mincyo", 7, 0, 78}},
    {"Mincyo,Bold", "TPdfMincyoBold", {u"Mincyo,Bold", 262151, 0, 156}},
    {"Mincyo,Italic", "TPdfMincyoItalic", {u"Mincyo,Italic", 7, -11, 78}},
    {"Mincyo,BoldItalic", "TPdfMincyoBoldItalic", {u"Mincyo,BoldItalic", 262151, -11, 156}},
};

// The registry's factory function receives no row number, so the row is fixed at compile time,
// giving one function per font.
template <int I>
TObject* NewJpFont(TObject*) {
  return new TPdfJpFixedFont(kJpFonts[I].Face);
}

// Each instantiation has its own static, hence eight separate classes that all create
// TPdfJpFixedFont objects.
template <int I>
const TClassInfo* JpFontClass() {
  static const TClassInfo info(kJpFonts[I].ClassName, TPdfFont::Class(), &NewJpFont<I>);
  return &info;
}

const TClassInfo* const* JpFontClasses() {
  static const TClassInfo* const classes[8] = {JpFontClass<0>(), JpFontClass<1>(), JpFontClass<2>(),
                                               JpFontClass<3>(), JpFontClass<4>(), JpFontClass<5>(),
                                               JpFontClass<6>(), JpFontClass<7>()};
  return classes;
}

struct TJpFontsUnit {
  TJpFontsUnit() { RegisterPdfJpFonts(); }
  ~TJpFontsUnit() { UnRegisterPdfJpFonts(); }
} JpFontsUnit;

}  // namespace

void RegisterPdfJpFonts() {
  for (int i = 0; i < 8; ++i) RegisterClassAlias(JpFontClasses()[i], kJpFonts[i].RegisteredName);
}

void UnRegisterPdfJpFonts() {
  for (int i = 0; i < 8; ++i) UnRegisterClass(JpFontClasses()[i]);
}

int JpFixedCodeToCid(uint32_t ACode) {
  // The rows are searched in order and the first one holding the code decides.
  for (int i = 0; i < Pdf90msRKSJHCount; ++i) {
    const TPdfCMapRange& row = Pdf90msRKSJH[i];
    if (row.Last < ACode || row.First > ACode) continue;
    // In a row from 100 to 110 with Cid 500, code 103 gives 503, or 500 if the row is marked
    // SingleCid.
    return row.SingleCid ? row.Cid : row.Cid + static_cast<int>(ACode - row.First);
  }
  return 0;
}

int JpFixedCharToCMap(const std::u16string& AText, int APos) {
  const char16_t c = AText[APos - 1];
  if (IsLowSurrogate(c)) return -1;
  if (IsHighSurrogate(c)) {
    // A leading surrogate at the end of the text has no next unit and is combined with 0.
    const uint32_t next = APos < static_cast<int>(AText.size()) ? AText[APos] : 0;
    return JpFixedCodeToCid(static_cast<uint32_t>(c) * 256 + next);
  }
  // The CMap is keyed by the Shift-JIS code the character is shown as.
  uint32_t code = 0;
  // あ is encoded as 0x82 0xA0 and gives 0x82A0. The cast keeps bytes from 0x80 up from being added
  // as negative numbers. A character outside the code page arrives as "?", so it gets the CID of
  // code 0x3F.
  for (char byte : EncodeText(std::u16string(1, c), TPdfEncoding::ShiftJIS))
    code = code * 256 + static_cast<uint8_t>(byte);
  return JpFixedCodeToCid(code);
}

void TPdfJpFixedFont::Create(TPdfObjectMgr* AXref, const std::string& AName) {
  TPdfFont::Create(AXref, AName);
  CreateComposite(AXref, u"Japan1", u"90ms-RKSJ-H");
  // Widths are looked up through this function, by the same Shift-JIS codes the texts are written
  // in.
  SetCharToCMap(&JpFixedCharToCMap);
}
