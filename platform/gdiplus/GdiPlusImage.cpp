/*
 * Keeps a picture as one Cairo image surface and converts between its premultiplied pixels and the
 * straight ARGB that callers hand in and get back. Loading gathers a file or stream into a byte
 * vector, decodes it and gives the surface to a new Bitmap; a failed load still returns an object,
 * with a status and no surface. Saving runs the other way and encodes everything in memory before
 * the first byte is written. Loops over raw pixels flush the surface before reading it and mark it
 * dirty after changing it, so that Cairo and the loops agree on the memory. LockBits and
 * UnlockBits form a pair that shares its state through FLock.
 */
#include "platform/gdiplus/GdiPlusImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdiplus/GdiPlusCodec.h"
#include "platform/gdiplus/GdiPlusPixels.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/FileSave.h"

namespace Gdiplus {

namespace {

// At alpha 255 the premultiplied and straight forms are equal, so 0xFF102030 comes back as it is.
// Other alphas have each colour channel converted while the alpha byte itself is kept.
ARGB ToStraight(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 255) return p;
  return (a << 24) | (uint32_t(Unpremultiply((p >> 16) & 255, a)) << 16) |
         (uint32_t(Unpremultiply((p >> 8) & 255, a)) << 8) | Unpremultiply(p & 255, a);
}

uint32_t ToPremultiplied(ARGB c) {
  uint32_t a = c >> 24;
  if (a == 255) return c;
  return (a << 24) | (uint32_t(Premultiply((c >> 16) & 255, a)) << 16) |
         (uint32_t(Premultiply((c >> 8) & 255, a)) << 8) | Premultiply(c & 255, a);
}

// The stride counts bytes, so it is added before the cast to 32-bit pixels. The size_t product
// keeps the offset of a late row in a big image from overflowing int. Callers index the result by
// pixel and must have checked y themselves.
uint32_t* PixelRow(cairo_surface_t* s, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                     size_t(y) * cairo_image_surface_get_stride(s));
}

// Cairo reports failure through an error surface, not a null pointer. This turns it into null,
// which is what the rest of the code tests for. A good surface starts out fully transparent and
// belongs to the caller.
cairo_surface_t* NewSurface(int width, int height) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
  cairo_surface_destroy(s);
  return nullptr;
}

bool ReadFileBytes(const std::string& filename, std::vector<uint8_t>& bytes) {
  std::string read;
  // Each kind of read fault gives the same false, and bytes is then left as it was.
  if (ReadFileLimited(filename, kImageFileLimit, read) != TFileReadFault::None) return false;
  bytes.assign(read.begin(), read.end());
  return true;
}

bool IsStraightFormat(PixelFormat f) { return f == PixelFormat32bppARGB; }

}  // namespace

// ---------------- Image ----------------

Image::~Image() {
  if (FSurface) cairo_surface_destroy(FSurface);
}

// Takes over the caller's reference without adding one. The old surface is released first, so the
// argument must not be the surface already held.
void Image::Adopt(cairo_surface_t* surface) {
  if (FSurface) cairo_surface_destroy(FSurface);
  FSurface = surface;
}

UINT Image::GetWidth() const {
  return FSurface ? UINT(cairo_image_surface_get_width(FSurface)) : 0;
}

UINT Image::GetHeight() const {
  return FSurface ? UINT(cairo_image_surface_get_height(FSurface)) : 0;
}

Status Image::GetRawFormat(GUID* format) const {
  if (!format) return SetStatus(InvalidParameter);
  *format = FRawFormat;
  return Ok;
}

// The object made is a Bitmap that the caller must delete. The colour management flag is passed
// along, but Bitmap leaves it unused.
Image* Image::FromFile(const std::string& filename, bool useEmbeddedColorManagement) {
  return Bitmap::FromFile(filename, useEmbeddedColorManagement);
}

Image* Image::FromStream(IStream* stream, bool useEmbeddedColorManagement) {
  return Bitmap::FromStream(stream, useEmbeddedColorManagement);
}

// The copy gets memory of its own, even when this image lies over memory that the caller keeps. An
// image without a surface has width and height 0, so its copy has no surface either and carries
// InvalidParameter.
Image* Image::Clone() const {
  auto* copy = new Bitmap(INT(GetWidth()), INT(GetHeight()), FPixelFormat);
  if (FSurface && copy->FSurface) {
    cairo_t* cr = cairo_create(copy->FSurface);
    // SOURCE replaces the target's pixels, alpha included. The default operator would blend
    // translucent pixels over the opaque black that the constructor paints for the RGB formats.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, FSurface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  copy->FDpiX = FDpiX;
  copy->FDpiY = FDpiY;
  copy->FRawFormat = FRawFormat;
  return copy;
}

Image* Image::GetThumbnailImage(UINT thumbWidth, UINT thumbHeight) const {
  if (!FSurface || thumbWidth == 0 || thumbHeight == 0) {
    SetStatus(InvalidParameter);
    return nullptr;
  }
  auto* thumb = new Bitmap(INT(thumbWidth), INT(thumbHeight), PixelFormat32bppPARGB);
  // When no surface could be made, the thumbnail is still returned and its own status tells why.
  // Null is kept for bad arguments.
  if (!thumb->FSurface) return thumb;
  cairo_t* cr = cairo_create(thumb->FSurface);
  // The cast to double comes before the division, so that 50 over 200 gives 0.25 and not 0. The
  // two axes scale separately, which means the proportions are not preserved.
  cairo_scale(cr, double(thumbWidth) / GetWidth(), double(thumbHeight) / GetHeight());
  cairo_set_source_surface(cr, FSurface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // Padding repeats the border pixels outwards. Without it the filter would mix in transparent
  // pixels from beyond the image and fade the thumbnail's edges.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_destroy(cr);
  return thumb;
}

Status Image::RotateFlip(RotateFlipType type) {
  if (!FSurface) return SetStatus(WrongState);
  if (type < RotateNoneFlipNone || type > Rotate270FlipX) return SetStatus(InvalidParameter);
  int w = int(GetWidth()), h = int(GetHeight());
  // The low two bits of the type count clockwise quarter turns and bit 4 asks for a mirroring
  // after the turn. An odd number of turns swaps width and height. In a 3 x 2 image, type 1 sends
  // pixel (0, 0) to (1, 0) of a 2 x 3 result, and type 5 then mirrors it to (0, 0).
  int turns = type & 3;
  bool flipX = type & 4;
  int nw = (turns & 1) ? h : w, nh = (turns & 1) ? w : h;
  cairo_surface_t* turned = NewSurface(nw, nh);
  if (!turned) return SetStatus(OutOfMemory);
  // Drawing that Cairo still holds back must reach the memory before the pixels are read directly.
  cairo_surface_flush(FSurface);
  // pixels without alpha of their own become opaque
  uint32_t alpha = cairo_image_surface_get_format(FSurface) == CAIRO_FORMAT_RGB24 ? 0xFF000000 : 0;
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = PixelRow(FSurface, y);
    for (int x = 0; x < w; ++x) {
      int dx, dy;
      switch (turns) {
        case 1:
          dx = h - 1 - y;
          dy = x;
          break;  // a quarter turn clockwise
        case 2:
          dx = w - 1 - x;
          dy = h - 1 - y;
          break;
        case 3:
          dx = y;
          dy = w - 1 - x;
          break;
        default:
          dx = x;
          dy = y;
          break;
      }
      // The mirroring happens in the turned picture, hence the new width nw and not w.
      if (flipX) dx = nw - 1 - dx;
      PixelRow(turned, dy)[dx] = src[x] | alpha;
    }
  }
  cairo_surface_mark_dirty(turned);
  // The old surface is given up only now, after its last pixel was read. A bitmap made over the
  // caller's memory stops sharing that memory here.
  Adopt(turned);
  // The resolutions follow their axes: 300 x 150 dpi becomes 150 x 300 after a quarter turn.
  if (turns & 1) std::swap(FDpiX, FDpiY);
  return Ok;
}

Status Image::Save(const std::string& filename, const CLSID* clsidEncoder,
                   const EncoderParameters* encoderParams) const {
  std::vector<uint8_t> bytes;
  // Encoding finishes in memory first, so an encoder failure returns before the file is touched.
  Status s = EncodeImageBytes(FSurface, FDpiX, FDpiY, clsidEncoder, encoderParams, bytes);
  if (s != Ok) return SetStatus(s);
  // The program's staged save: the old file stays whole on failure, and a
  // path that leads to no file (a pipe, a device...) is refused.
  try {
    WriteFileWhole(filename,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const std::exception&) {
    // The writer reports failure by throwing, while callers of this class expect a status, so the
    // exception ends here.
    return SetStatus(Win32Error);
  }
  return Ok;
}

Status Image::Save(IStream* stream, const CLSID* clsidEncoder,
                   const EncoderParameters* encoderParams) const {
  if (!stream) return SetStatus(InvalidParameter);
  std::vector<uint8_t> bytes;
  Status s = EncodeImageBytes(FSurface, FDpiX, FDpiY, clsidEncoder, encoderParams, bytes);
  if (s != Ok) return SetStatus(s);
  size_t done = 0;
  while (done < bytes.size()) {
    // ULONG may be narrower than size_t, so the length is capped before the cast. With 3000000000
    // bytes the first chunk is 2147483647 and the next at most 852516353.
    ULONG chunk = ULONG(std::min<size_t>(bytes.size() - done, 0x7FFFFFFF));
    ULONG written = 0;
    // A short write is fine, as the loop goes on from where it stopped. A write that succeeds with
    // 0 bytes has to count as failure, or the loop would never end. Unlike the file version, a
    // failure can leave part of the data in the stream.
    if (stream->Write(bytes.data() + done, chunk, &written) < 0 || written == 0)
      return SetStatus(Win32Error);
    done += written;
  }
  return Ok;
}

// ---------------- Bitmap ----------------

Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
  // The format is only remembered, and it is set even if the checks below fail. The surface itself
  // is ARGB32 whatever format was asked for.
  FPixelFormat = format;
  if (width <= 0 || height <= 0) {
    SetStatus(InvalidParameter);
    return;
  }
  FSurface = NewSurface(width, height);
  if (!FSurface) {
    SetStatus(OutOfMemory);
    return;
  }
  // A new surface is transparent, but the RGB formats have no alpha and must read as opaque black,
  // so black is painted with full alpha.
  if (format == PixelFormat32bppRGB || format == PixelFormat24bppRGB) {
    cairo_t* cr = cairo_create(FSurface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
}

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, uint8_t* scan0) {
  FPixelFormat = format;
  if (!scan0) {
    // no memory given: a bitmap of its own
    FSurface = width > 0 && height > 0 ? NewSurface(width, height) : nullptr;
    if (!FSurface) SetStatus(InvalidParameter);
    return;
  }
  // Cairo works directly in the caller's memory here, so only the two layouts it understands are
  // accepted. Straight ARGB and 24-bit pixels would need a conversion.
  bool formatOk = format == PixelFormat32bppPARGB || format == PixelFormat32bppRGB;
  if (!formatOk) {
    SetStatus(NotImplemented);
    return;
  }
  // Width 10 needs a stride of at least 40; 42 is refused as no multiple of 4, and 44 passes. The
  // comparison with the width also turns away negative strides, that is, bottom-up rows.
  if (width <= 0 || height <= 0 || stride < width * 4 || stride % 4 != 0) {
    SetStatus(InvalidParameter);
    return;
  }
  // RGB24 pixels still take 32 bits but their top byte is undefined. GetPixel and RotateFlip
  // therefore set it to 255 for such surfaces.
  cairo_format_t cf = format == PixelFormat32bppRGB ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  FSurface = cairo_image_surface_create_for_data(scan0, cf, width, height, stride);
  // An error surface must not stay in FSurface, since the other methods take any surface that is
  // not null as usable.
  if (cairo_surface_status(FSurface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(FSurface);
    FSurface = nullptr;
    SetStatus(InvalidParameter);
  }
}

// Returns an object in every case, and the caller must delete it. On success the decoded surface
// passes to the bitmap, whose destructor releases it.
Bitmap* Bitmap::FromBytes(const std::vector<uint8_t>& bytes) {
  auto* bitmap = new Bitmap();
  DecodedImage decoded;
  Status s = DecodeImageBytes(bytes, &decoded);
  if (s != Ok) {
    bitmap->SetStatus(s);
    return bitmap;
  }
  bitmap->FSurface = decoded.Surface;
  bitmap->FDpiX = decoded.DpiX;
  bitmap->FDpiY = decoded.DpiY;
  bitmap->FRawFormat = decoded.Format;
  bitmap->FPixelFormat = decoded.Pixels;
  return bitmap;
}

Bitmap* Bitmap::FromFile(const std::string& filename, bool) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(filename, bytes)) {
    auto* bitmap = new Bitmap();
    // The cause of the read fault is not kept, so callers see FileNotFound for all of them.
    bitmap->SetStatus(FileNotFound);
    return bitmap;
  }
  return FromBytes(bytes);
}

Bitmap* Bitmap::FromStream(IStream* stream, bool) {
  if (!stream) {
    auto* bitmap = new Bitmap();
    bitmap->SetStatus(InvalidParameter);
    return bitmap;
  }
  std::vector<uint8_t> bytes;
  // The extra reference keeps the stream alive during the read. It is given back before the result
  // is tested, so both outcomes release it.
  stream->AddRef();
  bool read = ReadWholeStream(stream, bytes);
  stream->Release();
  if (!read) {
    auto* bitmap = new Bitmap();
    bitmap->SetStatus(Win32Error);
    return bitmap;
  }
  return FromBytes(bytes);
}

Image* Bitmap::Clone() const { return Image::Clone(); }

Status Bitmap::SetResolution(REAL xdpi, REAL ydpi) {
  // Written as a negated comparison so that NaN is refused too; xdpi <= 0 would let it through.
  if (!(xdpi > 0) || !(ydpi > 0)) return SetStatus(InvalidParameter);
  FDpiX = xdpi;
  FDpiY = ydpi;
  return Ok;
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const {
  if (!color || !FSurface) return SetStatus(InvalidParameter);
  if (x < 0 || y < 0 || x >= INT(GetWidth()) || y >= INT(GetHeight()))
    return SetStatus(InvalidParameter);
  cairo_surface_flush(FSurface);
  uint32_t p = PixelRow(FSurface, y)[x];
  if (cairo_image_surface_get_format(FSurface) == CAIRO_FORMAT_RGB24) p |= 0xFF000000;
  color->SetValue(ToStraight(p));
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  if (!FSurface || x < 0 || y < 0 || x >= INT(GetWidth()) || y >= INT(GetHeight()))
    return SetStatus(InvalidParameter);
  // The flush matters even though this only writes: drawing still held back could otherwise land
  // on top of the new pixel later.
  cairo_surface_flush(FSurface);
  PixelRow(FSurface, y)[x] = ToPremultiplied(color.GetValue());
  cairo_surface_mark_dirty(FSurface);
  return Ok;
}

// Gives out the pixels in one of two ways: 32bppPARGB without a caller's buffer points straight
// into the surface, and everything else goes through a converted copy. A bitmap holds one lock at
// a time, and a second call gets WrongState until UnlockBits has run.
Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data) {
  if (!data || !FSurface) return SetStatus(InvalidParameter);
  if (FLock.Active) return SetStatus(WrongState);
  Rect area = rect ? *rect : Rect(0, 0, INT(GetWidth()), INT(GetHeight()));
  if (area.X < 0 || area.Y < 0 || area.Width <= 0 || area.Height <= 0 ||
      area.X + area.Width > INT(GetWidth()) || area.Y + area.Height > INT(GetHeight()))
    return SetStatus(InvalidParameter);
  bool known = format == PixelFormat32bppPARGB || format == PixelFormat32bppARGB ||
               format == PixelFormat32bppRGB || format == PixelFormat24bppRGB;
  if (!known) return SetStatus(InvalidParameter);
  cairo_surface_flush(FSurface);
  FLock = Lock{true, area, flags, format, {}};
  data->Width = UINT(area.Width);
  data->Height = UINT(area.Height);
  data->PixelFormat = format;
  data->Reserved = 0;
  if (format == PixelFormat32bppPARGB && !(flags & ImageLockModeUserInputBuf)) {
    data->Stride = cairo_image_surface_get_stride(FSurface);
    // The row is a pointer to 32-bit pixels, so adding X moves by whole pixels. The stride is that
    // of the full surface, which lets the caller step from row to row of a narrower rectangle.
    data->Scan0 = reinterpret_cast<uint8_t*>(PixelRow(FSurface, area.Y) + area.X);
    return Ok;
  }
  int bpp = format == PixelFormat24bppRGB ? 3 : 4;
  // Rounds the row up to a multiple of 4 bytes: 5 pixels of 3 bytes make 15, and (15 + 3) & ~3
  // gives 16. Rows of 4-byte pixels stay as they are.
  int stride = (area.Width * bpp + 3) & ~3;
  uint8_t* buffer;
  if (flags & ImageLockModeUserInputBuf) {
    // With a buffer of its own the caller must fill in Scan0 and Stride before the call. Negative
    // strides fail this test.
    if (!data->Scan0 || data->Stride < area.Width * bpp) {
      // The lock was recorded above, so it is taken back, or the failed call would leave the
      // bitmap locked.
      FLock.Active = false;
      return SetStatus(InvalidParameter);
    }
    buffer = static_cast<uint8_t*>(data->Scan0);
    stride = data->Stride;
  } else {
    // The copy lives in FLock, so Scan0 is valid only until UnlockBits. It stays zero when the
    // lock is not for reading, and a write lock then stores those zeros wherever the caller fills
    // in nothing.
    FLock.Copy.assign(size_t(stride) * area.Height, 0);
    buffer = FLock.Copy.data();
    data->Scan0 = buffer;
    data->Stride = stride;
  }
  if (flags & ImageLockModeRead) {
    for (int y = 0; y < area.Height; ++y) {
      const uint32_t* src = PixelRow(FSurface, area.Y + y) + area.X;
      uint8_t* dst = buffer + size_t(y) * stride;
      for (int x = 0; x < area.Width; ++x) {
        uint32_t p = format == PixelFormat32bppPARGB ? src[x] : ToStraight(src[x]);
        if (bpp == 4) {
          std::memcpy(dst + x * 4, &p, 4);
        } else {
          // The bytes go out as blue, green, red: 0xFF112233 is stored as 33, 22, 11 in
          // hexadecimal. The alpha is dropped.
          dst[x * 3] = uint8_t(p);
          dst[x * 3 + 1] = uint8_t(p >> 8);
          dst[x * 3 + 2] = uint8_t(p >> 16);
        }
      }
    }
  }
  return Ok;
}

// Area, format and flags come from FLock, but the buffer and its stride come from data. The caller
// must therefore pass back the same values that LockBits gave.
Status Bitmap::UnlockBits(BitmapData* data) {
  if (!data || !FLock.Active) return SetStatus(WrongState);
  const Lock& lock = FLock;
  // In a direct lock the caller has already changed the surface itself, so nothing is copied back
  // and only the dirty mark below remains to be done.
  bool direct = lock.Format == PixelFormat32bppPARGB && !(lock.Flags & ImageLockModeUserInputBuf);
  if ((lock.Flags & ImageLockModeWrite) && !direct) {
    int bpp = lock.Format == PixelFormat24bppRGB ? 3 : 4;
    const uint8_t* buffer = static_cast<const uint8_t*>(data->Scan0);
    for (int y = 0; y < lock.Area.Height; ++y) {
      uint32_t* dst = PixelRow(FSurface, lock.Area.Y + y) + lock.Area.X;
      const uint8_t* src = buffer + size_t(y) * data->Stride;
      for (int x = 0; x < lock.Area.Width; ++x) {
        uint32_t p;
        if (bpp == 3) {
          p = 0xFF000000 | (uint32_t(src[x * 3 + 2]) << 16) | (uint32_t(src[x * 3 + 1]) << 8) |
              src[x * 3];
        } else {
          std::memcpy(&p, src + x * 4, 4);
          // The top byte of this format is mere filler in the caller's buffer. Setting it to 255
          // stops it from being taken for alpha.
          if (lock.Format == PixelFormat32bppRGB) p |= 0xFF000000;
          if (IsStraightFormat(lock.Format)) p = ToPremultiplied(p);
        }
        dst[x] = p;
      }
    }
  }
  if (lock.Flags & ImageLockModeWrite) cairo_surface_mark_dirty(FSurface);
  // This has to come last: lock refers to FLock, and src may point into its Copy, which is dropped
  // here.
  FLock = Lock();
  return Ok;
}

// ---------------- ImageAttributes ----------------

ImageAttributes::ImageAttributes() {
  // Starts as the identity while FEnabled stays false, so Apply does nothing until a matrix is
  // set.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) FMatrix.m[r][c] = r == c ? 1.0f : 0.0f;
}

Status ImageAttributes::SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags,
                                       ColorAdjustType) {
  if (!colorMatrix) return InvalidParameter;
  // The matrix is copied, so the caller's may go away after the call. The mode and type arguments
  // have no effect.
  FMatrix = *colorMatrix;
  FEnabled = true;
  return Ok;
}

bool ImageAttributes::IsAlphaScale(REAL* alpha) const {
  *alpha = 1;
  if (!FEnabled) return true;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      // Only the alpha-to-alpha factor may differ from the identity. With 0.5 there the result is
      // true and alpha 0.5; a red factor of 0.9 gives false and leaves alpha at 1.
      if (r == 3 && c == 3) continue;
      if (FMatrix.m[r][c] != (r == c ? 1.0f : 0.0f)) return false;
    }
  *alpha = FMatrix.m[3][3];
  return true;
}

void ImageAttributes::Apply(cairo_surface_t* surface) const {
  if (!FEnabled || !surface) return;
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const auto& m = FMatrix.m;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = PixelRow(surface, y);
    for (int x = 0; x < w; ++x) {
      // The matrix is meant for straight colours, so each pixel is unpremultiplied before it and
      // premultiplied again after it.
      ARGB c = ToStraight(row[x]);
      float in[4] = {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f,
                     (c >> 24) / 255.0f};
      uint32_t out[4];
      for (int k = 0; k < 4; ++k) {
        // Column k produces channel k, and row 4 adds a constant. With m[0][0] = -1 and m[4][0] =
        // 1, red 51 is 0.2, becomes 0.8 and ends as 204.
        float v = in[0] * m[0][k] + in[1] * m[1][k] + in[2] * m[2][k] + in[3] * m[3][k] + m[4][k];
        // Clamping keeps each result within 0..255; a larger value would spill into the
        // neighbouring channel when the bytes are packed below.
        out[k] = uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
      }
      row[x] = ToPremultiplied((out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2]);
    }
  }
  cairo_surface_mark_dirty(surface);
}

// The caller owns the returned surface and must destroy it. Null means that the image has no
// surface or that no new one could be made.
cairo_surface_t* CreateAdjustedSurface(const Image& image, const RectF& src,
                                       const ImageAttributes* attributes) {
  if (!image.Surface()) return nullptr;
  // Fractions round up so that no partly covered column or row is lost: a width of 10.2 gives 11
  // pixels. The floor of 1 keeps an empty rectangle from asking for an empty surface.
  int w = std::max(1, int(std::ceil(src.Width))), h = std::max(1, int(std::ceil(src.Height)));
  cairo_surface_t* s = NewSurface(w, h);
  if (!s) return nullptr;
  cairo_t* cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // A bitmap over the caller's memory may have changed without Cairo knowing, so its pixels are
  // declared changed before they are read.
  cairo_surface_mark_dirty(image.Surface());
  // The negative offset brings the corner of src to (0, 0): with src.X = 30, image column 30 lands
  // in column 0. Parts of src outside the image come out transparent.
  cairo_set_source_surface(cr, image.Surface(), -src.X, -src.Y);
  cairo_paint(cr);
  cairo_destroy(cr);
  if (attributes) attributes->Apply(s);
  return s;
}

}  // namespace Gdiplus
