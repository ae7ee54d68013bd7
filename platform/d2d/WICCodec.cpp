/*
 * Turns encoded images into bitmaps and bitmaps back into encoded images, with the Gdiplus codecs
 * doing the coding. For reading, the factory builds a decoder that decodes at once and holds a
 * single frame, which a converter or scaler can take as its source. For writing, the caller
 * initializes a stream and an encoder on it, creates the frame, sets its size, fills its rows and
 * commits the frame, then commits the encoder. Steps taken out of order are answered with a
 * WINCODEC_ERR status, and pixels pass between the stages as 32bppPBGRA.
 */
#include "platform/d2d/WICCodec.h"

#include <cstring>
#include <fstream>

#include "platform/gdiplus/GdiPlusCodec.h"
#include "platform/gdiplus/GdiPlusStream.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/SaveTargets.h"
#include "platform/rtl/SysUtils.h"

namespace {

// A bitmap holding the surface's pixels (ARGB32 words are B, G, R, A bytes).
std::shared_ptr<IWICBitmap> BitmapOfSurface(cairo_surface_t* s) {
  // Finishes pending Cairo drawing, so that the memory read below is current.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // The same size limit as for bitmaps made from memory; it also turns away a surface that reports
  // no size.
  if (w <= 0 || h <= 0 || w > 32767 || h > 32767) return nullptr;
  auto bitmap = std::make_shared<IWICBitmap>(UINT32(w), UINT32(h));
  const int stride = cairo_image_surface_get_stride(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  // The target offset counts 32-bit pixels and the source offset counts bytes. Cairo's stride may
  // exceed w * 4, so the rows are copied one at a time.
  for (int y = 0; y < h; ++y)
    std::memcpy(bitmap->Pixels() + size_t(y) * w, data + size_t(y) * stride, size_t(w) * 4);
  cairo_surface_mark_dirty(bitmap->Surface());
  return bitmap;
}

// Decodes an encoded image into a bitmap; nil when no decoder reads it.
std::shared_ptr<IWICBitmap> DecodeBytes(const std::vector<uint8_t>& bytes,
                                        WICContainerFormat* format = nullptr) {
  Gdiplus::DecodedImage image;
  // Empty input stops here, which is how a frame without thumbnail bytes ends up reporting that it
  // has none.
  if (bytes.empty() || Gdiplus::DecodeImageBytes(bytes, &image) != Gdiplus::Ok || !image.Surface)
    return nullptr;
  std::shared_ptr<IWICBitmap> bitmap = BitmapOfSurface(image.Surface);
  // A format that matches none of those listed is reported as PNG.
  if (format) {
    const Gdiplus::GUID& f = image.Format;
    *format = f == Gdiplus::ImageFormatJPEG   ? GUID_ContainerFormatJpeg
              : f == Gdiplus::ImageFormatBMP  ? GUID_ContainerFormatBmp
              : f == Gdiplus::ImageFormatGIF  ? GUID_ContainerFormatGif
              : f == Gdiplus::ImageFormatTIFF ? GUID_ContainerFormatTiff
              : f == Gdiplus::ImageFormatIcon ? GUID_ContainerFormatIco
                                              : GUID_ContainerFormatPng;
  }
  // The decoded surface belongs to this function, and the bitmap holds its own copy. It is
  // released even when BitmapOfSurface refused the size and returned nil.
  cairo_surface_destroy(image.Surface);
  return bitmap;
}

bool ReadFile(const std::string& name, std::vector<uint8_t>& bytes) {
  std::string read;
  // A file over kImageFileLimit fails like one that cannot be read, and bytes is then left
  // untouched.
  if (ReadFileLimited(name, kImageFileLimit, read) != TFileReadFault::None) return false;
  bytes.assign(read.begin(), read.end());
  return true;
}

// Maps a container to the key by which FindEncoder searches. The nil for other containers makes
// FindEncoder fail, so callers need no test of their own.
const char* MimeOf(WICContainerFormat c) {
  switch (c) {
    case GUID_ContainerFormatBmp:
      return "image/bmp";
    case GUID_ContainerFormatPng:
      return "image/png";
    case GUID_ContainerFormatJpeg:
      return "image/jpeg";
    case GUID_ContainerFormatTiff:
      return "image/tiff";
    default:
      return nullptr;  // no encoder
  }
}

// The drawing layer's encoder of the MIME type.
bool FindEncoder(const char* mime, Gdiplus::CLSID& clsid) {
  Gdiplus::UINT count = 0, size = 0;
  // The nil test must come first, since mime is compared as a string further down.
  if (!mime || Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0)
    return false;
  std::vector<Gdiplus::ImageCodecInfo> encoders(count);
  if (Gdiplus::GetImageEncoders(count, size, encoders.data()) != Gdiplus::Ok) return false;
  for (const Gdiplus::ImageCodecInfo& e : encoders) {
    // The codec list holds UTF-16 names, so each is converted before the comparison; an entry
    // without a name is passed over.
    if (!e.MimeType || UTF16ToUTF8(e.MimeType) != mime) continue;
    clsid = e.Clsid;
    return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------- streams

HRESULT IWICStream::InitializeFromMemory(const void* buffer, UINT32 size) {
  // A stream is bound once. A second Initialize call of any kind fails and leaves the first
  // binding in place.
  if (FInitialized) return WINCODEC_ERR_WRONGSTATE;
  // Nil with size 0 is accepted and gives an empty memory stream, to which Write can append.
  if (!buffer && size) return E_INVALIDARG;
  if (size)
    FBytes.assign(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
  FInitialized = true;
  return S_OK;
}

HRESULT IWICStream::InitializeFromFilename(const std::string& fileName, UINT32) {
  if (FInitialized) return WINCODEC_ERR_WRONGSTATE;
  // created at once, so that a file that cannot be made fails here; a path
  // that leads to no file (a pipe, a device...) is refused, never opened
  try {
    CheckedSaveTarget(fileName);
  } catch (const EFCreateError&) {
    return STG_E_CANTSAVE_D2D;
  }
  // Truncating here empties an existing file even if nothing is written later; Write then only
  // appends.
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) return STG_E_CANTSAVE_D2D;
  FFileName = fileName;
  FInitialized = true;
  return S_OK;
}

HRESULT IWICStream::InitializeFromIStream(Gdiplus::IStream* stream) {
  if (FInitialized) return WINCODEC_ERR_WRONGSTATE;
  if (!stream) return E_INVALIDARG;
  // Only the pointer is stored, so the caller's stream must outlive the last Write.
  FTarget = stream;
  FInitialized = true;
  return S_OK;
}

// Picks the destination by what Initialize set: the caller's stream first, then the file, and
// otherwise the bytes in memory.
HRESULT IWICStream::Write(const void* data, UINT32 size) {
  if (!FInitialized) return WINCODEC_ERR_NOTINITIALIZED;
  if (FTarget) {
    Gdiplus::ULONG written = 0;
    const Gdiplus::HRESULT hr = FTarget->Write(data, size, &written);
    // A short write counts as a failure even when the target itself reports success.
    return hr == Gdiplus::S_OK && written == size ? S_OK : STG_E_CANTSAVE_D2D;
  }
  if (!FFileName.empty()) {
    // The file is reopened in append mode for each call, so successive writes follow one another
    // and no handle stays open between them.
    std::ofstream out(FFileName, std::ios::binary | std::ios::app);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    // Closing before the test flushes the buffer, so an error such as a full disk shows up in the
    // result.
    out.close();
    return out ? S_OK : STG_E_CANTSAVE_D2D;
  }
  FBytes.insert(FBytes.end(), static_cast<const uint8_t*>(data),
                static_cast<const uint8_t*>(data) + size);
  return S_OK;
}

// ---------------------------------------------------------------- decoding

IWICBitmapFrameDecode::IWICBitmapFrameDecode(std::shared_ptr<IWICBitmap> pixels,
                                             std::vector<uint8_t> thumbnail)
    : FPixels(std::move(pixels)), FThumbnail(std::move(thumbnail)) {}

// FPixels is not tested for nil: the decoder builds a frame only after decoding succeeded.
HRESULT IWICBitmapFrameDecode::GetSize(UINT32* width, UINT32* height) const {
  return FPixels->GetSize(width, height);
}

HRESULT IWICBitmapFrameDecode::CopyPixels(const WICRect* rect, UINT32 stride, UINT32 bufferSize,
                                          void* buffer) const {
  return FPixels->CopyPixels(rect, stride, bufferSize, buffer);
}

HRESULT IWICBitmapFrameDecode::GetThumbnail(std::shared_ptr<IWICBitmapSource>* thumbnail) const {
  if (!thumbnail) return E_INVALIDARG;
  thumbnail->reset();
  // Decoded anew on each call and not cached, so every caller gets a bitmap of its own. Missing
  // bytes and bytes that cannot be decoded both end in the same status.
  std::shared_ptr<IWICBitmap> decoded = DecodeBytes(FThumbnail);
  if (!decoded) return WINCODEC_ERR_CODECNOTHUMBNAIL;
  *thumbnail = decoded;
  return S_OK;
}

// Decodes the whole image now, so later frame calls only copy pixels. An image whose size
// BitmapOfSurface refuses gives the same status as an unknown format.
HRESULT IWICBitmapDecoder::Initialize(std::vector<uint8_t> bytes) {
  std::shared_ptr<IWICBitmap> pixels = DecodeBytes(bytes, &FFormat);
  if (!pixels) return WINCODEC_ERR_COMPONENTNOTFOUND;
  std::vector<uint8_t> thumbnail;
  // Must follow DecodeBytes, which sets FFormat. The thumbnail is cut from the original file
  // bytes, because the decoded pixels no longer carry it.
  if (FFormat == GUID_ContainerFormatJpeg) thumbnail = ExifThumbnail(bytes);
  FFrame = std::make_shared<IWICBitmapFrameDecode>(pixels, std::move(thumbnail));
  return S_OK;
}

HRESULT IWICBitmapDecoder::GetFrame(UINT32 index,
                                    std::shared_ptr<IWICBitmapFrameDecode>* frame) const {
  if (!frame) return E_INVALIDARG;
  frame->reset();
  // Without a successful Initialize there is no frame to give.
  if (!FFrame) return WINCODEC_ERR_NOTINITIALIZED;
  // Only the first image is decoded, so any other index is out of range.
  if (index != 0) return E_INVALIDARG;
  *frame = FFrame;
  return S_OK;
}

// ---------------------------------------------------------------- converting and scaling

HRESULT IWICFormatConverter::Initialize(std::shared_ptr<IWICBitmapSource> source,
                                        WICPixelFormat dstFormat, WICBitmapDitherType, const void*,
                                        double, WICBitmapPaletteType) {
  if (!source) return E_INVALIDARG;
  // Sources already give premultiplied B, G, R, A pixels, so this one target format needs no
  // conversion. The converter therefore just passes calls on to FSource, and the dither, palette
  // and alpha arguments have no effect.
  if (dstFormat != GUID_WICPixelFormat32bppPBGRA) return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
  FSource = std::move(source);
  return S_OK;
}

HRESULT IWICFormatConverter::GetSize(UINT32* width, UINT32* height) const {
  return FSource ? FSource->GetSize(width, height) : WINCODEC_ERR_NOTINITIALIZED;
}

HRESULT IWICFormatConverter::CopyPixels(const WICRect* rect, UINT32 stride, UINT32 bufferSize,
                                        void* buffer) const {
  return FSource ? FSource->CopyPixels(rect, stride, bufferSize, buffer)
                 : WINCODEC_ERR_NOTINITIALIZED;
}

// Does all the scaling here and keeps the result, so CopyPixels afterwards is a plain copy.
// FScaled is set only at the end, so a failed call keeps an earlier result.
HRESULT IWICBitmapScaler::Initialize(std::shared_ptr<IWICBitmapSource> source, UINT32 width,
                                     UINT32 height, WICBitmapInterpolationMode mode) {
  UINT32 w = 0, h = 0;
  if (!source || FAILED(source->GetSize(&w, &h)) || !w || !h || !width || !height ||
      width > 32767 || height > 32767)
    return E_INVALIDARG;
  // A temporary full-size copy, needed because Cairo can only draw from a surface and the source
  // offers nothing but CopyPixels.
  IWICBitmap original(w, h);
  if (FAILED(source->CopyPixels(nullptr, w * 4, w * h * 4, original.Pixels())))
    return WINCODEC_ERR_BADIMAGE;
  // The pixels were written behind Cairo's back; this tells it to drop anything it cached for the
  // surface.
  cairo_surface_mark_dirty(original.Surface());
  auto scaled = std::make_shared<IWICBitmap>(width, height);
  cairo_t* cr = cairo_create(scaled->Surface());
  // Maps source units to target pixels: 200 x 100 scaled to 50 x 50 gives factors 0.25 and 0.5, so
  // the proportions are not kept.
  cairo_scale(cr, double(width) / w, double(height) / h);
  // Must come after cairo_scale, because Cairo fixes the pattern to the transformation in force
  // when the source is set.
  cairo_set_source_surface(cr, original.Surface(), 0, 0);
  // Repeats the edge pixels outward. Without it, filtering at the border would mix in transparent
  // pixels and fade the edges.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  // a linear scaler that shrinks averages the pixels it covers
  cairo_pattern_set_filter(cairo_get_source(cr), mode == WICBitmapInterpolationModeLinear
                                                     ? CAIRO_FILTER_GOOD
                                                     : CAIRO_FILTER_NEAREST);
  // Stores the sampled colour and alpha as they are, without blending them with the target.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  // Drops the context's hold on the original's surface before the original and its pixel memory go
  // out of scope.
  cairo_destroy(cr);
  cairo_surface_flush(scaled->Surface());
  FScaled = scaled;
  return S_OK;
}

HRESULT IWICBitmapScaler::GetSize(UINT32* width, UINT32* height) const {
  return FScaled ? FScaled->GetSize(width, height) : WINCODEC_ERR_NOTINITIALIZED;
}

HRESULT IWICBitmapScaler::CopyPixels(const WICRect* rect, UINT32 stride, UINT32 bufferSize,
                                     void* buffer) const {
  return FScaled ? FScaled->CopyPixels(rect, stride, bufferSize, buffer)
                 : WINCODEC_ERR_NOTINITIALIZED;
}

// ---------------------------------------------------------------- encoding

HRESULT IWICBitmapFrameEncode::Initialize(IPropertyBag2*) { return S_OK; }

// Has to come before any pixels are written. Calling it again starts over with a blank bitmap and
// row 0.
HRESULT IWICBitmapFrameEncode::SetSize(UINT32 width, UINT32 height) {
  // The limit also keeps the byte count in WriteSource within 32 bits: 32767 * 32767 * 4 =
  // 4294705156, just below 2^32.
  if (!width || !height || width > 32767 || height > 32767) return E_INVALIDARG;
  FWidth = width;
  FHeight = height;
  FPixels = std::make_shared<IWICBitmap>(width, height);
  FLinesWritten = 0;
  return S_OK;
}

// Overwrites whatever format the caller asked for and still succeeds, so the caller must read the
// value back and supply its pixels in that format.
HRESULT IWICBitmapFrameEncode::SetPixelFormat(WICPixelFormat* format) {
  if (!format) return E_INVALIDARG;
  *format = GUID_WICPixelFormat32bppPBGRA;
  return S_OK;
}

// Appends rows below those already written, so an image can arrive in bands: 4 lines and then 6
// fill rows 0 to 3 and 4 to 9.
HRESULT IWICBitmapFrameEncode::WritePixels(UINT32 lineCount, UINT32 stride, UINT32 bufferSize,
                                           const void* pixels) {
  if (!FPixels) return WINCODEC_ERR_WRONGSTATE;
  // The last line needs no padding: 3 lines of 5 pixels at stride 24 need 24 * 2 + 20 = 68 bytes.
  // The lineCount test keeps lineCount - 1 from wrapping when no lines are passed.
  if (!pixels || stride < FWidth * 4 || FLinesWritten + lineCount > FHeight ||
      (lineCount && uint64_t(stride) * (lineCount - 1) + FWidth * 4 > bufferSize))
    return E_INVALIDARG;
  for (UINT32 y = 0; y < lineCount; ++y)
    std::memcpy(FPixels->Pixels() + size_t(FLinesWritten + y) * FWidth,
                static_cast<const uint8_t*>(pixels) + size_t(y) * stride, size_t(FWidth) * 4);
  FLinesWritten += lineCount;
  return S_OK;
}

HRESULT IWICBitmapFrameEncode::WriteSource(IWICBitmapSource* source, const WICRect* rect) {
  if (!FPixels) return WINCODEC_ERR_WRONGSTATE;
  if (!source) return E_INVALIDARG;
  // Has the source write straight into the frame's memory from row 0, whatever WritePixels did
  // before. By the CopyPixels contract, a rectangle too wide or too high for the frame fails.
  const HRESULT hr = source->CopyPixels(rect, FWidth * 4, FWidth * FHeight * 4, FPixels->Pixels());
  // Counts the frame as full, which Commit requires.
  if (SUCCEEDED(hr)) FLinesWritten = FHeight;
  return hr;
}

HRESULT IWICBitmapFrameEncode::Commit() {
  // Refuses a frame with rows still to come: 9 of 10 lines is not enough.
  if (!FPixels || FLinesWritten < FHeight) return WINCODEC_ERR_WRONGSTATE;
  // WritePixels and WriteSource fill the memory directly, so Cairo must be told before the encoder
  // reads the surface.
  cairo_surface_mark_dirty(FPixels->Surface());
  FCommitted = true;
  return S_OK;
}

HRESULT IWICBitmapEncoder::Initialize(std::shared_ptr<IWICStream> stream,
                                      WICBitmapEncoderCacheOption) {
  if (!stream) return E_INVALIDARG;
  FStream = std::move(stream);
  return S_OK;
}

HRESULT IWICBitmapEncoder::CreateNewFrame(std::shared_ptr<IWICBitmapFrameEncode>* frame,
                                          IPropertyBag2** options) {
  if (!frame) return E_INVALIDARG;
  if (!FStream) return WINCODEC_ERR_NOTINITIALIZED;
  if (FFrame) return WINCODEC_ERR_WRONGSTATE;  // one frame per image here
  // The encoder and the caller share the frame, so the rows the caller writes are the ones Commit
  // encodes.
  FFrame = std::make_shared<IWICBitmapFrameEncode>();
  *frame = FFrame;
  // Points at a member of the encoder: the caller must not free it, nor use it after the encoder
  // is gone.
  if (options) *options = &FOptions;
  return S_OK;
}

// Needs a stream and a frame whose own Commit succeeded. The image is encoded completely in memory
// first, so a failed encoding sends nothing to the stream.
HRESULT IWICBitmapEncoder::Commit() {
  if (!FStream || !FFrame || !FFrame->Committed()) return WINCODEC_ERR_WRONGSTATE;
  Gdiplus::CLSID clsid;
  if (!FindEncoder(MimeOf(FContainer), clsid)) return WINCODEC_ERR_COMPONENTNOTFOUND;
  std::vector<uint8_t> bytes;
  if (Gdiplus::EncodeImageBytes(FFrame->Pixels()->Surface(), 96, 96, &clsid, nullptr, bytes) !=
      Gdiplus::Ok)
    return WINCODEC_ERR_BADIMAGE;
  return FStream->Write(bytes.data(), UINT32(bytes.size()));
}

// ---------------------------------------------------------------- factory

HRESULT IWICImagingFactory::CreateDecoderFromFilename(const std::string& fileName, const void*,
                                                      UINT32, int,
                                                      std::shared_ptr<IWICBitmapDecoder>* decoder) {
  if (!decoder) return E_INVALIDARG;
  decoder->reset();
  std::vector<uint8_t> bytes;
  // Any read failure gets this status, while a file that was read but not decoded gets the one
  // from Initialize.
  if (!ReadFile(fileName, bytes)) return STG_E_FILENOTFOUND;
  auto result = std::make_shared<IWICBitmapDecoder>();
  const HRESULT hr = result->Initialize(std::move(bytes));
  // The decoder is handed out only after it has decoded, so on failure the caller is left with
  // nil.
  if (SUCCEEDED(hr)) *decoder = result;
  return hr;
}

HRESULT IWICImagingFactory::CreateDecoderFromStream(IWICStream* stream, const void*, int,
                                                    std::shared_ptr<IWICBitmapDecoder>* decoder) {
  if (!decoder || !stream) return E_INVALIDARG;
  decoder->reset();
  auto result = std::make_shared<IWICBitmapDecoder>();
  // Initialize takes its vector by value, so the stream keeps its bytes and can serve another
  // decoder.
  const HRESULT hr = result->Initialize(stream->Bytes());
  if (SUCCEEDED(hr)) *decoder = result;
  return hr;
}

// Comes back without a source: until its Initialize succeeds, GetSize and CopyPixels report
// WINCODEC_ERR_NOTINITIALIZED. The same holds for a new scaler.
HRESULT IWICImagingFactory::CreateFormatConverter(std::shared_ptr<IWICFormatConverter>* converter) {
  if (!converter) return E_INVALIDARG;
  *converter = std::make_shared<IWICFormatConverter>();
  return S_OK;
}

HRESULT IWICImagingFactory::CreateBitmapScaler(std::shared_ptr<IWICBitmapScaler>* scaler) {
  if (!scaler) return E_INVALIDARG;
  *scaler = std::make_shared<IWICBitmapScaler>();
  return S_OK;
}

HRESULT IWICImagingFactory::CreateEncoder(WICContainerFormat container, const void*,
                                          std::shared_ptr<IWICBitmapEncoder>* encoder) {
  if (!encoder) return E_INVALIDARG;
  encoder->reset();
  Gdiplus::CLSID clsid;
  // Looks the encoder up now so that an unsupported container fails before any pixels are
  // prepared. The identifier found is not kept, and Commit searches again.
  if (!FindEncoder(MimeOf(container), clsid)) return WINCODEC_ERR_COMPONENTNOTFOUND;
  *encoder = std::make_shared<IWICBitmapEncoder>(container);
  return S_OK;
}

// The stream is not bound to anything yet, and Write fails until one of its Initialize methods has
// succeeded.
HRESULT IWICImagingFactory::CreateStream(std::shared_ptr<IWICStream>* stream) {
  if (!stream) return E_INVALIDARG;
  *stream = std::make_shared<IWICStream>();
  return S_OK;
}
