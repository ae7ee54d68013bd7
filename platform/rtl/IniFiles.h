#pragma once
// In-memory ini file over a UTF-8 text file. The whole file is loaded once;
// reads are served from memory and writes change the memory copy until
// UpdateFile saves it.
//
// Format: one entry per line, each trimmed of surrounding blanks; "[name]"
// opens a section; "key=value" is split at the first "=", both sides trimmed.
// Section and key names compare without regard to letter case. Lines that are
// no entry (comments, blank lines, lines without "=", lines before the first
// section) are kept and written back but found by no read. A leading UTF-8
// byte-order mark is skipped; none is ever written. Line ends may be CR LF or
// LF; a saved file keeps the line end its loaded text used.
//
// Lines that are no entry cost their bytes and no more: a run of them is kept
// as one text.
//
// Any number of threads may read at the same time; writes take the object for
// themselves.

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/FileReads.h"

// The largest ini file read when its kind sets no limit of its own.
inline constexpr uintmax_t kIniFileLimit = uintmax_t{16} << 20;

class TMemIniFile : public TObject {
 public:
  // Loads FileName when it is a regular file of at most Limit bytes; a missing
  // file, or one that is not read (ReadFault), gives an empty object.
  explicit TMemIniFile(const std::string& FileName, uintmax_t Limit = kIniFileLimit);
  ~TMemIniFile() override;
  std::string ClassName() const override { return "TMemIniFile"; }

  const std::string& GetFileName() const { return FFileName; }

  // Missing key: Default. A key present with an empty value gives "".
  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) const;
  // Decimal, or hexadecimal after "0x" or "$"; anything else (and "") gives Default.
  int ReadInteger(const std::string& Section, const std::string& Ident, int Default) const;
  // An integer: 0 is false, any other number true; a value that is no number gives Default.
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;
  // Always with "." as decimal separator; a value that is no number gives Default.
  double ReadFloat(const std::string& Section, const std::string& Ident, double Default) const;

  // Stores the value as its line in the file holds it (IniValueText), so it
  // can never start a line, a key or a section, and reads back as stored.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  // Written as "1" or "0".
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
  void WriteFloat(const std::string& Section, const std::string& Ident, double Value);

  // Key names of a section, in file order.
  std::vector<std::string> ReadSection(const std::string& Section) const;
  // Section names, in file order.
  std::vector<std::string> ReadSections() const;
  // "key=value" for every key of a section, in file order.
  std::vector<std::string> ReadSectionValues(const std::string& Section) const;
  bool SectionExists(const std::string& Section) const;
  bool ValueExists(const std::string& Section, const std::string& Ident) const;
  void EraseSection(const std::string& Section);
  void DeleteKey(const std::string& Section, const std::string& Ident);

  // Whether a write, an erase or a delete has changed the memory copy since
  // it was loaded (writing a key's own value changes nothing).
  bool Modified() const { return FModified; }
  // Whether the file was read as text (UTF-8 without NUL bytes), or did not
  // exist. Saving a file that was not would replace bytes it never understood.
  bool ReadAsText() const { return FReadAsText; }
  // Whether the file held nothing but blanks: no section and no text.
  bool Blank() const;
  // Why the file was not read (Missing when it does not exist).
  TFileReadFault ReadFault() const { return FReadFault; }

  // Writes the memory copy to the file (UTF-8, no byte-order mark). The file is
  // replaced at once (WriteFileWhole), so a failed save leaves the old file
  // whole. Raises EFCreateError, with the system's reason, when the file
  // cannot be written.
  void UpdateFile();

 private:
  // An entry "key=value", or (IsEntry false) a run of lines that are no
  // entry, in Value, each trimmed and ended by "\n".
  struct TLine {
    bool IsEntry = false;
    std::string Key;
    std::string Value;
  };
  struct TSection {
    std::string Name;
    std::vector<TLine> Lines;
    // Folded key name -> index of its first entry line.
    std::unordered_map<std::string, size_t> Index;
    void Reindex();
  };

  void Load(std::string_view text);
  TSection* FindSection(const std::string& name) const;
  const TLine* FindEntry(const std::string& section, const std::string& ident) const;
  std::string Text() const;
  // Appends lines, each ended by "\n", with the file's line end.
  void AppendLines(std::string& text, std::string_view lines) const;

  std::string FFileName;
  std::string FLineBreak = "\n";
  std::string FPreamble;  // lines before the first section, each ended by "\n"
  std::vector<std::unique_ptr<TSection>> FSections;
  std::unordered_map<std::string, TSection*> FSectionIndex;
  mutable std::shared_mutex FLock;
  bool FModified = false;
  bool FReadAsText = true;
  TFileReadFault FReadFault = TFileReadFault::None;
};

// One line of ini text as the readers take it: trimmed, and split into the
// name of a section, or the key and value of an entry (both trimmed).
struct TIniLine {
  enum TKind { Section, Entry, Other } Kind = Other;
  std::string_view Text;  // the whole line, trimmed
  std::string_view Name;  // Section: the name; Entry: the key
  std::string_view Value;
};

// The lines of ini text one after another, split at CR LF, LF or a lone CR; a
// leading byte-order mark is skipped. The text must outlive the lines.
class TIniLines {
 public:
  explicit TIniLines(std::string_view text);
  bool Next(TIniLine& line);

 private:
  std::string_view FText;
  size_t FPos = 0;
};

// The form in which section and key names compare: case-folded (full Unicode
// folding for valid UTF-8, ASCII lower case otherwise).
std::string FoldIniName(std::string_view name);

// A value as the line "key=value" holds it and a read gives it back: each line
// break and other control character a space (OneLineText), and without the
// blanks and control characters at its ends, which a read trims.
std::string IniValueText(std::string_view Value);

// Text-to-number rules of the ini reads, shared with other readers of ini-style values.
// Decimal, or hexadecimal after "0x"/"0X" or "$", optional sign; false when no number.
bool TryIniTextToInt(const std::string& text, int& value);
// A number with "." as decimal separator; false when no number.
bool TryIniTextToFloat(const std::string& text, double& value);
