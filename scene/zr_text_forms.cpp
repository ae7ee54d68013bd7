/*
 * Converts floats, points and rectangles to text and back, and cuts tokens from small grammars.
 * Reading runs along one path: the point and rectangle readers cut tokens with zrGetToken, and
 * zrStrToFloat holds each against a strict grammar before std::from_chars sees it. A bad number
 * travels as EConvertError and ReadNumbers turns it into a plain failure. Writing goes through
 * zrFixedFloatText. No state is kept between calls.
 */
#include "scene/zr_text_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/rtl/NumberText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TrimText.h"

namespace {

// Copies byte to code unit without decoding UTF-8, which is enough for the ASCII of number text.
std::u16string Widen(const std::string& S) { return std::u16string(S.begin(), S.end()); }

// A code unit past ASCII becomes '?', which the number grammar refuses; plain truncation would
// turn U+0131 into the digit '1'.
std::string Narrow(const std::u16string& S) {
  std::string Result;
  Result.reserve(S.size());
  for (char16_t C : S) Result.push_back(C < 0x80 ? static_cast<char>(C) : '?');
  return Result;
}

// Optional sign, digits with an optional fraction (a digit on at least one
// side of the point), optional exponent with optional sign and digits.
bool IsDecimalNumber(const std::string& S) {
  size_t Pos = 0;
  if (Pos < S.size() && (S[Pos] == '+' || S[Pos] == '-')) ++Pos;
  size_t Digits = 0;
  while (Pos < S.size() && IsAsciiDigit(S[Pos])) ++Pos, ++Digits;
  if (Pos < S.size() && S[Pos] == '.') {
    ++Pos;
    while (Pos < S.size() && IsAsciiDigit(S[Pos])) ++Pos, ++Digits;
  }
  // Digits counts both sides of the point, so "5." and ".5" pass while "." and "-" stop here.
  if (Digits == 0) return false;
  if (Pos < S.size() && (S[Pos] == 'e' || S[Pos] == 'E')) {
    ++Pos;
    if (Pos < S.size() && (S[Pos] == '+' || S[Pos] == '-')) ++Pos;
    size_t ExponentDigits = 0;
    while (Pos < S.size() && IsAsciiDigit(S[Pos])) ++Pos, ++ExponentDigits;
    if (ExponentDigits == 0) return false;
  }
  // Anything left over, a trailing space included, refuses the text.
  return Pos == S.size();
}

// The power of ten of the leading significant digit of an unsigned decimal
// number, to tell a value too large for a double from one too small.
long DecimalMagnitude(const std::string& Text) {
  size_t E = Text.find_first_of("eE");
  std::string Mantissa = Text.substr(0, E);
  long Exponent = 0;
  if (E != std::string::npos) {
    std::string Digits = Text.substr(E + 1);
    bool Negative = !Digits.empty() && Digits[0] == '-';
    if (!Digits.empty() && (Digits[0] == '-' || Digits[0] == '+')) Digits.erase(0, 1);
    auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Exponent);
    // An exponent that overflows becomes a huge one; half the limit leaves room to add Position
    // below without overflow.
    if (Error != std::errc()) Exponent = std::numeric_limits<long>::max() / 2;
    if (Negative) Exponent = -Exponent;
  }
  size_t Point = Mantissa.find('.');
  if (Point == std::string::npos) Point = Mantissa.size();
  size_t First = Mantissa.find_first_of("123456789");
  // Without a nonzero digit the value is zero whatever its exponent, so the lowest magnitude makes
  // the caller read it as zero.
  if (First == std::string::npos) return std::numeric_limits<long>::min();
  // "123.4" has Point 3 and First 0, giving 2; "0.005" has Point 1 and First 4, giving -3.
  long Position = First < Point ? long(Point - First) - 1 : -long(First - Point);
  return Position + Exponent;
}

[[noreturn]] void RaiseNotAFloat(const std::string& S) {
  throw EConvertError("'" + S + "' is not a valid floating point value");
}

// Reads Count numbers of a "(a,b,...)" text into Values; false when one
// of them is unreadable.
bool ReadNumbers(std::string S, float* Values, int Count) {
  // Drops what stands before the first separator, normally the empty token in front of "(". "1,2"
  // without the bracket loses its 1 and then fails for want of a second number.
  zrGetToken(S, ",()", "");
  try {
    for (int I = 0; I < Count; ++I) {
      Values[I] = zrStrToFloat(Widen(zrGetToken(S, ",()", "")));
    }
  } catch (const EConvertError&) {
    // Values may be partly written by now, so the caller must discard it.
    return false;
  }
  return true;
}

}  // namespace

std::u16string zrFloatToStr(float F) {
  // Catches -0.0 as well, which would otherwise print as "-0".
  if (F == 0) return u"0";
  // Whole numbers print all their integer digits; others three decimals.
  return zrFixedFloatText(F, std::trunc(F) == F ? 0 : 3);
}

std::u16string zrFixedFloatText(float F, int Decimals) {
  if (std::isnan(F)) return u"NAN";
  if (std::isinf(F)) return F > 0 ? u"INF" : u"-INF";
  char Text[128];
  // The largest float has 39 integer digits, so sign, point and 20 decimals still fit in Text.
  auto [End, Error] = std::to_chars(Text, Text + sizeof Text, double(F), std::chars_format::fixed,
                                    std::clamp(Decimals, 0, 20));
  if (Error != std::errc()) return u"0";
  return Widen(std::string(Text, End));
}

float zrStrToFloat(const std::u16string& S) {
  std::string Text = Narrow(S);
  // Comes before from_chars, which would also accept "inf" and "nan"; it also guarantees that
  // *First exists below.
  if (!IsDecimalNumber(Text)) RaiseNotAFloat(Text);
  const char* First = Text.data();
  const char* Last = Text.data() + Text.size();
  bool Negative = *First == '-';
  // from_chars takes no leading '+', so either sign is stripped here and a minus is put back at
  // the end.
  if (*First == '+' || *First == '-') ++First;
  double Value = 0;
  auto [End, Error] = std::from_chars(First, Last, Value, std::chars_format::general);
  // 1e400 has magnitude 400 and raises; 1e-400 has magnitude -400 and reads as 0.
  if (Error == std::errc::result_out_of_range) {
    // Too small a value reads as zero; too large a one has no float value.
    if (DecimalMagnitude(std::string(First, Last)) >= 0) RaiseNotAFloat(Text);
    Value = 0;
  } else if (Error != std::errc() || End != Last) {
    RaiseNotAFloat(Text);
  }
  // 1e39 fits a double but not a float, and casting it would be undefined.
  if (std::fabs(Value) > std::numeric_limits<float>::max()) RaiseNotAFloat(Text);
  float Result = static_cast<float>(Value);
  return Negative ? -Result : Result;
}

// Fractions keep three decimals, so 0.12345 comes back from zrStringToPoint as 0.123.
std::string zrPointToString(const TzrPoint& P) {
  return "(" + Narrow(zrFloatToStr(P.X)) + "," + Narrow(zrFloatToStr(P.Y)) + ")";
}

std::string zrRectToString(const TzrRect& R) {
  return "(" + Narrow(zrFloatToStr(R.Left)) + "," + Narrow(zrFloatToStr(R.Top)) + "," +
         Narrow(zrFloatToStr(R.Right)) + "," + Narrow(zrFloatToStr(R.Bottom)) + ")";
}

TzrPoint zrStringToPoint(const std::string& S) {
  float V[2];
  if (!ReadNumbers(S, V, 2)) return {};
  return {V[0], V[1]};
}

TzrRect zrStringToRect(const std::string& S) {
  float V[4];
  if (!ReadNumbers(S, V, 4)) return {};
  return {V[0], V[1], V[2], V[3]};
}

// Adjacent separators give empty tokens: "a,,b" yields "a", "" and "b". A stop character at the
// front gives an empty token and stays there, so a looping caller must remove it itself.
std::string zrGetToken(std::string& S, const std::string& Separators, const std::string& Stop) {
  std::string Token;
  size_t Pos = 0;
  while (Pos < S.size()) {
    char C = S[Pos];
    // Tested before Separators, so a character in both sets stays in S.
    if (Stop.find(C) != std::string::npos) break;
    ++Pos;
    if (Separators.find(C) != std::string::npos) break;
    Token.push_back(C);
  }
  S = TrimSpacesAndControls(S.substr(Pos));
  return TrimSpacesAndControls(Token);
}

std::u16string zrWideGetToken(int& Pos, const std::u16string& S, const std::u16string& Separators,
                              const std::u16string& Stop) {
  auto IsIn = [](const std::u16string& Set, char16_t C) {
    return Set.find(C) != std::u16string::npos;
  };
  // A position outside the text reads as its end.
  size_t I = Pos < 1 ? 0 : std::min(static_cast<size_t>(Pos - 1), S.size());
  while (I < S.size() && IsIn(Separators, S[I])) ++I;
  size_t Start = I;
  while (I < S.size() && !IsIn(Separators, S[I]) && !IsIn(Stop, S[I])) ++I;
  std::u16string Token = S.substr(Start, I - Start);
  while (I < S.size() && IsIn(Separators, S[I])) ++I;
  // "a, b" with the separators ", " gives "a" and Pos 4, where "b" stands; at the end of S, Pos is
  // its size plus 1.
  Pos = static_cast<int>(I) + 1;
  return Token;
}
