/*
 * Reads and writes properties of objects by name at run time, and finds classes by name. A class's
 * table is filled once through AddProperty and AddMethod, starting from a copy of its parent's
 * property list. A dotted path is then walked object by object to a TPropInfo, which checks the
 * kind, converts text, identifiers or variants, and hands the value to its accessor for the actual
 * get or set. Misuse surfaces as EPropertyError, while the plain look-ups answer nil. The registry
 * is a separate map from names to these tables, shared by the whole process.
 */
#include "platform/rtl/Rtti.h"

#include <map>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/RttiDecl.h"

namespace {

// Being noreturn, it lets the value-returning accessors below end without a return statement.
[[noreturn]] void WrongKind(const char* Operation) {
  throw EPropertyError(std::string("Property does not support ") + Operation);
}

}  // namespace

// ---------------------------------------------------------------- enumerations

std::string TEnumInfo::NameOf(int64_t Value) const {
  // The negative test must come before the cast, which would turn -1 into a huge index.
  if (Value < 0 || Value >= Count()) return "";
  return FNames[size_t(Value)];
}

// Scans in declaration order, so the first of two names that differ only in case wins.
int TEnumInfo::ValueOf(const std::string& Ident) const {
  for (int i = 0; i < Count(); ++i)
    if (AsciiSameText(FNames[size_t(i)], Ident)) return i;
  return -1;
}

const TEnumInfo& BooleanInfo() {
  // GetValue and SetValue recognise a Boolean by the address of this one object; another table
  // with the same two names is treated as an ordinary enumeration.
  static const TEnumInfo info("Boolean", {"False", "True"});
  return info;
}

// ---------------------------------------------------------------- accessors

int64_t TPropAccessor::GetOrd(const TObject*) const { WrongKind("ordinal values"); }
void TPropAccessor::SetOrd(TObject*, int64_t) const { WrongKind("ordinal values"); }
long double TPropAccessor::GetFloat(const TObject*) const { WrongKind("float values"); }
void TPropAccessor::SetFloat(TObject*, long double) const { WrongKind("float values"); }
std::string TPropAccessor::GetStr(const TObject*) const { WrongKind("text"); }
void TPropAccessor::SetStr(TObject*, const std::string&) const { WrongKind("text"); }
std::u16string TPropAccessor::GetWStr(const TObject*) const { WrongKind("wide text"); }
void TPropAccessor::SetWStr(TObject*, const std::u16string&) const { WrongKind("wide text"); }
TObject* TPropAccessor::GetObj(const TObject*) const { WrongKind("objects"); }
void TPropAccessor::SetObj(TObject*, TObject*) const { WrongKind("objects"); }
std::any TPropAccessor::GetEvent(const TObject*) const { WrongKind("events"); }
void TPropAccessor::SetEvent(TObject*, const std::any&) const { WrongKind("events"); }
// Unlike its neighbours this answers an empty TMethod instead of raising, so it can be asked of a
// property of another kind.
TMethod TPropAccessor::GetMethod(const TObject*) const { return {}; }
Variant TPropAccessor::GetVariant(const TObject*) const { WrongKind("variants"); }
void TPropAccessor::SetVariant(TObject*, const Variant&) const { WrongKind("variants"); }

// ---------------------------------------------------------------- properties

bool TPropInfo::IsStored(const TObject* Instance) const {
  // A function, once set, decides alone; StoredConst is then ignored.
  if (StoredFunc) return (*StoredFunc)(Instance);
  return StoredConst;
}

std::string TPropInfo::GetStr(const TObject* Instance) const {
  // Only the other text kind is converted here. Every remaining kind goes on to the accessor,
  // whose base version raises.
  if (Kind == tkWString) return UTF16ToUTF8(Access->GetWStr(Instance));
  return Access->GetStr(Instance);
}

void TPropInfo::SetStr(TObject* Instance, const std::string& Value) const {
  if (Kind == tkWString) return Access->SetWStr(Instance, UTF8ToUTF16(Value));
  Access->SetStr(Instance, Value);
}

std::u16string TPropInfo::GetWStr(const TObject* Instance) const {
  if (Kind == tkString) return UTF8ToUTF16(Access->GetStr(Instance));
  return Access->GetWStr(Instance);
}

void TPropInfo::SetWStr(TObject* Instance, const std::u16string& Value) const {
  if (Kind == tkString) return Access->SetStr(Instance, UTF16ToUTF8(Value));
  Access->SetWStr(Instance, Value);
}

std::string TPropInfo::GetEnum(const TObject* Instance) const {
  if (Kind != tkEnumeration || !EnumType) WrongKind("identifiers");
  return EnumType->NameOf(GetOrd(Instance));
}

void TPropInfo::SetEnum(TObject* Instance, const std::string& Ident) const {
  if (Kind != tkEnumeration || !EnumType) WrongKind("identifiers");
  const int v = EnumType->ValueOf(Ident);
  // Raised before SetOrd, so an unknown identifier leaves the property as it was.
  if (v < 0) throw EPropertyError("Invalid property value '" + Ident + "' for " + Name);
  SetOrd(Instance, v);
}

std::vector<std::string> TPropInfo::GetSet(const TObject* Instance) const {
  if (Kind != tkSet || !EnumType) WrongKind("sets");
  const int64_t bits = GetOrd(Instance);
  std::vector<std::string> names;
  // Bit i stands for member i: bits 5 (binary 101) yields members 0 and 2. The limit of 64 keeps
  // the shift within the width of int64_t, and bits past the last member are passed over.
  for (int i = 0; i < EnumType->Count() && i < 64; ++i)
    if (bits & (int64_t(1) << i)) names.push_back(EnumType->NameOf(i));
  return names;
}

void TPropInfo::SetSet(TObject* Instance, const std::vector<std::string>& Idents) const {
  if (Kind != tkSet || !EnumType) WrongKind("sets");
  // Built from zero, so the list replaces the whole set; naming a member twice changes nothing.
  // The property is written only after the loop, so a bad name leaves the old set in place.
  int64_t bits = 0;
  for (const std::string& ident : Idents) {
    const int v = EnumType->ValueOf(ident);
    if (v < 0 || v >= 64) throw EPropertyError("Invalid set member '" + ident + "' for " + Name);
    bits |= int64_t(1) << v;
  }
  SetOrd(Instance, bits);
}

void TPropInfo::SetEvent(TObject* Instance, const std::any& Handler) const {
  if (Kind != tkMethod) WrongKind("events");
  // Compared here so that a wrong handler type raises EPropertyError rather than the bad_any_cast
  // of the accessor. An empty Handler passes and clears the event.
  if (Handler.has_value() && std::type_index(Handler.type()) != EventType)
    throw EPropertyError("Handler does not fit the event " + Name);
  Access->SetEvent(Instance, Handler);
}

void TPropInfo::SetMethod(TObject* Instance, const TMethod& Method) const {
  // A method lacking either its code or its object counts as none and clears the event.
  if (!Method.Code || !Method.Data) return SetEvent(Instance, std::any());
  // This also refuses properties that are not events: their EventType keeps its initial void,
  // which no handler type equals.
  if (Method.Code->Signature() != EventType)
    throw EPropertyError("Method " + Method.Code->Name() + " does not fit the event " + Name);
  Access->SetEvent(Instance, Method.Code->Bind(Method.Data));
}

// Sets come out as their raw bits, not as names. Objects and events have no variant form and
// raise.
Variant TPropInfo::GetValue(const TObject* Instance) const {
  switch (Kind) {
    case tkInteger:
    case tkInt64:
    case tkSet:
      return Variant(GetOrd(Instance));
    case tkEnumeration:
      if (EnumType == &BooleanInfo()) return Variant(GetOrd(Instance) != 0);
      // An ordinal outside the enumeration comes out as empty text.
      return Variant(GetEnum(Instance));
    case tkFloat:
      return Variant(double(GetFloat(Instance)));
    case tkString:
      return Variant(Access->GetStr(Instance));
    case tkWString:
      return Variant(Access->GetWStr(Instance));
    case tkVariant:
      return Access->GetVariant(Instance);
    default:
      WrongKind("variant values");
  }
}

void TPropInfo::SetValue(TObject* Instance, const Variant& Value) const {
  switch (Kind) {
    case tkInteger:
    case tkInt64:
    case tkSet:
      return SetOrd(Instance, Value.ToInt64());
    case tkEnumeration:
      if (EnumType == &BooleanInfo()) return SetOrd(Instance, Value.ToBool() ? 1 : 0);
      // Text is looked up as an identifier; any other variant is taken as the ordinal itself.
      if (Value.IsText()) return SetEnum(Instance, Value.ToString());
      return SetOrd(Instance, Value.ToInt64());
    case tkFloat:
      return SetFloat(Instance, Value.ToDouble());
    case tkString:
      return Access->SetStr(Instance, Value.ToString());
    case tkWString:
      return Access->SetWStr(Instance, Value.ToWideString());
    case tkVariant:
      return Access->SetVariant(Instance, Value);
    default:
      WrongKind("variant values");
  }
}

// ---------------------------------------------------------------- classes

TClassInfo::TClassInfo(std::string AName, const TClassInfo* AParent, TObjectFactory AFactory)
    : FName(std::move(AName)), FParent(AParent), FFactory(AFactory) {
  // Copies the pointers as they stand now, so the parent must be fully declared first: properties
  // added to it later would not appear here. The records stay owned by the parent, which must
  // outlive this class.
  if (FParent) FAll = FParent->FAll;
}

bool TClassInfo::InheritsFrom(const TClassInfo* AClass) const {
  // Starts at the class itself, so a class inherits from itself; a nil AClass gives false.
  for (const TClassInfo* c = this; c; c = c->FParent)
    if (c == AClass) return true;
  return false;
}

// FAll already holds the inherited properties, so no walk up the parents is needed.
const TPropInfo* TClassInfo::FindProperty(const std::string& AName) const {
  for (const TPropInfo* p : FAll)
    if (AsciiSameText(p->Name, AName)) return p;
  return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(const std::string& AName) const {
  // Methods, unlike properties, are not copied down, hence the walk. The nearest class is searched
  // first, so its method hides a parent's of the same name.
  for (const TClassInfo* c = this; c; c = c->FParent)
    for (const auto& m : c->FMethods)
      if (AsciiSameText(m->Name(), AName)) return m.get();
  return nullptr;
}

namespace rtti_detail {

void ThrowReadOnly() { throw EPropertyError("Property is read-only"); }

void ThrowDoesNotFit(const TObject* Value) {
  throw EPropertyError("Object of class " + Value->ClassName() + " does not fit");
}

}  // namespace rtti_detail

TPropInfo* TClassInfo::AddProperty(const char* Name, TTypeKind Kind,
                                   std::unique_ptr<const TPropAccessor> Access) {
  auto info = std::make_unique<TPropInfo>();
  info->Name = Name;
  info->Kind = Kind;
  info->Access = std::move(Access);
  // FOwn holds pointers, so the record's address survives growth of the vector; FAll, derived
  // classes and the caller all rely on that.
  TPropInfo* added = FOwn.emplace_back(std::move(info)).get();
  // A redeclared property keeps the place of the inherited one.
  for (const TPropInfo*& p : FAll)
    if (AsciiSameText(p->Name, added->Name)) {
      // With inherited Name, Tag, redeclaring Tag replaces the second pointer and the count stays
      // two. Only this class's list changes; the parent's still shows its own record.
      p = added;
      return added;
    }
  FAll.push_back(added);
  return added;
}

void TClassInfo::AddMethod(std::unique_ptr<TMethodInfo> Method) {
  FMethods.push_back(std::move(Method));
}

// Taken from FOwn, not FAll, because a redeclared property may sit in the middle of FAll. The
// builder's modifiers (Default, Stored, Idents) act on this record.
TPropInfo* TClassInfo::LastProperty() { return FOwn.empty() ? nullptr : FOwn.back().get(); }

// ---------------------------------------------------------------- base classes

const TClassInfo* TObject::Class() {
  // The static builds the table once, on the first call. Derived classes call their parent's
  // Class() inside their own initialiser, so parents are complete before FAll is copied.
  static const TClassInfo* info = TClassDecl<TObject>("TObject", nullptr);
  return info;
}
const TClassInfo* TObject::ClassType() const { return Class(); }

const TClassInfo* TPersistent::Class() {
  static const TClassInfo* info = TClassDecl<TPersistent>("TPersistent", TObject::Class());
  return info;
}

const TClassInfo* TComponent::Class() {
  // Each modifier belongs to the property just before it: Stored(false) to Name, Default(0) to
  // Tag.
  static const TClassInfo* info = TClassDecl<TComponent>("TComponent", TPersistent::Class())
                                      .Prop("Name", &TComponent::GetName, &TComponent::SetName)
                                      .Stored(false)
                                      .Prop("Tag", &TComponent::GetTag, &TComponent::SetTag)
                                      .Default(0);
  return info;
}

// ---------------------------------------------------------------- look-ups

const TPropInfo* GetPropInfo(const TObject* Instance, const std::string& Name) {
  return Instance ? Instance->ClassType()->FindProperty(Name) : nullptr;
}

// For "Fill.Color" the first pass takes "Fill" (dot at 4), steps into the object it holds and sets
// start to 5; the second finds no dot and returns that object with Color. A nil object on the way
// ends the loop with an empty result.
TPropPath FindPropPath(TObject* Root, const std::string& Path) {
  TObject* current = Root;
  size_t start = 0;
  while (current) {
    const size_t dot = Path.find('.', start);
    const std::string segment = Path.substr(start, dot == std::string::npos ? dot : dot - start);
    const TPropInfo* prop = GetPropInfo(current, segment);
    if (!prop) return {};
    if (dot == std::string::npos) return {current, prop};
    // Checked before GetObj, which would raise for another kind; here a failed step gives an empty
    // result instead.
    if (prop->Kind != tkClass) return {};
    current = prop->GetObj(current);
    start = dot + 1;
  }
  return {};
}

// Turns the empty result into an error, for a nil Instance as well, so the callers below can use
// Prop unchecked.
static TPropPath RequirePath(TObject* Instance, const std::string& Path) {
  TPropPath p = FindPropPath(Instance, Path);
  if (!p) throw EPropertyError("Unknown property " + Path);
  return p;
}

Variant GetPropValue(TObject* Instance, const std::string& Path) {
  TPropPath p = RequirePath(Instance, Path);
  return p.Prop->GetValue(p.Instance);
}

void SetPropValue(TObject* Instance, const std::string& Path, const Variant& Value) {
  TPropPath p = RequirePath(Instance, Path);
  p.Prop->SetValue(p.Instance, Value);
}

TObject* GetObjectProp(TObject* Instance, const std::string& Path) {
  TPropPath p = RequirePath(Instance, Path);
  return p.Prop->GetObj(p.Instance);
}

void SetMethodProp(TObject* Instance, const std::string& EventPath, TObject* Data,
                   const std::string& MethodName) {
  TPropPath p = RequirePath(Instance, EventPath);
  // Searched in the actual class of Data; a nil Data ends in the same error as an unknown name.
  const TMethodInfo* m = Data ? Data->ClassType()->FindMethod(MethodName) : nullptr;
  if (!m) throw EPropertyError("Unknown method " + MethodName);
  p.Prop->SetMethod(p.Instance, TMethod{Data, m});
}

// ---------------------------------------------------------------- registry

namespace {

// The map takes two names as one key when neither sorts before the other, which makes the registry
// ignore case.
struct CaseLess {
  bool operator()(const std::string& A, const std::string& B) const {
    return AsciiCompareText(A, B) < 0;
  }
};

std::map<std::string, const TClassInfo*, CaseLess>& Registry() {
  // Made on first use, so classes can register while other files' statics are still being
  // initialised.
  static std::map<std::string, const TClassInfo*, CaseLess> registry;
  return registry;
}

}  // namespace

void RegisterClass(const TClassInfo* AClass) {
  // A later class of the same name replaces the earlier one.
  if (AClass) Registry()[AClass->Name()] = AClass;
}

void RegisterClassAlias(const TClassInfo* AClass, const std::string& Alias) {
  if (AClass) Registry()[Alias] = AClass;
}

void UnRegisterClass(const TClassInfo* AClass) {
  if (!AClass) return;
  // Matches by class, not by name, which catches the aliases and spares a name that another class
  // has since taken over.
  std::erase_if(Registry(), [AClass](const auto& entry) { return entry.second == AClass; });
}

const TClassInfo* GetClass(const std::string& Name) {
  // Uses find because operator[] would add a nil entry for each unknown name.
  auto it = Registry().find(Name);
  return it == Registry().end() ? nullptr : it->second;
}

const TClassInfo* FindClass(const std::string& Name) {
  const TClassInfo* c = GetClass(Name);
  if (!c) throw EClassNotFound("Class " + Name + " not found");
  return c;
}
