// Streaming and cloning entry points of the object tree.

#include "platform/rtl/Rtti.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/ThreadSpare.h"
#include "scene/zr_classes.h"
#include "scene/zr_object.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"

namespace {

// Reports each read error as dealt with, so that loading goes on past what the node cannot take.
bool AllHandled(const std::string&) { return true; }

}  // namespace

void TzrObject::SaveToBinStream(TStream* AStream) {
  TWriter writer(AStream);
  writer.WriteRootComponent(this);
}

void TzrObject::IntSaveToBinStream(TStream* AStream) {
  const std::string name = GetName();
  // Blanked so that the stream carries no name for the copy; both ways out put it back.
  TComponent::SetName("");
  try {
    SaveToBinStream(AStream);
  } catch (...) {
    TComponent::SetName(name);
    throw;
  }
  TComponent::SetName(name);
}

void TzrObject::LoadFromBinStream(TStream* AStream) {
  TReader reader(AStream);
  reader.OnError = AllHandled;
  reader.ReadRootComponent(this);
}

void TzrObject::IntLoadFromBinStream(TStream* AStream) {
  TReader reader(AStream);
  reader.OnError = AllHandled;
  reader.IgnoreNames = true;
  // The designing flag is added only for the read and taken off again, also when the read throws,
  // unless the node already had it.
  const bool designing = IsDesigning();
  if (!designing) SetComponentState(GetComponentState() | csDesigning);
  try {
    reader.ReadRootComponent(this);
  } catch (...) {
    if (!designing) SetComponentState(GetComponentState() & ~csDesigning);
    throw;
  }
  if (!designing) SetComponentState(GetComponentState() & ~csDesigning);
}

void TzrObject::LoadFromStream(TStream* AStream) {
  TMemoryStream binary;
  ObjectTextToBinary(AStream, &binary);
  binary.SetPosition(0);
  LoadFromBinStream(&binary);
}

void TzrObject::SaveToStream(TStream* Stream) {
  TMemoryStream binary;
  SaveToBinStream(&binary);
  binary.SetPosition(0);
  ObjectBinaryToText(&binary, Stream);
}

namespace {

// A spare clone stream that grew beyond this (a whole form cloned) gives its
// memory back after use.
constexpr int64_t CloneSpareLimit = 256 * 1024;

// The stream a clone passes through: the thread's spare when no other clone
// is using it (a clone made while another is read gets one of its own).
class TzrCloneData {
 public:
  // The spare may still hold an earlier clone, so it is emptied first.
  TzrCloneData() { FData->SetSize(0); }
  ~TzrCloneData() {
    // A stream of 300 KB is above the limit of 262144 bytes and is cleared; one of 200 KB keeps
    // its memory for the next clone.
    if (FData->GetSize() > CloneSpareLimit) FData->Clear();
  }
  TMemoryStream* Stream() const { return FData.get(); }

 private:
  TBorrowed<TMemoryStream> FData;
};

}  // namespace

TzrObject* TzrObject::Clone(TComponent* AOwner) {
  TzrCloneData data;
  IntSaveToBinStream(data.Stream());
  data.Stream()->SetPosition(0);
  TObject* made = ClassType()->Create(AOwner);
  auto* clone = dynamic_cast<TzrObject*>(made);
  if (!clone) {
    delete made;
    return nullptr;
  }
  try {
    clone->IntLoadFromBinStream(data.Stream());
  } catch (...) {
    // With an owner, the half-read clone is left for that owner to free; without one, nothing else
    // would.
    if (!AOwner) delete clone;
    throw;
  }
  return clone;
}

void TzrObject::CloneChildFromStream(TStream* AStream) {
  TzrObject* design = CreateObjectFromStream(this, AStream);
  // Checked before the old children go, so a design that gave nothing leaves them in place.
  if (!design || design->GetChildrenCount() == 0) return;
  DeleteChildren();
  // SetParent takes the child out of the design, so child 0 is then the next one and the order is
  // kept.
  while (design->GetChildrenCount() > 0) {
    TzrObject* child = design->GetChild(0);
    if (child->FIsVisual) {
      if (const TPropInfo* locked = GetPropInfo(child, "Locked")) locked->SetOrd(child, 1);
    }
    // Keeps the adopted children out of what GetChildren reports when this node is saved or
    // cloned.
    child->SetStored(false);
    child->SetParent(this);
  }
  if (design->FIsVisual && FIsVisual) AdoptDesignSize(design);
}
