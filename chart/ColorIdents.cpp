/*
 * Keeps one fixed table that pairs identifiers with colour values and serves it two ways: whole,
 * for callers that walk it themselves, and by name, through a linear search that ignores letter
 * case.
 */
#include "chart/ColorIdents.h"

#include "platform/rtl/AsciiCase.h"

namespace {

// Both functions below read this table, so an entry added here reaches them together. Keep each
// colour to a single entry, or a search by value would find more than one name.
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

}  // namespace

// The span is a view, not a copy; it stays valid for the whole run because the table has static
// storage.
std::span<const TColorIdent> ColorIdents() { return kColorIdents; }

// Color is written on a match only, so a caller's preset value survives a failed search. "CLRED"
// finds clRed, while "Red" finds nothing, as the whole identifier has to match.
bool ColorOfIdent(std::string_view Name, TColor& Color) {
  for (const TColorIdent& ident : kColorIdents) {
    if (!AsciiSameText(ident.Name, Name)) continue;
    Color = ident.Color;
    return true;
  }
  return false;
}
