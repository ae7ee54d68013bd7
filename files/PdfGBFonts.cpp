// The simplified-Chinese composite font.

#include "files/PdfGBFonts.h"

#include "platform/rtl/SysUtils.h"

namespace {

const TPdfCompositeFace kChinese = {u"Chinese", 5, 0, 78};

const TClassInfo* ChineseClass() {
  // Built on first use, so the class description already exists when GBFontsUnit asks for it
  // during static initialisation.
  static const TClassInfo info("TPdfChinese", TPdfFont::Class(),
                               [](TObject*) -> TObject* { return new TPdfChinese; });
  return &info;
}

// Registers the font while the program starts and removes it when static objects are destroyed.
struct TGBFontsUnit {
  TGBFontsUnit() { RegisterPdfGBFonts(); }
  ~TGBFontsUnit() { UnRegisterPdfGBFonts(); }
} GBFontsUnit;

}  // namespace

void RegisterPdfGBFonts() { RegisterClassAlias(ChineseClass(), "Chinese"); }
void UnRegisterPdfGBFonts() { UnRegisterClass(ChineseClass()); }

int ChineseCharToCMap(const std::u16string& AText, int APos) {
  const char16_t c = AText[APos - 1];
  // A surrogate pair is thus measured once: its leading unit gives 0 and its trailing unit -1.
  return IsLowSurrogate(c) ? -1 : 0;
}

TPdfChinese::TPdfChinese() : TPdfType0Font(kChinese) {}

void TPdfChinese::Create(TPdfObjectMgr* AXref, const std::string& AName) {
  // Stores the name the font was asked for, which CreateComposite does not receive.
  TPdfFont::Create(AXref, AName);
  CreateComposite(AXref, u"GB1", u"GBK-EUC-H");
  SetCharToCMap(&ChineseCharToCMap);
}
