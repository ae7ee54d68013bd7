/*
 * Converts text between UTF-8, UTF-16 and UTF-32 and adds small helpers for replacing text and
 * finding a file extension. The conversions work one code point at a time: DecodeUtf8 or a
 * surrogate pair gives the code point, and the append and put helpers encode it again. Malformed
 * UTF-8 and lone surrogates become U+FFFD instead of raising an error. UTF16FromBytes is the
 * exception: it joins bytes into units unchecked, and UnpairedSurrogateAt can find a lone
 * surrogate in such text.
 */
#include "platform/rtl/SysUtils.h"

#include <cstdint>

#include "platform/rtl/Utf8View.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; malformed input yields U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  // The caller must make sure that i is inside the text. At least one byte is consumed, so loops
  // over the text always advance.
  const uint8_t lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // A byte that does not continue the sequence is left unread: C3 41 gives U+FFFD and then "A".
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  // The smallest code point for each number of extra bytes. It rejects overlong forms: C0 80
  // decodes to 0, below 0x80.
  static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || IsSurrogate(cp)) return kReplacement;
  return cp;
}

// Does not check cp, so callers must replace surrogates and values above 0x10FFFF first.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp > 0x10FFFF || IsSurrogate(cp)) cp = kReplacement;
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
    return;
  }
  // U+1F600 leaves 0xF600: the upper ten bits give D83D, the lower ten DE00.
  const char32_t v = cp - 0x10000;
  out += static_cast<char16_t>(0xD800 + (v >> 10));
  out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
}

// Writes cp at out as one or two UTF-16 units; returns the place after them.
char16_t* PutUtf16(char16_t* out, char32_t cp) {
  // Same rules as AppendUtf16, but without growing anything: the caller must provide room for up
  // to two units.
  if (cp > 0x10FFFF || IsSurrogate(cp)) cp = kReplacement;
  if (cp < 0x10000) {
    *out++ = static_cast<char16_t>(cp);
    return out;
  }
  const char32_t v = cp - 0x10000;
  *out++ = static_cast<char16_t>(0xD800 + (v >> 10));
  *out++ = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
  return out;
}

}  // namespace

// Every byte makes at most one unit (a four-byte character makes two, an
// invalid byte at most one U+FFFD), so the units are written into room made
// once for as many units as bytes, then cut to what was written.
std::u16string UTF8ViewToUTF16(std::string_view text) {
  std::u16string out(text.size(), u'\0');
  char16_t* const begin = out.data();
  char16_t* o = begin;
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c < 0x80) {
      *o++ = c;
      ++i;
      continue;
    }
    o = PutUtf16(o, DecodeUtf8(text, i));
  }
  // "é" has two bytes but makes one unit, so the spare place is cut off here.
  out.resize(size_t(o - begin));
  return out;
}

std::u16string UTF8ToUTF16(const std::string& text) { return UTF8ViewToUTF16(text); }

std::string ValidUTF8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    const char32_t cp = DecodeUtf8(text, i);
    // U+FFFD decoded from other bytes than its own three marks invalid input.
    if (cp == kReplacement && text.compare(at, 3, "\xEF\xBF\xBD") != 0)
      return UTF16ToUTF8(UTF8ToUTF16(text));
  }
  return text;
}

std::u16string UTF32ToUTF16(std::u32string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char32_t cp : text) AppendUtf16(out, cp);
  return out;
}

size_t UnpairedSurrogateAt(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Steps over the second half of a proper pair so that it is not taken for a lone one.
      ++i;
      continue;
    }
    if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) return i;
  }
  return std::u16string_view::npos;
}

std::string UTF16ToUTF8(std::u16string_view text, std::vector<int>* byteOf) {
  std::string out;
  out.reserve(text.size());
  // byteOf gets one entry per UTF-16 unit plus a last one with the total length. For "aé😀" it
  // receives 0, 1, 3, 3, 7: both halves of the pair point to the same byte.
  if (byteOf) byteOf->reserve(byteOf->size() + text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    const int start = int(out.size());
    if (byteOf) byteOf->push_back(start);
    char32_t cp = text[i];
    if (IsHighSurrogate(cp) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
      if (byteOf) byteOf->push_back(start);
    } else if (IsHighSurrogate(cp) || IsLowSurrogate(cp)) {
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  if (byteOf) byteOf->push_back(int(out.size()));
  return out;
}

std::u16string UTF16FromBytes(std::string_view bytes, bool bigEndian) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  // An odd last byte is dropped. The bytes 20 AC make 0x20AC when big-endian and 0xAC20 otherwise.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<uint8_t>(bytes[i]), second = static_cast<uint8_t>(bytes[i + 1]);
    text += static_cast<char16_t>(bigEndian ? (first << 8) | second : first | (second << 8));
  }
  return text;
}

std::string ReplaceAllText(const std::string& s, const std::string& find,
                           const std::string& replacement) {
  // An empty search text would match at the same place forever.
  if (find.empty()) return s;
  std::string out;
  size_t from = 0;
  for (size_t at = s.find(find); at != std::string::npos; at = s.find(find, from)) {
    out.append(s, from, at - from);
    out += replacement;
    // The search goes on in s behind the match, so inserted text is not searched again and
    // replacing "a" with "aa" ends.
    from = at + find.size();
  }
  out.append(s, from, std::string::npos);
  return out;
}

std::string ExtractFileExt(const std::string& fileName) {
  const size_t dot = fileName.find_last_of('.');
  const size_t slash = fileName.find_last_of('/');
  // A dot before the last slash belongs to a folder: "dir.d/file" has no extension, while
  // "a.tar.gz" gives ".gz".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return fileName.substr(dot);
}
