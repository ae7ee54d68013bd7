#pragma once
// In-memory ini file over a UTF-8 text file. The whole file is loaded once;
// reads are served from memory and writes change the memory copy until
// UpdateFile saves it.
//
// Format: one entry per line, each trimmed of surrounding blanks; "[name]"
// opens a section; "key=value" is split at the first "=", both sides trimmed.
// Section and key names compare without regard to letter case. Lines that are
// no entry (comments, blank lines, lines without "=", lines before the first
// section) are kept and written back but found by no read. A save writes each
// line it did not change as the file held it, a section named twice in both
// places; a changed entry is written "key=value" where it stood. A leading UTF-8
// byte-order mark is skipped; none is ever written. Line ends may be CR LF,
// LF or CR alone; a saved file keeps the line end its loaded text used first.
//
// Memory: the object keeps the text it read and, beside it, four bytes per
// entry and per run of lines that are no entry, and two small hash tables of
// the sections and of the keys (every key found first in its section). Names
// and values are cut from the text when they are read; only what this object
// writes is held as strings of its own. Whatever a file holds, the object
// takes a few times the file's size (see the ini tests' memory figures).
//
// Any number of threads may read at the same time; writes take the object for
// themselves.

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/FileReads.h"

class THeldFolder;
class TReplace;

// The largest ini file read when its kind sets no limit of its own. Each kind
// of file the program reads names its own limit, near what such a file holds.
inline constexpr uintmax_t kIniFileLimit = uintmax_t{1} << 20;

// How the texts of a file that is not UTF-8 (a file another editor saved in
// another encoding) are read.
enum class TIniTexts {
  AsRead,   // byte for byte, as the file holds them
  Decoded,  // as UTF-8, each byte above ASCII (and each NUL) of a line that
            // is not UTF-8 read as U+FFFD, so every name and value is text
            // and none goes missing
};

class TMemIniFile : public TObject {
 public:
  // Loads FileName when it is a regular file of at most Limit bytes; a missing
  // file, or one that is not read (ReadFault), gives an empty object.
  explicit TMemIniFile(const std::string& FileName, uintmax_t Limit = kIniFileLimit,
                       TIniTexts Texts = TIniTexts::AsRead);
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
  // can never start a line, a key or a section, and reads back as stored. A
  // key or a new section whose line would read back as something else (the
  // key "[k" with the value "[s]", a key with blanks at its ends) raises
  // Exception and changes nothing. A
  // key new to its section goes after the section's last key, before the
  // blank lines and comments that follow it (those that lead into the next
  // section); in a section without keys, right under its header.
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
  // exist. Saving a file that was not would replace bytes it never understood
  // (a decoded one too: its U+FFFD stand for bytes that are lost).
  bool ReadAsText() const { return FReadAsText; }
  // Whether the file held nothing but blanks: no section and no text.
  bool Blank() const;
  // Why the file was not read (Missing when it does not exist).
  TFileReadFault ReadFault() const { return FReadFault; }

  // Writes the memory copy to the file (UTF-8, no byte-order mark). The file is
  // replaced at once (WriteFileWhole), so a failed save leaves the old file
  // whole. Raises EFCreateError, with the system's reason, when the file
  // cannot be written. Once saved, the object holds what it wrote as if it
  // had read it: Modified is false and the changes count from there.
  void UpdateFile();
  // The same into the file of the same name in Folder, wherever that folder
  // has been moved since it was held (THeldFolder::WriteFileWhole).
  void UpdateFile(const THeldFolder& Folder);
  // The same replacing only what Replace allows (a file the person chose:
  // the one they agreed to replace, or a free name; else EFileAppeared).
  void UpdateFile(const TReplace& Replace);

  // Puts what this object changed against the text it read (or last saved)
  // into Target, another copy of the same file (one read again from the
  // disk, which a person may have edited meanwhile): each key whose value
  // differs from the one read is written there, each key deleted here is
  // deleted there, each section erased here is erased there. Every other line
  // of Target stays as it holds it. A key changed both here and in Target
  // takes this object's value. A key written back to its value as read is no
  // change.
  void PutChangesInto(TMemIniFile& Target) const;
  // After Target of PutChangesInto was saved: this object's changes count
  // from here on, as after UpdateFile. Its values stay as they are.
  void ChangesSaved();

 private:
  // Where a line lies: the offset of its start in FText, or, with kWritten
  // set, the index of an entry this object wrote in FWritten. A line in FText
  // is an entry, or the first of a run of lines that are no entry.
  using TLine = uint32_t;
  static constexpr uint32_t kWritten = 0x80000000u;
  struct TWrittenEntry {
    std::string Key;
    std::string Value;
  };
  // A section: where its first header lies (an offset in FText, or with
  // kWritten set an index in FWrittenNames), and its first line in FLines. The
  // lines of a section stand together, up to the next section's first line.
  struct TSection {
    uint32_t Name;
    uint32_t First;
  };
  struct TEntryView {
    std::string_view Key;
    std::string_view Value;
  };
  // An open-addressing hash table of numbers (each stored plus one, 0 marks
  // a free slot); the caller gives the hash and tells a match.
  struct THashSlots {
    std::vector<uint32_t> Slots;
    size_t Count = 0;
    template <class HashOf>
    void Insert(uint64_t hash, uint32_t value, HashOf hashOf);
    template <class Match>
    size_t Find(uint64_t hash, Match match) const;
    void Place(uint64_t hash, uint32_t value);
    void Clear();
  };

  void Load();
  size_t LoadSections();
  void PlaceLines(size_t lineCount);
  void RebuildSectionIndex();
  void RebuildKeyIndex();
  void AddKeySlot(size_t section, size_t line);
  void ShiftLines(size_t section, size_t from, int by);
  size_t SectionOfLine(size_t line) const;

  std::string_view SectionName(size_t section) const;
  size_t LinesEnd(size_t section) const;
  size_t NewKeyLine(size_t section) const;
  bool IsEntry(TLine line) const;
  TEntryView Entry(TLine line) const;
  // The section's number, or npos.
  size_t FindSection(const std::string& name) const;
  // The place in FLines of the first entry of Ident in the section, or npos.
  size_t FindEntry(size_t section, std::string_view ident) const;
  // The entry as the reads take it: false when it is missing.
  bool ReadEntry(const std::string& section, const std::string& ident, TEntryView& entry) const;

  void TakeAsRead(std::string text);
  std::string LockedText() const;
  void Saved(std::string text);
  void AppendLines(std::string& text, std::string_view lines) const;
  std::string Text() const;

  std::string FFileName;
  std::string FText;  // the text read, without its byte-order mark
  std::string FLineBreak = "\n";
  size_t FPreambleEnd = 0;  // the lines before the first section end here in FText
  std::vector<TLine> FLines;
  std::vector<TSection> FSections;
  std::vector<TWrittenEntry> FWritten;
  std::vector<std::string> FWrittenNames;
  THashSlots FSectionIndex;  // section numbers by folded name
  THashSlots FKeyIndex;      // line numbers by section and folded key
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

// The line of text that begins at pos, as TIniLines takes it (a byte-order
// mark there is part of the line); pos moves to the next line. False at the
// end of the text.
bool NextIniLine(std::string_view text, size_t& pos, TIniLine& line);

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
