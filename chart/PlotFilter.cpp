/*
 * Runs image filters directly on the pixel rows of a bitmap. TFilterItems applies its enabled
 * filters in turn; each turns its region into a rectangle and passes it to the Apply overload that
 * does the work. The base version fills tables of row pointers, the convolution mixes each pixel
 * with its eight neighbours through a buffer bitmap, and the blur repeats that in several steps.
 * The tables point into the bitmap's own memory, so they must be rebuilt whenever its pixels are
 * reallocated.
 */
#include "chart/PlotFilter.h"

#include <algorithm>
#include <cmath>

#include "chart/PlotConst.h"
#include "chart/PlotGeometry.h"
#include "platform/rtl/RttiDecl.h"

// ---------------- row tables ----------------

namespace {

// The table is cleared first, so a null or empty bitmap leaves no old pointers behind. The format
// is set before any row is fetched, because Row must match the memory layout.
template <class Row>
void CalcLines(std::vector<Row*>& Lines, TBitmap* Bitmap, TPixelFormat Format) {
  Lines.clear();
  if (!Bitmap) return;
  Bitmap->SetPixelFormat(Format);
  int h = Bitmap->GetEmpty() ? 0 : Bitmap->GetHeight();
  if (h == 0) return;
  Lines.resize(size_t(h));
  uint8_t* first = Bitmap->GetScanLine(0);
  Lines[0] = reinterpret_cast<Row*>(first);
  if (h == 1) return;  // no second row to take the distance from
  // Signed, since rows may be stored bottom up: with a step of -400, row 3 lies 1200 bytes before
  // row 0. Rows are taken to be evenly spaced.
  std::ptrdiff_t step = Bitmap->GetScanLine(1) - first;
  for (int y = 1; y < h; ++y) Lines[size_t(y)] = reinterpret_cast<Row*>(first + step * y);
}

}  // namespace

void PlotCalcLines(TRGBArray& Lines, TBitmap* Bitmap) { CalcLines(Lines, Bitmap, pf24bit); }
void PlotCalcLines(TRGBAArray& Lines, TBitmap* Bitmap) { CalcLines(Lines, Bitmap, pf32bit); }

int PlotGetDeviceCaps(gdi::HDC DC, int Index) { return gdi::GetDeviceCaps(DC, Index); }

// The colour depth is bits per plane times planes, for example 32 * 1 = 32, the value the blur
// tests for.
int PlotBitsperPixel(gdi::HDC DC) {
  return PlotGetDeviceCaps(DC, gdi::BITSPIXEL) * PlotGetDeviceCaps(DC, gdi::PLANES);
}

// ---------------- region ----------------

const TClassInfo* TFilterRegion::Class() {
  // Built on the first call and shared by all later ones.
  static const TClassInfo* info =
      TClassDecl<TFilterRegion>("TFilterRegion", TPersistent::Class())
          .Prop("Height", &TFilterRegion::GetHeight, &TFilterRegion::SetHeight)
          .Default(0)
          .Prop("Left", &TFilterRegion::GetLeft, &TFilterRegion::SetLeft)
          .Default(0)
          .Prop("Top", &TFilterRegion::GetTop, &TFilterRegion::SetTop)
          .Default(0)
          .Prop("Width", &TFilterRegion::GetWidth, &TFilterRegion::SetWidth)
          .Default(0);
  return info;
}

void TFilterRegion::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TFilterRegion*>(Source);
  if (!source) return TPersistent::Assign(Source);
  FHeight = source->FHeight;
  FLeft = source->FLeft;
  FTop = source->FTop;
  FWidth = source->FWidth;
}

// Right and Bottom are position plus size: Left 10 and Width 30 give Right 40. SetRectangle is the
// inverse.
TRect TFilterRegion::GetRectangle() const {
  return TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight};
}

void TFilterRegion::SetRectangle(const TRect& Value) {
  FLeft = Value.Left;
  FTop = Value.Top;
  FWidth = Value.Width();
  FHeight = Value.Height();
}

// ---------------- filter ----------------

const TClassInfo* TPlotFilter::Class() {
  static const TClassInfo* info =
      TClassDecl<TPlotFilter>("TPlotFilter", TCollectionItem::Class())
          .Prop("Enabled", &TPlotFilter::GetEnabled, &TPlotFilter::SetEnabled)
          .Default(1)
          .Prop("Region", &TPlotFilter::GetRegion, &TPlotFilter::SetRegion)
          .Method<std::function<void()>>("PrepareForGallery", &TPlotFilter::PrepareForGallery);
  return info;
}

TPlotFilter::TPlotFilter(TCollection* ACollection) : TCollectionItem(ACollection) {}

TPlotFilter::~TPlotFilter() = default;

// The region is copied by value, so the two filters do not share one. A source without a region
// removes this filter's region too.
void TPlotFilter::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TPlotFilter*>(Source);
  if (!source) return TCollectionItem::Assign(Source);
  SetEnabled(source->FEnabled);
  SetRegion(source->FRegion.get());
}

// Setting the same value again returns early and does not notify the editor.
void TPlotFilter::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (FChanged) FChanged(this);
}

// Made on first request, so merely reading the property creates a region. With all four values 0
// it covers a non-empty bitmap just as no region does.
TFilterRegion* TPlotFilter::GetRegion() {
  if (!FRegion) FRegion = std::make_unique<TFilterRegion>();
  return FRegion.get();
}

void TPlotFilter::SetRegion(TFilterRegion* Value) {
  if (!Value) {
    FRegion.reset();
    return;
  }
  GetRegion()->Assign(Value);
}

// Without a region the rectangle ends at the last pixel, w - 1 and h - 1. A width or height of 0
// means "to the edge": in a bitmap 100 wide, Left 10 gives Right 99 for width 0, 40 for width 30,
// and 99 again for width 200.
void TPlotFilter::Apply(TBitmap* Bitmap) {
  if (!Bitmap) return;
  int w = Bitmap->GetWidth(), h = Bitmap->GetHeight();
  TRect r{0, 0, w - 1, h - 1};
  if (FRegion) {
    const TFilterRegion& g = *FRegion;
    r.Left = g.GetLeft();
    r.Top = g.GetTop();
    r.Right = g.GetWidth() == 0 ? std::max(g.GetLeft(), w - 1)
                                : std::min(w - 1, g.GetLeft() + g.GetWidth());
    r.Bottom = g.GetHeight() == 0 ? std::max(g.GetTop(), h - 1)
                                  : std::min(h - 1, g.GetTop() + g.GetHeight());
  }
  Apply(Bitmap, r);
}

// The base class changes no pixels and just refreshes the row tables. ReuseLines is for a caller
// that has already filled them for this same bitmap.
void TPlotFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  (void)R;
  if (!ReuseLines) CalcLines(Bitmap);
}

void TPlotFilter::CalcLines(TBitmap* Bitmap) {
  if (RGBA)
    PlotCalcLines(LinesRGBA, Bitmap);
  else
    PlotCalcLines(Lines, Bitmap);
}

// The callback is kept because SetEnabled calls it later, after the editor has been set up.
void TPlotFilter::CreateEditor(TFilterEditorCreator* Creator, const TNotifyEvent& AChanged) {
  (void)Creator;
  FChanged = AChanged;
}

std::string TPlotFilter::Description() { return ClassType()->Name(); }

// Uses a temporary filter outside any list, with its default settings. A null class, or one that
// is not a filter, leaves the bitmap alone.
void TPlotFilter::ApplyTo(const TClassInfo* FilterClass, TBitmap* Bitmap) {
  std::unique_ptr<TObject> made(FilterClass ? FilterClass->Create(nullptr) : nullptr);
  if (auto* filter = dynamic_cast<TPlotFilter*>(made.get())) filter->Apply(Bitmap);
}

// ---------------- filter list ----------------

const TClassInfo* TFilterItems::Class() {
  static const TClassInfo* info = TClassDecl<TFilterItems>("TFilterItems", TCollection::Class());
  return info;
}

TFilterItems::TFilterItems(TPersistent* AOwner)
    : TCollection(TPlotFilter::Class()), FOwner(AOwner) {}

TPlotFilter* TFilterItems::Add(const TClassInfo* FilterClass) {
  // Tested before creation, so a wrong class is refused without making an object.
  if (!FilterClass || !FilterClass->InheritsFrom(TPlotFilter::Class()))
    throw EInvalidOperation("Not a filter class");
  TObject* made = FilterClass->Create(this);
  auto* filter = dynamic_cast<TPlotFilter*>(made);
  // The object is deleted here before the throw, as the caller gets no pointer to it.
  if (!filter) {
    delete made;
    throw EInvalidOperation("Not a filter class");
  }
  Update(filter);
  return filter;
}

// The filters work in list order on the same bitmap, so each one sees the result of those before
// it and the order matters.
void TFilterItems::ApplyTo(TBitmap* Bitmap) {
  for (int i = 0; i < Count(); ++i)
    if (Get(i)->GetEnabled()) Get(i)->Apply(Bitmap);
}

void TFilterItems::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TFilterItems*>(Source);
  if (!source) return TCollection::Assign(Source);
  // Clear would otherwise empty the very list being copied from.
  if (source == this) return;
  BeginUpdate();
  try {
    Clear();
    // Each copy is made with the class of its source item, so derived filters keep their type and
    // their own Assign copies the extra settings.
    for (int i = 0; i < source->Count(); ++i)
      Add(source->Get(i)->ClassType())->Assign(source->Get(i));
  } catch (...) {
    // BeginUpdate needs its matching EndUpdate on the failing path as well.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TFilterItems::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  Changed = true;
  if (OnChange) OnChange(this);
}

// ---------------- convolution ----------------

const TClassInfo* TConvolveFilter::Class() {
  static const TClassInfo* info =
      TClassDecl<TConvolveFilter>("TConvolveFilter", TPlotFilter::Class());
  return info;
}

TConvolveFilter::TConvolveFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

TConvolveFilter::~TConvolveFilter() = default;

// BufferFilter serves to hold the row tables of BufferBitmap. Its RGBA must equal this filter's,
// so that source and buffer rows have the same pixel type. Negative sizes become 0.
void TConvolveFilter::CreateBuffer(int AWidth, int AHeight) {
  BufferFilter = std::make_unique<TPlotFilter>();
  BufferFilter->RGBA = RGBA;
  BufferBitmap = std::make_unique<TBitmap>();
  BufferBitmap->SetPixelFormat(RGBA ? pf32bit : pf24bit);
  BufferBitmap->SetSize(std::max(0, AWidth), std::max(0, AHeight));
  BufferFilter->Apply(BufferBitmap.get());
}

// Both go together, because the filter's tables point into the bitmap's memory.
void TConvolveFilter::FreeBuffer() {
  BufferFilter.reset();
  BufferBitmap.reset();
}

namespace {

// Holds the nine weights row by row, with the centre at index 4, and works out their sum once for
// all pixels.
struct Kernel {
  std::array<float, 9> W;
  bool Box;  // all nine weights exactly 1
  float Sum;

  explicit Kernel(const std::array<float, 9>& Weights) : W(Weights) {
    Box = std::all_of(W.begin(), W.end(), [](float v) { return v == 1.0f; });
    Sum = 0;
    for (float v : W) Sum += v;
  }

  uint8_t Mix(const float (&values)[9]) const {
    // Nine bytes add up to at most 2295, and 2295 / 9 = 255, so no clamping is needed. The integer
    // division drops the remainder.
    if (Box) {
      int s = 0;
      for (float v : values) s += int(v);
      return uint8_t(s / 9);
    }
    float v = 0;
    for (int k = 0; k < 9; ++k) v += W[size_t(k)] * values[k];
    // Dividing by the sum keeps the brightness: centre weight 5 gives 13, so a centre of 100 among
    // neighbours of 10 yields 580 / 13, about 44.6 before rounding. Weights adding up to 0 skip
    // the division.
    double r = Sum == 0 ? double(v) : PlotRound(double(v) / double(Sum));
    // Negative weights can push the result out of range, and it must fit a byte before the cast.
    return uint8_t(std::clamp(r, 0.0, 255.0));
  }
};

// One pass over rows and columns 1 .. n - 2 of the rectangle; Channel picks
// a byte of a pixel.
template <class Pixel, class Get>
void Convolve(const std::vector<Pixel*>& Src, const std::vector<Pixel*>& Buf, const TRect& R,
              const Kernel& K, int Channels, Get Channel) {
  // The outermost rows and columns stay as they are, because a pixel needs neighbours on all
  // sides. For Top 0 and Bottom 99, rows 1 to 98 are computed.
  for (int i = R.Top + 1; i <= R.Bottom - 1; ++i)
    for (int j = R.Left + 1; j <= R.Right - 1; ++j) {
      // Buffer rows and columns count from the rectangle's corner, source ones from the bitmap's.
      Pixel& out = Buf[size_t(i - R.Top)][j - R.Left];
      // Copies the whole pixel first, so any byte that Channel does not pick keeps its value.
      out = Src[size_t(i)][j];
      for (int c = 0; c < Channels; ++c) {
        float values[9];
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            values[(dy + 1) * 3 + dx + 1] = Channel(Src[size_t(i + dy)][j + dx], c);
        Channel(out, c) = K.Mix(values);
      }
    }
  // Written back in a separate pass: storing results at once would feed changed pixels into
  // neighbours still to be computed.
  for (int i = R.Top + 1; i <= R.Bottom - 1; ++i)
    for (int j = R.Left + 1; j <= R.Right - 1; ++j)
      Src[size_t(i)][j] = Buf[size_t(i - R.Top)][j - R.Left];
}

}  // namespace

void TConvolveFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  TPlotFilter::Apply(Bitmap, R);
  if (Empty()) return;
  // Clamped to the last pixel, so the neighbour reads at the rectangle's edge stay inside the
  // bitmap.
  Rect = TRect{std::max(0, R.Left), std::max(0, R.Top), std::min(Bitmap->GetWidth() - 1, R.Right),
               std::min(Bitmap->GetHeight() - 1, R.Bottom)};
  if (!KeepBuffer) CreateBuffer(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
  Kernel k(Weights);
  // A kept buffer was sized by the caller, so it is checked against the clamped rectangle before
  // use.
  bool fits = BufferBitmap && BufferBitmap->GetWidth() >= Rect.Right - Rect.Left &&
              BufferBitmap->GetHeight() >= Rect.Bottom - Rect.Top;
  // A difference of 2 is the least that has an inner pixel: from 0 to 2 that is pixel 1.
  if (fits && Rect.Right - Rect.Left >= 2 && Rect.Bottom - Rect.Top >= 2) {
    // The two channel orders give the same picture, as each channel is mixed on its own with the
    // same weights.
    if (RGBA)
      Convolve(LinesRGBA, BufferFilter->LinesRGBA, Rect, k, 3, [](auto& p, int c) -> uint8_t& {
        return c == 0 ? p.Red : c == 1 ? p.Green : p.Blue;
      });
    else
      Convolve(Lines, BufferFilter->Lines, Rect, k, 3, [](auto& p, int c) -> uint8_t& {
        return c == 0 ? p.Blue : c == 1 ? p.Green : p.Red;
      });
  }
  if (!KeepBuffer) FreeBuffer();
}

// ---------------- blur ----------------

const TClassInfo* TBlurFilter::Class() {
  static const TClassInfo* info =
      TClassDecl<TBlurFilter>("TBlurFilter", TConvolveFilter::Class())
          .Prop("Amount", &TBlurFilter::GetAmount, &TBlurFilter::SetAmount)
          .Default(1)
          .Prop("Steps", &TBlurFilter::GetSteps, &TBlurFilter::SetSteps)
          .Default(1);
  return info;
}

TBlurFilter::TBlurFilter(TCollection* ACollection) : TConvolveFilter(ACollection) {}

// The base call runs in either case: it copies the enabled state and region of a filter and deals
// with sources of other classes.
void TBlurFilter::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TBlurFilter*>(Source)) {
    FAmount = source->FAmount;
    FSteps = source->FSteps;
  }
  TConvolveFilter::Assign(Source);
}

void TBlurFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  if (!Bitmap) return;
  Weights.fill(1);
  // Amount weighs the pixel itself against its neighbours' 1 each. An amount of 1 gives the plain
  // average, 0 leaves the pixel itself out, and larger amounts blur less.
  Weights[4] = float(FAmount);
  // Decided before CalcLines, which picks the table and the bitmap's pixel format by this flag.
  RGBA = PlotBitsperPixel(Bitmap->GetCanvas()->GetHandle()) == 32;
  CalcLines(Bitmap);
  // Row tables and buffer are made once and shared by all steps; without these flags every step
  // would build them again.
  ReuseLines = true;
  KeepBuffer = true;
  try {
    CreateBuffer(std::abs(R.Width()), std::abs(R.Height()));
    // Each step works on the result of the previous one, so more steps spread the blur further.
    // With 0 steps no mixing takes place.
    for (int step = 0; step < FSteps; ++step) TConvolveFilter::Apply(Bitmap, R);
  } catch (...) {
    // The flags must not survive a failure, or the next Apply would rely on tables and a buffer
    // from this bitmap.
    FreeBuffer();
    ReuseLines = KeepBuffer = false;
    throw;
  }
  FreeBuffer();
  ReuseLines = KeepBuffer = false;
}

// The base call comes first, so the change callback is stored even without a Creator. The scroll
// names are those of the properties declared in Class.
void TBlurFilter::CreateEditor(TFilterEditorCreator* Creator, const TNotifyEvent& AChanged) {
  TConvolveFilter::CreateEditor(Creator, AChanged);
  if (!Creator) return;
  Creator->AddScroll("Steps", 1, 20);
  Creator->AddScroll("Amount", 0, 50);
}

std::string TBlurFilter::Description() { return PlotMsg_Blur; }

// Registration lets these classes be looked up by name.
void RegisterPlotFilters() {
  RegisterClass(TPlotFilter::Class());
  RegisterClass(TConvolveFilter::Class());
  RegisterClass(TBlurFilter::Class());
}
