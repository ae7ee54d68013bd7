// Streaming and cloning entry points of the object tree.

#include "platform/rtl/Rtti.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/ThreadSpare.h"
#include "scene/zr_classes.h"
#include "scene/zr_object.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace {

bool AllHandled(const std::string&) { return true; }

}  // namespace

void TzrObject::SaveToBinStream(TStream* AStream) {
  TWriter writer(AStream);
  writer.WriteRootComponent(this);
}

void TzrObject::IntSaveToBinStream(TStream* AStream) {
  const std::string name = GetName();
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
  TzrCloneData() { FData->SetSize(0); }
  ~TzrCloneData() {
    if (FData->GetSize() > CloneSpareLimit) FData->Clear();
  }
  TMemoryStream* Stream() const { return FData.get(); }

 private:
  TBorrowed<TMemoryStream> FData;
};

}  // namespace

namespace {

// A new node of Source's class owned by AOwner, read from Written.
TzrObject* ReadClone(const TzrObject* Source, TComponent* AOwner, TStream* Written) {
  TObject* made = Source->ClassType()->Create(AOwner);
  auto* clone = dynamic_cast<TzrObject*>(made);
  if (!clone) {
    delete made;
    return nullptr;
  }
  try {
    clone->IntLoadFromBinStream(Written);
  } catch (...) {
    if (!AOwner) delete clone;
    throw;
  }
  return clone;
}

// The streams this thread's clone batch wrote, by object. An entry is shared
// with the copies being read from it, so forgetting it meanwhile is safe.
using TCloneStreams = std::unordered_map<const TzrObject*, std::shared_ptr<const std::string>>;
thread_local TCloneStreams* tCloneBatch = nullptr;

}  // namespace

TzrCloneBatch::TzrCloneBatch() : FOutermost(tCloneBatch == nullptr) {
  if (FOutermost) tCloneBatch = new TCloneStreams;
}

TzrCloneBatch::~TzrCloneBatch() {
  if (!FOutermost) return;
  delete tCloneBatch;
  tCloneBatch = nullptr;
}

void zrForgetCloneStream(const TzrObject* AObject) {
  if (tCloneBatch) tCloneBatch->erase(AObject);
}

TzrObject* TzrObject::Clone(TComponent* AOwner) {
  TzrCloneData data;
  IntSaveToBinStream(data.Stream());
  data.Stream()->SetPosition(0);
  return ReadClone(this, AOwner, data.Stream());
}

TzrObject* TzrObject::CloneUnchanged(TComponent* AOwner) {
  // An object still being read is not as it will stay.
  if (!tCloneBatch || IsLoading()) return Clone(AOwner);
  std::shared_ptr<const std::string>& entry = (*tCloneBatch)[this];
  if (!entry) {
    TzrCloneData data;
    IntSaveToBinStream(data.Stream());
    const auto* bytes = static_cast<const char*>(data.Stream()->Memory());
    entry = std::make_shared<const std::string>(bytes, size_t(data.Stream()->GetSize()));
  }
  const std::shared_ptr<const std::string> written = entry;
  TResourceStream view(written->data(), written->size());
  return ReadClone(this, AOwner, &view);
}

void TzrObject::CloneChildFromStream(TStream* AStream) {
  TzrObject* design = CreateObjectFromStream(this, AStream);
  if (!design || design->GetChildrenCount() == 0) return;
  DeleteChildren();
  while (design->GetChildrenCount() > 0) {
    TzrObject* child = design->GetChild(0);
    if (child->FIsVisual) {
      if (const TPropInfo* locked = GetPropInfo(child, "Locked")) locked->SetOrd(child, 1);
    }
    child->SetStored(false);
    child->SetParent(this);
  }
  if (design->FIsVisual && FIsVisual) AdoptDesignSize(design);
}
