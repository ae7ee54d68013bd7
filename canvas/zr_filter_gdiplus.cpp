/*
 * Reads and writes picture files and streams through GDI+, moving pixels between its images and
 * the toolkit's bitmaps. Loading decodes the picture, sizes the target bitmap and then copies rows
 * into it or draws through a layer bitmap laid directly over its pixels, so the size must be set
 * before the overlay is made. Saving takes the opposite way: a MIME type picks the encoder, and
 * the overlay is handed to it together with optional quality parameters. File input is read into
 * memory under a size limit before decoding, while stream input is decoded through an adapter.
 */
#include "canvas/zr_filter_gdiplus.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "canvas/zr_stream_adapter.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_text_forms.h"
#include "scene/zr_translation_matrix.h"

using namespace Gdiplus;

const TClassInfo* TzrFilterGdiPlus::Class() {
  // Built on the first call and then shared; asking for the parent's class info here makes sure
  // that one exists first.
  static const TClassInfo* info =
      TClassDecl<TzrFilterGdiPlus>("TzrFilterGdiPlus", TzrFilter::Class());
  return info;
}

namespace {

// The last installed encoder of the MIME type.
bool FindEncoder(const std::string& Mime, CLSID& Clsid) {
  UINT count = 0, size = 0;
  if (GetImageEncodersSize(&count, &size) != Ok || count == 0) return false;
  std::vector<ImageCodecInfo> encoders(count);
  if (GetImageEncoders(count, size, encoders.data()) != Ok) return false;
  bool found = false;
  // The loop runs on after a match, so a later encoder replaces an earlier one. Clsid stays
  // untouched when none matches.
  for (const ImageCodecInfo& e : encoders) {
    if (!e.MimeType || UTF16ToUTF8(e.MimeType) != Mime) continue;
    Clsid = e.Clsid;
    found = true;
  }
  return found;
}

// One quality parameter per "quality=N" token; other tokens are ignored.
// Values holds the numbers the parameters point at.
void BuildParams(const std::string& Params, std::vector<int32_t>& Values, EncoderParameters& Out) {
  std::vector<std::string> qualities;
  std::string rest = Params;
  while (!rest.empty()) {
    const std::string token = zrGetToken(rest, " ", "");
    const size_t eq = token.find('=');
    if (eq == std::string::npos) continue;
    // The key is compared without regard to case: "Quality=80 foo=1" yields the single value 80.
    if (AsciiLowerCase(token.substr(0, eq)) == "quality") qualities.push_back(token.substr(eq + 1));
  }
  Values.clear();
  // All numbers are stored before the loop below takes their addresses, since a growing vector
  // would move them. Values must then stay unchanged until the encoder has run.
  for (const std::string& q : qualities) Values.push_back(StrToInt(q));
  Out.Parameter.clear();
  for (int32_t& v : Values)
    Out.Parameter.push_back({EncoderQuality, 1, EncoderParameterValueTypeLong, &v});
}

// A layer bitmap laid over the bitmap's own pixels.
std::unique_ptr<Bitmap> Overlay(TzrBitmap& B) {
  // Nothing is copied: drawing on the result writes straight into B, with rows of 4 bytes per
  // pixel. The overlay must therefore be gone before B is resized or destroyed.
  if (B.IsEmpty() || !B.GetStartLine()) return nullptr;
  auto image =
      std::make_unique<Bitmap>(B.GetWidth(), B.GetHeight(), 4 * B.GetWidth(), PixelFormat32bppPARGB,
                               reinterpret_cast<uint8_t*>(B.GetStartLine()));
  if (!image->Surface()) return nullptr;
  return image;
}

// Draws with exact pixel placement over the bitmap's pixels.
std::unique_ptr<Graphics> OverlayGraphics(Bitmap& Image) {
  // The graphics object refers to Image without owning it, so Image has to outlive it.
  auto g = std::make_unique<Graphics>(&Image);
  g->SetPixelOffsetMode(PixelOffsetModeHalf);
  return g;
}

// The bytes of a picture file, read whole within the picture limit: a file
// larger than any picture gives none (false), rather than being read into
// memory whole. A file that cannot be read raises EFOpenError, as a stream's
// open says why.
bool PictureFileBytes(const std::string& AFileName, std::string& Bytes) {
  const TFileReadFault fault = ReadFileLimited(AFileName, kImageFileLimit, Bytes);
  if (fault == TFileReadFault::TooLarge) return false;
  if (fault != TFileReadFault::None) {
    TFileStream raises(AFileName, fmOpenRead | fmShareDenyNone);
    return false;  // it became readable meanwhile: no picture this time
  }
  return true;
}

std::unique_ptr<Image> DecodeBytes(const std::string& Bytes) {
  TMemoryStream memory;
  memory.WriteBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
  // Writing left the position at the end, where the decoder would find nothing to read.
  memory.SetPosition(0);
  // With soReference the adapter does not own the stream. Declared after it, the adapter also goes
  // away first.
  TStreamAdapterRef adapter(TMyStreamAdapter::Create(&memory, soReference));
  return std::unique_ptr<Image>(Gdiplus::Bitmap::FromStream(adapter.Get(), true));
}

std::unique_ptr<Image> DecodeFile(const std::string& AFileName) {
  std::string bytes;
  if (!PictureFileBytes(AFileName, bytes)) return nullptr;
  return DecodeBytes(bytes);
}

// Covers both a failed decode, which gives null, and an image without area.
bool HasPixels(const Image* I) { return I && I->GetWidth() * I->GetHeight() != 0; }

// A decoded image keeps the encoded bytes beside its pixels, which the
// layer's drawing refuses; a copy of the pixels alone is drawn instead.
std::unique_ptr<Image> PixelsOf(const Image& I) { return std::unique_ptr<Image>(I.Clone()); }

bool EncodeThroughGdiPlus(TzrBitmap& Bitmap, const std::string& Mime, const std::string& Params,
                          const std::function<Status(const Gdiplus::Bitmap&, const CLSID*,
                                                     const EncoderParameters*)>& Save) {
  CLSID clsid;
  if (!FindEncoder(Mime, clsid)) return false;
  std::unique_ptr<Gdiplus::Bitmap> image = Overlay(Bitmap);
  if (!image) return false;
  // Declared outside the if because params holds pointers into it, which must be valid until Save
  // returns.
  std::vector<int32_t> values;
  EncoderParameters params;
  if (!Params.empty()) BuildParams(Params, values, params);
  // Without parameters the encoder gets null and uses its own defaults.
  return Save(*image, &clsid, Params.empty() ? nullptr : &params) == Ok;
}

}  // namespace

std::string zrMimeTypeOfFormat(const std::string& Format) {
  const std::string f = AsciiLowerCase(Format);
  if (f == "jpeg" || f == "jpg") return "image/jpeg";
  if (f == "bmp") return "image/bmp";
  if (f == "tif" || f == "tiff") return "image/tiff";
  if (f == "gif") return "image/gif";
  // Any other format name is saved as PNG, unlike an unknown file extension, which gives an empty
  // type below.
  return "image/png";
}

std::string zrMimeTypeOfExtension(const std::string& Extension) {
  const std::string e = AsciiLowerCase(Extension);
  if (e == ".jpg" || e == ".jpeg") return "image/jpeg";
  if (e == ".bmp") return "image/bmp";
  if (e == ".png") return "image/png";
  if (e == ".tif" || e == ".tiff") return "image/tiff";
  if (e == ".gif") return "image/gif";
  return "";
}

std::string TzrFilterGdiPlus::GetFileTypes() {
  return "*.bmp;*.jpg;*.jpeg;*.png;*.tif;*.tiff;*.gif;*.ico";
}

TzrPoint TzrFilterGdiPlus::GetImageSize(const std::string& AFileName) {
  // The size comes from decoding the picture, not from reading a header alone. A file over the
  // limit or one that cannot be decoded gives 0 x 0.
  std::unique_ptr<Image> image = DecodeFile(AFileName);
  if (!image) return {0, 0};
  return {float(image->GetWidth()), float(image->GetHeight())};
}

bool TzrFilterGdiPlus::LoadFromFile(const std::string& AFileName, float Rotate, TzrBitmap& Bitmap) {
  std::string bytes;
  if (!PictureFileBytes(AFileName, bytes)) return false;
  std::unique_ptr<Image> image = DecodeBytes(bytes);
  if (!HasPixels(image.get())) return false;
  const int w = int(image->GetWidth()), h = int(image->GetHeight());
  const int turn = int(std::trunc(Rotate));
  // Whole multiples of 90 degrees are copied pixel for pixel. Other angles are drawn through a
  // rotation, which resamples the picture.
  if (Rotate == std::trunc(Rotate) && turn % 90 == 0) {
    // An angle of 450 leaves 90. A quarter turn swaps the sides below, so a 40 x 20 picture needs
    // a 20 x 40 bitmap.
    const int quarter = turn % 360;  // a negative remainder stays unturned
    if (quarter == 90 || quarter == 270)
      Bitmap.SetSize(h, w);
    else
      Bitmap.SetSize(w, h);
    std::unique_ptr<Image> turned = DecodeBytes(bytes);
    auto* bits = static_cast<Gdiplus::Bitmap*>(turned.get());
    if (quarter == 90) bits->RotateFlip(Rotate90FlipNone);
    if (quarter == 180) bits->RotateFlip(Rotate180FlipNone);
    if (quarter == 270) bits->RotateFlip(Rotate270FlipNone);
    const Rect area(0, 0, Bitmap.GetWidth(), Bitmap.GetHeight());
    BitmapData data;
    // The lock converts to the premultiplied 32-bit layout that Overlay also uses for the
    // toolkit's pixels, so the rows can be copied as they are.
    if (bits->LockBits(&area, ImageLockModeRead, PixelFormat32bppPARGB, &data) == Ok) {
      for (int y = 0; y < Bitmap.GetHeight(); ++y) {
        // Rows are found by the stride of the locked data, which may be larger than the 4 bytes
        // per pixel copied.
        const auto* row = static_cast<const uint8_t*>(data.Scan0) + size_t(y) * data.Stride;
        std::memcpy(Bitmap.GetScanline(y), row, size_t(Bitmap.GetWidth()) * 4);
      }
      bits->UnlockBits(&data);
    }
    Bitmap.SetNeedUpdate(true);
    return true;
  }
  // The picture's centre is moved to the origin before rotating, so it turns about its middle.
  TzrMatrix m = zrMatrixMultiply(zrTranslationMatrix(-w / 2.0f, -h / 2.0f),
                                 zrCreateRotationMatrix(zrDegToRad(Rotate)));
  TzrPoint corners[4] = {{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
  // The rotated corners give the bounds of the result: a 100 x 100 picture at 45 degrees spans
  // about 141.4 each way, which makes a 141 x 141 bitmap.
  for (TzrPoint& p : corners) p = zrPointFromVector(zrVectorTransform(zrVector(p), m));
  const TzrRect r = zrNormalizeRect(std::span<const TzrPoint>(corners));
  // Moves the centre from the origin to the middle of those bounds, so that no part lies at
  // negative coordinates.
  m = zrMatrixMultiply(m, zrTranslationMatrix(zrRectWidth(r) / 2, zrRectHeight(r) / 2));
  // a thin image turned far from a quarter turn has bounds far larger than itself
  const float bw = std::trunc(zrRectWidth(r)), bh = std::trunc(zrRectHeight(r));
  // Tested before SetSize, so a refused size leaves the bitmap as it was.
  if (!ImageSizeWithinCap(bw, bh)) return false;
  Bitmap.SetSize(int(bw), int(bh));
  if (std::unique_ptr<Gdiplus::Bitmap> target = Overlay(Bitmap)) {
    std::unique_ptr<Graphics> g = OverlayGraphics(*target);
    Matrix world(m.m11, m.m12, m.m21, m.m22, m.m31, m.m32);
    g->SetTransform(&world);
    // The target rectangle is given in pixels, so the picture's own resolution does not change its
    // size. The world matrix does the turning.
    g->DrawImage(PixelsOf(*image).get(), RectF(0, 0, float(w), float(h)));
  }
  Bitmap.SetNeedUpdate(true);
  return true;
}

bool TzrFilterGdiPlus::LoadThumbnailFromFile(const std::string& AFileName, float AFitWidth,
                                             float AFitHeight, bool UseEmbedded,
                                             TzrBitmap& Bitmap) {
  std::unique_ptr<Image> image = DecodeFile(AFileName);
  if (!HasPixels(image.get())) return false;
  const float w = float(image->GetWidth()), h = float(image->GetHeight());
  TzrRect r = zrRect(0, 0, w, h);
  float ratio = zrFitRect(r, zrRect(0, 0, AFitWidth, AFitHeight));
  // A zero ratio ends as 1 after the next line, which also keeps small pictures from being
  // enlarged. The divisions below rely on it being at least 1.
  if (ratio == 0) ratio = 0.001f;
  if (ratio < 1) ratio = 1;
  if (UseEmbedded) {
    // The ratio is a reduction factor: at 4 a picture 400 x 200 asks for a thumbnail of 100 x 50.
    std::unique_ptr<Image> thumb(
        image->GetThumbnailImage(UINT(std::trunc(w / ratio)), UINT(std::trunc(h / ratio))));
    if (!HasPixels(thumb.get())) return true;
    // The bitmap takes the size of the thumbnail actually returned, not the size asked for.
    Bitmap.SetSize(int(thumb->GetWidth()), int(thumb->GetHeight()));
    if (std::unique_ptr<Gdiplus::Bitmap> target = Overlay(Bitmap)) {
      std::unique_ptr<Graphics> g = OverlayGraphics(*target);
      g->DrawImage(thumb.get(), RectF(0, 0, float(Bitmap.GetWidth()), float(Bitmap.GetHeight())));
    }
    Bitmap.SetNeedUpdate(true);
    return true;
  }
  Bitmap.SetSize(int(std::trunc(zrRectWidth(r))), int(std::trunc(zrRectHeight(r))));
  if (std::unique_ptr<Gdiplus::Bitmap> target = Overlay(Bitmap)) {
    // the lowered resolution turns the natural size into the reduced one
    target->SetResolution(image->GetHorizontalResolution() / ratio,
                          image->GetVerticalResolution() / ratio);
    std::unique_ptr<Graphics> g = OverlayGraphics(*target);
    g->SetInterpolationMode(InterpolationModeHighQuality);
    // Without a target size GDI+ draws by physical size. A 96 dpi picture 400 pixels wide, with
    // ratio 4, meets a target of 24 dpi and covers 100 pixels.
    g->DrawImage(PixelsOf(*image).get(), 0.0f, 0.0f);
  }
  Bitmap.SetNeedUpdate(true);
  return true;
}

bool TzrFilterGdiPlus::LoadFromStream(TStream* AStream, TzrBitmap& Bitmap) {
  if (!AStream) return false;
  std::unique_ptr<Image> image;
  {
    // The inner block releases the adapter as soon as decoding is done; the stream itself stays
    // with the caller.
    TStreamAdapterRef adapter(TMyStreamAdapter::Create(AStream, soReference));
    image.reset(Image::FromStream(adapter.Get(), true));
  }
  // A failed decode returns here, before the bitmap is resized.
  if (!HasPixels(image.get())) return false;
  Bitmap.SetSize(int(image->GetWidth()), int(image->GetHeight()));
  if (std::unique_ptr<Gdiplus::Bitmap> target = Overlay(Bitmap)) {
    std::unique_ptr<Graphics> g = OverlayGraphics(*target);
    g->DrawImage(PixelsOf(*image).get(),
                 RectF(0, 0, float(image->GetWidth()), float(image->GetHeight())));
  }
  // The pixels were changed through the overlay, so the bitmap has to be marked as changed
  // explicitly.
  Bitmap.SetNeedUpdate(true);
  return true;
}

bool TzrFilterGdiPlus::SaveToStream(TStream* AStream, TzrBitmap& Bitmap, const std::string& Format,
                                    const std::string& Params) {
  if (!AStream) return false;
  return EncodeThroughGdiPlus(
      Bitmap, zrMimeTypeOfFormat(Format), Params,
      [AStream](const Gdiplus::Bitmap& Image, const CLSID* Clsid, const EncoderParameters* P) {
        // The adapter is made only once the encoder and the overlay have been found, so an earlier
        // failure writes nothing to the stream.
        TStreamAdapterRef adapter(TMyStreamAdapter::Create(AStream, soReference));
        return Image.Save(adapter.Get(), Clsid, P);
      });
}

bool TzrFilterGdiPlus::SaveToFile(const std::string& AFileName, TzrBitmap& Bitmap,
                                  const std::string& Params) {
  const std::string mime = zrMimeTypeOfExtension(ExtractFileExt(AFileName));
  // An unknown extension is refused before anything is written, rather than saved as PNG under a
  // misleading name.
  if (mime.empty()) return false;
  return EncodeThroughGdiPlus(
      Bitmap, mime, Params,
      [&AFileName](const Gdiplus::Bitmap& Image, const CLSID* Clsid, const EncoderParameters* P) {
        return Image.Save(AFileName, Clsid, P);
      });
}
