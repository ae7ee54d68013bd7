// Text rules of PDF syntax: code pages, string escapes, names, numbers, dates.

#include <iconv.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "files/PdfTypes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/SysUtils.h"

namespace {

const char* CodePageName(TPdfEncoding AEncoding) {
  switch (AEncoding) {
    case TPdfEncoding::GBK:
      return "GBK";
    case TPdfEncoding::ShiftJIS:
      return "CP932";
    case TPdfEncoding::Win1252:
      // Falls to the return below the switch, which also serves a value outside the enum.
      break;
  }
  return "WINDOWS-1252";
}

// One character (one or two UTF-16 units) in the code page, or "?".
std::string EncodeChar(iconv_t cd, const char16_t* units, size_t count) {
  // Puts the converter back into its initial state, so that an earlier failed character cannot
  // affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Room for two units, so count must not exceed 2.
  char in[4];
  for (size_t i = 0; i < count; ++i) {
    // Low byte first, as the "UTF-16LE" of the handle demands, whatever the machine's own byte
    // order: U+4E2D becomes 2D 4E.
    in[2 * i] = static_cast<char>(units[i] & 0xFF);
    in[2 * i + 1] = static_cast<char>(units[i] >> 8);
  }
  char out[8];
  char* inPtr = in;
  char* outPtr = out;
  size_t inLeft = 2 * count, outLeft = sizeof(out);
  // Input left over counts as a failure too, so a character is converted as a whole or replaced.
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
    return "?";
  return std::string(out, outPtr);
}

// Owns one converter for the length of a call and closes it even when an exception passes through.
class TIconv {
 public:
  explicit TIconv(TPdfEncoding AEncoding)
      : FHandle(iconv_open(CodePageName(AEncoding), "UTF-16LE")) {
    // iconv_open reports failure as -1, not null. Throwing from the constructor means the
    // destructor does not run, so the bad handle is not passed to iconv_close.
    if (FHandle == reinterpret_cast<iconv_t>(-1))
      throw EPdfInvalidOperation(std::string("code page not available: ") +
                                 CodePageName(AEncoding));
  }
  ~TIconv() { iconv_close(FHandle); }
  // A copy would close the same handle a second time.
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  iconv_t Handle() const { return FHandle; }

 private:
  iconv_t FHandle;
};

// Reads a fixed-width run of digits; a sign or a space raises. The caller must make sure that
// Start + Length lies within the text.
int ParseField(const std::string& AText, size_t Start, size_t Length) {
  int value = 0;
  for (size_t i = Start; i < Start + Length; ++i) {
    if (AText[i] < '0' || AText[i] > '9')
      throw EConvertError("'" + AText + "' is not a valid PDF date");
    value = value * 10 + (AText[i] - '0');
  }
  return value;
}

// 7 gives "07" and 12 gives "12"; the date fields depend on this fixed width.
std::string TwoDigits(int Value) { return (Value < 10 ? "0" : "") + IntToStr(Value); }

}  // namespace

void WriteText(const std::string& ABytes, TStream& AStream) {
  if (!ABytes.empty()) AStream.WriteBuffer(ABytes.data(), static_cast<int32_t>(ABytes.size()));
}

std::string EncodeText(const std::u16string& AText, TPdfEncoding AEncoding) {
  // Opened even for plain ASCII or empty text, so an unavailable code page raises here in any
  // case.
  TIconv cd(AEncoding);
  std::string result;
  result.reserve(AText.size());
  for (size_t i = 0; i < AText.size(); ++i) {
    char16_t c = AText[i];
    // ASCII bypasses iconv and keeps its byte value in every code page.
    if (c < 0x80) {
      result += static_cast<char>(c);
    } else if (IsHighSurrogate(c) && i + 1 < AText.size() && IsLowSurrogate(AText[i + 1])) {
      result += EncodeChar(cd.Handle(), &AText[i], 2);
      // The pair was converted as one character, so its second unit is skipped.
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      // A surrogate without its partner is no character and cannot be converted.
      result += '?';
    } else {
      result += EncodeChar(cd.Handle(), &AText[i], 1);
    }
  }
  return result;
}

bool FitsCodePage(const std::u16string& AText, TPdfEncoding AEncoding) {
  // Opened at the first character beyond ASCII, so an ASCII text passes without needing the code
  // page at all.
  std::unique_ptr<TIconv> cd;
  for (size_t i = 0; i < AText.size(); ++i) {
    const char16_t c = AText[i];
    if (c < 0x80) continue;
    if (!cd) cd = std::make_unique<TIconv>(AEncoding);
    const bool pair = IsHighSurrogate(c) && i + 1 < AText.size() && IsLowSurrogate(AText[i + 1]);
    if (!pair && (IsHighSurrogate(c) || IsLowSurrogate(c))) return false;
    // "?" can only mean failure here: a real question mark is ASCII and was skipped above.
    if (EncodeChar(cd->Handle(), &AText[i], pair ? 2 : 1) == "?") return false;
    if (pair) ++i;
  }
  return true;
}

bool FitsLiteralTextString(const std::u16string& AText) {
  // The gaps, 0x18 to 0x1F and 0x7F to 0xA0, are where PDFDocEncoding differs from Latin-1 or
  // leaves codes undefined. é (0xE9) fits, € (0x20AC) does not, and an empty text does.
  return std::all_of(AText.begin(), AText.end(), [](char16_t c) {
    return c < 0x18 || (c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xFF);
  });
}

// Wide means a surrogate unit, paired or not; 中 (U+4E2D) is a single ordinary unit and gives
// false.
bool HasWideChars(const std::u16string& AText) {
  for (char16_t c : AText)
    if (IsSurrogate(c)) return true;
  return false;
}

std::string EscapeLiteral(const std::string& ABytes) {
  std::string result;
  result.reserve(ABytes.size());
  // Works on encoded bytes, not characters: 乗 in GBK is 0x81 0x5C, and its second byte is doubled
  // like any backslash, since a PDF reader would otherwise take it for an escape.
  for (char c : ABytes) {
    switch (c) {
      case '(':
        result += "\\(";
        break;
      case ')':
        result += "\\)";
        break;
      case '\\':
        result += "\\\\";
        break;
      // A reader turns a bare carriage return inside a literal string into a line feed, so it has
      // to be escaped to survive.
      case '\r':
        result += "\\r";
        break;
      case '\n':
        result += "\\n";
        break;
      case '\t':
        result += "\\t";
        break;
      case '\b':
        result += "\\b";
        break;
      case '\f':
        result += "\\f";
        break;
      default:
        result += c;
    }
  }
  return result;
}

std::string LiteralString(const std::u16string& AText, TPdfEncoding AEncoding) {
  // Encoding comes first, because the second byte of a two-byte character may itself need
  // escaping.
  return "(" + EscapeLiteral(EncodeText(AText, AEncoding)) + ")";
}

std::string HexOfCodes(const std::u16string& AText) {
  std::string result;
  // Two digits are a minimum: "A" gives 41, while a code above 0xFF takes more, so the result is
  // one byte per character only for codes up to 0xFF.
  for (char16_t c : AText) result += IntToHex(static_cast<uint16_t>(c), 2);
  return result;
}

std::string HexOfUtf16(const std::u16string& AText) {
  std::string result;
  // Four digits per unit, high byte first: "A" gives 0041 and a surrogate pair eight digits. No
  // byte order mark is added.
  for (char16_t c : AText) result += IntToHex(static_cast<uint16_t>(c), 4);
  return result;
}

std::string EncodeName(const std::u16string& AName) {
  // "#" is in the list because it starts an escape itself: "A#B" becomes "A#23B", and a space,
  // caught by the range test, "#20".
  static const std::u16string delimiters = u"#%()/<>[]{}";
  std::string result;
  for (char16_t c : AName) {
    if (c < u'!' || c > u'~' || delimiters.find(c) != std::u16string::npos)
      result += "#" + IntToHex(static_cast<uint16_t>(c), 2);
    else
      result += static_cast<char>(c);
  }
  return result;
}

std::string FormatReal(double AValue) {
  // Rounds the magnitude to two decimals, halves away from zero; the sign is put back afterwards.
  // -1.239 gives 124 hundredths and then -1.24.
  const double hundredths = std::trunc(std::fabs(AValue) * 100 + 0.5);
  // Keeps small negative values such as -0.004 from coming out as a negative zero.
  if (hundredths == 0) return "0";
  return FloatToStr(std::copysign(hundredths / 100, AValue));
}

TDateTime EncodePdfDateTime(int Year, int Month, int Day, int Hour, int Minute, int Second) {
  using namespace std::chrono;
  const year_month_day date{year{Year}, month{static_cast<unsigned>(Month)},
                            day{static_cast<unsigned>(Day)}};
  // ok() rejects dates the calendar lacks, such as 30 February or month 13.
  if (!date.ok() || Hour > 23 || Minute > 59 || Second > 59)
    throw EConvertError("Invalid argument to date encode");
  // Day 0 is 30 December 1899, so 1 January 1900 at 06:00 gives 2.25.
  const int days = (sys_days{date} - sys_days{year{1899} / December / 30}).count();
  return days + (Hour * 3600 + Minute * 60 + Second) / 86400.0;
}

std::string FormatPdfDate(TDateTime ADate) {
  using namespace std::chrono;
  // Whole seconds from 1 January 0001 to 31 December 9999, 23:59:59: a date
  // beyond the calendar gives its first or last second, and the year always
  // has its four digits.
  constexpr int64_t kFirstSecond = -693593LL * 86400;
  // The last day's number plus one is the midnight after it; one second less is 23:59:59.
  constexpr int64_t kLastSecond = (2958465LL + 1) * 86400 - 1;
  // Rounded to whole seconds before the split into day and time, so a value just short of midnight
  // carries into the next day. 2.25 gives 194400 seconds: day 2 and 21600 seconds, which is
  // 06:00:00.
  const int64_t seconds =
      std::clamp<int64_t>(std::llround(CalendarValue(ADate) * 86400.0), kFirstSecond, kLastSecond);
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Division truncates toward zero, so times before day 0 leave a negative rest: -21600 gives day
  // 0 and rest -21600, corrected to day -1 and 64800, which is 18:00 on 29 December 1899.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const year_month_day date{sys_days{year{1899} / December / 30} + std::chrono::days{days}};
  char yearText[8];
  std::snprintf(yearText, sizeof yearText, "%04d", static_cast<int>(date.year()));
  // "D:" and 14 digits make the 16 characters that ParsePdfDate requires.
  return "D:" + std::string(yearText) + TwoDigits(static_cast<unsigned>(date.month())) +
         TwoDigits(static_cast<unsigned>(date.day())) + TwoDigits(static_cast<int>(rest / 3600)) +
         TwoDigits(static_cast<int>(rest / 60 % 60)) + TwoDigits(static_cast<int>(rest % 60));
}

TDateTime ParsePdfDate(const std::string& AText) {
  // The exact length keeps all the field positions below within the text.
  if (AText.size() != 16) throw EConvertError("'" + AText + "' is not a valid PDF date");
  return EncodePdfDateTime(ParseField(AText, 2, 4), ParseField(AText, 6, 2),
                           ParseField(AText, 8, 2), ParseField(AText, 10, 2),
                           ParseField(AText, 12, 2), ParseField(AText, 14, 2));
}

std::string PdfZoneOfOffset(long AOffsetSeconds) {
  // Whole minutes only, so an offset of less than a minute either way counts as "Z".
  const long minutes = AOffsetSeconds / 60;
  if (minutes == 0) return "Z";
  const long size = minutes < 0 ? -minutes : minutes;
  // An offset of a day or more cannot be written in this form, so the date stays without a zone.
  if (size >= 24 * 60) return "";
  // 19800 seconds are 330 minutes and give +05'30'; -12600 give -03'30'.
  return (minutes < 0 ? "-" : "+") + TwoDigits(int(size / 60)) + "'" + TwoDigits(int(size % 60)) +
         "'";
}

// The local time and the offset both come from the instant itself: in the
// hour a clock is set back, the same local time names two instants, and only
// the instant tells which offset was in force.
std::string PdfDateOfInstant(std::time_t AInstant) {
  std::tm local{};
  // An instant the C library cannot convert gives an empty text instead of an exception.
  if (!localtime_r(&AInstant, &local)) return "";
  // tm counts years from 1900 and months from 0. Its seconds may reach 60 at a leap second, which
  // EncodePdfDateTime would reject, hence the limit of 59.
  const TDateTime date =
      EncodePdfDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, std::min(local.tm_sec, 59));
  return FormatPdfDate(date) + PdfZoneOfOffset(local.tm_gmtoff);
}

TDateTime ParsePdfZonedDate(const std::string& AText) {
  // Without a zone the plain parser decides, and it raises for a text shorter than 16.
  if (AText.size() <= 16) return ParsePdfDate(AText);
  const std::string zone = AText.substr(16);
  const bool utc = zone == "Z";
  // The size is tested first so that the positions after it exist. The closing apostrophe may be
  // absent, and non-digits in the hours or minutes raise from ParseField.
  const bool offset = (zone.size() == 6 || zone.size() == 7) &&
                      (zone[0] == '+' || zone[0] == '-') && zone[3] == '\'' &&
                      (zone.size() == 6 || zone[6] == '\'') && ParseField(AText, 17, 2) < 24 &&
                      ParseField(AText, 20, 2) < 60;
  if (!utc && !offset) throw EConvertError("'" + AText + "' is not a valid PDF date");
  // The zone is checked but not applied: D:20240131120000+02'00' gives 12:00, the local time as
  // written.
  return ParsePdfDate(AText.substr(0, 16));
}

