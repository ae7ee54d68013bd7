#pragma once
// Numbers as the user reads and types them. On screen a number carries the
// separators of the user's locale (LC_NUMERIC, which GTK sets from the
// environment): "2,5" and "4.654,4" under de_DE, "2.5" and "4,654.4" in
// English. Files, device frames, object streams and the PDF keep the
// invariant text of NumberText.h ("." before the fraction, "," between digit
// groups) whatever the locale.

#include <cstdint>
#include <string>

#include "platform/rtl/NumberText.h"

// The locale's decimal separator ("." when it names none) and its separator
// of digit groups ("," when it names none, as the framework's default), each
// as UTF-8 text: some locales group with a non-breaking space.
std::string UserDecimalSeparator();
std::string UserThousandSeparator();
// The locale's grouping of digits (lconv's form, see NumberText.h): groups of
// three where it names none.
std::string UserDigitGrouping();

// Invariant number text (as FloatToStr, FloatToStrF or FormatFloat write it)
// as the user reads it: every "." becomes the decimal separator and every ","
// the thousand separator, and digits grouped in threes are grouped as the
// locale groups them ("2,56,000" under en_IN). Where both separators are the
// same, groups lose theirs. FromUserNumberText turns them back. For numbers
// among words, see ToUserNumbersAmongWords.
std::string ToUserNumberText(const std::string& invariant);
std::string FromUserNumberText(const std::string& shown);
// Only the decimal marks: every "." becomes the user's decimal separator, and
// back; "," and the user's thousand separator stay (a box's text that holds
// no digit groups, where a typed "," must stay what it is).
std::string ToUserDecimalMarks(const std::string& text);
std::string FromUserDecimalMarks(const std::string& text);

// The shown forms of a number: FloatToStr, FloatToStrF and FormatFloat with
// the user's separators (the format keeps its invariant "." and ",", and its
// quoted text is shown as it stands).
std::string FloatToUserStr(long double value);
std::string FloatToUserStrF(long double value, TFloatFormat format, int precision, int digits);
std::string FormatFloatUser(const std::string& format, long double value);
// FormatFloat with the given decimal and thousand separators and grouping.
std::string FormatFloatSeparated(const std::string& format, long double value,
                                 const std::string& decimal, const std::string& thousand,
                                 const std::string& grouping = kGroupsOfThree);

// Text with numbers among words, as an entry of a value list ("3.0V(*)",
// "0.5 s"): only a "." between two digits becomes the user's decimal
// separator, and nothing else changes ("v.2", "1. step" and "," stay).
// FromUserNumbersAmongWords turns the user's separator between two digits
// back into ".".
std::string ToUserNumbersAmongWords(const std::string& text);
std::string FromUserNumbersAmongWords(const std::string& text);

// A number as the user typed or pasted it: blanks around it are dropped; an
// optional sign, digits, at most one decimal mark (the locale's separator, or
// "." in any locale, as "." typed into a number field becomes the decimal
// separator) and an optional exponent. Digit groups are not read: "1.234,5"
// and, in English, "2,5" answer false rather than a number other than the one
// meant. False, leaving value alone, for anything else.
bool TryUserStrToFloat(const std::string& text, double& value);
// A number as a field that shows digit groups reads it back: as
// TryUserStrToFloat (or TryUserStrToInt) where that finds one, else with the
// locale's thousand separator between groups at the places its grouping
// gives them: a first group of one digit or more (not starting with 0), then
// groups of their sizes ("1,234.5" in English, "1.234,5" and "1.234" under
// de_DE, "2,56,000" under en_IN). A mark anywhere else is no group: "2,5" in
// English is no number, "2.5" under de_DE is 2.5.
bool TryUserGroupedStrToFloat(const std::string& text, double& value);
bool TryUserGroupedStrToInt(const std::string& text, int64_t& value);
// A whole number as typed: blanks around it dropped, an optional sign and
// digits only (no separator of any kind); IsUserWholeNumberText checks that
// form at any length, IsUserDigitText the form without a sign, and
// TryUserStrToInt reads it within 64 or 32 bits.
bool IsUserWholeNumberText(const std::string& text);
bool IsUserDigitText(const std::string& text);
bool TryUserStrToInt(const std::string& text, int64_t& value);
bool TryUserStrToInt(const std::string& text, int32_t& value);

// A number in a file that a version of the program wrote with its user's
// decimal separator: "." or "," as the one decimal mark, an optional sign
// first and an optional exponent last, blanks around it allowed.
// IsAnyMarkNumberText checks that form at any size, TryAnyMarkStrToFloat
// reads it within the range of double.
bool IsAnyMarkNumberText(const std::string& text);
bool TryAnyMarkStrToFloat(const std::string& text, double& value);
