// Icons and the picture that holds a graphic of any kind.

#include <algorithm>
#include <cstring>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/GraphicsCodec.h"

using namespace gdi;

// ---------------- icon ----------------

const TClassInfo* TIcon::Class() {
  static const TClassInfo* info = TClassDecl<TIcon>("TIcon", TGraphic::Class());
  return info;
}

// The pixels live in a 32-bit bitmap, so each one carries the alpha that Draw blends with and
// SaveToStream writes.
TIcon::TIcon() : FImage(std::make_unique<TBitmap>()) {
  FImage->SetPixelFormat(pf32bit);
  FTransparent = true;
}

TIcon::~TIcon() = default;

int TIcon::GetWidth() const { return FImage->GetWidth(); }
int TIcon::GetHeight() const { return FImage->GetHeight(); }
void TIcon::SetWidth(int Value) { SetSize(Value, GetHeight()); }
void TIcon::SetHeight(int Value) { SetSize(GetWidth(), Value); }

void TIcon::SetSize(int AWidth, int AHeight) {
  // An unchanged size raises no change notice and leaves the pixels alone.
  if (AWidth == GetWidth() && AHeight == GetHeight()) return;
  FImage->SetSize(AWidth, AHeight);
  Changed();
}

void TIcon::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TIcon*>(Source);
  if (!source) return TGraphic::Assign(Source);
  FImage->Assign(source->FImage.get());
  Changed();
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& R) {
  if (GetEmpty() || !ACanvas) return;
  // AC_SRC_ALPHA takes the source colours as already multiplied by their alpha; SaveToStream
  // undoes that multiplication for the file.
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  gdi::AlphaBlend(ACanvas->GetHandle(), R.Left, R.Top, R.Width(), R.Height(),
                  FImage->GetCanvas()->GetHandle(), 0, 0, GetWidth(), GetHeight(), bf);
}

void TIcon::LoadFromStream(TStream& Stream) {
  // Decoding comes before FImage is touched, so an exception here leaves the old icon in place.
  DecodedPixels image = DecodeGraphic(Stream);
  // Going through 0 by 0 makes the next call a real change of size even when the new image is as
  // large as the old one.
  FImage->SetSize(0, 0);
  FImage->SetSize(image.Width, image.Height);
  for (int y = 0; y < image.Height; ++y)
    std::memcpy(FImage->GetScanLine(y), &image.Bgra[size_t(y) * size_t(image.Width) * 4],
                size_t(image.Width) * 4);
  Changed();
}

namespace {

// Low byte first, whatever the machine's own order: 0x0102 goes out as 02 01.
void Put16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(uint8_t(v)), out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, unsigned v) { Put16(out, v & 0xFFFF), Put16(out, v >> 16); }

}  // namespace

// An icon file of one 32-bit image: straight B, G, R, A rows bottom to top,
// then the one-bit mask of transparent pixels.
void TIcon::SaveToStream(TStream& Stream) {
  int w = GetWidth(), h = GetHeight();
  // The directory entry has one byte for each side, with 256 written as 0, so a larger image
  // cannot be described.
  if (w <= 0 || h <= 0 || w > 256 || h > 256)
    throw EInvalidGraphicOperation("Icon image is not valid");
  // Mask rows are padded to whole 32-bit units: 16 pixels take 4 bytes, 48 pixels take 8.
  int maskStride = ((w + 31) / 32) * 4;
  // For 16 by 16 this is 40 for the header, 1024 for the pixels and 64 for the mask, 1128 in all.
  unsigned imageSize = 40 + unsigned(w * h * 4 + maskStride * h);
  std::vector<uint8_t> out;
  Put16(out, 0), Put16(out, 1), Put16(out, 1);  // reserved, icon, one image
  out.push_back(uint8_t(w == 256 ? 0 : w)), out.push_back(uint8_t(h == 256 ? 0 : h));
  out.push_back(0), out.push_back(0);
  // The image data starts at byte 22, after the 6 bytes of the file header and this entry of 16.
  Put16(out, 1), Put16(out, 32), Put32(out, imageSize), Put32(out, 22);
  // The height is doubled because it covers the colour rows and the mask rows together.
  Put32(out, 40), Put32(out, unsigned(w)), Put32(out, unsigned(h * 2));
  Put16(out, 1), Put16(out, 32), Put32(out, 0), Put32(out, unsigned(w * h * 4));
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  std::vector<uint8_t> mask(size_t(maskStride) * size_t(h), 0);
  for (int y = h - 1; y >= 0; --y) {
    const uint8_t* row = FImage->GetScanLine(y);
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = row + x * 4;
      unsigned a = p[3];
      // Divides the alpha back out: a stored 64 at alpha 128 becomes 64 * 255 / 128 = 127. Alpha 0
      // writes 0 instead of dividing by it, and the cap keeps a colour above its alpha within a
      // byte.
      for (int c = 0; c < 3; ++c) out.push_back(uint8_t(a ? std::min(255u, p[c] * 255u / a) : 0));
      out.push_back(uint8_t(a));
      // The mask runs bottom to top like the colours, leftmost pixel in the highest bit: x = 10
      // sets 0x20 in the row's second byte.
      if (!a)
        mask[size_t(h - 1 - y) * size_t(maskStride) + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
  }
  out.insert(out.end(), mask.begin(), mask.end());
  Stream.WriteBuffer(out.data(), int32_t(out.size()));
}

// ---------------- picture ----------------

const TClassInfo* TPicture::Class() {
  static const TClassInfo* info = TClassDecl<TPicture>("TPicture", TPersistent::Class());
  return info;
}

TPicture::~TPicture() = default;

void TPicture::Changed(TObject* Sender) {
  (void)Sender;
  // Listeners get the picture as the sender, not the graphic inside it.
  if (OnChange) OnChange(this);
}

// Takes ownership and frees the former graphic, so pointers got earlier from GetGraphic or
// GetBitmap end here. Later changes inside the new graphic reach the picture's OnChange through
// the handler set here.
void TPicture::TakeGraphic(std::unique_ptr<TGraphic> Value) {
  FGraphic = std::move(Value);
  if (FGraphic) FGraphic->OnChange = [this](TObject* Sender) { Changed(Sender); };
  Changed(this);
}

namespace {

// An icon stays an icon; any other kind is assigned to a new bitmap.
std::unique_ptr<TGraphic> CopyOf(TGraphic* Graphic) {
  if (!Graphic) return nullptr;
  std::unique_ptr<TGraphic> copy;
  if (dynamic_cast<TIcon*>(Graphic))
    copy = std::make_unique<TIcon>();
  else
    copy = std::make_unique<TBitmap>();
  copy->Assign(Graphic);
  return copy;
}

}  // namespace

// The copy is finished before the old graphic goes, so passing the picture's own graphic works,
// and a failed copy leaves the picture unchanged.
void TPicture::SetGraphic(TGraphic* Value) { TakeGraphic(CopyOf(Value)); }

void TPicture::Assign(TPersistent* Source) {
  // A null source empties the picture.
  if (!Source) return TakeGraphic(nullptr);
  if (auto* picture = dynamic_cast<TPicture*>(Source)) {
    if (picture != this) SetGraphic(picture->GetGraphic());
    return;
  }
  if (auto* graphic = dynamic_cast<TGraphic*>(Source)) return SetGraphic(graphic);
  TPersistent::Assign(Source);
}

TBitmap* TPicture::GetBitmap() {
  // Anything but a bitmap, an icon included, is discarded for an empty bitmap, and OnChange fires.
  // Asking for the bitmap can therefore change the picture.
  if (!dynamic_cast<TBitmap*>(FGraphic.get())) TakeGraphic(std::make_unique<TBitmap>());
  return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromFile(const std::string& FileName) {
  const std::string ext = AsciiLowerCase(ExtractFileExt(FileName));
  std::unique_ptr<TGraphic> graphic;
  if (ext == ".ico")
    graphic = std::make_unique<TIcon>();
  else
    graphic = std::make_unique<TBitmap>();
  graphic->LoadFromFile(FileName);  // a failure leaves the picture as it was
  TakeGraphic(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& FileName) {
  // An empty picture writes no file.
  if (FGraphic) FGraphic->SaveToFile(FileName);
}
