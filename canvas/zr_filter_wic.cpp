/*
 * Decodes image files and streams into a TzrBitmap and encodes bitmaps back, through the imaging
 * factory in SharedWICFactory, which each path tests before using it. Loads take frame 0, may swap
 * it for a thumbnail or a scaler, and end in Convert, where the bitmap is written. Saves pick a
 * container from the extension or format name, open a stream on the file or on a TMyStreamAdapter,
 * and end in EncodeThroughWic. Pixels pass to and from the bitmap as 32-bit premultiplied BGRA,
 * without padding between rows.
 */
#include "canvas/zr_filter_wic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/zr_canvas_d2d.h"
#include "canvas/zr_stream_adapter.h"
#include "platform/d2d/WICCodec.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_bitmap.h"

const TClassInfo* TzrFilterWIC::Class() {
  static const TClassInfo* info = TClassDecl<TzrFilterWIC>("TzrFilterWIC", TzrFilter::Class());
  return info;
}

namespace {

// Frame 0 of the file; nil when the file cannot be read or decoded.
std::shared_ptr<IWICBitmapFrameDecode> FrameOfFile(const std::string& AFileName) {
  if (!SharedWICFactory) return nullptr;
  std::shared_ptr<IWICBitmapDecoder> decoder;
  if (FAILED(SharedWICFactory->CreateDecoderFromFilename(AFileName, nullptr, 0xFFFFFFFF,
                                                         WICDecodeMetadataCacheOnDemand, &decoder)))
    return nullptr;
  std::shared_ptr<IWICBitmapFrameDecode> frame;
  // The result is not tested: a frame that was not delivered stays null, and the callers check for
  // that.
  decoder->GetFrame(0, &frame);
  return frame;
}

// The source's pixels into the bitmap, which changes only when every step
// worked.
bool Convert(std::shared_ptr<IWICBitmapSource> Source, TzrBitmap& Bitmap) {
  std::shared_ptr<IWICFormatConverter> converter;
  // The null test comes first, so a failed FrameOfFile ends here before the factory is touched.
  if (!Source || FAILED(SharedWICFactory->CreateFormatConverter(&converter)) ||
      FAILED(converter->Initialize(Source, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                   nullptr, 0, WICBitmapPaletteTypeCustom)))
    return false;
  UINT32 w = 0, h = 0;
  if (FAILED(converter->GetSize(&w, &h)) || !w || !h) return false;
  // The pixels go to a buffer first, because a failing CopyPixels must not find the bitmap already
  // resized. A 100 by 50 image has rows of 400 bytes and 20000 bytes in all, which relies on
  // TzrColor being four bytes.
  std::vector<TzrColor> pixels(size_t(w) * h);
  if (FAILED(converter->CopyPixels(nullptr, w * 4, w * h * 4, pixels.data()))) return false;
  Bitmap.SetSize(int(w), int(h));
  // GetStartLine is called after SetSize so that the pointer belongs to the resized pixels.
  std::copy(pixels.begin(), pixels.end(), Bitmap.GetStartLine());
  Bitmap.SetNeedUpdate(true);
  return true;
}

// Writes the bitmap as the one frame of an image on Stream; the caller must have checked the
// factory. The order is fixed by the imaging API: encoder onto the stream, frame, size and format,
// pixels, commits.
bool EncodeThroughWic(TzrBitmap& Bitmap, WICContainerFormat Container,
                      const std::shared_ptr<IWICStream>& Stream) {
  if (Bitmap.IsEmpty() || !Bitmap.GetStartLine()) return false;
  std::shared_ptr<IWICBitmapEncoder> encoder;
  if (FAILED(SharedWICFactory->CreateEncoder(Container, nullptr, &encoder))) return false;
  std::shared_ptr<IWICBitmapFrameEncode> frame;
  IPropertyBag2* bag = nullptr;
  if (FAILED(encoder->Initialize(Stream, WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(&frame, &bag)))
    return false;
  const UINT32 w = UINT32(Bitmap.GetWidth()), h = UINT32(Bitmap.GetHeight());
  // SetPixelFormat reads the wanted format from this variable and stores the one the encoder will
  // really use in it, so it must be looked at again after the call.
  WICPixelFormat format = GUID_WICPixelFormat32bppPBGRA;
  if (FAILED(frame->Initialize(bag)) || FAILED(frame->SetSize(w, h)) ||
      FAILED(frame->SetPixelFormat(&format)))
    return false;
  HRESULT written;
  // An encoder that takes premultiplied BGRA reads the bitmap's memory directly. For any other
  // format the pixels are wrapped in a source bitmap and converted on the way to the frame.
  if (format == GUID_WICPixelFormat32bppPBGRA) {
    written = frame->WritePixels(h, w * 4, w * h * 4, Bitmap.GetStartLine());
  } else {
    std::shared_ptr<IWICBitmap> source;
    std::shared_ptr<IWICFormatConverter> converter;
    written = SharedWICFactory->CreateBitmapFromMemory(w, h, GUID_WICPixelFormat32bppPBGRA, w * 4,
                                                       w * h * 4, Bitmap.GetStartLine(), &source);
    if (SUCCEEDED(written)) written = SharedWICFactory->CreateFormatConverter(&converter);
    if (SUCCEEDED(written))
      written = converter->Initialize(source, format, WICBitmapDitherTypeNone, nullptr, 0,
                                      WICBitmapPaletteTypeCustom);
    if (SUCCEEDED(written)) written = frame->WriteSource(converter.get(), nullptr);
  }
  // The frame must be committed before the encoder, which closes the container; the && chain keeps
  // that order and skips both when the pixels were not written.
  return SUCCEEDED(written) && SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

// Unknown and empty names give PNG. Names for gif and wmp keep their own containers, so a save
// stops at CreateEncoder instead of writing PNG data under them.
int zrWICContainerOfFormat(const std::string& Format) {
  const std::string f = AsciiLowerCase(Format);
  if (f == "jpeg" || f == "jpg") return GUID_ContainerFormatJpeg;
  if (f == "bmp") return GUID_ContainerFormatBmp;
  if (f == "tif" || f == "tiff") return GUID_ContainerFormatTiff;
  if (f == "gif") return GUID_ContainerFormatGif;
  if (f == "wmp") return GUID_ContainerFormatWmp;
  return GUID_ContainerFormatPng;
}

// ".TIF" becomes "tif" and gives TIFF; "tif" without its dot, a lone "." and an empty extension
// give PNG.
int zrWICContainerOfExtension(const std::string& Extension) {
  const std::string e = AsciiLowerCase(Extension);
  if (e.size() < 2 || e[0] != '.') return GUID_ContainerFormatPng;
  return zrWICContainerOfFormat(e.substr(1));
}

std::string TzrFilterWIC::GetFileTypes() {
  return "*.bmp;*.jpg;*.jpeg;*.png;*.tif;*.tiff;*.gif;*.ico;*.wmp";
}

TzrPoint TzrFilterWIC::GetImageSize(const std::string& AFileName) {
  std::shared_ptr<IWICBitmapFrameDecode> frame = FrameOfFile(AFileName);
  UINT32 w = 0, h = 0;
  if (!frame || FAILED(frame->GetSize(&w, &h))) return {0, 0};
  return {float(w), float(h)};
}

bool TzrFilterWIC::LoadFromFile(const std::string& AFileName, float Rotate, TzrBitmap& Bitmap) {
  (void)Rotate;
  return Convert(FrameOfFile(AFileName), Bitmap);
}

bool TzrFilterWIC::LoadThumbnailFromFile(const std::string& AFileName, float AFitWidth,
                                         float AFitHeight, bool UseEmbedded, TzrBitmap& Bitmap) {
  std::shared_ptr<IWICBitmapFrameDecode> frame = FrameOfFile(AFileName);
  if (!frame) return false;
  std::shared_ptr<IWICBitmapSource> embedded;
  // An embedded thumbnail is used whatever the fit box says. If it is there but cannot be
  // converted, the answer is false, with no fallback to scaling.
  if (UseEmbedded && SUCCEEDED(frame->GetThumbnail(&embedded))) return Convert(embedded, Bitmap);
  UINT32 w = 0, h = 0;
  if (FAILED(frame->GetSize(&w, &h))) return false;
  TzrRect r = zrRect(0, 0, float(w), float(h));
  float scale = zrFitRect(r, zrRect(0, 0, AFitWidth, AFitHeight));
  // The factor divides the image's size. A 0 is first made positive and then, like every factor
  // below 1, raised to 1, so the image keeps its size.
  if (scale == 0) scale = 0.001f;
  if (scale < 1) scale = 1;  // never larger than the image
  // A factor of 4 turns 800 by 600 into 200 by 150. The lower bound is for thin images: 1000 by 3
  // at a factor of 10 would round to 100 by 0 and becomes 100 by 1.
  const UINT32 tw = UINT32(std::max(1.0f, std::nearbyint(float(w) / scale)));
  const UINT32 th = UINT32(std::max(1.0f, std::nearbyint(float(h) / scale)));
  std::shared_ptr<IWICBitmapScaler> scaler;
  if (FAILED(SharedWICFactory->CreateBitmapScaler(&scaler)) ||
      FAILED(scaler->Initialize(frame, tw, th, WICBitmapInterpolationModeLinear)))
    return false;
  return Convert(scaler, Bitmap);
}

bool TzrFilterWIC::LoadFromStream(TStream* AStream, TzrBitmap& Bitmap) {
  if (!AStream || !SharedWICFactory) return false;
  // what remains from the stream's position
  const int64_t remaining = std::max<int64_t>(AStream->GetSize() - AStream->GetPosition(), 0);
  // The upper limit is there because the byte count is passed to ReadBuffer as a signed 32-bit
  // number.
  if (remaining == 0 || remaining > 0x7FFFFFFF) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(remaining));
  AStream->ReadBuffer(bytes.data(), int32_t(bytes.size()));
  std::shared_ptr<IWICStream> stream;
  SharedWICFactory->CreateStream(&stream);
  if (FAILED(stream->InitializeFromMemory(bytes.data(), UINT32(bytes.size())))) return false;
  bytes = {};
  std::shared_ptr<IWICBitmapDecoder> decoder;
  if (FAILED(SharedWICFactory->CreateDecoderFromStream(stream.get(), nullptr,
                                                       WICDecodeMetadataCacheOnDemand, &decoder)))
    return false;
  std::shared_ptr<IWICBitmapFrameDecode> frame;
  decoder->GetFrame(0, &frame);
  return Convert(frame, Bitmap);
}

bool TzrFilterWIC::SaveToFile(const std::string& AFileName, TzrBitmap& Bitmap,
                              const std::string& Params) {
  (void)Params;
  if (!SharedWICFactory || Bitmap.IsEmpty()) return false;
  const auto container = WICContainerFormat(zrWICContainerOfExtension(ExtractFileExt(AFileName)));
  std::shared_ptr<IWICBitmapEncoder> probe;
  // The encoder is tried before the file is opened, so a container without one is refused while
  // the target is still untouched. EncodeThroughWic creates its own encoder later.
  if (FAILED(SharedWICFactory->CreateEncoder(container, nullptr, &probe))) return false;
  std::shared_ptr<IWICStream> stream;
  SharedWICFactory->CreateStream(&stream);
  if (FAILED(stream->InitializeFromFilename(AFileName, 0xFFFFFFFF))) return false;
  return EncodeThroughWic(Bitmap, container, stream);
}

bool TzrFilterWIC::SaveToStream(TStream* AStream, TzrBitmap& Bitmap, const std::string& Format,
                                const std::string& Params) {
  (void)Params;
  if (!AStream || !SharedWICFactory) return false;
  // soReference leaves AStream with its caller. The holder is declared before the imaging stream
  // so that it gives up its reference after that stream is gone.
  TStreamAdapterRef adapter(TMyStreamAdapter::Create(AStream, soReference));
  std::shared_ptr<IWICStream> stream;
  SharedWICFactory->CreateStream(&stream);
  if (FAILED(stream->InitializeFromIStream(adapter.Get()))) return false;
  return EncodeThroughWic(Bitmap, WICContainerFormat(zrWICContainerOfFormat(Format)), stream);
}
