// TzrStyleRoots: style sheets read one style root at a time.

#include "scene/zr_style_roots.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/Rtti.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_classes.h"
#include "scene/zr_control.h"
#include "scene/zr_names.h"
#include "scene/zr_object.h"
#include "scene/zr_stream.h"

namespace {

// The sheets still being read, for look-ups of the named-node list. The list
// lives to the very end of the process: sheets owned by objects destroyed at
// exit take themselves off it after static lists are gone.
std::vector<TzrStyleRoots*>& StyleRootsLive() {
  static auto* live = new std::vector<TzrStyleRoots*>;
  return *live;
}

bool StyleRootsHas(const std::vector<std::string>& Names, const std::string& Name) {
  return std::any_of(Names.begin(), Names.end(),
                     [&](const std::string& N) { return zrSameName(N, Name); });
}

bool StyleRootsDerives(const TClassInfo* Class, const char* Name) {
  for (const TClassInfo* c = Class; c; c = c->Parent())
    if (AsciiSameText(c->Name(), Name)) return true;
  return false;
}

// The class the reader makes for a record: a registered one, or the root's
// own class or one of its ancestors.
const TClassInfo* StyleRootsClass(const std::string& Name, const TClassInfo* RootClass) {
  if (const TClassInfo* c = GetClass(Name)) return c;
  for (const TClassInfo* c = RootClass; c; c = c->Parent())
    if (zrSameName(c->Name(), Name)) return c;
  return nullptr;
}

bool StyleRootsIsText(TValueType Tag) {
  return Tag == TValueType::String || Tag == TValueType::LString || Tag == TValueType::UTF8String ||
         Tag == TValueType::WString;
}

struct TStyleRootsScan {
  TReader& Reader;
  const TClassInfo* RootClass;
  std::vector<std::string>* Reachable;
  std::vector<std::string>* Held;

  void SkipBody(int Depth) {
    while (!Reader.EndOfList()) {
      Reader.ReadStr();
      Reader.SkipValue();
    }
    Reader.ReadListEnd();
    while (!Reader.EndOfList()) Record(Depth + 1, false, false);
    Reader.ReadListEnd();
  }

  // One component record. Reachable: a look-up from the sheet's root reaches
  // the record's name (its parents up to the root are no controls). Made:
  // the reader makes the record (not skipped with a skipped parent).
  void Record(int Depth, bool Reachable, bool Made) {
    if (Depth > MaxStreamNesting) throw EObjectStreamError("nesting too deep");
    int flags = 0, position = -1;
    Reader.ReadPrefix(flags, position);
    const std::string className = Reader.ReadStr();
    Reader.ReadStr();
    // Records the reader skips make nothing, nor do their children.
    const TClassInfo* cls = (flags & 1) ? nullptr : StyleRootsClass(className, RootClass);
    if (!Made || !cls) {
      SkipBody(Depth);
      return;
    }
    std::string name;
    while (!Reader.EndOfList()) {
      const std::string prop = Reader.ReadStr();
      if (zrSameName(prop, "ResourceName") && StyleRootsIsText(Reader.NextValue()))
        name = Reader.ReadString();
      else
        Reader.SkipValue();
    }
    Reader.ReadListEnd();
    if (!name.empty()) {
      Held->push_back(name);
      if (Reachable) this->Reachable->push_back(name);
    }
    const bool below = Reachable && !StyleRootsDerives(cls, "TzrControl");
    while (!Reader.EndOfList()) Record(Depth + 1, below, true);
    Reader.ReadListEnd();
  }
};

}  // namespace

std::unique_ptr<TzrStyleRoots> TzrStyleRoots::Read(TStream* Stream) {
  const int64_t start = Stream->GetPosition();
  const int64_t size = Stream->GetSize() - start;
  if (size <= 0) return nullptr;
  std::unique_ptr<TzrStyleRoots> sheet(new TzrStyleRoots);
  sheet->FBytes.resize(size_t(size));
  Stream->ReadBuffer(sheet->FBytes.data(), int32_t(size));
  Stream->SetPosition(start);
  size_t childrenStart = 0;
  try {
    TResourceStream data(sheet->FBytes.data(), sheet->FBytes.size());
    TReader reader(&data);
    reader.ReadSignature();
    int flags = 0, position = -1;
    reader.ReadPrefix(flags, position);
    const TClassInfo* rootClass = GetClass(reader.ReadStr());
    reader.ReadStr();
    sheet->FHeaderEnd = reader.Position();
    while (!reader.EndOfList()) {
      reader.ReadStr();
      reader.SkipValue();
    }
    reader.ReadListEnd();
    childrenStart = reader.Position();
    while (!reader.EndOfList()) {
      TEntry entry;
      entry.Start = reader.Position();
      TStyleRootsScan{reader, rootClass, &entry.Reachable, &entry.Held}.Record(1, true, true);
      entry.End = reader.Position();
      sheet->FEntries.push_back(std::move(entry));
    }
    reader.ReadListEnd();
  } catch (const std::exception&) {
    return nullptr;
  }
  // The root with its own properties and no children, read as the whole
  // sheet's root is.
  std::vector<uint8_t> alone(sheet->FBytes.begin(),
                             sheet->FBytes.begin() + std::ptrdiff_t(childrenStart));
  alone.push_back(0);
  TResourceStream rootData(alone.data(), alone.size());
  sheet->FRoot = CreateObjectFromBinStream(nullptr, &rootData);
  if (!sheet->FRoot || sheet->FRoot->GetChildrenCount() != 0) {
    delete sheet->FRoot;
    return nullptr;
  }
  StyleRootsLive().push_back(sheet.get());
  return sheet;
}

TzrStyleRoots::~TzrStyleRoots() { std::erase(StyleRootsLive(), this); }

int TzrStyleRoots::ReadCount() const {
  return int(
      std::count_if(FEntries.begin(), FEntries.end(), [](const TEntry& e) { return e.Read; }));
}

bool TzrStyleRoots::Regular() const {
  if (FIrregular || !FRoot) return false;
  // A style of the sheet's own root comes first in its look-ups.
  const auto* control = dynamic_cast<const TzrControl*>(FRoot);
  return !control || !control->GetResourceLink();
}

void TzrStyleRoots::ReadEntry(size_t Index) {
  TEntry& entry = FEntries[Index];
  if (entry.Read) return;
  entry.Read = true;
  // The root's header, no properties, this one child: the reader makes the
  // child as reading the whole sheet does (owner and parent the root).
  std::vector<uint8_t> one(FBytes.begin(), FBytes.begin() + std::ptrdiff_t(FHeaderEnd));
  one.push_back(0);
  one.insert(one.end(), FBytes.begin() + std::ptrdiff_t(entry.Start),
             FBytes.begin() + std::ptrdiff_t(entry.End));
  one.push_back(0);
  TResourceStream data(one.data(), one.size());
  const int childrenBefore = FRoot->GetChildrenCount();
  const int rootIndex = FRoot->FResourceIndex;
  const size_t firstMade = ResourceList().size();
  FReading = true;
  try {
    FRoot->IntLoadFromBinStream(&data);
  } catch (const std::exception&) {
  }
  FReading = false;
  const int childrenAfter = FRoot->GetChildrenCount();
  if (childrenAfter == childrenBefore + 1)
    entry.Object = FRoot->GetChild(childrenAfter - 1);
  else if (childrenAfter != childrenBefore)
    FIrregular = true;
  // Among the root's children and in the named-node list, in sheet order.
  size_t offset = 0;
  int childIndex = 0;
  for (size_t i = 0; i < Index; ++i) {
    offset += FEntries[i].Made;
    if (FEntries[i].Object) ++childIndex;
  }
  if (entry.Object && childIndex < childrenAfter - 1) entry.Object->SetIndex(childIndex);
  if (FRoot->FResourceIndex == rootIndex && firstMade <= ResourceList().size()) {
    entry.Made = ResourceList().size() - firstMade;
    PlaceResourcesAfter(FRoot, offset, firstMade);
  }
  if (entry.Object && OnRead) OnRead(entry.Object);
}

TzrObject* TzrStyleRoots::Find(const std::string& Name) {
  if (Name.empty() || !FRoot || FReading) return nullptr;
  if (!Regular()) return Whole()->FindResource(Name);
  for (size_t i = 0; i < FEntries.size(); ++i) {
    TEntry& entry = FEntries[i];
    if (!entry.Read) {
      if (!StyleRootsHas(entry.Reachable, Name)) continue;
      ReadEntry(i);
      if (!Regular()) return Whole()->FindResource(Name);
    }
    TzrObject* node = entry.Object;
    if (!node) continue;
    if (zrSameName(node->GetResourceName(), Name)) return node;
    if (zrClassIs(node, "TzrControl")) continue;
    if (TzrObject* found = node->FindResource(Name)) return found;
  }
  return nullptr;
}

TzrObject* TzrStyleRoots::Whole() {
  if (FReading) return FRoot;
  for (size_t i = 0; i < FEntries.size(); ++i) ReadEntry(i);
  return FRoot;
}

void TzrStyleRoots::ReadNamed(const std::string& Name) {
  if (FReading) return;
  for (size_t i = 0; i < FEntries.size(); ++i)
    if (!FEntries[i].Read && StyleRootsHas(FEntries[i].Held, Name)) ReadEntry(i);
}

void ReadStyleRootsNamed(const std::string& Name) {
  const std::vector<TzrStyleRoots*> live = StyleRootsLive();
  for (TzrStyleRoots* sheet : live) sheet->ReadNamed(Name);
}
