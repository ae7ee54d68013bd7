/*
 * Implements lists of text lines in two layers: TStrings builds the text, delimited, name=value
 * and file forms out of a few virtual calls such as Get, Insert and Delete, and TStringList
 * supplies those calls over a vector that it can keep sorted. Loading and parsing clear the list
 * and pass items to Add, so a sorted list orders them and applies its duplicate rule as they
 * arrive. TStringList wraps its changes in Changing and Changed, which stay silent while the
 * update count kept by TStrings is above 0. Searches and sorting compare through the virtual
 * CompareStrings, so they agree on letter case.
 */
#include "platform/rtl/StringList.h"

#include <algorithm>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Streams.h"

namespace {

const char kLineBreak[] = "\n";
const char kByteOrderMark[] = "\xEF\xBB\xBF";

// Reduces a result to -1, 0 or 1, so that a caller can negate it without overflow.
int Sign(int value) { return (value > 0) - (value < 0); }

// Calls BeginUpdate now and EndUpdate when it goes, also on an exception.
class TUpdateGuard {
 public:
  explicit TUpdateGuard(TStrings& strings) : FStrings(strings) { FStrings.BeginUpdate(); }
  ~TUpdateGuard() { FStrings.EndUpdate(); }
  TUpdateGuard(const TUpdateGuard&) = delete;
  TUpdateGuard& operator=(const TUpdateGuard&) = delete;

 private:
  TStrings& FStrings;
};

// #1 to blank: what loose delimited text skips between items.
bool IsLooseBlank(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= ' ';
}

// Reads a quoted item starting at the opening quote; a doubled quote stands
// for one quote; an unclosed quote runs to the end.
std::string ExtractQuoted(const std::string& text, size_t end, size_t& i, char quote) {
  std::string item;
  // On return i stands just past the closing quote. From "a""b",c the item is a"b and i is at the
  // comma.
  for (++i; i < end; ++i) {
    if (text[i] != quote) {
      item += text[i];
    } else if (i + 1 < end && text[i + 1] == quote) {
      item += quote;
      ++i;
    } else {
      ++i;
      break;
    }
  }
  return item;
}

}  // namespace

int CompareTextUtf8(const std::string& a, const std::string& b) {
  if (IsAsciiText(a) && IsAsciiText(b)) return AsciiCompareText(a, b);
  return Sign(FoldCase(a).compare(FoldCase(b)));
}

int CompareStrUtf8(const std::string& a, const std::string& b) {
  const int folded = CompareTextUtf8(a, b);
  // For "a" and "A" the byte comparison is positive (97 against 65), so the negated sign puts "a"
  // first.
  if (folded != 0) return folded;
  // Same letters: the lower-case form (the greater code) comes first.
  return -Sign(a.compare(b));
}

// --- TStrings ---

void TStrings::IndexError(int index) {
  throw EListError(Format("List index out of bounds (%d)", {index}));
}

void TStrings::Put(int index, const std::string& s) {
  // The object is fetched first because Delete takes it away with the old string.
  TObject* object = GetObject(index);
  Delete(index);
  InsertObject(index, s, object);
}

// With these two defaults a list that keeps no objects still works with AddObject, Put and Assign.
TObject* TStrings::GetObject(int) const { return nullptr; }

void TStrings::PutObject(int, TObject*) {}

int TStrings::Add(const std::string& s) {
  const int index = GetCount();
  Insert(index, s);
  return index;
}

int TStrings::AddObject(const std::string& s, TObject* object) {
  // The index comes from Add, since a list may place the string elsewhere than at the end.
  const int index = Add(s);
  PutObject(index, object);
  return index;
}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
  Insert(index, s);
  PutObject(index, object);
}

void TStrings::AddStrings(const TStrings& strings) {
  TUpdateGuard guard(*this);
  for (int i = 0; i < strings.GetCount(); ++i) AddObject(strings.Get(i), strings.GetObject(i));
}

void TStrings::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TStrings*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  // Without this test Clear would empty the source before it is copied.
  if (source == this) return;
  TUpdateGuard guard(*this);
  Clear();
  // Only the settings held by TStrings are copied. A sorted target stays sorted and applies its
  // own duplicate rule to the strings.
  FDelimiter = source->FDelimiter;
  FQuoteChar = source->FQuoteChar;
  FStrictDelimiter = source->FStrictDelimiter;
  FNameValueSeparator = source->FNameValueSeparator;
  AddStrings(*source);
}

int TStrings::IndexOf(const std::string& s) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (CompareStrings(Get(i), s) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfName(const std::string& name) const {
  for (int i = 0; i < GetCount(); ++i) {
    const std::string line = Get(i);
    const size_t at = line.find(FNameValueSeparator);
    // A line without a separator never matches, even for an empty name. In "a=b=c" the name is
    // "a", as the first separator decides.
    if (at != std::string::npos && CompareStrings(line.substr(0, at), name) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
  for (int i = 0; i < GetCount(); ++i) {
    // Compares pointers, so a null object finds the first string that has none.
    if (GetObject(i) == object) return i;
  }
  return -1;
}

void TStrings::BeginUpdate() {
  // The state change is reported while the count is still 0, and in EndUpdate once it is 0 again,
  // because Changing and Changed fire only at 0.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  // A call without a matching BeginUpdate is ignored, so the count cannot go below 0.
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

std::string TStrings::GetText() const {
  std::string text;
  // The last line gets a break too. That keeps a final empty string: "a" and "" give "a\n\n",
  // which SetText splits into the same two.
  for (int i = 0; i < GetCount(); ++i) text += Get(i) + kLineBreak;
  return text;
}

void TStrings::SetText(const std::string& text) {
  TUpdateGuard guard(*this);
  Clear();
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    Add(text.substr(start, i - start));
    // CR and LF in a row count as one break, so "a\r\n\nb" gives "a", "" and "b". A break at the
    // very end adds no empty line.
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
  }
}

std::string TStrings::QuotedItem(const std::string& s, char quote, char delimiter,
                                 bool strict) const {
  // The cast to unsigned matters where char is signed: the bytes of non-ASCII letters would be
  // negative and pass for blanks.
  const bool needsQuotes = std::any_of(s.begin(), s.end(), [&](char c) {
    return c == quote || c == delimiter || c == '\0' ||
           (!strict && static_cast<unsigned char>(c) <= ' ');
  });
  if (!needsQuotes) return s;
  std::string quoted(1, quote);
  for (const char c : s) {
    quoted += c;
    if (c == quote) quoted += quote;
  }
  return quoted + quote;
}

std::string TStrings::GetDelimitedText() const {
  // A single empty string is written as two quotes, since an empty result already stands for an
  // empty list.
  if (GetCount() == 1 && Get(0).empty()) return std::string(2, FQuoteChar);
  std::string text;
  for (int i = 0; i < GetCount(); ++i) {
    if (i > 0) text += FDelimiter;
    text += QuotedItem(Get(i), FQuoteChar, FDelimiter, FStrictDelimiter);
  }
  return text;
}

std::string TStrings::GetCommaText() const {
  if (GetCount() == 1 && Get(0).empty()) return "\"\"";
  std::string text;
  for (int i = 0; i < GetCount(); ++i) {
    if (i > 0) text += ',';
    text += QuotedItem(Get(i), '"', ',', false);
  }
  return text;
}

void TStrings::ParseDelimited(const std::string& text, char quote, char delimiter, bool strict) {
  TUpdateGuard guard(*this);
  Clear();
  // Text stops at the first NUL. In loose mode the loop could not get past one: it ends an item
  // but is no blank to skip.
  const size_t end = std::min(text.find('\0'), text.size());
  size_t i = 0;
  if (!strict) {
    while (i < end && IsLooseBlank(text[i])) ++i;
  }
  while (i < end) {
    // A quote counts only at the start of an item; further on in an unquoted item it is an
    // ordinary character.
    if (text[i] == quote) {
      Add(ExtractQuoted(text, end, i, quote));
    } else {
      const size_t start = i;
      while (i < end && text[i] != delimiter &&
             (strict || static_cast<unsigned char>(text[i]) > ' ')) {
        ++i;
      }
      Add(text.substr(start, i - start));
    }
    // Blanks after an item are skipped whether or not a delimiter follows, so in loose mode "a b,
    // c" gives "a", "b" and "c".
    if (!strict) {
      while (i < end && IsLooseBlank(text[i])) ++i;
    }
    if (i < end && text[i] == delimiter) {
      if (i + 1 == end) Add("");  // a trailing delimiter ends with an empty item
      ++i;
      if (!strict) {
        while (i < end && IsLooseBlank(text[i])) ++i;
      }
    }
  }
}

void TStrings::SetDelimitedText(const std::string& text) {
  ParseDelimited(text, FQuoteChar, FDelimiter, FStrictDelimiter);
}

void TStrings::SetCommaText(const std::string& text) { ParseDelimited(text, '"', ',', false); }

std::string TStrings::GetNames(int index) const {
  const std::string line = Get(index);
  const size_t at = line.find(FNameValueSeparator);
  return at == std::string::npos ? std::string() : line.substr(0, at);
}

std::string TStrings::GetValues(const std::string& name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : GetValueFromIndex(index);
}

void TStrings::SetValues(const std::string& name, const std::string& value) {
  const int index = IndexOfName(name);
  if (value.empty()) {
    // An empty value removes the line, so this method does not store "name=" with nothing after
    // it.
    if (index >= 0) Delete(index);
    return;
  }
  const std::string line = name + FNameValueSeparator + value;
  if (index < 0)
    Add(line);
  else
    ReplaceLine(index, line);
}

void TStrings::ReplaceLine(int index, const std::string& line) {
  // A sorted list refuses Put: the line moves to its place instead.
  const auto* list = dynamic_cast<const TStringList*>(this);
  if (!list || !list->GetSorted()) {
    Put(index, line);
    return;
  }
  // Listeners see the delete and the add as one change.
  TUpdateGuard guard(*this);
  // Read before Delete so that the object moves along with its line.
  TObject* object = GetObject(index);
  Delete(index);
  AddObject(line, object);
}

std::string TStrings::GetValueFromIndex(int index) const {
  const std::string line = Get(index);
  const size_t at = line.find(FNameValueSeparator);
  return at == std::string::npos ? std::string() : line.substr(at + 1);
}

void TStrings::SetValueFromIndex(int index, const std::string& value) {
  if (index < 0 || index >= GetCount()) IndexError(index);
  if (value.empty()) {
    Delete(index);
    return;
  }
  ReplaceLine(index, GetNames(index) + FNameValueSeparator + value);
}

void TStrings::LoadFromStream(TStream& stream) {
  // Loading starts at the stream's current position, not at its start. A position past the end
  // gives a negative size, which is taken as empty text.
  const int64_t size = stream.GetSize() - stream.GetPosition();
  std::string text(static_cast<size_t>(std::max<int64_t>(size, 0)), '\0');
  if (!text.empty()) stream.ReadBuffer(text.data(), static_cast<int32_t>(text.size()));
  if (text.compare(0, 3, kByteOrderMark) == 0) text.erase(0, 3);
  SetText(text);
}

void TStrings::SaveToStream(TStream& stream) const {
  const std::string text = GetText();
  stream.WriteBuffer(text.data(), static_cast<int32_t>(text.size()));
}

void TStrings::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TStrings::SaveToFile(const std::string& fileName) const {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

int TStrings::CompareStrings(const std::string& a, const std::string& b) const {
  return CompareTextUtf8(a, b);
}

// --- TStringList ---

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= GetCount()) IndexError(index);
}

std::string TStringList::Get(int index) const {
  CheckIndex(index);
  return FList[index].FString;
}

void TStringList::Put(int index, const std::string& s) {
  // Replacing in place could break the order that the binary search in Find depends on.
  if (FSorted) throw EListError("Operation not allowed on sorted list");
  CheckIndex(index);
  Changing();
  FList[index].FString = s;
  Changed();
}

TObject* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return FList[index].FObject;
}

void TStringList::PutObject(int index, TObject* object) {
  CheckIndex(index);
  Changing();
  FList[index].FObject = object;
  Changed();
}

void TStringList::Insert(int index, const std::string& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const std::string& s, TObject* object) {
  if (FSorted) throw EListError("Operation not allowed on sorted list");
  // An index equal to the count is allowed and appends.
  if (index < 0 || index > GetCount()) IndexError(index);
  InsertItem(index, s, object);
}

// Has no check for a sorted list, because AddObject uses it for those with the place found by
// Find. Callers must pass an index from 0 to the count.
void TStringList::InsertItem(int index, const std::string& s, TObject* object) {
  Changing();
  FList.insert(FList.begin() + index, TItem{s, object});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  FList.erase(FList.begin() + index);
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list fires no events.
  if (FList.empty()) return;
  Changing();
  FList.clear();
  Changed();
}

void TStringList::Exchange(int index1, int index2) {
  // Both indexes are checked before Changing, so a bad one raises with no event fired and nothing
  // moved.
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  std::swap(FList[index1], FList[index2]);
  Changed();
}

int TStringList::Add(const std::string& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const std::string& s, TObject* object) {
  int index = GetCount();
  // An unsorted list skips Find, so it appends at the count and the duplicate rule has no effect.
  // When Find fails it still sets index to the place where s belongs.
  if (FSorted && Find(s, index)) {
    // The string already there keeps its own object; the one passed in is not stored.
    if (FDuplicates == dupIgnore) return index;
    if (FDuplicates == dupError) throw EListError("String list does not allow duplicates");
  }
  InsertItem(index, s, object);
  return index;
}

int TStringList::IndexOf(const std::string& s) const {
  if (!FSorted) return TStrings::IndexOf(s);
  int index = 0;
  return Find(s, index) ? index : -1;
}

// Needs a list in CompareStrings order. For "b" in a, b, b, b, c the first probe hits index 2.
// With dupAccept the search goes on to the left and ends at 1, the first equal string.
bool TStringList::Find(const std::string& s, int& index) const {
  bool found = false;
  int low = 0, high = GetCount() - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int c = CompareStrings(FList[middle].FString, s);
    if (c < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (c == 0) {
        found = true;
        // Sets low above high, which ends the loop with index at this match.
        if (FDuplicates != dupAccept) low = middle;
      }
    }
  }
  index = low;
  return found;
}

void TStringList::SortItems() {
  // Stable, so strings that compare equal keep their order and objects.
  std::stable_sort(FList.begin(), FList.end(), [this](const TItem& a, const TItem& b) {
    return CompareStrings(a.FString, b.FString) < 0;
  });
}

void TStringList::Sort() {
  if (FSorted || FList.size() < 2) return;
  Changing();
  SortItems();
  Changed();
}

void TStringList::SetSorted(bool sorted) {
  if (sorted == FSorted) return;
  // Sorting comes before the flag is set, because Sort returns at once on a list marked as sorted.
  if (sorted) Sort();
  FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == FCaseSensitive) return;
  // The flag changes first because SortItems compares through CompareStrings, which reads it.
  // SortItems is called directly since Sort does nothing on a sorted list.
  FCaseSensitive = caseSensitive;
  if (FSorted && FList.size() > 1) {
    Changing();
    SortItems();
    Changed();
  }
}

int TStringList::CompareStrings(const std::string& a, const std::string& b) const {
  return FCaseSensitive ? CompareStrUtf8(a, b) : CompareTextUtf8(a, b);
}

// Makes a batch fire OnChanging once at its start and OnChange once at its end, even if nothing in
// it changed.
void TStringList::SetUpdateState(bool updating) {
  if (updating)
    Changing();
  else
    Changed();
}

void TStringList::Changed() {
  // Inside a batch this does nothing; the outermost EndUpdate reports the change.
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}
