/*
 * Paints a picture behind a panel or shape in one of four ways, and stores the placement and
 * quality that steer it. Setters and SetBounds write the fields and signal Changed; Draw later
 * reads them together with the filtered graphic from the base class. Draw settles stretch mode
 * first and returns, while the other modes share a clip, paint, unclip sequence. Depth Z picks
 * between flat drawing, a projected rectangle and drawing at that depth.
 */
#include "chart/PlotBackImage.h"

#include "chart/PlotPanelExtended.h"
#include "chart/SharedEnumInfo.h"
#include "platform/rtl/RttiDecl.h"

namespace {

const TEnumInfo& StretchQualityInfo() {
  static const TEnumInfo info("TCanvasStretchQuality", {"sqHigh", "sqLow"});
  return info;
}

// Restores the canvas's stretch quality however drawing ends.
struct TQualityScope {
  TPlotCanvas* Canvas;
  TCanvasStretchQuality Saved;
  TQualityScope(TPlotCanvas* C, TCanvasStretchQuality Q)
      : Canvas(C), Saved(C->GetStretchQuality()) {
    C->SetStretchQuality(Q);
  }
  ~TQualityScope() { Canvas->SetStretchQuality(Saved); }
};

}  // namespace

// Built on the first call and shared afterwards. The defaults listed here match the field
// initialisers in the class, so change both together.
const TClassInfo* TBackImage::Class() {
  using B = TBackImage;
  static const TClassInfo* info =
      TClassDecl<B>("TBackImage", TPlotPicture::Class())
          .Prop("Bottom", &B::GetBottom, &B::SetBottom)
          .Default(0)
          .Enum("DrawQuality", &B::GetDrawQuality, &B::SetDrawQuality, StretchQualityInfo())
          .Default(sqHigh)
          .Prop("Inside", &B::GetInside, &B::SetInside)
          .Default(0)
          .Prop("Left", &B::GetLeft, &B::SetLeft)
          .Default(0)
          .Enum("Mode", &B::GetMode, &B::SetMode, BackImageModeInfo())
          .Default(pbmStretch)
          .Prop("Right", &B::GetRight, &B::SetRight)
          .Default(0)
          .Prop("Top", &B::GetTop, &B::SetTop)
          .Default(0);
  return info;
}

void TBackImage::Assign(TPersistent* Source) {
  // A source of another class fails the cast and leaves the placement as it was. The fields are
  // copied directly, without a Changed call for each.
  if (auto* source = dynamic_cast<TBackImage*>(Source)) {
    FBottom = source->FBottom;
    FDrawQuality = source->FDrawQuality;
    FInside = source->FInside;
    FLeft = source->FLeft;
    FMode = source->FMode;
    FRight = source->FRight;
    FTop = source->FTop;
  }
  TPlotPicture::Assign(Source);
}

TRect TBackImage::GetBounds() const {
  return TRect{FLeft, FTop, FRight == 0 ? PictureWidth() + FLeft : FRight,
               FBottom == 0 ? PictureHeight() + FTop : FBottom};
}

// Writes the fields directly so that four edges give one signal. Writing back what GetBounds
// returned turns a Right of 0 into a fixed number: with Left 10 and a picture 200 wide it becomes
// 210.
void TBackImage::SetBounds(const TRect& Value) {
  FLeft = Value.Left, FTop = Value.Top, FRight = Value.Right, FBottom = Value.Bottom;
  Changed(this);
}

void TBackImage::Draw(TCustomPlotPanelExtended* Panel, TRect R, int Z) {
  TGraphic* g = Filtered();
  TCanvas3D* c = Panel->GetCanvas();
  if (g == nullptr || c == nullptr) return;
  TQualityScope quality(c, FDrawQuality);
  bool ortho = c->GetView3DOptions() && c->GetView3DOptions()->GetOrthogonal();
  // Works on R itself, so it must run after the clip below has taken the unprojected rectangle.
  auto project = [&] {
    R = c->CalcRect3D(R, Z);
    if (!Panel->GetView3D()) R.Top++;
  };
  if (FMode == pbmStretch) {
    if (Z != 0 && !ortho) {
      c->StretchDraw(R, g, double(Z), cpZ);
      return;
    }
    if (Z != 0) project();
    c->StretchDraw(R, g);
    return;
  }
  bool clip = Panel->CanClip();
  if (clip) {
    if (Z == 0)
      c->ClipRectangle(R);
    else
      c->ClipCube(R, 0, Panel->Width3D);
  }
  if (Z != 0 && ortho) project();
  int pw = g->GetWidth(), ph = g->GetHeight();
  if (FMode == pbmTile) {
    // A zero width or height would keep the loops from ever advancing. With R 250 wide and tiles
    // of 100, x takes 0, 100 and 200, and the last tile reaches past R to 300, where clipping cuts
    // it if it is on.
    if (pw > 0 && ph > 0) {
      for (int y = 0; y < R.Height(); y += ph) {
        for (int x = 0; x < R.Width(); x += pw) {
          if (Z > 0 && !ortho) {
            TRect tile{R.Left + x, R.Top + y, R.Left + x + pw, R.Top + y + ph};
            c->StretchDraw(tile, g, double(Z), cpZ);
          } else {
            c->Draw(R.Left + x, R.Top + y, g);
          }
        }
      }
    }
  } else {
    // Filled before R is moved, so the whole area is covered and not just the part under the
    // picture.
    Panel->FillPanelRect(R);
    if (FMode == pbmCustom) {
      R.Left += FLeft;
      R.Top += FTop;
      R.Right = R.Left + (FRight == 0 ? pw : FRight);
      R.Bottom = R.Top + (FBottom == 0 ? ph : FBottom);
    } else {
      // A picture 100 wide in R from 0 to 200 gives dx = -50, so R becomes 50 to 150; a larger
      // picture gives a positive dx and spreads past both sides.
      int dx = (pw - R.Width()) / 2, dy = (ph - R.Height()) / 2;
      R.Left -= dx, R.Right += dx, R.Top -= dy, R.Bottom += dy;
    }
    if (Z != 0 && !ortho)
      c->StretchDraw(R, g, double(Z), cpZ);
    else if (FRight == 0 && FBottom == 0)
      c->Draw(R.Left, R.Top, g);
    else
      c->StretchDraw(R, g);
  }
  if (clip) c->UnClipRectangle();
}
