// Row tables, the convolution and blur, filter lists, the filtered picture
// with its "FilterItems" stream entry, resampling and float points.

#include <gtest/gtest.h>

#include "chart/PlotPicture.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"

namespace {

// A 24-bit bitmap of grey levels, one per pixel, rows top to bottom.
std::unique_ptr<TBitmap> Grey(int w, int h, const std::vector<int>& levels,
                              TPixelFormat f = pf24bit) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(f);
  b->SetSize(w, h);
  // The helper knows two layouts, three bytes per pixel for pf24bit and four for the other format
  // used here, pf32bit.
  int bytes = f == pf24bit ? 3 : 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c)
        b->GetScanLine(y)[x * bytes + c] = uint8_t(levels[size_t(y * w + x)]);
  // Ownership passes to the test; the filters are given the bare pointer and work on the bitmap in
  // place.
  return b;
}

// Reads the first colour byte of a pixel. The bitmaps here are grey, so one channel stands for all
// three.
int Level(TBitmap& b, int x, int y) { return b.GetScanLine(y)[x * (b.BitsPerPixel() / 8)]; }

// Flattens the levels row by row from the top, the order that Grey takes them in, so a whole image
// can be compared as one list.
std::vector<int> Levels(TBitmap& b) {
  std::vector<int> v;
  for (int y = 0; y < b.GetHeight(); ++y)
    for (int x = 0; x < b.GetWidth(); ++x) v.push_back(Level(b, x, y));
  return v;
}

TEST(PlotCalcLines, OneEntryPerRowAndNoSecondRowReadFromOneRow) {
  for (int h : {0, 1, 2, 5}) {
    TBitmap b;
    // Starts in the other format on purpose: filling a three-byte table must convert the bitmap to
    // 24 bits, and the four-byte table below must convert it back.
    b.SetPixelFormat(pf32bit);
    b.SetSize(3, h);
    TRGBArray rows;
    PlotCalcLines(rows, &b);
    EXPECT_EQ(b.GetPixelFormat(), pf24bit);
    // Asserted because the loop below indexes the table. Heights 0 and 1 are the edge cases, where
    // no second row exists from which a row distance could be taken.
    ASSERT_EQ(rows.size(), size_t(h)) << h;
    for (int y = 0; y < h; ++y)
      EXPECT_EQ(reinterpret_cast<uint8_t*>(rows[size_t(y)]), b.GetScanLine(y));
    TRGBAArray wide;
    PlotCalcLines(wide, &b);
    EXPECT_EQ(b.GetPixelFormat(), pf32bit);
    EXPECT_EQ(wide.size(), size_t(h));
  }
}

TEST(PlotFilters, BlurAveragesFromTheUnchangedImageAndKeepsTheBorder) {
  std::vector<int> levels(25, 0);
  // Index 12 is row 2, column 2. Each of the nine inner pixels has this one bright pixel among its
  // nine neighbours, so each becomes 90 / 9 = 10. Reading values that were already blurred would
  // give uneven results.
  levels[12] = 90;  // the centre of 5 x 5
  auto b = Grey(5, 5, levels);
  TBlurFilter blur;
  blur.Apply(b.get());
  const std::vector<int> expected = {0, 0,  0,  0,  0,  //
                                     0, 10, 10, 10, 0,  //
                                     0, 10, 10, 10, 0,  //
                                     0, 10, 10, 10, 0,  //
                                     0, 0,  0,  0,  0};
  EXPECT_EQ(Levels(*b), expected);
  blur.SetSteps(2);  // each pass blurs the last result
  auto c = Grey(5, 5, levels);
  blur.Apply(c.get());
  EXPECT_EQ(Level(*c, 2, 2), 90 / 9 * 9 / 9);
  // In the second pass pixel (1, 1) sees four pixels of 10 and five border zeros: 40 / 9 gives 4
  // in whole numbers.
  EXPECT_EQ(Level(*c, 1, 1), (10 + 10 + 10 + 10) / 9);
}

TEST(PlotFilters, BlurOfTwoByTwoChangesNothingAndEmptyBitmapsAreLeft) {
  auto b = Grey(2, 2, {0, 255, 255, 0});
  // In a 2 x 2 image each pixel is border, and the blur writes inner pixels only.
  TBlurFilter().Apply(b.get());
  EXPECT_EQ(Levels(*b), (std::vector<int>{0, 255, 255, 0}));
  TBitmap empty;
  EXPECT_NO_THROW(TBlurFilter().Apply(&empty));
  auto one = Grey(4, 1, {1, 2, 3, 4});  // one row: no inner pixels, nothing read past it
  TBlurFilter().Apply(one.get());
  EXPECT_EQ(Levels(*one), (std::vector<int>{1, 2, 3, 4}));
}

TEST(PlotFilters, ConvolutionWeights) {
  struct Case {
    // The weights run row by row: index 4 is the centre, 5 its right neighbour and 1 the pixel
    // above.
    std::array<float, 9> Weights;
    int Expected;  // the centre of a 3 x 3 image 10 .. 90
  };
  const Case cases[] = {
      {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 50},          // integer mean
      {{1, 1, 1, 1, 2, 1, 1, 1, 1}, 50},          // (450 + 50) / 10
      {{0, 0, 0, 0, 0, 1, 0, 0, 0}, 60},          // the right neighbour
      {{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 0},   // sums to 0: the plain sum, -50 clamped
      {{-1, -1, -1, -1, 9, -1, -1, -1, -1}, 50},  // sums to 1
      {{0, 0, 0, 0, 9, 0, 0, 0, 0}, 50},          // 450 / 9
      {{0, -1, 0, 0, 2, 0, 0, 0, 0}, 80},         // (100 - 20) / 1
  };
  // The weighted sum is divided by the sum of the weights when that is not 0. With 9 in the centre
  // and -1 around it, 450 - 400 = 50 is divided by 1.
  for (const Case& k : cases) {
    auto b = Grey(3, 3, {10, 20, 30, 40, 50, 60, 70, 80, 90});
    TConvolveFilter f;
    f.Weights = k.Weights;
    f.Apply(b.get());
    EXPECT_EQ(Level(*b, 1, 1), k.Expected) << k.Weights[4];
    // The corner keeps its 10: a 3 x 3 image has one inner pixel, and the border is not filtered.
    EXPECT_EQ(Level(*b, 0, 0), 10);
  }
  auto edge = Grey(3, 3, {0, 0, 0, 0, 200, 0, 0, 0, 0});
  TConvolveFilter f;
  f.Weights = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
  f.Apply(edge.get());
  EXPECT_EQ(Level(*edge, 1, 1), 255);  // 1600 clamped
}

TEST(PlotFilters, RegionsLimitTheWork) {
  struct Case {
    int Left, Top, Width, Height;
    std::vector<bool> Changed;  // inner row, columns 1 .. 4
  };
  // The edges of a region act like the border of an image: they are read but not written. Left
  // edge 2 therefore changes columns 3 and 4, and right edge 3 changes columns 1 and 2.
  const Case cases[] = {
      {2, 0, 0, 0, {false, false, true, true}},  // width 0: from the left edge to the right
      {0, 0, 3, 0, {true, true, false, false}},  // right edge at column 3
      {0, 0, 0, 0, {true, true, true, true}},
  };
  for (const Case& k : cases) {
    std::vector<int> levels(18, 0);
    // Fills the middle row with 0, 90, 0, 90, 0, 90. Blurred, an odd column falls from 90 to 10
    // and an even one rises from 0 to 180 / 9 = 20, so each filtered column differs from its
    // start.
    for (int x = 0; x < 6; ++x) levels[size_t(6 + x)] = x % 2 ? 90 : 0;
    auto b = Grey(6, 3, levels);
    TBlurFilter blur;
    // SetRectangle takes edges and not sizes, so width 0 arrives as a right edge equal to the left
    // one.
    blur.GetRegion()->SetRectangle(Rect(k.Left, k.Top, k.Left + k.Width, k.Top + k.Height));
    blur.Apply(b.get());
    for (int x = 1; x <= 4; ++x)
      EXPECT_EQ(Level(*b, x, 1) != levels[size_t(6 + x)], k.Changed[size_t(x - 1)])
          << "left " << k.Left << " width " << k.Width << " column " << x;
  }
}

TEST(PlotFilters, ThirtyTwoBitBitmapsBlurThroughFourBytePixels) {
  std::vector<int> levels(9, 0);
  levels[4] = 90;
  auto b = Grey(3, 3, levels, pf32bit);
  // Offset 4 is the second pixel of the row and 3 its fourth byte. The neighbours' alpha is not
  // set to 77, so an averaged alpha would not keep that value.
  b->GetScanLine(1)[4 + 3] = 77;  // the alpha of the centre
  TBlurFilter blur;
  blur.Apply(b.get());
  // Apply sets the flag from the bitmap's format, so the bitmap is not forced into 24 bits first.
  EXPECT_TRUE(blur.RGBA);
  EXPECT_EQ(b->GetPixelFormat(), pf32bit);
  EXPECT_EQ(Level(*b, 1, 1), 10);
  EXPECT_EQ(b->GetScanLine(1)[4 + 3], 77);  // alpha is not a colour channel
}

// Stands in for the editor form and writes down the sliders a filter asks for. The other controls
// are accepted and ignored.
struct ScrollRecorder : TFilterEditorCreator {
  TFilterScrollBar* AddScroll(const std::string& Prop, int Min, int Max) override {
    Made.push_back(Prop + " " + std::to_string(Min) + ".." + std::to_string(Max));
    // No scroll bar exists here, so CreateEditor has to cope with a null result.
    return nullptr;
  }
  void AddInteger(const std::string&, const std::string&, int, int) override {}
  void AddCheckBox(const std::string&, const std::string&, const TNotifyEvent&) override {}
  void AddChoice(const std::string&) override {}
  void AddColor(const std::string&, const std::string&) override {}
  std::vector<std::string> Made;
};

TEST(PlotFilters, DescriptionsEditorsAndEnabledNotice) {
  TBlurFilter blur;
  TPlotFilter plain;
  EXPECT_EQ(blur.Description(), "Blur");
  // A filter without a description of its own falls back on its class name.
  EXPECT_EQ(plain.Description(), "TPlotFilter");
  ScrollRecorder r;
  int notices = 0;
  blur.CreateEditor(&r, [&](TObject*) { ++notices; });
  EXPECT_EQ(r.Made, (std::vector<std::string>{"Steps 1..20", "Amount 0..50"}));
  // A filter starts enabled, so this call changes nothing and sends no notice. The next one does,
  // which makes the count 1.
  blur.SetEnabled(true);
  blur.SetEnabled(false);
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(blur.HasRegion());
  // The region is made at the first request. HasRegion tells whether one exists without making it,
  // as the check before this line relies on.
  blur.GetRegion()->SetLeft(3);
  TBlurFilter copy;
  copy.Assign(&blur);
  EXPECT_FALSE(copy.GetEnabled());
  EXPECT_EQ(copy.GetRegion()->GetLeft(), 3);
  // Assigning null removes the region again.
  blur.SetRegion(nullptr);
  EXPECT_FALSE(blur.HasRegion());
}

TEST(FilterItems, AppliesEnabledFiltersInOrderAndCopies) {
  TFilterItems list;
  // Add makes the object from its class description and returns it as the base type. The cast is
  // valid because the class asked for is the one named here.
  auto* first = static_cast<TBlurFilter*>(list.Add(TBlurFilter::Class()));
  auto* second = static_cast<TBlurFilter*>(list.Add(TBlurFilter::Class()));
  second->SetEnabled(false);
  // A class that is not a filter is refused, and the list keeps its two entries.
  EXPECT_THROW(list.Add(TFilterRegion::Class()), EInvalidOperation);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(list.Changed);
  std::vector<int> levels(25, 0);
  levels[12] = 90;
  auto b = Grey(5, 5, levels);
  list.ApplyTo(b.get());
  EXPECT_EQ(Level(*b, 2, 2), 10);  // one pass only
  first->SetAmount(5);
  TFilterItems copy;
  copy.Assign(&list);
  // The copy rebuilds each filter with its class, its properties and its enabled state. Asserted
  // because the lines below index into it.
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.Get(0)->ClassType(), TBlurFilter::Class());
  EXPECT_EQ(static_cast<TBlurFilter*>(copy.Get(0))->GetAmount(), 5);
  EXPECT_FALSE(copy.Get(1)->GetEnabled());
  // The static form runs a filter with default settings and needs no list. Nine pixels of 10
  // average to 10 again.
  TPlotFilter::ApplyTo(TBlurFilter::Class(), b.get());
  EXPECT_EQ(Level(*b, 2, 2), 10);  // a flat 3 x 3 centre stays
}

TEST(PlotPicture, FilteredIsTheGraphicItselfWithoutFilters) {
  TPlotPicture p;
  // An empty picture gives a null pointer and not an empty graphic.
  EXPECT_EQ(p.Filtered(), nullptr);
  EXPECT_FALSE(p.Valid());
  auto b = Grey(5, 5, std::vector<int>(25, 0));
  p.Assign(b.get());
  EXPECT_EQ(p.Filtered(), p.GetGraphic());
  p.GetFilters();  // an empty list changes nothing
  EXPECT_EQ(p.Filtered(), p.GetGraphic());
}

TEST(PlotPicture, FiltersWorkOnACopyMadeAtEveryCall) {
  std::vector<int> levels(25, 0);
  levels[12] = 90;
  auto b = Grey(5, 5, levels);
  TPlotPicture p;
  p.Assign(b.get());
  p.GetFilters()->Add(TBlurFilter::Class());
  // The cast checks that the filtered result is a bitmap; the pointers below show that it is not
  // the picture's own.
  auto* out = dynamic_cast<TBitmap*>(p.Filtered());
  ASSERT_NE(out, nullptr);
  EXPECT_NE(out, p.GetGraphic());
  EXPECT_EQ(Level(*out, 1, 1), 10);
  EXPECT_EQ(Level(*p.GetBitmap(), 2, 2), 90);  // the picture's own graphic is untouched
  EXPECT_EQ(Level(*dynamic_cast<TBitmap*>(p.Filtered()), 2, 2), 10);  // not blurred twice
  TPlotPicture q;
  q.Assign(&p);
  EXPECT_EQ(q.GetFilters()->Count(), 1);
  // The filters are copied as objects of their own, so changing a filter of one picture leaves the
  // other alone.
  EXPECT_NE(q.GetFilters()->Get(0), p.GetFilters()->Get(0));
}

TEST(PlotPicture, AnIconIsDrawnOntoABitmapBeforeTheFilters) {
  TIcon icon;
  icon.SetSize(3, 3);
  // Twelve bytes are three pixels of four bytes each; all zero means transparent.
  for (int y = 0; y < 3; ++y) std::fill_n(icon.GetPixels()->GetScanLine(y), 12, 0);  // transparent
  // Offset 4 is the second pixel in the row, the centre of the 3 x 3 icon.
  uint8_t* centre = icon.GetPixels()->GetScanLine(1) + 4;
  centre[0] = centre[1] = centre[2] = 0, centre[3] = 255;  // opaque black
  TPlotPicture p;
  p.Assign(&icon);
  p.GetFilters()->Add(TBlurFilter::Class());
  auto* out = dynamic_cast<TBitmap*>(p.Filtered());
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(Level(*out, 0, 0), 255);          // the transparent corner shows white
  // 2040 / 9 gives 226. The corner above is border, so it shows the background before any blur.
  EXPECT_EQ(Level(*out, 1, 1), 255 * 8 / 9);  // black among eight white
}

// A component with a chart picture, to stream it.
class TPictureHolder : public TComponent {
 public:
  explicit TPictureHolder(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
  static const TClassInfo* Class() {
    // Registering "Picture" as a property is what makes the writer and the reader visit it.
    static const TClassInfo* info =
        TClassDecl<TPictureHolder>("TPictureHolder", TComponent::Class())
            .Prop("Picture", &TPictureHolder::GetPicture, &TPictureHolder::SetPicture);
    return info;
  }
  const TClassInfo* ClassType() const override { return Class(); }
  // Hands out the inner picture itself, so callers change it in place. The cast is needed because
  // the getter is const.
  TPlotPicture* GetPicture() const { return const_cast<TPlotPicture*>(&FPicture); }
  // Copies the contents; the holder does not take over the object it is given.
  void SetPicture(TPlotPicture* Value) { FPicture.Assign(Value); }

 private:
  TPlotPicture FPicture;
};

// Checks the two filters, their order and their settings. An ASSERT in here ends this helper only,
// and the calling test goes on.
void ExpectFilters(TPictureHolder& h) {
  TFilterItems* f = h.GetPicture()->GetFilters();
  ASSERT_EQ(f->Count(), 2);
  auto* blur = dynamic_cast<TBlurFilter*>(f->Get(0));
  ASSERT_NE(blur, nullptr);
  EXPECT_EQ(blur->GetAmount(), 4);
  EXPECT_EQ(blur->GetSteps(), 3);
  EXPECT_EQ(blur->GetRegion()->GetLeft(), 7);
  EXPECT_EQ(f->Get(1)->ClassType(), TConvolveFilter::Class());
  EXPECT_FALSE(f->Get(1)->GetEnabled());
}

TEST(PlotPicture, FilterItemsRoundTripThroughBinaryAndText) {
  TPictureHolder h;
  h.SetName("Holder");
  auto* blur = static_cast<TBlurFilter*>(h.GetPicture()->GetFilters()->Add(TBlurFilter::Class()));
  blur->SetAmount(4);
  blur->SetSteps(3);
  blur->GetRegion()->SetLeft(7);
  h.GetPicture()->GetFilters()->Add(TConvolveFilter::Class())->SetEnabled(false);
  TMemoryStream binary;
  {
    // The block ends the writer before the stream is rewound, so whatever it still has to write is
    // in the stream by then.
    TWriter w(&binary);
    w.WriteRootComponent(&h);
  }
  binary.SetPosition(0);
  TPictureHolder back;
  // Puts one filter in place beforehand. The count of 2 in ExpectFilters shows that reading
  // replaces the list and does not add to it, which would give 3.
  back.GetPicture()->GetFilters()->Add(TBlurFilter::Class());  // replaced on reading
  {
    TReader r(&binary);
    r.ReadRootComponent(&back);
  }
  ExpectFilters(back);

  // The reader left the position at the end, so the stream is rewound to be converted from its
  // start.
  binary.SetPosition(0);
  TMemoryStream text, again;
  ObjectBinaryToText(&binary, &text);
  // The memory has no closing zero, so the length is passed along.
  std::string shown(static_cast<const char*>(text.Memory()), size_t(text.GetSize()));
  EXPECT_NE(shown.find("Picture.FilterItems"), std::string::npos) << shown;
  // The class name is stored with each item, because the reader needs it to make the right kind of
  // filter.
  EXPECT_NE(shown.find("ItemClass = 'TBlurFilter'"), std::string::npos) << shown;
  text.SetPosition(0);
  ObjectTextToBinary(&text, &again);
  again.SetPosition(0);
  TPictureHolder fromText;
  {
    TReader r(&again);
    r.ReadRootComponent(&fromText);
  }
  ExpectFilters(fromText);
}

TEST(PlotPicture, AnUnknownFilterClassFailsTheRead) {
  TPictureHolder h;
  h.GetPicture()->GetFilters()->Add(TBlurFilter::Class());
  TMemoryStream binary;
  {
    TWriter w(&binary);
    w.WriteRootComponent(&h);
  }
  // Reading finds a filter class by its registered name. Taking the name away makes the stored
  // item unreadable, and the read must fail rather than drop the filter silently.
  UnRegisterClass(TBlurFilter::Class());
  binary.SetPosition(0);
  TPictureHolder back;
  TReader r(&binary);
  EXPECT_THROW(r.ReadRootComponent(&back), Exception);
  // The registry is shared by the whole program, so the class goes back for the tests that read it
  // later.
  RegisterClass(TBlurFilter::Class());
}

TEST(SmoothStretch, TwoByTwoToThreeHundredStaysInside) {
  for (TSmoothStretchOption option : {ssBestQuality, ssBestPerformance}) {
    auto src = Grey(2, 2, {0, 255, 255, 0});
    TBitmap dst;
    dst.SetSize(300, 300);
    // Enlarging 150 times makes a step past the last source row or column likely to show. The
    // corners must keep the exact source values 0, 255 and 0. The destination is also converted to
    // 24 bits.
    SmoothStretch(src.get(), &dst, option);
    EXPECT_EQ(dst.GetPixelFormat(), pf24bit);
    EXPECT_EQ(Level(dst, 0, 0), 0) << option;
    EXPECT_EQ(Level(dst, 299, 0), 255) << option;
    EXPECT_EQ(Level(dst, 299, 299), 0) << option;
  }
}

TEST(SmoothStretch, SizesThatDoNothingAndTwoRowDestinations) {
  auto src = Grey(4, 4, std::vector<int>(16, 100));
  TBitmap two;
  two.SetSize(6, 2);
  // The red mark would be painted over if the two-row destination were filled.
  two.GetCanvas()->SetPixels(3, 1, clRed);
  SmoothStretch(src.get(), &two);
  EXPECT_EQ(two.GetCanvas()->GetPixels(3, 1), clRed);  // left as it was
  EXPECT_EQ(two.GetCanvas()->GetPixels(0, 0), clWhite);
  TBitmap thin;
  // One column is too narrow as well, so the fresh white stays.
  thin.SetSize(1, 5);
  SmoothStretch(src.get(), &thin);
  EXPECT_EQ(thin.GetCanvas()->GetPixels(0, 0), clWhite);
  // A null source is accepted and does nothing.
  SmoothStretch(nullptr, &thin);
}

TEST(SmoothStretch, EnlargingBlendsBetweenSourcePixels) {
  // A step from 0 to 200 between the middle pixels of four: enlarged to 31,
  // the pixels between the two source centres take levels in between.
  for (TSmoothStretchOption option : {ssBestQuality, ssBestPerformance}) {
    auto src = Grey(4, 4, {0, 0, 200, 200, 0, 0, 200, 200, 0, 0, 200, 200, 0, 0, 200, 200});
    TBitmap dst;
    dst.SetSize(31, 31);
    SmoothStretch(src.get(), &dst, option);
    int between = 0;
    // Each source pixel covers 31 / 4 = 7.75 columns, which puts the centres of the middle two
    // near columns 11.6 and 19.4. Of the nine columns from 11 to 19, at least five must hold a
    // level clearly between 0 and 200.
    for (int x = 11; x <= 19; ++x) between += Level(dst, x, 15) > 20 && Level(dst, x, 15) < 180;
    EXPECT_GE(between, 5) << option;  // not a hard step
    EXPECT_LT(Level(dst, 12, 15), Level(dst, 18, 15));
  }
}

TEST(SmoothStretch, AFlatSourceStaysFlatAtEverySize) {
  for (TSmoothStretchOption option : {ssBestQuality, ssBestPerformance})
    for (int size : {3, 9, 40}) {
      auto src = Grey(4, 4, std::vector<int>(16, 100));
      TBitmap dst;
      dst.SetSize(size, size);
      SmoothStretch(src.get(), &dst, option);
      // In a flat image the weights must add up to exactly one, or rounding would show as 99 or
      // 101. Size 3 shrinks the source, while 9 and 40 enlarge it.
      EXPECT_EQ(Levels(dst), std::vector<int>(size_t(size * size), 100)) << option << " " << size;
    }
}

TEST(FloatXY, NotifiesOnChangesAndCopiesQuietly) {
  TFloatXYZ p(1, 2, 3);
  int changes = 0;
  p.OnChange = [&](TObject*) { ++changes; };
  // X is 1 already, so this is no change and gives no notice. Y and Z differ from 2 and 3, which
  // makes two.
  p.SetX(1);
  p.SetY(5);
  p.SetZ(6);
  EXPECT_EQ(changes, 2);
  TFloatXYZ q;
  q.OnChange = [&](TObject*) { ++changes; };
  // Assign sets the values without calling OnChange of q, although that handler is connected and
  // the values differ.
  q.Assign(&p);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(q.Point().Y, 5);
  EXPECT_EQ(q.Point().Z, 6);
  const TPropInfo* x = TFloatXYZ::Class()->FindProperty("X");
  const TPropInfo* z = TFloatXYZ::Class()->FindProperty("Z");
  ASSERT_NE(x, nullptr);
  EXPECT_FALSE(x->IsStored(&p));  // still its default 1
  // Z was moved from 3 to 6, so it has to be written to the stream, while X can be left out.
  EXPECT_TRUE(z->IsStored(&p));
}

}  // namespace
