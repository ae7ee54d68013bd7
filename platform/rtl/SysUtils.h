#pragma once
// Exceptions and text conversions of the run-time layer.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Root of the program's exceptions; the message is UTF-8.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const char* what() const noexcept override { return FMessage.c_str(); }
  const std::string& Message() const { return FMessage; }

 private:
  std::string FMessage;
};

// Silent abort: caught by the message loop without being shown.
class EAbort : public Exception {
 public:
  using Exception::Exception;
};
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EListError : public Exception {
 public:
  using Exception::Exception;
};
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};
// An object used as a class it is not ("Invalid class typecast").
class EInvalidCast : public Exception {
 public:
  using Exception::Exception;
};
// A value outside the range it must lie in.
class ERangeError : public Exception {
 public:
  using Exception::Exception;
};
// An operation a derived class must supply was called on its base.
class EAbstractError : public Exception {
 public:
  using Exception::Exception;
};

// Replaces each occurrence of find, left to right; the inserted text is not
// scanned again. An empty find changes nothing.
std::string ReplaceAllText(const std::string& s, const std::string& find,
                           const std::string& replacement);
// The extension of a file name with its dot (".png"), empty when the last
// path segment has none.
std::string ExtractFileExt(const std::string& fileName);

// UTF-8 <-> UTF-16. Invalid input sequences become U+FFFD; nothing throws.
// With byteOf, UTF16ToUTF8 also gives the byte offset in its result where
// each UTF-16 unit's character starts (both units of a pair give their
// character's start) and, last, the result's length.
// Embedded NULs are characters like any other: a caller that reads C strings
// cuts at the first one itself.
std::u16string UTF8ToUTF16(const std::string& text);
std::string UTF16ToUTF8(std::u16string_view text, std::vector<int>* byteOf = nullptr);
// The text as the text libraries (GTK, Pango) take it: every byte sequence that
// is not UTF-8 becomes U+FFFD; UTF-8 text comes back unchanged.
std::string ValidUTF8(const std::string& text);
// UTF-16 units from bytes, two a unit, little- or big-endian; an odd last byte
// is dropped.
std::u16string UTF16FromBytes(std::string_view bytes, bool bigEndian);
// UTF-32 (a wide text here) -> UTF-16; a value that is no character (a
// surrogate, beyond U+10FFFF) becomes U+FFFD.
std::u16string UTF32ToUTF16(std::u32string_view text);
// UTF-16 surrogates: the first (high) and second (low) halves of a pair.
inline bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
inline bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
// The index of the first unit that is half of a surrogate pair without its
// other half, npos when the text has none (for callers that refuse such text
// rather than have it replaced).
size_t UnpairedSurrogateAt(std::u16string_view text);
