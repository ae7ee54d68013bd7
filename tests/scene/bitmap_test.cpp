// Bitmaps: premultiplied pixels, size changes and their notices, clears,
// flips, alpha operations, masks and rotation compared pixel by pixel on
// small images, the resource link, and the "PNG" stream property.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "png_filter.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_canvas.h"
#include "scene/zr_colors.h"
#include "scene/zr_resource_objects.h"
#include "value_holder.h"

namespace {

using PixelFn = std::function<TzrColor(int X, int Y)>;

// Opaque and distinct for every pixel of a small image.
TzrColor Tag(int X, int Y) { return 0xFF000000u | TzrColor(X + 1) << 8 | TzrColor(Y + 1); }

// Stores what Fn returns straight into the scanlines, without premultiplying. A translucent colour
// must come already premultiplied, with no channel above its alpha.
void Paint(TzrBitmap& Bitmap, const PixelFn& Fn) {
  for (int y = 0; y < Bitmap.GetHeight(); ++y)
    for (int x = 0; x < Bitmap.GetWidth(); ++x) Bitmap.GetScanline(y)[x] = Fn(x, y);
}

// The size is asserted first so that a wrong size gives one failure and not one for each pixel. A
// failed assertion leaves just this helper; the calling test goes on.
void ExpectPixels(const TzrBitmap& Bitmap, int Width, int Height, const PixelFn& Fn) {
  ASSERT_EQ(Bitmap.GetWidth(), Width);
  ASSERT_EQ(Bitmap.GetHeight(), Height);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      EXPECT_EQ(Bitmap.GetPixels(x, y), Fn(x, y)) << "pixel (" << x << ", " << y << ")";
}

// No canvas class for the bitmaps made meanwhile: thumbnails are reduced by
// the bitmap's own averaging, whatever canvas an earlier test of the process
// started (a canvas filters with its own rounding).
class TNoCanvasClass {
 public:
  // The member initializer of FSaved runs before this body, so the old class is saved before the
  // global is cleared.
  TNoCanvasClass() { DefaultCanvasClass = nullptr; }
  ~TNoCanvasClass() { DefaultCanvasClass = FSaved; }

 private:
  TzrCanvasClass FSaved = DefaultCanvasClass;
};

// Records the notices of a bitmap in order.
struct TNotices {
  std::string Log;
  // The handlers hold a pointer to this object, so it must stay in place and outlive the bitmap.
  // Each notice adds one word and a space, which makes the order comparable as a single string.
  void Attach(TzrBitmap& B) {
    B.OnChange = [this](TObject*) { Log += "change "; };
    B.OnBitmapDestroy = [this](TObject*) { Log += "destroy "; };
    B.OnDestroyHandle = [this](TObject*) { Log += "handle "; };
    B.OnBitmapCreate = [this](TObject*) { Log += "create "; };
  }
};

// ---------------------------------------------------------------- pixels

TEST(ZrBitmap, ClearStoresPremultipliedColours) {
  TzrBitmap bitmap(3, 2);
  struct Case {
    TzrColor given, stored;
  };
  // Colour channels are scaled by alpha: red 0xFF at alpha 0x80 is stored as 255 * 128 / 255 =
  // 0x80. At alpha 0 the colour is lost and the pixel becomes 0, while an opaque colour is stored
  // unchanged.
  for (const Case& c :
       {Case{0x80FF0000, 0x80800000}, Case{0x00FFFFFF, 0}, Case{0xFF123456, 0xFF123456}}) {
    bitmap.Clear(c.given);
    ExpectPixels(bitmap, 3, 2, [&](int, int) { return c.stored; });
  }
}

TEST(ZrBitmap, PixelsLieRowAfterRowWithoutPadding) {
  TzrBitmap bitmap(10, 20);
  Paint(bitmap, Tag);
  const TzrColor* block = bitmap.GetStartLine();
  EXPECT_EQ(bitmap.GetPixels(9, 19), block[10 * 20 - 1]);
  // Pixel (x, y) is at x + y * width, so (3, 2) in a ten pixel wide image is entry 23, and the
  // last pixel is entry 199.
  EXPECT_EQ(bitmap.GetPixels(3, 2), block[3 + 2 * 10]);
  EXPECT_EQ(bitmap.GetScanline(1), block + 10);
  // Reading outside the image gives 0 instead of failing, but a scanline outside it is null, so
  // callers that take scanlines must keep to the height themselves.
  EXPECT_EQ(bitmap.GetPixels(10, 0), 0u);
  EXPECT_EQ(bitmap.GetPixels(0, 20), 0u);
  EXPECT_EQ(bitmap.GetPixels(-1, 0), 0u);
  EXPECT_EQ(bitmap.GetScanline(20), nullptr);
  // The block is what a Cairo ARGB32 surface holds: B, G, R, A in memory.
  bitmap.Clear(0xFF102030);
  // The byte order expected here is that of a little-endian machine, where the lowest byte, blue,
  // comes first.
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(bitmap.GetStartLine());
  EXPECT_EQ(bytes[0], 0x30);
  EXPECT_EQ(bytes[1], 0x20);
  EXPECT_EQ(bytes[2], 0x10);
  EXPECT_EQ(bytes[3], 0xFF);
}

TEST(ZrBitmap, ClearRectTruncatesLeftTopAndRoundsRightBottom) {
  TzrBitmap bitmap(4, 4);
  // The left and top 0.5 are cut to 0. The right and bottom 2.5 round to 2 while 3.5 below rounds
  // to 4, so halves go to the even number. The right and bottom edges are exclusive, which leaves
  // columns and rows 0 and 1.
  bitmap.ClearRect({0.5f, 0.5f, 2.5f, 2.5f}, 0xFFFFFFFF);
  ExpectPixels(bitmap, 4, 4, [](int x, int y) { return x < 2 && y < 2 ? 0xFFFFFFFFu : 0u; });

  bitmap.Clear(0);
  // The sides reach past the image and are limited to columns 0 to 3; the top 2.9 is cut to 2.
  bitmap.ClearRect({-5, 2.9f, 100, 3.5f}, 0x80FF0000);  // rows 2..3 (3.5 rounds to 4)
  ExpectPixels(bitmap, 4, 4, [](int, int y) { return y >= 2 ? 0x80800000u : 0u; });

  bitmap.Clear(0);
  // A rectangle outside the image, one with its edges reversed and one made of NaN each clear
  // nothing. NaN has no integer value, so it has to be caught before it can become a pixel index.
  bitmap.ClearRect({10, 10, 20, 20}, 0xFFFFFFFF);
  bitmap.ClearRect({3, 3, 1, 1}, 0xFFFFFFFF);
  bitmap.ClearRect({NAN, NAN, NAN, NAN}, 0xFFFFFFFF);
  ExpectPixels(bitmap, 4, 4, [](int, int) { return 0u; });
}

TEST(ZrBitmap, SizeChangesNotifyTheBackendInOrder) {
  TNotices notices;  // outlives the bitmap, whose destructor still notifies
  TzrBitmap bitmap(2, 2);
  notices.Attach(bitmap);
  bitmap.SetHandle(7);
  // Switched off here so that the check after the resize shows that SetSize turned it on again.
  bitmap.SetNeedUpdate(false);
  bitmap.SetSize(2, 2);
  EXPECT_EQ(notices.Log, "") << "same size: nothing";
  bitmap.SetSize(3, 1);
  // The old image and its handle are given up before the new one is announced, so a backend that
  // follows the notices does not hold both under one handle. The handle reads 0 afterwards, and
  // the new pixels start out transparent.
  EXPECT_EQ(notices.Log, "destroy handle change create change ");
  EXPECT_EQ(bitmap.GetHandle(), 0u);
  EXPECT_TRUE(bitmap.GetNeedUpdate());
  ExpectPixels(bitmap, 3, 1, [](int, int) { return 0u; });

  notices.Log.clear();
  // With no pixels left there is nothing to clear, and the two change notices of a normal resize
  // do not come; destroy, handle and create still do.
  bitmap.SetWidth(0);
  EXPECT_TRUE(bitmap.IsEmpty());
  EXPECT_EQ(bitmap.GetStartLine(), nullptr);
  EXPECT_EQ(notices.Log, "destroy handle create ");
}

TEST(ZrBitmap, NegativeSizesMakeAnEmptyBitmap) {
  TzrBitmap bitmap(-4, 5);
  EXPECT_TRUE(bitmap.IsEmpty());
  EXPECT_EQ(bitmap.GetStartLine(), nullptr);
  // One negative side is enough to make the bitmap empty, even when the other is positive.
  bitmap.SetSize(3, -1);
  EXPECT_TRUE(bitmap.IsEmpty());
  // An empty bitmap has a null pixel block, so these operations must return without writing to it.
  bitmap.Clear(0xFFFFFFFF);
  bitmap.FlipHorizontal();
  bitmap.FillColor(0xFFFFFFFF);
  EXPECT_EQ(bitmap.GetPixels(0, 0), 0u);
}

// ---------------------------------------------------------------- flips and alpha

TEST(ZrBitmap, FlipsMirrorThePixels) {
  TzrBitmap column(1, 3);
  Paint(column, Tag);
  int changes = 0;
  column.OnChange = [&](TObject*) { ++changes; };
  // FlipHorizontal mirrors about the horizontal axis: it swaps rows, top with bottom. In a column
  // of three the middle row stays where it is. FlipVertical, used below, swaps columns.
  column.FlipHorizontal();
  ExpectPixels(column, 1, 3, [](int x, int y) { return Tag(x, 2 - y); });
  EXPECT_EQ(changes, 1);

  TzrBitmap image(3, 2);
  Paint(image, Tag);
  image.FlipVertical();
  ExpectPixels(image, 3, 2, [](int x, int y) { return Tag(2 - x, y); });
  // The second flip works on the result of the first, so both axes are reversed, which equals a
  // half turn.
  image.FlipHorizontal();
  ExpectPixels(image, 3, 2, [](int x, int y) { return Tag(2 - x, 1 - y); });
}

TEST(ZrBitmap, InvertAlphaAndFillColor) {
  TzrBitmap bitmap(4, 1);
  const TzrColor pixels[4] = {0xFFFF0000, 0, 0x80800000, 0x40000040};
  Paint(bitmap, [&](int x, int) { return pixels[x]; });
  // Alpha becomes 255 minus alpha and the colour is premultiplied again for it. 0x80800000 is full
  // red at alpha 0x80, so it turns into full red at 0x7F, stored as 0x7F7F0000. A fully
  // transparent pixel has no colour to bring back and becomes opaque black.
  bitmap.InvertAlpha();
  const TzrColor inverted[4] = {0, 0xFF000000, 0x7F7F0000, 0xBF0000BF};
  ExpectPixels(bitmap, 4, 1, [&](int x, int) { return inverted[x]; });

  Paint(bitmap, [&](int x, int) { return pixels[x]; });
  // Each pixel keeps its alpha and takes the new colour scaled by it: at alpha 0x40 full green is
  // stored as 0x40. A transparent pixel stays 0.
  bitmap.FillColor(0xFF00FF00);
  const TzrColor filled[4] = {0xFF00FF00, 0, 0x80008000, 0x40004000};
  ExpectPixels(bitmap, 4, 1, [&](int x, int) { return filled[x]; });
}

// ---------------------------------------------------------------- masks

TEST(ZrBitmap, CreateMaskGivesTheAlphaBytes) {
  TzrBitmap bitmap(3, 1);
  const TzrColor pixels[3] = {0xFF000000, 0, 0x80404040};
  Paint(bitmap, [&](int x, int) { return pixels[x]; });
  // One byte per pixel, taken from alpha alone: 0x80404040 gives 128 whatever its colour.
  EXPECT_EQ(bitmap.CreateMask(), (std::vector<uint8_t>{255, 0, 128}));
}

TEST(ZrBitmap, ApplyMaskCutsTheMaskedShapeOut) {
  TzrBitmap bitmap(3, 2);
  bitmap.Clear(0xFFFFFFFF);
  // One byte per pixel, row after row. 255 removes the pixel and 0 keeps it, so the mask marks
  // what is cut out, not what stays.
  const std::vector<uint8_t> mask = {0, 255, 0,  //
                                     0, 0,   255};
  bitmap.ApplyMask(mask);
  ExpectPixels(bitmap, 3, 2, [&](int x, int y) { return mask[x + y * 3] ? 0u : 0xFFFFFFFFu; });

  // Shifted one pixel right: pixel x takes mask byte x - 1; column 0 is not covered.
  bitmap.Clear(0xFFFFFFFF);
  // The 255 at the end of the second mask row would land on column 3, outside the image, and is
  // dropped instead of wrapping to the next row. Pixel (2, 0) is the one cleared.
  bitmap.ApplyMask(mask, 1, 0);
  ExpectPixels(bitmap, 3, 2,
               [&](int x, int y) { return x >= 1 && mask[(x - 1) + y * 3] ? 0u : 0xFFFFFFFFu; });

  // A half mask leaves about half the opacity.
  bitmap.Clear(0xFFFFFFFF);
  // Opacity is scaled by what the mask leaves: 255 - 128 = 127. The check also accepts 126, so it
  // does not depend on how the scaling rounds.
  bitmap.ApplyMask(std::vector<uint8_t>(6, 128));
  const TzrColor alpha = bitmap.GetPixels(2, 1) >> 24;
  EXPECT_TRUE(alpha == 126 || alpha == 127) << alpha;
  EXPECT_EQ(bitmap.GetPixels(2, 1) & 0xFF, alpha) << "colour stays premultiplied";
}

TEST(ZrBitmap, ApplyMaskIgnoresAShortMask) {
  TzrBitmap bitmap(3, 2);
  bitmap.Clear(0xFFFFFFFF);
  // Five bytes cannot cover six pixels. The mask is refused as a whole, so even the pixels it does
  // have bytes for stay as they were.
  bitmap.ApplyMask(std::vector<uint8_t>(5, 255));
  ExpectPixels(bitmap, 3, 2, [](int, int) { return 0xFFFFFFFFu; });
}

TEST(ZrBitmap, MaskConstructorTakesAlphaFromTheMasksRed) {
  TzrBitmap source(2, 2), mask(2, 2);
  Paint(source, [](int x, int y) { return 0xFF102030u + TzrColor(x + 2 * y); });
  Paint(mask, [](int x, int y) { return 0xFF000000u | TzrColor(x * 100 + y * 10) << 16; });
  // Alpha comes from the mask's red byte and the colour bytes are copied from the source unscaled.
  // For (1, 1) the red is 110, so the result has alpha 110 over colour 0x102033.
  TzrBitmap masked(source, mask);
  ExpectPixels(masked, 2, 2, [](int x, int y) {
    return TzrColor(x * 100 + y * 10) << 24 | (0x102030u + TzrColor(x + 2 * y));
  });
  // A mask of another size is not applied: the result has the size of the source but stays fully
  // transparent.
  TzrBitmap other(3, 2);
  TzrBitmap unmasked(source, other);
  ExpectPixels(unmasked, 2, 2, [](int, int) { return 0u; });
}

// ---------------------------------------------------------------- rotation

TEST(ZrBitmap, RotateTurnsClockwiseAboutTheCentre) {
  // The expected function is given a pixel of the turned image and returns the tag of the source
  // pixel that should have moved there.
  struct Case {
    float angle;
    int width, height;
    PixelFn expected;
  };
  const int W = 5, H = 3;
  // A quarter turn swaps width and height. At 90 degrees the top left result pixel takes Tag(0,
  // 2), the bottom left of the source, which is a clockwise turn. 270 and -90 must give the same
  // image.
  const Case cases[] = {
      {90, H, W, [](int x, int y) { return Tag(y, H - 1 - x); }},
      {-90, H, W, [](int x, int y) { return Tag(W - 1 - y, x); }},
      {180, W, H, [](int x, int y) { return Tag(W - 1 - x, H - 1 - y); }},
      {270, H, W, [](int x, int y) { return Tag(W - 1 - y, x); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    TzrBitmap bitmap(W, H);
    Paint(bitmap, Tag);
    bitmap.Rotate(c.angle);
    ExpectPixels(bitmap, c.width, c.height, c.expected);
  }
}

TEST(ZrBitmap, RotateResizesAndZeroDoesNothing) {
  TzrBitmap bitmap(20, 10);
  bitmap.Rotate(90);
  EXPECT_EQ(bitmap.GetWidth(), 10);
  EXPECT_EQ(bitmap.GetHeight(), 20);
  int changes = 0;
  bitmap.OnChange = [&](TObject*) { ++changes; };
  bitmap.Rotate(0);
  // NaN is treated like zero: no turn and no change notice. Let through, it would leave the new
  // size undefined.
  bitmap.Rotate(NAN);
  EXPECT_EQ(changes, 0);
  // 45 degrees: the bounds of the turned square, its corners left transparent.
  TzrBitmap square(10, 10);
  square.Clear(0xFFFFFFFF);
  // The turned square is 10 * 1.414 = 14.14 pixels across, which gives a size of 14. Its centre
  // stays solid white.
  square.Rotate(45);
  EXPECT_EQ(square.GetWidth(), 14);
  EXPECT_EQ(square.GetHeight(), 14);
  EXPECT_EQ(square.GetPixels(0, 0), 0u);
  EXPECT_EQ(square.GetPixels(7, 7), 0xFFFFFFFFu);
}

TEST(ZrBitmap, ThumbnailScalesTheImage) {
  TNoCanvasClass noCanvas;
  TzrBitmap bitmap(4, 2);
  Paint(bitmap, [](int x, int) { return x < 2 ? 0xFFFF0000u : 0xFF0000FFu; });
  std::unique_ptr<TzrBitmap> thumb = bitmap.CreateThumbnail(8, 4);
  ExpectPixels(*thumb, 8, 4, [](int x, int) {
    // Doubling the size maps the centre of column 3 to source position 3.5 / 2 - 0.5 = 1.25. That
    // is three quarters red (191, 0xBF) and one quarter blue (64, 0x40); column 4 is the reverse.
    if (x == 3 || x == 4) return x == 3 ? 0xFFBF0040u : 0xFF4000BFu;  // blended at the seam
    return x < 3 ? 0xFFFF0000u : 0xFF0000FFu;
  });
}

TEST(ZrBitmap, ThumbnailReductionAveragesEveryPixelAndScalesByTheWidth) {
  TNoCanvasClass noCanvas;
  TzrBitmap board(100, 100);
  // one-pixel squares: every reduced pixel is half white
  Paint(board, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
  std::unique_ptr<TzrBitmap> thumb = board.CreateThumbnail(10, 20);
  // The scale is 10 / 100 from the width and applies to both directions, so the image fills ten
  // rows and the other ten stay transparent. A reduced pixel averages 100 source pixels, 50 of
  // them white: 127.5, stored as 0x80.
  ExpectPixels(*thumb, 10, 20, [](int, int y) { return y < 10 ? 0xFF808080u : 0u; });
  // two-pixel squares: 12 or 13 of the 25 a reduced pixel covers are white
  // (a filter that samples a few pixels gives black or white instead)
  Paint(board, [](int x, int y) { return (x / 2 + y / 2) % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
  thumb = board.CreateThumbnail(10, 10);
  // Thirteen white squares of 25 give 255 * 13 / 25 = 132.6, stored as 0x85, and twelve give
  // 122.4, stored as 0x7A. Five squares fit along each side, an odd number, so neighbouring blocks
  // alternate between the two.
  ExpectPixels(*thumb, 10, 10,
               [](int x, int y) { return (x + y) % 2 ? 0xFF858585u : 0xFF7A7A7Au; });
}

// ---------------------------------------------------------------- copies and resources

TEST(ZrBitmap, AssignCopiesSizeAndPixels) {
  TzrBitmap source(3, 2), copy(1, 1);
  Paint(source, Tag);
  // The name and the cleared update flag are set up to be overwritten: taking over pixels must
  // drop the old link and ask for a new upload.
  copy.SetResourceName("stale");
  copy.SetNeedUpdate(false);
  int changes = 0;
  copy.OnChange = [&](TObject*) { ++changes; };
  copy.Assign(&source);
  ExpectPixels(copy, 3, 2, Tag);
  EXPECT_EQ(copy.GetResourceName(), "");
  EXPECT_TRUE(copy.GetNeedUpdate());
  EXPECT_GE(changes, 1);
  // A bitmap given itself keeps its pixels and tells its owner once.
  changes = 0;
  // Assigning a bitmap to itself must not resize or clear the target before reading the source, as
  // both are the same block.
  copy.Assign(&copy);
  EXPECT_EQ(changes, 1);
  ExpectPixels(copy, 3, 2, Tag);
  TzrPosition other;
  // A source of a class the bitmap cannot copy from raises an error instead of being ignored.
  EXPECT_THROW(copy.Assign(&other), EConvertError);
}

TEST(ZrBitmap, AssignFromALinkedBitmapCopiesTheLink) {
  auto node = std::make_unique<TzrBitmapObject>(nullptr);
  node->SetName("icon");
  node->GetBitmap()->SetSize(2, 2);
  TzrBitmap source(5, 5), copy(3, 3);
  // Setting the name alone is enough to link to the node that carries it.
  source.SetResourceName("icon");
  // The source has a link, so the link is copied in place of the 5 by 5 pixels. The copy's own
  // image keeps its width of 3, not the source's 5 or the node's 2.
  copy.Assign(&source);
  EXPECT_EQ(copy.GetResource(), node.get());
  EXPECT_EQ(copy.GetResourceName(), "icon");
  EXPECT_EQ(copy.GetWidth(), 3) << "no pixels are copied";
  // Freeing the node has to clear the pointer in both bitmaps that link to it, or they would be
  // left pointing at freed memory.
  node.reset();
  EXPECT_EQ(copy.GetResource(), nullptr);
  EXPECT_EQ(source.GetResource(), nullptr);
}

TEST(ZrBitmap, SetResourceTakesTheNameAndNilClearsIt) {
  TzrBitmapObject node(nullptr);
  node.SetName("pic");
  TzrBitmap bitmap;
  int changes = 0;
  bitmap.OnChange = [&](TObject*) { ++changes; };
  bitmap.SetResource(&node);
  // Setting the same resource again gives no notice. The two counted below are the first link and
  // its removal; setting the name twice then adds just one more.
  bitmap.SetResource(&node);
  EXPECT_EQ(bitmap.GetResourceName(), "pic");
  // While linked, GetBitmap returns the node's bitmap itself, not a copy of it.
  EXPECT_EQ(bitmap.GetBitmap(), node.GetBitmap());
  bitmap.SetResource(nullptr);
  EXPECT_EQ(bitmap.GetResourceName(), "");
  EXPECT_EQ(changes, 2);
  bitmap.SetResourceName("pic");
  bitmap.SetResourceName("pic");
  EXPECT_EQ(changes, 3);
}

// ---------------------------------------------------------------- files and streams

// A codec that notes the format and parameters each save asked for.
class TRecordingFilter : public TzrPngFilter {
 public:
  static const TClassInfo* Class() {
    static const TClassInfo* info =
        TClassDecl<TRecordingFilter>("TRecordingFilter", TzrPngFilter::Class());
    return info;
  }
  const TClassInfo* ClassType() const override { return Class(); }
  // Notes the request and then lets the base class do the saving, so the streams still receive
  // real data that the test can look at.
  bool SaveToStream(TStream* AStream, TzrBitmap& Bitmap, const std::string& Format,
                    const std::string& Params) override {
    Saves.push_back(Format + "|" + Params);
    return TzrPngFilter::SaveToStream(AStream, Bitmap, Format, Params);
  }
  // Static because the test hands over just the class and has no instance to ask. It keeps its
  // entries between saves, so a test must clear it first.
  static inline std::vector<std::string> Saves;
};

bool StartsWithPngSignature(TMemoryStream& Stream) {
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The size is tested before the comparison so that a short stream is not read past its end; a
  // bare signature with nothing after it does not count either.
  return Stream.GetSize() > 8 && std::memcmp(Stream.Memory(), signature, 8) == 0;
}

TEST(ZrBitmapStream, TranslucentImagesAreSavedAsPngOpaqueOnesAsJpeg) {
  // The codec class is a global shared by the whole process, so it is put back before the checks
  // run.
  const TClassInfo* saved = DefaultFilterClass;
  DefaultFilterClass = TRecordingFilter::Class();
  TRecordingFilter::Saves.clear();
  TzrBitmap bitmap(2, 2);
  bitmap.Clear(0xFF336699);
  TMemoryStream opaque;
  bitmap.SaveToStream(&opaque);
  // One pixel with alpha 0xFE, a single step below opaque, is enough to change the choice from
  // jpeg to png.
  bitmap.ClearRect({0, 0, 1, 1}, 0xFE336699);
  TMemoryStream translucent;
  bitmap.SaveToStream(&translucent);
  DefaultFilterClass = saved;
  EXPECT_EQ(TRecordingFilter::Saves, (std::vector<std::string>{"jpeg|quality=100", "png|"}));
  EXPECT_TRUE(StartsWithPngSignature(translucent));
}

TEST(ZrBitmapStream, PngPropertyRoundTrips) {
  TScopedPngFilter codec;
  TzrBitmapObject node(nullptr);
  node.GetBitmap()->SetSize(4, 3);
  // Alpha runs from 10 to 220 and differs for each of the twelve pixels. PNG stores colours that
  // are not premultiplied, so saving and loading convert in both directions, and the comparison
  // demands that the stored values come back exactly.
  Paint(*node.GetBitmap(), [](int x, int y) {
    const TzrColor a = TzrColor(60 * x + 15 * y + 10);
    return zrPremultyAlpha(a << 24 | 0xC08040u);
  });
  TMemoryStream data;
  node.SaveToBinStream(&data);
  // Writing left the position at the end, where there is nothing to read.
  data.SetPosition(0);
  TzrBitmapObject copy(nullptr);
  copy.LoadFromBinStream(&data);
  ExpectPixels(*copy.GetBitmap(), 4, 3,
               [&](int x, int y) { return node.GetBitmap()->GetPixels(x, y); });
}

TEST(ZrBitmapStream, BitmapBrushStreamsItsImage) {
  TScopedPngFilter codec;
  TTestValueHolder holder;
  holder.Fill->SetStyle(zrBrushBitmap);
  holder.Fill->GetBitmap()->SetWrapMode(zrWrapTileStretch);
  TzrBitmap image(2, 2);
  // Half transparent and opaque pixels together, so both alpha and colour have to survive the trip
  // through the text form.
  Paint(image, [](int x, int y) { return x == y ? 0x80800000u : 0xFF00FF00u; });
  holder.Fill->GetBitmap()->SetBitmap(&image);
  const std::string text = HolderText(holder);
  EXPECT_NE(text.find("Fill.Bitmap.Bitmap.PNG = {"), std::string::npos) << text;
  TTestValueHolder copy;
  LoadHolderText(copy, text);
  EXPECT_EQ(copy.Fill->GetBitmap()->GetWrapMode(), zrWrapTileStretch);
  ExpectPixels(*copy.Fill->GetBitmap()->GetBitmap(), 2, 2,
               [&](int x, int y) { return image.GetPixels(x, y); });
}

TEST(ZrBitmapStream, LoadFromStreamReadsFromThePosition) {
  TScopedPngFilter codec;
  TzrBitmap image(3, 2);
  Paint(image, [](int x, int y) { return x + y == 1 ? 0u : 0xFF000000u | TzrColor(x * 40 + y); });
  TMemoryStream data;
  data.WriteBuffer("prefix", 6);
  image.SaveToStream(&data);
  // The image begins after the six prefix bytes. A loader that went back to 0 would meet the
  // prefix and fail to decode.
  data.SetPosition(6);
  TzrBitmap loaded;
  int changes = 0;
  loaded.OnChange = [&](TObject*) { ++changes; };
  loaded.LoadFromStream(&data);
  ExpectPixels(loaded, 3, 2, [&](int x, int y) { return image.GetPixels(x, y); });
  EXPECT_GE(changes, 1);
}

TEST(ZrBitmapStream, UndecodableDataLeavesTheBitmapAlone) {
  TScopedPngFilter codec;
  TzrBitmap bitmap(2, 1);
  bitmap.Clear(0xFF010203);
  int changes = 0;
  bitmap.OnChange = [&](TObject*) { ++changes; };
  TMemoryStream junk;
  // The eight byte signature is genuine, so the data can pass for PNG at first and fails later, in
  // the decoding. The length of 22 includes the string's closing zero byte.
  junk.WriteBuffer("\x89PNG\r\n\x1a\n-not-an-image", 22);
  junk.SetPosition(0);
  bitmap.LoadFromStream(&junk);
  ExpectPixels(bitmap, 2, 1, [](int, int) { return 0xFF010203u; });
  // A failed load must leave the pixels as they were and give no change notice, so decoding has to
  // succeed before the bitmap is touched.
  EXPECT_EQ(changes, 0);
}

TEST(ZrBitmapStream, WithoutACodecNothingIsReadOrWritten) {
  const TClassInfo* saved = DefaultFilterClass;
  // With no codec class set, saving leaves the stream empty and loading leaves the bitmap at its
  // size; neither raises an error.
  DefaultFilterClass = nullptr;
  TzrBitmap bitmap(2, 2);
  TMemoryStream data;
  bitmap.SaveToStream(&data);
  EXPECT_EQ(data.GetSize(), 0);
  bitmap.LoadFromStream(&data);
  EXPECT_EQ(bitmap.GetWidth(), 2);
  DefaultFilterClass = saved;
}

TEST(ZrBitmapFile, SavesAndLoadsTurned) {
  TScopedPngFilter codec;
  const std::string name =
      (std::filesystem::temp_directory_path() / "zr_bitmap_file_test.png").string();
  TzrBitmap image(3, 2);
  Paint(image, Tag);
  // The translucent pixel makes the image one that is saved without loss, so exact comparison is
  // possible after loading.
  image.ClearRect({0, 0, 1, 1}, 0x80FFFFFF);
  image.SaveToFile(name);
  TzrBitmap loaded;
  // The second argument is the turn in degrees. The 3 by 2 image comes back as 2 by 3, with its
  // bottom left pixel at the top left.
  loaded.LoadFromFile(name, 90);
  // Removed before the comparison, so a mismatch leaves no file behind, and the second load below
  // finds nothing under that name.
  std::filesystem::remove(name);
  ExpectPixels(loaded, 2, 3, [&](int x, int y) { return image.GetPixels(y, 1 - x); });

  TzrBitmap untouched(1, 1);
  // A missing file is not an error: the bitmap keeps the size it had.
  untouched.LoadFromFile(name);  // gone now
  EXPECT_EQ(untouched.GetWidth(), 1);
}

}  // namespace
