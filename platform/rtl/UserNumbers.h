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

// Invariant number text (as FloatToStr, FloatToStrF or FormatFloat write it)
// as the user reads it: "." becomes the decimal separator and "," the
// thousand separator. Where both separators are the same, groups lose theirs.
std::string ToUserNumberText(const std::string& invariant);

// The shown forms of a number: FloatToStr, FloatToStrF and FormatFloat with
// the user's separators (the format keeps its invariant "." and ",", and its
// quoted text is shown as it stands).
std::string FloatToUserStr(long double value);
std::string FloatToUserStrF(long double value, TFloatFormat format, int precision, int digits);
std::string FormatFloatUser(const std::string& format, long double value);
// FormatFloat with the given decimal and thousand separators.
std::string FormatFloatSeparated(const std::string& format, long double value,
                                 const std::string& decimal, const std::string& thousand);

// Text with numbers among words, as an entry of a value list ("3.0V(*)",
// "0.5 s"): each "." between two digits becomes the user's decimal
// separator, and nothing else changes. FromUserDecimalText turns the user's
// separator between two digits back into ".".
std::string ToUserDecimalText(const std::string& text);
std::string FromUserDecimalText(const std::string& text);

// A number as the user typed or pasted it: blanks around it are dropped; an
// optional sign, digits, at most one decimal mark (the locale's separator, or
// "." in any locale, as "." typed into a number field becomes the decimal
// separator) and an optional exponent. Digit groups are not read: "1.234,5"
// and, in English, "2,5" answer false rather than a number other than the one
// meant. False, leaving value alone, for anything else.
bool TryUserStrToFloat(const std::string& text, double& value);
// A whole number as typed: blanks around it dropped, an optional sign and
// digits only (no separator of any kind); IsUserWholeNumberText checks that
// form at any length, TryUserStrToInt reads it within 64 bits.
bool IsUserWholeNumberText(const std::string& text);
bool TryUserStrToInt(const std::string& text, int64_t& value);
