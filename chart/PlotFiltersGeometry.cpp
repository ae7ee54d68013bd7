// Filters that change the picture's geometry: resize, crop, tile, zoom,
// mirror and rotate. They work on the whole bitmap through the framework
// canvas (StretchBlt never reads outside its source) and may change its size.

#include <numbers>

#include "chart/PlotConst.h"
#include "chart/PlotFilters.h"
#include "chart/PlotFiltersCommon.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotPicture.h"
#include "platform/rtl/RttiDecl.h"

namespace {

// As with the other enum tables, the position of a name ties it to its value, so the order has to
// follow TMirrorDirection.
const TEnumInfo& MirrorDirectionInfo() {
  static const TEnumInfo info("TMirrorDirection", {"mdDown", "mdUp", "mdRight", "mdLeft"});
  return info;
}

}  // namespace

// ---------------- resize ----------------

const TClassInfo* TResizeFilter::Class() {
  using F = TResizeFilter;
  static const TClassInfo* info = TClassDecl<F>("TResizeFilter", TPlotFilter::Class())
                                      .Prop("Height", &F::GetHeight, &F::SetHeight)
                                      .Default(0)
                                      .Prop("Width", &F::GetWidth, &F::SetWidth)
                                      .Default(0);
  return info;
}

TResizeFilter::TResizeFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

void TResizeFilter::Assign(TPersistent* Source) {
  // For a source of another class the size is left alone and the base Assign still runs.
  if (auto* source = dynamic_cast<TResizeFilter*>(Source)) {
    FWidth = source->FWidth;
    FHeight = source->FHeight;
  }
  TPlotFilter::Assign(Source);
}

// Scales the whole bitmap to FWidth by FHeight without keeping the proportions. It goes through
// the canvas and not through Lines, so the base Apply is not called.
void TResizeFilter::Apply(TBitmap* Bitmap, const TRect& /*R*/) {
  // Both sizes have to be set. With one of them at 0, the declared default, the bitmap is left
  // alone.
  if (!Bitmap || FWidth < 1 || FHeight < 1) return;
  // The scaled picture is built in a second bitmap. The original must keep its size and pixels
  // until SmoothStretch() has read it; after that it can be resized and drawn over.
  TBitmap copy;
  copy.SetPixelFormat(pf24bit);
  copy.SetSize(FWidth, FHeight);
  SmoothStretch(Bitmap, &copy);
  Bitmap->SetSize(FWidth, FHeight);
  Bitmap->GetCanvas()->Draw(0, 0, &copy);
}

void TResizeFilter::CreateEditor(TFilterEditorCreator* Creator, const TNotifyEvent& AChanged) {
  TPlotFilter::CreateEditor(Creator, AChanged);
  if (!Creator) return;
  Creator->AddInteger("Width", PlotMsg_Width, 0, 10000);
  Creator->AddInteger("Height", PlotMsg_Height, 0, 10000);
}

std::string TResizeFilter::Description() { return PlotMsg_Resize; }

// With a size of 0 Apply() would return at once and the gallery would show an unchanged picture.
void TResizeFilter::PrepareForGallery() { FWidth = FHeight = 50; }

// ---------------- crop ----------------

const TClassInfo* TCropFilter::Class() {
  using F = TCropFilter;
  // Width and Height come from TResizeFilter, but here they give the size of the part cut out and
  // not that of the result.
  static const TClassInfo* info = TClassDecl<F>("TCropFilter", TResizeFilter::Class())
                                      .Prop("Left", &F::GetLeft, &F::SetLeft)
                                      .Default(0)
                                      .Prop("Smooth", &F::GetSmooth, &F::SetSmooth)
                                      .Default(0)
                                      .Prop("Top", &F::GetTop, &F::SetTop)
                                      .Default(0);
  return info;
}

TCropFilter::TCropFilter(TCollection* ACollection) : TResizeFilter(ACollection) {}

void TCropFilter::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TCropFilter*>(Source)) {
    FLeft = source->FLeft;
    FSmooth = source->FSmooth;
    FTop = source->FTop;
  }
  TResizeFilter::Assign(Source);
}

// Cuts out a part and enlarges it over the whole bitmap, so the bitmap keeps its size. The
// rectangle passed in is ignored, which TZoomFilter::Apply has to work around.
void TCropFilter::Apply(TBitmap* Bitmap, const TRect& /*R*/) {
  if (!Bitmap || FWidth <= 0 || FHeight <= 0) return;
  // The part needs a bitmap of its own, since the stretch below writes over the pixels it was
  // taken from.
  TBitmap part;
  part.SetPixelFormat(Bitmap->GetPixelFormat());
  part.SetSize(FWidth, FHeight);
  part.GetCanvas()->CopyRect(TRect{0, 0, FWidth, FHeight}, Bitmap->GetCanvas(),
                             TRect{FLeft, FTop, FLeft + FWidth - 1, FTop + FHeight - 1});
  // Both branches draw the part over the bitmap. They differ in the scaling: SmoothStretch() takes
  // source and target bitmap, the other branch leaves the work to the canvas.
  if (FSmooth)
    SmoothStretch(&part, Bitmap);
  else
    Bitmap->GetCanvas()->StretchDraw(TRect{0, 0, Bitmap->GetWidth() - 1, Bitmap->GetHeight() - 1},
                                     &part);
}

void TCropFilter::CreateEditor(TFilterEditorCreator* Creator, const TNotifyEvent& AChanged) {
  // The parent adds the Width and Height fields, so the fields below complete the rectangle.
  TResizeFilter::CreateEditor(Creator, AChanged);
  if (!Creator) return;
  Creator->AddInteger("Left", PlotMsg_Left, 0, 10000);
  Creator->AddInteger("Top", PlotMsg_Top, 0, 10000);
  Creator->AddCheckBox("Smooth", PlotMsg_Smooth, nullptr);
}

std::string TCropFilter::Description() { return PlotMsg_Crop; }

// ---------------- tile ----------------

const TClassInfo* TTileFilter::Class() {
  using F = TTileFilter;
  static const TClassInfo* info = TClassDecl<F>("TTileFilter", TPlotFilter::Class())
                                      .Prop("NumCols", &F::GetNumCols, &F::SetNumCols)
                                      .Default(3)
                                      .Prop("NumRows", &F::GetNumRows, &F::SetNumRows)
                                      .Default(3);
  return info;
}

TTileFilter::TTileFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

void TTileFilter::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TTileFilter*>(Source)) {
    FNumCols = source->FNumCols;
    FNumRows = source->FNumRows;
  }
  TPlotFilter::Assign(Source);
}

void TTileFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  if (!Bitmap) return;
  // The corrected counts are stored in the fields, so applying the filter can change its own
  // properties. At least 1 is needed because both are divisors in the next step.
  FNumCols = std::max(1, FNumCols);
  FNumRows = std::max(1, FNumRows);
  const int w = (R.Right - R.Left) / FNumCols, h = (R.Bottom - R.Top) / FNumRows;
  // More columns or rows than the area has pixels would give tiles of size 0.
  if (w < 1 || h < 1) return;
  TBitmap tile;
  tile.SetPixelFormat(pf24bit);
  tile.SetSize(w, h);
  // Each tile shows the whole bitmap reduced. The reduction is finished before the first tile is
  // drawn, because drawing overwrites the picture it is made from.
  SmoothStretch(Bitmap, &tile);
  for (int col = 0; col < FNumCols; ++col)
    for (int row = 0; row < FNumRows; ++row) Bitmap->GetCanvas()->Draw(col * w, row * h, &tile);
}

void TTileFilter::CreateEditor(TFilterEditorCreator* Creator, const TNotifyEvent& AChanged) {
  TPlotFilter::CreateEditor(Creator, AChanged);
  if (!Creator) return;
  // The lower limit of 1 matches the one Apply() enforces.
  Creator->AddInteger("NumCols", PlotMsg_Columns, 1, 1000);
  Creator->AddInteger("NumRows", PlotMsg_Rows, 1, 1000);
}

std::string TTileFilter::Description() { return PlotMsg_Tile; }

// ---------------- zoom ----------------

const TClassInfo* TZoomFilter::Class() {
  using F = TZoomFilter;
  static const TClassInfo* info = TClassDecl<F>("TZoomFilter", TPlotFilter::Class())
                                      .Prop("Percent", &F::GetPercent, &F::SetPercent)
                                      .Default(10)
                                      .Prop("Smooth", &F::GetSmooth, &F::SetSmooth)
                                      .Default(0);
  return info;
}

TZoomFilter::TZoomFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

void TZoomFilter::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TZoomFilter*>(Source)) {
    FPercent = source->FPercent;
    FSmooth = source->FSmooth;
  }
  TPlotFilter::Assign(Source);
}

// Enlarges the middle of the area to fill it, by handing a centred rectangle to a temporary
// TCropFilter.
void TZoomFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  if (!Bitmap) return;
  const int w = R.Right - R.Left + 1, h = R.Bottom - R.Top + 1;
  if (w < 1 || h < 1) return;
  // The factor 0.005 is half a percent, as the cut is shared between two opposite sides. A width
  // of 200 with 10 percent loses 10 pixels on each side and leaves 180.
  const int dx = PlotRound(w * FPercent * 0.005), dy = PlotRound(h * FPercent * 0.005);
  TCropFilter crop;
  crop.SetLeft(dx);
  crop.SetTop(dy);
  // At 100 percent the two margins use up the whole width. The minimum of 1 keeps the size valid,
  // as TCropFilter::Apply does nothing for a size of 0.
  crop.SetWidth(std::max(1, w - 2 * dx));
  crop.SetHeight(std::max(1, h - 2 * dy));
  crop.SetSmooth(FSmooth);
  // The crop filter treats the bitmap it gets as a whole, so it can be applied directly just when
  // the area covers the full bitmap.
  const bool whole = R.Left == 0 && R.Top == 0 && R.Right == Bitmap->GetWidth() - 1 &&
                     R.Bottom == Bitmap->GetHeight() - 1;
  if (whole) {
    crop.Apply(Bitmap);
    return;
  }
  // For a smaller area the region is copied out, zoomed as a bitmap of its own and drawn back at
  // its old place. The pixels around it stay as they were.
  TBitmap part;
  part.SetPixelFormat(Bitmap->GetPixelFormat());
  part.SetSize(w, h);
  part.GetCanvas()->CopyRect(TRect{0, 0, w, h}, Bitmap->GetCanvas(), R);
  crop.Apply(&part);
  Bitmap->GetCanvas()->Draw(R.Left, R.Top, &part);
}

void TZoomFilter::CreateEditor(TFilterEditorCreator* Creator, const TNotifyEvent& AChanged) {
  TPlotFilter::CreateEditor(Creator, AChanged);
  if (!Creator) return;
  Creator->AddScroll("Percent", 0, 100);
  Creator->AddCheckBox("Smooth", PlotMsg_Smooth, nullptr);
}

std::string TZoomFilter::Description() { return PlotMsg_Zoom; }

// Sixty percent leaves the middle 40 percent of each side: of 50 pixels, 15 go on either side and
// 20 remain.
void TZoomFilter::PrepareForGallery() { FPercent = 60; }

// ---------------- mirror ----------------

const TClassInfo* TMirrorFilter::Class() {
  using F = TMirrorFilter;
  static const TClassInfo* info =
      TClassDecl<F>("TMirrorFilter", TPlotFilter::Class())
          .Enum("Direction", &F::GetDirection, &F::SetDirection, MirrorDirectionInfo())
          .Default(mdDown);
  return info;
}

TMirrorFilter::TMirrorFilter(TCollection* ACollection) : TPlotFilter(ACollection) {
  // The result is twice as large as the bitmap, which cannot be done inside a part of it. Apply()
  // accordingly ignores its rectangle.
  AllowRegion = false;
}

void TMirrorFilter::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TMirrorFilter*>(Source)) FDirection = source->FDirection;
  TPlotFilter::Assign(Source);
}

// Doubles the bitmap in one direction and fills the new half with a mirrored copy. The direction
// names the side on which the copy appears.
void TMirrorFilter::Apply(TBitmap* Bitmap, const TRect& /*R*/) {
  if (!Bitmap || Bitmap->GetEmpty()) return;
  const int w = Bitmap->GetWidth(), h = Bitmap->GetHeight();
  const bool vertical = FDirection == mdDown || FDirection == mdUp;
  // Top left corners of the two halves. The switch moves one of them by the full height or width
  // and leaves the other at 0, 0. A 100 by 40 picture with mdDown becomes 100 by 80, with the copy
  // at y 40; with mdLeft it becomes 200 by 40, with the original at x 100.
  TPoint plain{0, 0}, mirrored{0, 0};
  switch (FDirection) {
    case mdDown:
      mirrored = {0, h};
      break;
    case mdUp:
      plain = {0, h};
      break;
    case mdRight:
      mirrored = {w, 0};
      break;
    case mdLeft:
      plain = {w, 0};
      break;
  }
  TBitmap both;
  both.SetPixelFormat(pf24bit);
  both.SetSize(vertical ? w : 2 * w, vertical ? 2 * h : h);
  // The unturned picture must be drawn first, because the flip or reverse below changes Bitmap
  // itself.
  both.GetCanvas()->Draw(plain.X, plain.Y, Bitmap);
  if (vertical)
    TFlipFilter().Apply(Bitmap);
  else
    TReverseFilter().Apply(Bitmap);
  both.GetCanvas()->Draw(mirrored.X, mirrored.Y, Bitmap);
  // Resizing comes last, when both halves are held in the other bitmap and the old pixels are no
  // longer needed.
  Bitmap->SetSize(both.GetWidth(), both.GetHeight());
  Bitmap->GetCanvas()->Draw(0, 0, &both);
}

void TMirrorFilter::CreateEditor(TFilterEditorCreator* Creator, const TNotifyEvent& AChanged) {
  TPlotFilter::CreateEditor(Creator, AChanged);
  if (Creator) Creator->AddChoice("Direction");
}

std::string TMirrorFilter::Description() { return PlotMsg_Mirror; }

// ---------------- rotate ----------------

const TClassInfo* TRotateFilter::Class() {
  using F = TRotateFilter;
  static const TClassInfo* info = TClassDecl<F>("TRotateFilter", TPlotFilter::Class())
                                      .Prop("Angle", &F::GetAngle, &F::SetAngle)
                                      .Default(0)
                                      .Prop("AutoSize", &F::GetAutoSize, &F::SetAutoSize)
                                      .Default(1)
                                      .Prop("BackColor", &F::GetBackColor, &F::SetBackColor)
                                      .Default(clWhite);
  return info;
}

TRotateFilter::TRotateFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

void TRotateFilter::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TRotateFilter*>(Source)) {
    FAngle = source->FAngle;
    FAutoSize = source->FAutoSize;
    FBackColor = source->FBackColor;
  }
  TPlotFilter::Assign(Source);
}

void TRotateFilter::SetAngle(double Value) {
  if (Value != FAngle) FAngle = Value;
}

namespace {

// Copies every pixel of Source into Target by Map(x, y) -> target point.
template <class Map>
void MovePixels(const TRGBArray& Source, int W, int H, const TRGBArray& Target, Map map) {
  // The target must have room for each point the map returns; no check is made here. For quarter
  // turns that means a target H wide and W high.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const TPoint to = map(x, y);
      Target[size_t(to.Y)][to.X] = Source[size_t(y)][x];
    }
}

}  // namespace

// Turns the bitmap clockwise by FAngle degrees. Half and quarter turns move whole pixels without
// loss; other angles are resampled. Larger angles are first reduced in the field itself, so 450 is
// stored as 90 afterwards.
void TRotateFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  if (!Bitmap) return;
  while (FAngle > 360) FAngle -= 360;
  // A flip followed by a reverse is a half turn. Both work in place and keep the size, so no
  // second bitmap is needed.
  if (FAngle == 180) {
    TFlipFilter().Apply(Bitmap);
    TReverseFilter().Apply(Bitmap);
    return;
  }
  if (FAngle == 0) return;
  const int W = Bitmap->GetWidth(), H = Bitmap->GetHeight();
  // Exact comparison is intended for whole right angles; an angle of 90.5 takes the general path.
  const bool quarter = FAngle == 90 || FAngle == 270;
  const float theta = float((360 - FAngle) * std::numbers::pi / 180);
  const float sn = std::sin(theta), cs = std::cos(theta);
  int nw = W, nh = H;
  // Quarter turns swap width and height whether FAutoSize is set or not, because the pixel maps
  // below rely on it.
  if (quarter) {
    nw = H;
    nh = W;
  } else if (FAutoSize) {
    // The sign makes both terms of each sum point the same way, so their sizes add up to the box
    // around the turned picture. For 100 by 50 at 45 degrees both sides are 70.7 + 35.4, so 106.
    // Without FAutoSize the old size stays and the corners are cut off.
    const float s = sn * cs > 0 ? 1.0f : -1.0f;
    nw = std::abs(PlotRound(float(W) * cs + s * float(H) * sn));
    nh = std::abs(PlotRound(float(W) * sn + s * float(H) * cs));
  }
  if (W <= 1 || H <= 1) return;
  TPlotFilter::Apply(Bitmap, R);
  if (Empty()) return;
  TBitmap turned;
  turned.SetPixelFormat(pf24bit);
  turned.SetSize(nw, nh);
  // Colours the target before the pixels arrive, for the corners that the turned picture does not
  // cover. With clNone the bitmap is marked transparent, and with clWhite no fill is made.
  if (FBackColor == clNone) {
    turned.SetTransparent(true);
  } else if (FBackColor != clWhite) {
    turned.GetCanvas()->GetBrush()->SetColor(FBackColor);
    turned.GetCanvas()->FillRect(TRect{0, 0, nw, nh});
  }
  TRGBArray target;
  // The row pointers are fetched after SetSize(), since they refer to the bitmap's final memory.
  PlotCalcLines(target, &turned);
  if (FAngle == 90) {
    // Old rows become columns, the top row ending up at the right edge: pixel 0, 0 goes to H - 1,
    // 0.
    MovePixels(Lines, W, H, target, [H](int x, int y) { return TPoint{H - 1 - y, x}; });
  } else if (FAngle == 270) {
    // The opposite turn: pixel 0, 0 goes to 0, W - 1, the lower left corner.
    MovePixels(Lines, W, H, target, [W](int x, int y) { return TPoint{y, W - 1 - x}; });
  } else {
    // Goes through the target and looks up the source pixel for each point. Going the other way
    // would leave holes, because rounding can send two source pixels to the same target.
    for (int j = 0; j < nh; ++j)
      for (int i = 0; i < nw; ++i) {
        const float dx = float(i - nw / 2), dy = float(j - nh / 2);
        // Turns the offset from the target's centre back into the source and takes the nearest
        // pixel, without blending. At 45 degrees, a point 10 to the right of the centre reads the
        // source about 7 to the right and 7 up.
        const int sx = PlotRound(cs * dx - sn * dy + float(W / 2));
        const int sy = PlotRound(sn * dx + cs * dy + float(H / 2));
        // Points that fall outside the source are skipped and keep the background.
        if (sx >= 0 && sx < W && sy >= 0 && sy < H) target[size_t(j)][i] = Lines[size_t(sy)][sx];
      }
  }
  // Lines still refers to the rows of the old picture, which Assign() replaces, so it is emptied
  // first.
  Lines.clear();
  Bitmap->Assign(&turned);
}

void TRotateFilter::CreateEditor(TFilterEditorCreator* Creator, const TNotifyEvent& AChanged) {
  TPlotFilter::CreateEditor(Creator, AChanged);
  if (!Creator) return;
  Creator->AddScroll("Angle", 0, 360);
  Creator->AddColor("BackColor", PlotMsg_Back);
  Creator->AddCheckBox("AutoSize", PlotMsg_Autosize, nullptr);
}

std::string TRotateFilter::Description() { return PlotMsg_Rotate; }

// The declared default of 0 would make Apply() return without a visible change.
void TRotateFilter::PrepareForGallery() { FAngle = 45; }
