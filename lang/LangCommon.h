#pragma once
// The keys of the language file's section "common" that the main window frame
// reads, with their built-in defaults. Every read passes its default, so a
// missing key (or a missing file) still gives a caption or an option.
//
// Texts come in two forms: language pairs, stored under "chs" + base name
// (Chinese) and "eng" + base name (English), read with the default of the
// language in force; and texts read through LangKey with one default that
// serves both languages.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

class TMemIniFile;

// The section that holds texts, options and settings.
inline constexpr const char* LangCommonSection = "common";
// The language file in the program's folder.
inline constexpr const char* LangFileName = "lang.ini";
// The largest language file read: the shipped one takes some tens of
// kilobytes. A larger file, or one that is no regular file, is not read and
// every text keeps its built-in default.
inline constexpr uintmax_t LangFileLimit = uintmax_t{1} << 20;

// A caption stored as a language pair.
struct TLangPair {
  const char* Base;
  const char* English;
  const char* Chinese;
};

// A text read through LangKey, or a plain text key, with one default.
struct TLangText {
  const char* Key;
  const char* Default;
};

// A boolean option (an integer in the file: 0 false, any other number true).
struct TLangOption {
  const char* Key;
  bool Default;
};

// An integer value.
struct TLangInteger {
  const char* Key;
  int Default;
};

// A fixed-size table and its length.
template <class T>
struct TLangTable {
  const T* Rows;
  size_t Count;
  const T* begin() const { return Rows; }
  const T* end() const { return Rows + Count; }
};

// Options that show or hide menu entries and controls, the starting language,
// the update check and the navigation style.
TLangTable<TLangOption> LangOptions();
// Picture positions and sizes.
TLangTable<TLangInteger> LangIntegers();
// Plain text keys: picture file names, the program version and the
// gear-calculator fields "cacl1" .. "cacl19".
TLangTable<TLangText> LangPlainTexts();
// Captions of the main window stored as language pairs, in the order they are applied.
TLangTable<TLangPair> LangCaptionPairs();
// Captions and frame texts read through LangKey, each with its one default.
TLangTable<TLangText> LangKeyTexts();
// The about box's texts (language pairs).
TLangTable<TLangPair> LangAboutPairs();
// Messages the program shows, read through LangKey; their defaults are a
// language pair, so a missing key still reads in the language in force.
TLangTable<TLangPair> LangMessagePairs();

// Look-ups by key or base name (without regard to letter case); nullptr when unknown.
const TLangPair* FindLangPair(const char* Base);
const TLangText* FindLangKeyText(const char* Base);
const TLangOption* FindLangOption(const char* Key);
const TLangInteger* FindLangInteger(const char* Key);
const TLangText* FindLangPlainText(const char* Key);
const TLangPair* FindLangMessage(const char* Base);

// The key of Base in one language: "chs" + Base in Chinese, "eng" + Base in
// English. Every text of a language is read under it.
std::string LangKeyOf(bool Chinese, const std::string& Base);
// Key LangKeyOf(Chinese, Base) of section "common" of Ini, else Default;
// Default alone without a file.
std::string LangFileText(const TMemIniFile* Ini, bool Chinese, const std::string& Base,
                         const std::string& Default);
// A message or a LangKey text in one language, with its built-in default.
std::string LangFileText(const TMemIniFile* Ini, bool Chinese, const std::string& Base);

// Why a file write failed with the system's error number code (errno): the
// message of its key ("write_no_space", "write_no_permission",
// "write_read_only", else "write_fail_other" followed by the code's name) in
// the words text gives for that key.
std::string WriteFailureReason(int code, const std::function<std::string(const char* key)>& text);
// The same for a write of the file Path, where the folder's rights may tell
// more than the code: another user's file in a shared folder with the sticky
// bit, which only its owner may replace ("write_other_owner").
std::string WriteFailureReason(int code, const std::string& Path,
                               const std::function<std::string(const char* key)>& text);

// Why an action failed with e, where its own text is no reason a user can
// read: the key of the language file's reason, or nil for the program's own
// exceptions (Exception), whose texts say what went wrong. Not enough memory
// ("fail_no_memory": std::bad_alloc, std::bad_array_new_length, and
// std::length_error, a size beyond what memory can hold), a refusal of the
// system ("fail_system": std::system_error), or an internal error
// ("fail_internal": any other exception of the standard library, whose text
// names a type or a function of the library).
const char* FailureReasonKey(const std::exception& e);
// What the user reads when an action failed with e: why (the reason of
// FailureReasonKey with the system error's name, or the text of the
// program's own exception), then on a line of its own what was not done (the
// text of NotDoneKey), each in the words text gives for a key.
std::string ActionFailureText(const std::exception& e, const char* NotDoneKey,
                              const std::function<std::string(const char* key)>& text);
