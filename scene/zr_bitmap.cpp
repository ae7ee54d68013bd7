/*
 * Holds a picture as rows of 32-bit ARGB pixels without padding, or stands for a shared bitmap
 * resource linked by pointer or found by name on demand. A change of size goes through Recreate,
 * which drops the canvas, handle and pixel block together, so pointers to any of them end there.
 * Loading and saving are left to a codec filter created for each call. FNeedUpdate marks changed
 * pixels, while OnChange tells the owner, and not every method does both.
 */
#include "scene/zr_bitmap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_canvas.h"
#include "scene/zr_classes.h"
#include "scene/zr_colors.h"
#include "scene/zr_filter.h"
#include "scene/zr_pixels.h"
#include "scene/zr_resource_objects.h"
#include "scene/zr_stream.h"

const TClassInfo* TzrBitmap::Class() {
  // Only the link to a resource is published here; the pixels are stored through DefineProperties.
  static const TClassInfo* info =
      TClassDecl<TzrBitmap>("TzrBitmap", TPersistent::Class())
          .Prop("Resource", &TzrBitmap::GetResource, &TzrBitmap::SetResource)
          .Prop("ResourceName", &TzrBitmap::GetResourceName, &TzrBitmap::SetResourceName)
          .Default(0);
  return info;
}

// ---------------------------------------------------------------- life

TzrBitmap::TzrBitmap() = default;

TzrBitmap::TzrBitmap(int AWidth, int AHeight, bool) {
  FWidth = std::max(0, AWidth);
  FHeight = std::max(0, AHeight);
  Recreate();
}

TzrBitmap::TzrBitmap(TStream* AStream) { LoadFromStream(AStream); }

TzrBitmap::TzrBitmap(const TzrBitmap& Bitmap, const TzrBitmap& Mask)
    : TzrBitmap(Bitmap.FWidth, Bitmap.FHeight) {
  // A mask of another size leaves the new bitmap fully transparent, not an unmasked copy.
  if (Mask.FWidth != FWidth || Mask.FHeight != FHeight || FBits.empty()) return;
  for (size_t i = 0; i < FBits.size(); ++i) {
    // The mask's red channel becomes the alpha: a mask pixel 0xFF800000 turns 0xFF112233 into
    // 0x80112233.
    const TzrColor red = (Mask.FBits[i] >> 16) & 0xFF;
    FBits[i] = (Bitmap.FBits[i] & 0x00FFFFFFu) | (red << 24);
  }
}

TzrBitmap::~TzrBitmap() {
  // Handlers run first, while the handle and the canvas still exist. Unlinking then keeps the
  // resource from notifying a bitmap that is gone.
  Fire(OnDestroyHandle, this);
  UnlinkResource();
  FCanvas.reset();
  FHandle = 0;
}

void TzrBitmap::Fire(const TNotifyEvent& Event, TObject* Sender) {
  if (Event) Event(Sender);
}

void TzrBitmap::BitmapChanged() { Fire(OnChange, this); }

void TzrBitmap::DoLoaded(TObject*) { Fire(OnThreadLoaded, this); }

TzrCanvas* TzrBitmap::GetCanvas() {
  // Created at the first request, and again after Recreate has dropped it. The result is nil while
  // no canvas class is set.
  if (!FCanvas && DefaultCanvasClass) {
    FCanvas = DefaultCanvasClass->CreateFromBitmap(this);
    FCanvas->SetMatrix(IdentityMatrix);
  }
  return FCanvas.get();
}

// ---------------------------------------------------------------- size and content

void TzrBitmap::Recreate() {
  // Both events fire before anything is released, so handlers can still let go of the old handle.
  // By then FWidth and FHeight hold the new size while FBits is still the old block.
  Fire(OnBitmapDestroy, this);
  Fire(OnDestroyHandle, this);
  FHandle = 0;
  FCanvas.reset();  // it draws into the block released next
  FBits.clear();
  // clear() alone keeps the capacity; this asks for the old memory back before the new block is
  // allocated.
  FBits.shrink_to_fit();
  if (!IsEmpty()) {
    // The factors are widened first, as 50000 x 50000 is more than an int can hold.
    FBits.resize(size_t(FWidth) * size_t(FHeight));
    Clear(0);
  }
  FNeedUpdate = true;
  Fire(OnBitmapCreate, this);
}

void TzrBitmap::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  if (AWidth == FWidth && AHeight == FHeight) return;
  FWidth = AWidth;
  FHeight = AHeight;
  Recreate();
  // For a size that is not empty this is the second OnChange, after the one from Clear inside
  // Recreate. For an empty size it is the only one.
  BitmapChanged();
}

void TzrBitmap::SetWidth(int Value) {
  Value = std::max(0, Value);
  if (Value == FWidth) return;
  FWidth = Value;
  // The old pixels are lost, not scaled or cropped. OnChange comes from Clear, so a change to an
  // empty size sends none.
  Recreate();
}

void TzrBitmap::SetHeight(int Value) {
  Value = std::max(0, Value);
  if (Value == FHeight) return;
  FHeight = Value;
  Recreate();
}

void TzrBitmap::Clear(TzrColor AColor) {
  if (FBits.empty()) return;
  std::fill(FBits.begin(), FBits.end(), zrPremultyAlpha(AColor));
  BitmapChanged();
  FNeedUpdate = true;
}

namespace {

// A pixel index from a coordinate, clamped to 0..Limit (NaN gives 0).
int ClampIndex(double Value, int Limit) {
  if (!(Value > 0)) return 0;
  // Tested before the cast, because converting a double outside the range of int is undefined.
  if (Value >= Limit) return Limit;
  return int(Value);
}

}  // namespace

void TzrBitmap::ClearRect(const TzrRect& ARect, TzrColor AColor) {
  if (FBits.empty()) return;
  const int left = ClampIndex(std::trunc(ARect.Left), FWidth);
  const int top = ClampIndex(std::trunc(ARect.Top), FHeight);
  // Left and top are cut, right and bottom rounded: 1.7 to 3.6 covers 1 to 4. The max turns a
  // reversed rectangle into an empty one, so Left 5 and Right 2 give 5 and 5.
  const int right = std::max(left, ClampIndex(std::nearbyint(ARect.Right), FWidth));
  const int bottom = std::max(top, ClampIndex(std::nearbyint(ARect.Bottom), FHeight));
  zrFillLongwordRect(FBits.data(), FWidth, FHeight, left, top, right, bottom,
                     zrPremultyAlpha(AColor));
  // OnChange is not sent here, unlike in Clear.
  FNeedUpdate = true;
}

TzrColor TzrBitmap::GetPixels(int X, int Y) const {
  if (FBits.empty() || X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return 0;
  // Row Y starts at Y * FWidth: with a width of 100, pixel (5, 2) is at index 205. The value
  // returned is the stored, premultiplied one.
  return FBits[size_t(X) + size_t(Y) * size_t(FWidth)];
}

// The row lies inside FBits, so the pointer is good only until the next Recreate. Writing through
// it sets no FNeedUpdate.
TzrColor* TzrBitmap::GetScanline(int Y) {
  if (FBits.empty() || Y < 0 || Y >= FHeight) return nullptr;
  return FBits.data() + size_t(Y) * size_t(FWidth);
}

// ---------------------------------------------------------------- copies

void TzrBitmap::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TzrBitmap*>(Source);
  if (!source) {
    if (!AssignFromFramework(Source)) TPersistent::Assign(Source);
    return;
  }
  if (source == this) {
    // Nothing to copy; the owner still hears of it once, as from any Assign.
    BitmapChanged();
    return;
  }
  // GetBitmap may first look the source's resource up by name. If there is one, only the link is
  // copied, and this bitmap's own pixels stay untouched.
  if (source->GetBitmap()) {
    if (source->FResource != FResource) {
      UnlinkResource();
      LinkResource(source->FResource);
    }
    FResourceName = source->FResourceName;
    BitmapChanged();
    return;
  }
  // A copy of pixels must drop the old link, or GetBitmap would go on returning the resource.
  UnlinkResource();
  FResourceName.clear();
  if (source->FWidth != FWidth || source->FHeight != FHeight) {
    FWidth = source->FWidth;
    FHeight = source->FHeight;
    Recreate();
  }
  // Needs blocks of equal length, which the size check above provides.
  std::copy(source->FBits.begin(), source->FBits.end(), FBits.begin());
  FNeedUpdate = true;
  BitmapChanged();
}

// ---------------------------------------------------------------- resource link

void TzrBitmap::LinkResource(TzrBitmapObject* Value) {
  // Does not release an earlier link, so a caller has to unlink first. The notification registered
  // here lets FreeNotify clear the pointer when the resource goes away.
  FResource = Value;
  if (!FResource) return;
  FResourceName = FResource->GetResourceName();
  FResource->AddFreeNotify(this);
}

void TzrBitmap::UnlinkResource() {
  if (FResource) FResource->RemoveFreeNotify(this);
  FResource = nullptr;
}

void TzrBitmap::SetResource(TzrBitmapObject* Value) {
  if (Value == FResource) return;
  UnlinkResource();
  LinkResource(Value);
  // With the name left in place, GetBitmap would find the resource and link it again.
  if (!Value) FResourceName.clear();
  BitmapChanged();
}

void TzrBitmap::SetResourceName(const std::string& Value) {
  if (Value == FResourceName) return;
  FResourceName = Value;
  BitmapChanged();
}

TzrBitmap* TzrBitmap::GetBitmap() {
  // A name that is not found is tried again at the next call, so the resource may be registered
  // later.
  if (!FResource && !FResourceName.empty()) {
    if (auto* found = dynamic_cast<TzrBitmapObject*>(zr_classes::FindResource(FResourceName)))
      LinkResource(found);
  }
  return FResource ? FResource->GetBitmap() : nullptr;
}

void TzrBitmap::FreeNotify(TzrObject* AObject) {
  // The name is kept, so GetBitmap can link to another resource of that name afterwards.
  if (AObject == FResource) FResource = nullptr;
}

// ---------------------------------------------------------------- files and streams

void TzrBitmap::LoadFromFile(const std::string& AFileName, float Rotate) {
  std::error_code error;
  // With an error code, exists() does not throw; a path that cannot be examined counts as missing.
  if (!std::filesystem::exists(AFileName, error)) return;
  std::unique_ptr<TzrFilter> filter = zrCreateFilter();
  if (filter && filter->LoadFromFile(AFileName, Rotate, *this)) BitmapChanged();
}

void TzrBitmap::LoadThumbnailFromFile(const std::string& AFileName, float AFitWidth,
                                      float AFitHeight, bool UseEmbedded) {
  std::unique_ptr<TzrFilter> filter = zrCreateFilter();
  if (filter && filter->LoadThumbnailFromFile(AFileName, AFitWidth, AFitHeight, UseEmbedded, *this))
    BitmapChanged();
}

void TzrBitmap::SaveToFile(const std::string& AFileName, const std::string& Params) {
  std::unique_ptr<TzrFilter> filter = zrCreateFilter();
  if (filter) filter->SaveToFile(AFileName, *this, Params);
}

void TzrBitmap::LoadFromStream(TStream* AStream) {
  std::unique_ptr<TzrFilter> filter = zrCreateFilter();
  if (!filter || !AStream) return;
  bool loaded;
  const int64_t position = AStream->GetPosition();
  if (position == 0) {
    loaded = filter->LoadFromStream(AStream, *this);
  } else {
    // The codec reads from a stream's start: hand it the rest on its own.
    TMemoryStream rest;
    // At position 200 of a 1000-byte stream, the 800 bytes left are copied.
    const int64_t count = AStream->GetSize() - position;
    if (count > 0) rest.CopyFrom(*AStream, count);
    // Copying leaves the position at the end, so it is set back for the codec.
    rest.SetPosition(0);
    loaded = filter->LoadFromStream(&rest, *this);
  }
  if (loaded) BitmapChanged();
}

bool TzrBitmap::HasTranslucentPixel() const {
  // An empty bitmap has no such pixel and counts as opaque.
  return std::any_of(FBits.begin(), FBits.end(), [](TzrColor C) { return (C >> 24) != 0xFF; });
}

void TzrBitmap::SaveToStream(TStream* AStream) {
  std::unique_ptr<TzrFilter> filter = zrCreateFilter();
  if (!filter || !AStream) return;
  // JPEG has no alpha channel, so a single pixel below full alpha is enough to choose PNG.
  if (HasTranslucentPixel())
    filter->SaveToStream(AStream, *this, "png", "");
  else
    filter->SaveToStream(AStream, *this, "jpeg", "quality=100");
}

void TzrBitmap::DefineProperties(TFiler* Filer) {
  // The name stays "PNG" even when SaveToStream writes JPEG data. An empty bitmap writes no such
  // property.
  Filer->DefineBinaryProperty(
      "PNG", [this](TStream* Stream) { LoadFromStream(Stream); },
      [this](TStream* Stream) { SaveToStream(Stream); }, !IsEmpty());
}
