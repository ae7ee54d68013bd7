// The image codec: PNG and JPEG round trips through streams and files,
// format choice, quality, turned and reduced loads; the stream adapter.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "canvas/zr_filter_gdiplus.h"
#include "canvas/zr_stream_adapter.h"
#include "canvas_fixture.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_bitmap.h"

namespace {

using namespace canvas_test;

std::string CanvasTempFile(const std::string& Name) {
  return ::testing::TempDir() + "canvas_" + Name;
}

bool FileExists(const std::string& Name) { return std::ifstream(Name).good(); }

// The first N bytes, or fewer when the stream is shorter, so that a failed or empty save gives a
// plain mismatch instead of a read past the buffer.
std::string Head(TMemoryStream& S, int N) {
  return std::string(static_cast<const char*>(S.Memory()),
                     size_t(std::min<int64_t>(N, S.GetSize())));
}

// The first half of the eight-byte PNG signature. P is no hex digit, so the escape ends after 89.
const std::string kPng = "\x89PNG";
const std::string kJpeg = "\xFF\xD8";

TEST(CanvasFilter, PngRoundTripKeepsEveryPixel) {
  TzrBitmap b;
  FillPattern(b, 9, 7, true);
  TMemoryStream s;
  TzrFilterGdiPlus f;
  ASSERT_TRUE(f.SaveToStream(&s, b, "png", ""));
  EXPECT_EQ(Head(s, 4), kPng);
  // Rewinds so that the load starts at the first byte written.
  s.SetPosition(0);
  TzrBitmap back;
  ASSERT_TRUE(f.LoadFromStream(&s, back));
  ASSERT_EQ(back.GetWidth(), 9);
  ASSERT_EQ(back.GetHeight(), 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x)
      EXPECT_TRUE(Near(back.GetPixels(x, y), b.GetPixels(x, y), 1)) << x << "," << y;
}

TEST(CanvasFilter, JpegRoundTripIsCloseAndQualityShrinksIt) {
  TzrBitmap b;
  FillPattern(b, 64, 32);
  TzrFilterGdiPlus f;
  TMemoryStream best, worst;
  ASSERT_TRUE(f.SaveToStream(&best, b, "jpeg", "quality=100"));
  ASSERT_TRUE(f.SaveToStream(&worst, b, "jpeg", "quality=5"));
  EXPECT_EQ(Head(best, 2), kJpeg);
  // Both streams hold the same pixels, so only the quality setting can make one smaller.
  EXPECT_LT(worst.GetSize(), best.GetSize());
  best.SetPosition(0);
  TzrBitmap back;
  ASSERT_TRUE(f.LoadFromStream(&best, back));
  EXPECT_EQ(back.GetWidth(), 64);
  // JPEG is lossy, so the samples lie well inside the red and the blue quarter, away from the
  // colour edges, and have a tolerance of 8.
  EXPECT_TRUE(Near(back.GetPixels(8, 8), 0xFFFF0000, 8));
  EXPECT_TRUE(Near(back.GetPixels(50, 25), 0xFF0000FF, 8));
}

TEST(CanvasFilter, FormatNamesChooseTheEncoder) {
  struct Case {
    const char* Format;
    const std::string* Magic;
  };
  // Format names are matched in any case. A name without an encoder, such as webp, still saves and
  // gives a PNG; SaveToFile differs and refuses an unknown extension.
  const Case cases[] = {{"JPG", &kJpeg}, {"jpeg", &kJpeg}, {"PNG", &kPng}, {"webp", &kPng}};
  TzrBitmap b;
  FillPattern(b, 4, 4);
  TzrFilterGdiPlus f;
  for (const Case& k : cases) {
    TMemoryStream s;
    EXPECT_TRUE(f.SaveToStream(&s, b, k.Format, ""));
    EXPECT_EQ(Head(s, int(k.Magic->size())), *k.Magic) << k.Format;
  }
  TMemoryStream bmp;
  EXPECT_TRUE(f.SaveToStream(&bmp, b, "bmp", ""));
  EXPECT_EQ(Head(bmp, 2), "BM");
}

TEST(CanvasFilter, QualityParameters) {
  TzrBitmap b;
  FillPattern(b, 32, 32);
  TzrFilterGdiPlus f;
  TMemoryStream plain, named, upper;
  ASSERT_TRUE(f.SaveToStream(&plain, b, "jpg", "quality=20"));
  ASSERT_TRUE(f.SaveToStream(&named, b, "jpg", "other=3 quality=20"));
  ASSERT_TRUE(f.SaveToStream(&upper, b, "jpg", "QUALITY=20"));
  // Size stands in for quality here: the same pixels at the same setting encode to the same number
  // of bytes. Quality must therefore be found behind another parameter and in any case.
  EXPECT_EQ(plain.GetSize(), named.GetSize());
  EXPECT_EQ(plain.GetSize(), upper.GetSize());
  TMemoryStream bad;
  // A value that is no number throws instead of falling back to a default, and it does so before a
  // byte reaches the stream.
  EXPECT_THROW(f.SaveToStream(&bad, b, "jpg", "quality=high"), EConvertError);
  EXPECT_EQ(bad.GetSize(), 0);
}

TEST(CanvasFilter, FileExtensionsChooseTheEncoder) {
  TzrBitmap b;
  FillPattern(b, 6, 6);
  TzrFilterGdiPlus f;
  const std::string jpeg = CanvasTempFile("x.jpeg"), none = CanvasTempFile("x.xyz");
  // A leftover from an earlier run would make the later check for the file fail.
  std::remove(none.c_str());
  EXPECT_TRUE(f.SaveToFile(jpeg, b, ""));
  std::ifstream in(jpeg, std::ios::binary);
  // Zeroed, so that a file that can't be read compares as unequal.
  char magic[2] = {};
  in.read(magic, 2);
  EXPECT_EQ(std::string(magic, 2), kJpeg);
  EXPECT_FALSE(f.SaveToFile(none, b, ""));
  // The refusal has to come before the file is created; not even an empty one may remain.
  EXPECT_FALSE(FileExists(none));
  EXPECT_EQ(f.GetImageSize(jpeg).X, 6);
  EXPECT_EQ(f.GetFileTypes(), "*.bmp;*.jpg;*.jpeg;*.png;*.tif;*.tiff;*.gif;*.ico");
}

TEST(CanvasFilter, UndecodableDataLeavesTheBitmap) {
  TMemoryStream s;
  const char junk[] = "not an image at all";
  // sizeof counts the closing zero too, so 20 bytes are written.
  s.WriteBuffer(junk, sizeof junk);
  s.SetPosition(0);
  TzrBitmap b(3, 3);
  // A known size and colour, so that any change made by the failed load shows.
  b.Clear(0xFF112233);
  TzrFilterGdiPlus f;
  EXPECT_FALSE(f.LoadFromStream(&s, b));
  EXPECT_EQ(b.GetWidth(), 3);
  EXPECT_EQ(b.GetPixels(1, 1), 0xFF112233u);
  // A file that can't be opened is reported by an exception, unlike data that can't be decoded,
  // which answers false.
  EXPECT_THROW(f.LoadFromFile(CanvasTempFile("missing.png"), 0, b), EFOpenError);
}

// Saves the test pattern as a PNG, which keeps its colours exact, and returns the path. The name
// holds only the size, so tests asking for the same size share one file; each call writes it anew,
// which matters because one test resizes it.
std::string SavedPattern(int W, int H) {
  TzrBitmap b;
  FillPattern(b, W, H);
  const std::string name = CanvasTempFile(std::to_string(W) + "x" + std::to_string(H) + ".png");
  TzrFilterGdiPlus().SaveToFile(name, b, "");
  return name;
}

TEST(CanvasFilter, QuarterTurnsReplaceThePixels) {
  const std::string file = SavedPattern(40, 20);
  TzrFilterGdiPlus f;
  struct Case {
    float Rotate;
    int W, H;
    TzrPoint Red;  // where the red top-left quarter ends up
  };
  // The red quarter covers x 0-19, y 0-9. A clockwise turn by 90 degrees moves (x, y) to (19 - y,
  // x), so red fills x 10-19, y 0-19 of the 20 x 40 result, and (15, 5) lies in it. 450 is 360 +
  // 90 and must give the same. At 180 red ends in the lower right quarter.
  const Case cases[] = {{90, 20, 40, {15, 5}},
                        {450, 20, 40, {15, 5}},
                        {180, 40, 20, {35, 15}},
                        {-90, 40, 20, {5, 5}},
                        {0, 40, 20, {5, 5}}};
  for (const Case& k : cases) {
    TzrBitmap b;
    ASSERT_TRUE(f.LoadFromFile(file, k.Rotate, b)) << k.Rotate;
    EXPECT_EQ(b.GetWidth(), k.W) << k.Rotate;
    EXPECT_EQ(b.GetHeight(), k.H) << k.Rotate;
    EXPECT_TRUE(Near(b.GetPixels(int(k.Red.X), int(k.Red.Y)), 0xFFFF0000)) << k.Rotate;
  }
}

// A picture file is read within the picture limit: one grown past it (a
// picture followed by a sparse tail, as a file of gigabytes would be) is no
// picture and leaves the bitmap as it was, rather than being read whole. The
// same picture within the limit loads.
TEST(CanvasFilter, APictureFileLargerThanTheLimitIsNotRead) {
  const std::string file = SavedPattern(40, 20);
  TzrFilterGdiPlus f;
  const struct {
    uintmax_t size;  // 0: as saved
    bool loads;
  } cases[] = {{0, true}, {kImageFileLimit, true}, {kImageFileLimit + 1, false}};
  // The cases work on one file and build on each other: as saved, then extended to exactly the
  // limit, then one byte more. They have to stay in growing order, since 0 means the file is left
  // as it stands.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // Growing a file this way appends zeros behind the finished PNG, which the decoder has to
    // ignore.
    if (c.size) std::filesystem::resize_file(file, c.size);
    TzrBitmap b(3, 3);
    b.Clear(0xFF112233);
    EXPECT_EQ(f.LoadFromFile(file, 0, b), c.loads);
    EXPECT_EQ(b.GetWidth(), c.loads ? 40 : 3);
    // The size query obeys the same limit and reports 0 rather than throwing.
    EXPECT_EQ(f.GetImageSize(file).X, c.loads ? 40 : 0);
  }
}

TEST(CanvasFilter, OtherAnglesDrawTheTurnedImageCentred) {
  const std::string file = SavedPattern(100, 100);
  TzrBitmap b;
  ASSERT_TRUE(TzrFilterGdiPlus().LoadFromFile(file, 45, b));
  // The diagonal of a 100 x 100 square is 141.4; the tolerance of 1 leaves the rounding open.
  EXPECT_NEAR(b.GetWidth(), 141, 1);
  EXPECT_NEAR(b.GetHeight(), 141, 1);
  EXPECT_EQ(Alpha(b.GetPixels(2, 2)), 0);                  // corners stay empty
  // The red quarter's middle is 25 left of and 25 above the centre, a distance of 35.4. Turned
  // clockwise by 45 degrees it lies straight above the centre, near (70, 35), and the blue one as
  // far below, near (70, 106).
  EXPECT_TRUE(Near(b.GetPixels(70, 30), 0xFFFF0000, 12));  // the red quarter turned up
  EXPECT_TRUE(Near(b.GetPixels(70, 110), 0xFF0000FF, 12));
}

TEST(CanvasFilter, TurnedBoundsOverTheCapAreRefused) {
  // a 1 x 32767 line turned by 45 degrees would need a 23170 x 23170 bitmap
  TzrBitmap line(1, 32767);
  line.Clear(0xFF00FF00);
  const std::string file = CanvasTempFile("line.png");
  TzrFilterGdiPlus f;
  ASSERT_TRUE(f.SaveToFile(file, line, ""));
  TzrBitmap b(3, 3);
  // Each side would be (1 + 32767) * 0.7071 = 23170, which at four bytes a pixel is about 2.1 GB
  // for a picture of only 32767 pixels. The refusal answers false and leaves the 3 x 3 bitmap
  // alone.
  EXPECT_FALSE(f.LoadFromFile(file, 45, b));
  EXPECT_EQ(b.GetWidth(), 3);
  EXPECT_EQ(b.GetHeight(), 3);
  ASSERT_TRUE(f.LoadFromFile(file, 90, b));  // a quarter turn keeps the decoded size
  EXPECT_EQ(b.GetWidth(), 32767);
  EXPECT_EQ(b.GetHeight(), 1);
}

TEST(CanvasFilter, ThumbnailsFitTheBoxAndNeverGrow) {
  const std::string big = SavedPattern(1000, 500), small = SavedPattern(64, 32);
  TzrFilterGdiPlus f;
  // These PNG files are saved from plain pixels, so asking for an embedded thumbnail must end in
  // the same reduced picture as not asking.
  for (bool embedded : {true, false}) {
    TzrBitmap a, b;
    // The smaller of 100 / 1000 and 100 / 500 sets the scale, 0.1, which gives 100 x 50 and keeps
    // the proportions.
    ASSERT_TRUE(f.LoadThumbnailFromFile(big, 100, 100, embedded, a));
    EXPECT_EQ(a.GetWidth(), 100) << embedded;
    EXPECT_EQ(a.GetHeight(), 50) << embedded;
    EXPECT_TRUE(Near(a.GetPixels(10, 10), 0xFFFF0000, 8)) << embedded;
    EXPECT_TRUE(Near(a.GetPixels(90, 40), 0xFF0000FF, 8)) << embedded;
    // Fitting 64 x 32 into 128 x 128 would need a scale of 2; it is held at 1.
    ASSERT_TRUE(f.LoadThumbnailFromFile(small, 128, 128, embedded, b));
    EXPECT_EQ(b.GetWidth(), 64) << embedded;
    EXPECT_EQ(b.GetHeight(), 32) << embedded;
  }
}

TEST(CanvasFilter, BitmapStreamsItsPixelsThroughTheCodec) {
  TzrBitmap b;
  FillPattern(b, 5, 5, true);
  TMemoryStream s;
  // No codec or format is named here: the bitmap picks them itself, and the result has to be a
  // PNG.
  b.SaveToStream(&s);
  EXPECT_EQ(Head(s, 4), kPng);
  s.SetPosition(0);
  TzrBitmap back;
  back.LoadFromStream(&s);
  EXPECT_TRUE(Near(back.GetPixels(4, 4), b.GetPixels(4, 4), 1));
}

// ---------------------------------------------------------------- adapter

class TWatchedStream : public TMemoryStream {
 public:
  // Freed points to a flag of the caller, which must outlive the stream because the destructor
  // writes to it.
  explicit TWatchedStream(bool* Freed) : FFreed(Freed) {}
  ~TWatchedStream() override { *FFreed = true; }

 private:
  bool* FFreed;
};

TEST(StreamAdapter, ReportsSizeAndTypeAndRefusesWhatItCannotDo) {
  TMemoryStream s;
  std::vector<uint8_t> bytes(1000, 7);
  s.WriteBuffer(bytes.data(), 1000);
  s.SetPosition(10);
  TStreamAdapterRef a(TMyStreamAdapter::Create(&s));
  Gdiplus::STATSTG st;
  EXPECT_EQ(a->Stat(&st, 0), Gdiplus::S_OK);
  // The size is that of the whole stream, not the 990 bytes left after position 10.
  EXPECT_EQ(st.cbSize, 1000u);
  EXPECT_EQ(st.type, uint32_t(Gdiplus::STGTY_STREAM));
  EXPECT_EQ(st.grfLocksSupported, uint32_t(Gdiplus::LOCK_WRITE));
  EXPECT_GT(st.mtime, 116444736000000000ull);
  // Origin 3 is none of the three seek origins (0 to 2), so the call is refused and the position
  // stays at 10.
  EXPECT_EQ(a->Seek(5, 3, nullptr), Gdiplus::STG_E_INVALIDFUNCTION);
  EXPECT_EQ(s.GetPosition(), 10);
  uint64_t pos = 0;
  EXPECT_EQ(a->Seek(-4, Gdiplus::STREAM_SEEK_END, &pos), Gdiplus::S_OK);
  EXPECT_EQ(pos, 996u);
  EXPECT_EQ(a->Read(nullptr, 4, nullptr), Gdiplus::STG_E_INVALIDPOINTER);
  uint8_t buf[8];
  Gdiplus::ULONG got = 0;
  // Only 4 bytes are left after position 996. A short read still answers S_OK, so a caller has to
  // look at the count.
  EXPECT_EQ(a->Read(buf, 8, &got), Gdiplus::S_OK);
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(a->SetSize(20), Gdiplus::S_OK);
  EXPECT_EQ(s.GetSize(), 20);
  // Starts as a non-null value that is never followed, to show that Clone clears the pointer even
  // though it refuses.
  Gdiplus::IStream* clone = reinterpret_cast<Gdiplus::IStream*>(1);
  EXPECT_EQ(a->Clone(&clone), Gdiplus::E_NOTIMPL);
  EXPECT_EQ(clone, nullptr);
  EXPECT_EQ(a->Revert(), Gdiplus::STG_E_REVERTED);
  EXPECT_EQ(a->LockRegion(0, 1, 1), Gdiplus::STG_E_INVALIDFUNCTION);
  EXPECT_EQ(a->Commit(0), Gdiplus::S_OK);
}

TEST(StreamAdapter, CopyToMovesEverythingInBlocks) {
  TMemoryStream from, to;
  std::vector<uint8_t> bytes(2500000);
  // Neighbouring bytes differ, so a copy that ends on the wrong byte is likely to show in the last
  // one.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
  from.WriteBuffer(bytes.data(), int32_t(bytes.size()));
  from.SetPosition(0);
  TStreamAdapterRef src(TMyStreamAdapter::Create(&from));
  TStreamAdapterRef dst(TMyStreamAdapter::Create(&to));
  uint64_t read = 0, written = 0;
  // Asks for 2^40 bytes, far more than there are: the copy ends with the source, answers S_OK and
  // reports the true counts.
  EXPECT_EQ(src->CopyTo(dst.Get(), 1ull << 40, &read, &written), Gdiplus::S_OK);
  EXPECT_EQ(read, bytes.size());
  EXPECT_EQ(written, bytes.size());
  // Must hold before the next line reads the last byte straight from the target's memory.
  ASSERT_EQ(to.GetSize(), int64_t(bytes.size()));
  EXPECT_EQ(static_cast<const uint8_t*>(to.Memory())[2499999], bytes[2499999]);
}

// A target whose writes fail.
class TFailingTarget : public TMemoryStream {
 public:
  // Throws as a failing stream does; the adapter has to turn the exception into a result code,
  // since its callers expect codes.
  int32_t Write(const void*, int32_t) override { throw EWriteError("Stream write error"); }
};

TEST(StreamAdapter, CopyToStopsAtTheTargetsFailure) {
  TMemoryStream from;
  from.WriteBuffer("abcdef", 6);
  from.SetPosition(0);
  TFailingTarget failing;
  TStreamAdapterRef src(TMyStreamAdapter::Create(&from));
  TStreamAdapterRef dst(TMyStreamAdapter::Create(&failing));
  // Both start at 99, so the later values prove that the counts are filled in on failure too.
  uint64_t read = 99, written = 99;
  EXPECT_EQ(src->CopyTo(dst.Get(), 6, &read, &written), Gdiplus::STG_E_CANTSAVE);
  // The 6 bytes had already been taken from the source when the write failed, so the two counts
  // differ.
  EXPECT_EQ(read, 6u);
  EXPECT_EQ(written, 0u);
}

TEST(StreamAdapter, OwnedStreamGoesWithTheLastReference) {
  bool freed = false;
  // Create returns the adapter with one reference. AddRef makes it two, the first Release leaves
  // one and the stream alive, and the second destroys the adapter and the stream it owns.
  TMyStreamAdapter* a = TMyStreamAdapter::Create(new TWatchedStream(&freed), soOwned);
  a->AddRef();
  a->Release();
  EXPECT_FALSE(freed);
  a->Release();
  EXPECT_TRUE(freed);
  bool kept = false;
  // The flag is declared before the stream, so it still exists when the stream's destructor sets
  // it at the end of the test.
  TWatchedStream s(&kept);
  // This Release drops the only reference at once. With soReference the adapter must leave the
  // stream alone; deleting it would be wrong for an object on the stack.
  TMyStreamAdapter::Create(&s, soReference)->Release();
  EXPECT_FALSE(kept);
}

}  // namespace
