/*
 * Keeps the process-wide tables of the toolkit and builds objects from streams. The tables hold
 * classes by category, resource nodes, scenes, and the handles that let a variant's text stand for
 * an object or an event. A resource node stores its own list position in FResourceIndex, so code
 * that moves entries must rewrite the positions too. Class registration feeds the stream
 * functions, which look a class up by the name they read. The tables are not locked here, so
 * callers must not change them from several threads at once.
 */
#include "scene/zr_classes.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_names.h"
#include "scene/zr_object.h"
#include "scene/zr_resource_objects.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"
#include "scene/zr_style_roots.h"

namespace {

std::vector<std::pair<std::string, const TClassInfo*>>& Objects() {
  // Created on first use, so classes can be registered from other files' static initializers
  // whatever order those run in.
  static std::vector<std::pair<std::string, const TClassInfo*>> list;
  return list;
}

std::vector<TzrObject*>& Resources() {
  // The list is never freed, so a node destroyed during static destruction can still take itself
  // out.
  static std::vector<TzrObject*>* list = [] {
    auto* l = new std::vector<TzrObject*>();
    l->reserve(100);
    return l;
  }();
  return *list;
}
// The number of null entries in the resource list; it has to match them for the compaction test to
// hold.
size_t FreedResources = 0;

// Never freed: forms owned by the application object free their scenes while
// the program's statics are being destroyed, after a list of static storage
// would already be gone.
std::vector<IzoRurev*>& Scenes() {
  static auto* list = new std::vector<IzoRurev*>;
  return *list;
}

// Drops the freed entries once they are the majority, keeping the order
// (newest last) and the nodes' positions right.
void CompactResources() {
  auto& list = Resources();
  // Needs at least 1024 freed entries that also make up half the list: with 3000 entries, 1024
  // freed ones stay, while the 1500th triggers the pass. Rare passes keep the average cost of a
  // removal low.
  if (FreedResources < 1024 || FreedResources * 2 < list.size()) return;
  size_t out = 0;
  for (TzrObject* node : list) {
    if (!node) continue;
    node->FResourceIndex = int(out);
    // Writing in place is fine because out never runs ahead of the entry being read.
    list[out++] = node;
  }
  list.resize(out);
  FreedResources = 0;
}

// ---------------------------------------------------------------- handles

// Handles of components and of their event handlers carried in variants.
// Every entry belongs to a component and goes when that component is freed,
// so the table holds only live objects and handlers whose object is alive.
// Handle numbers are never reused: a stale variant names nothing.
class THandleTable : public TComponent {
 public:
  int64_t AddObject(TComponent* AComponent) {
    TOwned& owned = Watch(AComponent);
    // A component has one object handle, and asking again returns the same number.
    if (owned.Object) return owned.Object;
    // Counting starts at 1, which leaves 0 free to mean no handle. Objects and events draw from
    // the same counter.
    owned.Object = ++FLast;
    FObjects[owned.Object] = AComponent;
    return owned.Object;
  }
  int64_t AddEvent(TComponent* AComponent, const TNotifyEvent& AEvent) {
    TOwned& owned = Watch(AComponent);
    // Unlike AddObject, this takes a new number on each call, even for a handler that is already
    // held.
    const int64_t handle = ++FLast;
    owned.Events.push_back(handle);
    FEvents[handle] = AEvent;
    return handle;
  }
  TComponent* Object(int64_t Handle) const {
    auto it = FObjects.find(Handle);
    return it == FObjects.end() ? nullptr : it->second;
  }
  TNotifyEvent Event(int64_t Handle) const {
    auto it = FEvents.find(Handle);
    return it == FEvents.end() ? TNotifyEvent() : it->second;
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    auto it = FByObject.find(AComponent);
    if (it == FByObject.end()) return;
    // For a component that only has events, Object is 0, which is no key of the table, so this
    // erases nothing.
    FObjects.erase(it->second.Object);
    for (int64_t handle : it->second.Events) FEvents.erase(handle);
    // The entry must go because a later component may get the same address and would otherwise
    // inherit these handles and never be watched.
    FByObject.erase(it);
  }

 private:
  struct TOwned {
    int64_t Object = 0;
    std::vector<int64_t> Events;
  };
  TOwned& Watch(TComponent* AComponent) {
    auto [it, added] = FByObject.try_emplace(AComponent);
    // Asks for the free notice once, on first sight; Notification depends on it to clear the
    // entries.
    if (added) AComponent->FreeNotification(this);
    return it->second;
  }

  int64_t FLast = 0;
  std::unordered_map<int64_t, TComponent*> FObjects;
  std::unordered_map<int64_t, TNotifyEvent> FEvents;
  std::unordered_map<TComponent*, TOwned> FByObject;
};

THandleTable& Handles() {
  // Kept to the end of the process: components may outlive static destruction order.
  static THandleTable* table = new THandleTable();
  return *table;
}

// The handle after Prefix in the variant's text; 0 when the text is no handle.
int64_t HandleOf(const Variant& V, const char* Prefix) {
  if (!V.IsText()) return 0;
  const std::string s = V.ToString();
  // Allows the five-character prefix and 1 to 18 further characters, since 18 digits always fit in
  // an int64_t.
  if (s.size() < 6 || s.size() > 5 + 18 || s.compare(0, 5, Prefix) != 0) return 0;
  int64_t handle = 0;
  auto r = std::from_chars(s.data() + 5, s.data() + s.size(), handle);
  // The number must reach the end of the text: "zrobj12" gives 12, but "zrobj12x" gives 0.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return 0;
  return handle;
}

}  // namespace

// ---------------------------------------------------------------- registry

const std::vector<std::pair<std::string, const TClassInfo*>>& ObjectList() { return Objects(); }

void RegisterZRObject(const std::string& Category, const TClassInfo* AClass) {
  // The list stays sorted by category (without case); a new class goes in
  // front of the ones of its category already there.
  auto& list = Objects();
  const auto at = std::lower_bound(list.begin(), list.end(), Category,
                                   [](const auto& Entry, const std::string& Name) {
                                     return AsciiCompareText(Entry.first, Name) < 0;
                                   });
  list.insert(at, {Category, AClass});
}

void RegisterZRObjects(const std::string& Category,
                       const std::vector<const TClassInfo*>& AClasses) {
  for (const TClassInfo* c : AClasses) {
    if (!c) continue;
    // Each class goes in front of its category, so a list of A, B, C ends up registered as C, B,
    // A.
    RegisterZRObject(Category, c);
    // Makes the class known by name, which GetClass needs in CreateObjectFromBinStream.
    RegisterClass(c);
  }
}

void RegisterSceneClasses() {
  static bool done = false;
  // Registering does not look for duplicates, so a second run would list these classes twice.
  if (done) return;
  done = true;
  RegisterZRObjects("Resources",
                    {TzrBrushObject::Class(), TzrPathObject::Class(), TzrBitmapObject::Class()});
}

// ---------------------------------------------------------------- resources

const std::vector<TzrObject*>& ResourceList() { return Resources(); }

void AddResource(TzrObject* AObject) {
  if (!AObject) return;
  auto& list = Resources();
  const int i = AObject->FResourceIndex;
  // The stored position counts only if that slot really holds this node; then it is already listed
  // and keeps its place.
  if (i >= 0 && size_t(i) < list.size() && list[size_t(i)] == AObject) return;
  AObject->FResourceIndex = int(list.size());
  list.push_back(AObject);
}

void RemoveResource(TzrObject* AObject) {
  if (!AObject) return;
  auto& list = Resources();
  const int i = AObject->FResourceIndex;
  if (i < 0 || size_t(i) >= list.size() || list[size_t(i)] != AObject) return;
  // Emptying the slot leaves the other nodes' positions valid and needs no search. Readers of the
  // list therefore have to skip nulls.
  list[size_t(i)] = nullptr;
  AObject->FResourceIndex = -1;
  ++FreedResources;
  // May shift the remaining nodes, so positions noted before a removal cannot be relied on after
  // it.
  CompactResources();
}

void PlaceResourcesAfter(const TzrObject* Anchor, size_t Offset, size_t FirstMade) {
  auto& list = Resources();
  const int anchor = Anchor ? Anchor->FResourceIndex : -1;
  if (anchor < 0 || size_t(anchor) >= list.size() || list[size_t(anchor)] != Anchor) return;
  if (FirstMade > list.size()) return;
  // Entries from FirstMade to the end move to just behind the anchor and the Offset entries after
  // it. For A, B, C, D, E with anchor A, Offset 1 and FirstMade 3, the target is 2 and the result
  // A, B, D, E, C. The cap covers an anchor too near to FirstMade or past it, where nothing moves.
  const size_t to = std::min(size_t(anchor) + 1 + Offset, FirstMade);
  if (to == FirstMade) return;
  std::rotate(list.begin() + std::ptrdiff_t(to), list.begin() + std::ptrdiff_t(FirstMade),
              list.end());
  // The rotation shifts everything from the target on, while positions before it stay right.
  for (size_t i = to; i < list.size(); ++i)
    if (list[i]) list[i]->FResourceIndex = int(i);
}

namespace zr_classes {

TzrObject* FindResource(const std::string& Name) {
  // Nodes of style sheets not read whole yet count as well.
  ReadStyleRootsNamed(Name);
  const auto& list = Resources();
  // Searches from the end, so among nodes of the same name the last in the list wins. This is why
  // PlaceResourcesAfter affects lookups.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    TzrObject* node = *it;
    if (node && node->GetStored() && zrSameName(node->GetResourceName(), Name)) return node;
  }
  return nullptr;
}

}  // namespace zr_classes

// ---------------------------------------------------------------- scenes

const std::vector<IzoRurev*>& SceneList() { return Scenes(); }

void AddScene(IzoRurev* AScene) {
  auto& list = Scenes();
  // A scene is listed once at most, and null is ignored.
  if (AScene && std::find(list.begin(), list.end(), AScene) == list.end()) list.push_back(AScene);
}

void RemoveScene(IzoRurev* AScene) {
  auto& list = Scenes();
  list.erase(std::remove(list.begin(), list.end(), AScene), list.end());
}

// ---------------------------------------------------------------- objects from streams

TzrObject* CreateObjectFromBinStream(TComponent* AOwner, TStream* AStream) {
  TzrObject* made = nullptr;
  try {
    const int64_t start = AStream->GetPosition();
    std::string className;
    {
      // Reading the name consumes stream data. The reader's scope ends before the position is set
      // back, so nothing it does on destruction can disturb the rewind.
      TReader reader(AStream);
      className = reader.ReadRootClassName();
    }
    AStream->SetPosition(start);
    const TClassInfo* cls = GetClass(className);
    if (!cls) return nullptr;
    TObject* object = cls->Create(AOwner);
    made = dynamic_cast<TzrObject*>(object);
    if (!made) {
      // A registered class that is not a TzrObject cannot be loaded here, so its instance is
      // deleted at once.
      delete object;
      return nullptr;
    }
    made->IntLoadFromBinStream(AStream);
    return made;
  } catch (const std::exception&) {
    // The instance stays with its owner; without one it would be lost.
    if (made && !AOwner) delete made;
    return nullptr;
  }
}

TzrObject* CreateObjectFromStream(TComponent* AOwner, TStream* AStream) {
  TMemoryStream binary;
  try {
    ObjectTextToBinary(AStream, &binary);
  } catch (const std::exception&) {
    return nullptr;
  }
  // Writing left the position at the end, so it has to go back before the object is read.
  binary.SetPosition(0);
  return CreateObjectFromBinStream(AOwner, &binary);
}

TzrObject* LoadObjectFromStream(TzrObject* AObject, TStream* AStream) {
  try {
    TMemoryStream binary;
    ObjectTextToBinary(AStream, &binary);
    binary.SetPosition(0);
    if (AObject) AObject->IntLoadFromBinStream(&binary);
    return AObject;
  } catch (const std::exception&) {
    // Null reports the failure only: AObject still belongs to the caller and may be partly loaded.
    return nullptr;
  }
}

// ---------------------------------------------------------------- references in variants

Variant ObjectToVariant(TObject* AObject) {
  // Handle 0 is in no table, so this text reads back as a null object.
  if (!AObject) return Variant(std::string("zrobj0"));
  auto* component = dynamic_cast<TComponent*>(AObject);
  // A component being destroyed may already have sent its notices, and an entry added now might
  // then never be removed.
  if (!component || component->IsDestroying()) return Variant::Null();
  return Variant("zrobj" + std::to_string(Handles().AddObject(component)));
}

bool VarIsObject(const Variant& V) {
  const std::string s = V.ToString();
  // Only the prefix is tested, so "zrobj0" and handles of freed objects also answer true;
  // VariantToObject returns null for both.
  return !s.empty() && s.compare(0, 5, "zrobj") == 0;
}

TObject* VariantToObject(const Variant& V) { return Handles().Object(HandleOf(V, "zrobj")); }

Variant EventToVariant(const TNotifyEvent& AEvent, TObject* AObject) {
  if (!AEvent) return Variant(std::string("zrmet0"));
  auto* component = dynamic_cast<TComponent*>(AObject);
  if (!component || component->IsDestroying()) return Variant::Null();
  // The handler is kept for as long as AObject lives, so AObject must be the component it belongs
  // to. Converting the same event twice gives two different texts.
  return Variant("zrmet" + std::to_string(Handles().AddEvent(component, AEvent)));
}

bool VarIsEvent(const Variant& V) { return V.IsText() && V.ToString().compare(0, 5, "zrmet") == 0; }

// An unknown or outdated handle gives an empty event, so callers should test the result before
// calling it.
TNotifyEvent VariantToEvent(const Variant& V) { return Handles().Event(HandleOf(V, "zrmet")); }
