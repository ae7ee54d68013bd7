// JPEG pictures as the PDF writer embeds them: the header (size, colour
// components) read from any bytes, the image object made of the picture, and
// a page drawing it saved as a document. An accepted picture is embedded as
// it is, with the size its header gives.

#include <memory>
#include <string>
#include <string_view>

#include "files/PdfCanvas.h"
#include "files/PdfDoc.h"
#include "files/PdfImages.h"
#include "fuzz/fuzz_support.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/JpegImage.h"

namespace {

int NumberOf(TPdfDictionary& Attributes, const std::u16string& Key) {
  TPdfNumber* number = Attributes.PdfNumberByName(Key);
  return number ? number->Value() : -1;
}

std::string_view Bytes(const TCustomMemoryStream& Stream) {
  return {static_cast<const char*>(Stream.Memory()),
          size_t(const_cast<TCustomMemoryStream&>(Stream).GetSize())};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TJPEGImage jpeg;
  try {
    TResourceStream in(Data, Size);
    jpeg.LoadFromStream(in);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  FuzzCheck(jpeg.GetWidth() > 0 && jpeg.GetHeight() > 0, "an accepted picture has a size");
  std::unique_ptr<TPdfImage> image(MakeImage(&jpeg, "Pdf-Jpeg"));
  TPdfDictionary& attributes = *image->Attributes();
  FuzzCheck(NumberOf(attributes, u"Width") == jpeg.GetWidth() &&
                NumberOf(attributes, u"Height") == jpeg.GetHeight(),
            "the image object has the picture's size");
  const std::string_view input(reinterpret_cast<const char*>(Data), Size);
  FuzzCheck(Bytes(*image->Stream()) == input, "the picture is embedded as it is");
  TPdfDoc doc;
  doc.NewDoc();
  doc.AddPage();
  doc.AddXObject(u"picture", image.release());
  doc.Canvas()->DrawXObject(10, 10, 200, 150, u"picture");
  TMemoryStream out;
  doc.SaveToStream(out);
  FuzzCheck(Bytes(out).find(input) != std::string_view::npos, "the document holds the picture");
  return 0;
}
