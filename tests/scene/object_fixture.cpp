/*
 * Publishes the property tables of the node and value classes that the stream tests save, load and
 * clone, and adds small helpers that turn streams into strings and back. Class() builds its table
 * on the first call, keeps it in a function-local static and links it to the parent class's table.
 * Data without a plain property form goes through DefineProperties, which hands the filer a read
 * lambda, a write lambda and a flag telling whether there is anything to write.
 * RegisterTestClasses makes the node classes known by name, which a reader needs to create child
 * nodes from a stream.
 */
#include "tests/scene/object_fixture.h"

#include "platform/rtl/RttiDecl.h"
#include "scene/zr_ani.h"
#include "scene/zr_stream.h"
#include "scene/zr_text_forms.h"

namespace {

// The names follow the order of the enum values, so the ordinal picks the name: 2 is taClient.
const TEnumInfo AlignInfo("TTestAlign", {"taNone", "taTop", "taClient"});
// Position n in this list is bit n of the mask: Corners = 5 has bits 0 and 2 set and is written as
// [crTopLeft, crBottomLeft].
const TEnumInfo CornerInfo("TTestCorner", {"crTopLeft", "crTopRight", "crBottomLeft"});

}  // namespace

// ---------------------------------------------------------------- value objects

const TClassInfo* TTestPosition::Class() {
  // X and Y stay published, but Stored(false) keeps them out of streams because the "Point" entry
  // already carries both.
  static const TClassInfo* info = TClassDecl<TTestPosition>("TTestPosition", TPersistent::Class())
                                      .Prop("X", &TTestPosition::GetX, &TTestPosition::SetX)
                                      .Stored(false)
                                      .Prop("Y", &TTestPosition::GetY, &TTestPosition::SetY)
                                      .Stored(false);
  return info;
}

void TTestPosition::DefineProperties(TFiler* Filer) {
  // The last argument leaves the entry out at the origin; a position of 12 and 34 is written as
  // '(12,34)'.
  Filer->DefineProperty(
      "Point",
      [this](TReader* R) {
        const TzrPoint p = zrStringToPoint(R->ReadString());
        X = p.X;
        Y = p.Y;
      },
      [this](TWriter* W) {
        W->WriteString(zrPointToString({X, Y}));
      },
      X != 0 || Y != 0);
}

const TClassInfo* TTestBrush::Class() {
  // No default is declared, so the colour is written even while it still has its initial value.
  static const TClassInfo* info = TClassDecl<TTestBrush>("TTestBrush", TPersistent::Class())
                                      .Prop("Color", &TTestBrush::GetColor, &TTestBrush::SetColor);
  return info;
}

const TClassInfo* TTestLines::Class() {
  static const TClassInfo* info = TClassDecl<TTestLines>("TTestLines", TPersistent::Class());
  return info;
}

void TTestLines::DefineProperties(TFiler* Filer) {
  Filer->DefineProperty(
      "strings",
      [this](TReader* R) {
        // Clearing first makes a load replace the old lines instead of appending to them.
        Lines.clear();
        // The list carries no count: reading runs up to the end mark, and ReadListEnd then
        // consumes that mark so the next entry starts in the right place.
        R->ReadListBegin();
        while (!R->EndOfList()) Lines.push_back(R->ReadWideString());
        R->ReadListEnd();
      },
      [this](TWriter* W) {
        W->WriteListBegin();
        // An empty line inside the list is written as an element of its own; only a list without
        // lines is left out altogether, through the flag below.
        for (const auto& line : Lines) W->WriteWideString(line);
        W->WriteListEnd();
      },
      !Lines.empty());
}

const TClassInfo* TTestBitmap::Class() {
  static const TClassInfo* info = TClassDecl<TTestBitmap>("TTestBitmap", TPersistent::Class());
  return info;
}

void TTestBitmap::DefineProperties(TFiler* Filer) {
  Filer->DefineBinaryProperty(
      "PNG",
      [this](TStream* S) {
        // The stream's size is taken as the length of the data, and resizing drops whatever the
        // bitmap held before.
        Bytes.resize(size_t(S->GetSize()));
        if (!Bytes.empty()) S->ReadBuffer(Bytes.data(), int32_t(Bytes.size()));
        // Data that announces more than it holds: the class's own read fails.
        if (!Bytes.empty() && Bytes[0] == 0xEE) {
          // All bytes were consumed above, so one more runs past the end: {0xEE, 1, 2} reads three
          // bytes and fails on the fourth.
          uint8_t more;
          S->ReadBuffer(&more, 1);
        }
      },
      [this](TStream* S) {
        if (!Bytes.empty()) S->WriteBuffer(Bytes.data(), int32_t(Bytes.size()));
      },
      !Bytes.empty());
}

const TClassInfo* TTestPoint::Class() {
  static const TClassInfo* info =
      TClassDecl<TTestPoint>("TTestPoint", TCollectionItem::Class())
          .Prop("Offset", &TTestPoint::GetOffset, &TTestPoint::SetOffset)
          .Prop("Color", &TTestPoint::GetColor, &TTestPoint::SetColor);
  return info;
}

void TTestPoint::Assign(TPersistent* Source) {
  // A null source or one of another class fails the cast and is left to the base class to handle.
  auto* other = dynamic_cast<TTestPoint*>(Source);
  if (!other) return TCollectionItem::Assign(Source);
  Offset = other->Offset;
  Color = other->Color;
}

// ---------------------------------------------------------------- nodes

TTestNode::TTestNode(TComponent* AOwner) : TzrObject(AOwner) {
  // The member initialisers have run by now, so the value objects exist, but the part of a derived
  // class is not built yet. A hook that makes nodes itself re-enters here and has to guard against
  // endless recursion.
  if (MadeHook) MadeHook();
}

TTestNode::~TTestNode() {
  // The node owns its value objects, and that includes whatever SetExtra was given. Buddy is a
  // mere reference and is not deleted.
  delete Position;
  delete Fill;
  delete Items;
  delete Bitmap;
  delete Points;
  delete Extra;
}

void TTestNode::SetBuddy(TTestNode* V) {
  // The subscription moves with the pointer: leave the old buddy first, then ask the new one to
  // announce its end.
  if (Buddy) Buddy->RemoveFreeNotification(this);
  Buddy = V;
  if (Buddy) Buddy->FreeNotification(this);
}

void TTestNode::Notification(TComponent* AComponent, TOperation Operation) {
  TzrObject::Notification(AComponent, Operation);
  // Without this the pointer would dangle once the buddy is destroyed.
  if (Operation == opRemove && AComponent == Buddy) Buddy = nullptr;
}

void TTestNode::Loaded() {
  TzrObject::Loaded();
  ++LoadedCalls;
}

const TClassInfo* TTestNode::Class() {
  // A property with a Default is written only when its value differs, which is why Opacity,
  // Enabled and Text always appear. The entries with a null setter are objects the node owns: they
  // are never replaced, and their contents are read in place under names such as Fill.Color.
  static const TClassInfo* info =
      TClassDecl<TTestNode>("TTestNode", TzrObject::Class())
          .Prop("Width", &TTestNode::GetWidth, &TTestNode::SetWidth)
          .Default(0)
          .Prop("Opacity", &TTestNode::GetOpacity, &TTestNode::SetOpacity)
          .Prop("Visible", &TTestNode::GetVisible, &TTestNode::SetVisible)
          .Default(1)
          .Prop("Enabled", &TTestNode::GetEnabled, &TTestNode::SetEnabled)
          .Enum("Align", &TTestNode::GetAlign, &TTestNode::SetAlign, AlignInfo)
          .Default(taNone)
          .Set("Corners", &TTestNode::GetCorners, &TTestNode::SetCorners, CornerInfo)
          .Default(0)
          .Prop("Caption", &TTestNode::GetCaption, &TTestNode::SetCaption)
          .Default(0)
          .Prop("Text", &TTestNode::GetText, &TTestNode::SetText)
          .Prop("Big", &TTestNode::GetBig, &TTestNode::SetBig)
          .Default(0)
          .Prop("Cursor", &TTestNode::GetCursor, &TTestNode::SetCursor)
          .Default(0)
          .Idents(CursorIdents())
          .Prop("Color", &TTestNode::GetColor, &TTestNode::SetColor)
          .Default(0)
          .Prop("Buddy", &TTestNode::GetBuddy, &TTestNode::SetBuddy)
          .Prop("Position", &TTestNode::GetPosition, nullptr)
          .Prop("Fill", &TTestNode::GetFill, nullptr)
          .Prop("Items", &TTestNode::GetItems, nullptr)
          .Prop("Bitmap", &TTestNode::GetBitmap, nullptr)
          .Prop("Points", &TTestNode::GetPoints, nullptr)
          .Prop("Extra", &TTestNode::GetExtra, &TTestNode::SetExtra)
          .Prop("Value", &TTestNode::GetValue, &TTestNode::SetValue)
          .Event("OnClick", &TTestNode::OnClick);
  return info;
}

const TClassInfo* TTestForm::Class() {
  // Publishing the method under its name lets a stream hold "OnClick = ButtonClick" and a reader
  // bind it to the form being loaded.
  static const TClassInfo* info = TClassDecl<TTestForm>("TTestForm", TTestNode::Class())
                                      .Method("ButtonClick", &TTestForm::ButtonClick);
  return info;
}

const TClassInfo* TTestControl::Class() {
  static const TClassInfo* info = TClassDecl<TTestControl>("TTestControl", TTestNode::Class());
  return info;
}

const TClassInfo* TTestPart::Class() {
  static const TClassInfo* info = TClassDecl<TTestPart>("TTestPart", TTestNode::Class());
  return info;
}

// ---------------------------------------------------------------- animation and effect

const TClassInfo* TTestAnimation::Class() {
  static const TClassInfo* info = TClassDecl<TTestAnimation>("TTestAnimation", TzrObject::Class());
  return info;
}

void TTestAnimation::Start() {
  ++Starts;
  Running = true;
}

void TTestAnimation::Stop() {
  ++Stops;
  Running = false;
}

void TTestAnimation::StartTrigger(TzrObject* AInstance, const std::string& ATrigger) {
  // Recorded as "name:trigger"; the call then counts as a start as well.
  Triggers.push_back(AInstance->GetName() + ":" + ATrigger);
  Start();
}

const TClassInfo* TTestEffect::Class() {
  static const TClassInfo* info = TClassDecl<TTestEffect>("TTestEffect", TzrObject::Class());
  return info;
}

// ---------------------------------------------------------------- helpers

void RegisterTestClasses() {
  // Many tests call this, so later calls return without registering the classes again.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterAnimationClasses();
  RegisterZRObjects("Test", {TTestNode::Class(), TTestForm::Class(), TTestControl::Class(),
                             TTestPart::Class(), TTestAnimation::Class(), TTestEffect::Class()});
}

std::string StreamBytes(TStream& S) {
  const int64_t size = S.GetSize();
  std::string bytes(size_t(size), '\0');
  // Reads from the first byte wherever the stream stood, and leaves it at its end.
  S.SetPosition(0);
  if (size) S.ReadBuffer(bytes.data(), int32_t(size));
  return bytes;
}

// The caller owns the returned stream, which is rewound so that reading begins at the first byte.
TMemoryStream* MemoryFrom(const std::string& Bytes) {
  auto* m = new TMemoryStream;
  if (!Bytes.empty()) m->WriteBuffer(Bytes.data(), int32_t(Bytes.size()));
  m->SetPosition(0);
  return m;
}

std::string TextOf(TzrObject* Node) {
  TMemoryStream text;
  Node->SaveToStream(&text);
  return StreamBytes(text);
}

std::string BinaryOf(TzrObject* Node) {
  TMemoryStream bin;
  Node->SaveToBinStream(&bin);
  return StreamBytes(bin);
}
