#include "chart/ColorIdents.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr TColorIdent kColorIdents[] = {{"clBlack", clBlack},
                                        {"clMaroon", clMaroon},
                                        {"clGreen", clGreen},
                                        {"clOlive", clOlive},
                                        {"clNavy", clNavy},
                                        {"clPurple", clPurple},
                                        {"clTeal", clTeal},
                                        {"clGray", clGray},
                                        {"clSilver", clSilver},
                                        {"clRed", clRed},
                                        {"clLime", clLime},
                                        {"clYellow", clYellow},
                                        {"clBlue", clBlue},
                                        {"clFuchsia", clFuchsia},
                                        {"clAqua", clAqua},
                                        {"clWhite", clWhite},
                                        {"clNone", clNone},
                                        {"clDefault", clDefault},
                                        {"clBtnFace", clBtnFace},
                                        {"clWindow", clWindow},
                                        {"clWindowText", clWindowText},
                                        {"clBtnShadow", clBtnShadow},
                                        {"cl3DLight", cl3DLight},
                                        {"clInfoBk", clInfoBk},
                                        {"clHighlight", clHighlight},
                                        {"clGrayText", clGrayText},
                                        {"clBtnHighlight", clBtnHighlight}};

bool SameLetters(std::string_view A, std::string_view B) {
  return std::ranges::equal(A, B, [](char X, char Y) {
    return std::tolower(static_cast<unsigned char>(X)) ==
           std::tolower(static_cast<unsigned char>(Y));
  });
}

}  // namespace

std::span<const TColorIdent> ColorIdents() { return kColorIdents; }

bool ColorOfIdent(std::string_view Name, TColor& Color) {
  for (const TColorIdent& ident : kColorIdents) {
    if (!SameLetters(ident.Name, Name)) continue;
    Color = ident.Color;
    return true;
  }
  return false;
}
