#pragma once
// TzrStyleRoots: a style sheet read from its binary object stream one style
// root at a time. Reading a sheet makes its root node at once (with the
// root's own properties) and indexes the records of its children, the style
// roots: the names a look-up can reach in each and every name it holds. A
// style root is read when a look-up needs it, or when the whole root is
// asked for, so a program that uses a tenth of a sheet reads a tenth of it.
//
// Look-ups answer what the root read whole answers: the first node in sheet
// order whose ResourceName matches without case (descending into nodes that
// are not controls), and the node made is the node reading the whole sheet
// makes (the same reader, owner, state and Loaded calls). The nodes of a root
// read late take their place in the named-node list (ResourceList) that
// reading the sheet whole would have given them, right after the nodes of
// the sheet read before, so look-ups of that list answer as before too.
//
// The root node belongs to the caller; the holder must go before it.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TzrObject;
class TStream;

class TzrStyleRoots {
 public:
  // Reads the sheet at the stream's position. Null when the stream is not a
  // sheet this can index (a broken stream, a root of no known node class or
  // one that makes children of its own): the caller then reads it whole, as
  // before. The stream is left where it was.
  static std::unique_ptr<TzrStyleRoots> Read(TStream* Stream);
  ~TzrStyleRoots();
  TzrStyleRoots(const TzrStyleRoots&) = delete;
  TzrStyleRoots& operator=(const TzrStyleRoots&) = delete;

  // Called with each style root once it is read (not for the root itself).
  std::function<void(TzrObject*)> OnRead;

  TzrObject* Root() const { return FRoot; }
  // What Root()->FindResource(Name) answers on the whole sheet.
  TzrObject* Find(const std::string& Name);
  // Reads every style root not read yet; answers the root (while a root is
  // being read, only as far as it is read).
  TzrObject* Whole();
  // Reads every style root holding a node named Name, wherever it lies.
  void ReadNamed(const std::string& Name);
  // Style roots read so far.
  int ReadCount() const;
  // A style root is being read (Find answers nothing meanwhile).
  bool Reading() const { return FReading; }

 private:
  struct TEntry {
    size_t Start = 0, End = 0;           // the record's bytes
    std::vector<std::string> Reachable;  // names FindResource reaches in it
    std::vector<std::string> Held;       // every name in it
    bool Read = false;
    TzrObject* Object = nullptr;  // null when the reader skipped the record
    size_t Made = 0;              // entries it added to ResourceList
  };

  TzrStyleRoots() = default;
  void ReadEntry(size_t Index);
  bool Regular() const;

  std::vector<uint8_t> FBytes;
  size_t FHeaderEnd = 0;  // after the root's class and name
  std::vector<TEntry> FEntries;
  TzrObject* FRoot = nullptr;
  bool FIrregular = false;
  // While a style root is being read: a look-up made meanwhile (from a
  // node's Loaded) finds nothing in this sheet, as while a whole sheet is
  // read.
  bool FReading = false;
};

// Every sheet still being read reads its style roots holding Name (before a
// look-up of ResourceList by name).
void ReadStyleRootsNamed(const std::string& Name);

// zr_classes.cpp: moves the ResourceList entries from FirstMade on to the
// place Offset entries after Anchor's.
void PlaceResourcesAfter(const TzrObject* Anchor, size_t Offset, size_t FirstMade);
