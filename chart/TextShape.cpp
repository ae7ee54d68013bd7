/*
 * Measures and draws text inside a shape's box, and lets a derived shape be placed by hand.
 * CalcBounds has to run before drawing: it counts the lines and, for an auto-sized box, works out
 * the margins and enlarges the box. Both forms of DoDraw paint the shape first and then hand over
 * to DoDrawText, which sets the alignment, walks down the lines and passes each non-empty one to
 * DrawString. The line count and the last margins are the state shared between measuring, drawing
 * and placing children.
 */
#include "chart/TextShape.h"

#include <algorithm>
#include <vector>

#include "chart/Canvas3D.h"
#include "chart/PlotHtml.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/RttiDecl.h"

const TEnumInfo& TextAlignmentInfo() {
  static const TEnumInfo info("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
  return info;
}

const TEnumInfo& TextFormatInfo() {
  static const TEnumInfo info("TTextFormat", {"ttfNormal", "ttfHtml"});
  return info;
}

const TEnumInfo& VertTextAlignInfo() {
  static const TEnumInfo info("TVertTextAlign", {"vtaCenter", "vtaTop", "vtaBottom"});
  return info;
}

// ---------------- TCustomTextShape ----------------

const TClassInfo* TCustomTextShape::Class() {
  static const TClassInfo* info =
      TClassDecl<TCustomTextShape>("TCustomTextShape", TPlotCustomShape::Class());
  return info;
}

// The margins object calls back into this shape when it changes. The shape owns it, so the
// captured pointer stays valid as long as the margins exist.
TCustomTextShape::TCustomTextShape(TCustomPlotPanel* AOwner)
    : TPlotCustomShape(AOwner),
      FMargins(std::make_unique<TMargins>([this](TObject*) { Repaint(); })) {}

TCustomTextShape::~TCustomTextShape() = default;

TPlotCustomShapeClass TCustomTextShape::GetChildClass() const {
  return &PlotShapeOf<TCustomTextShape>;
}

void TCustomTextShape::Assign(TPersistent* Source) {
  // The fields are copied directly, without a repaint at each step, and the margins are copied
  // into this shape's own object. A source of another type, or null, skips this block and goes to
  // the base class. The text offset, the 2D flag, the default alignment and the line count are not
  // taken over.
  if (auto* s = dynamic_cast<TCustomTextShape*>(Source)) {
    FClipText = s->FClipText;
    FCursor = s->FCursor;
    FMargins->Assign(s->FMargins.get());
    FText = s->FText;
    FTextAlign = s->FTextAlign;
    FTextFormat = s->FTextFormat;
    FVertTextAlign = s->FVertTextAlign;
  }
  TPlotCustomShape::Assign(Source);
}

void TCustomTextShape::SetText(const std::string& Value) {
  if (FText == Value) return;
  FText = Value;
  ChangedText();
}

void TCustomTextShape::ChangedText() { Repaint(); }

void TCustomTextShape::SelectFont(TCustomPlotPanel* Panel) {
  if (IDraw2D)
    Panel->TryAssignFont(FFont.get());
  else
    Panel->PrepareFont3D(FFont.get());
}

// Measures in whatever font the canvas holds, so SelectFont has to come first, as in CalcBounds.
void TCustomTextShape::CalcTextSize(TCustomPlotPanel* Panel, const std::string& Text, TSize& Size,
                                    int& NumLines, TTextFormat Format) {
  TPoint p = Panel->MultiLineTextSize(Text, Format, NumLines);
  Size = TSize{p.X, p.Y};
}

void TCustomTextShape::CalcBounds(TCustomPlotPanel* Panel) {
  TPlotCustomShape::CalcBounds(Panel);
  // Reset before the early return, so that a shape with empty text has no lines and DoDrawText
  // draws none.
  INumLines = 0;
  if (FText.empty() || Panel == nullptr) return;
  SelectFont(Panel);
  TSize size;
  CalcTextSize(Panel, FText, size, INumLines, FTextFormat);
  // A box of fixed size still needs the line count found above for drawing, but its bounds stay as
  // the base class left them.
  if (!FAutoSize) return;
  int w = size.cx, h = size.cy;
  if (FramedBox()) {
    // A text of 80 by 20 with a frame 1 wide becomes 82 by 22.
    w += FPen->GetWidth() + 1;
    h += FPen->GetWidth() + 1;
  }
  if (FTransparent)
    FMargins->Reset();
  else
    FMargins->Calculate(w, h, size.cy);
  w += 2 * FMargins->HorizSize();
  // Across the layout direction the box is only widened to a minimum: with Left 10, width 50 and w
  // 90, Right becomes 100. Along the layout direction the text's size is added to what the base
  // class has already measured.
  if (FChildLayout == slTopBottom) {
    if (GetWidth() < w) ShapeBounds.Right = ShapeBounds.Left + w;
    ShapeBounds.Bottom += h + FMargins->VertSize();
  } else {
    if (GetHeight() < h) ShapeBounds.Bottom = ShapeBounds.Top + h;
    ShapeBounds.Right += w + FMargins->HorizSize();
  }
}

void TCustomTextShape::DoDraw(TCustomPlotPanel* Panel, std::span<const TPoint> Points,
                              const TRect& R, double Angle, int Z) {
  TPlotCustomShape::DoDraw(Panel, Points, R, Angle, Z);
  DoDrawText(Panel, R, Z, Angle);
}

void TCustomTextShape::DoDraw(TCustomPlotPanel* Panel, const TRect& R, double Angle, int Z) {
  TPlotCustomShape::DoDraw(Panel, R, Angle, Z);
  DoDrawText(Panel, R, Z, Angle);
}

// The canvas alignment and X must be set as a pair, because X is the anchor that the alignment
// refers to. For R from 10 to 110 with side margins of 4, X is 14 for left, 60 for centre and 106
// for right. Centring ignores the margins.
void TCustomTextShape::CalcTextAlign(TCustomPlotPanel* Panel, int& X, const std::string&,
                                     const TRect& R) {
  TCanvas3D* c = Panel->GetCanvas();
  const TRect& m = FMargins->Last();
  if (FTextAlign == taLeftJustify) {
    c->SetTextAlign(gdi::TA_LEFT);
    X = R.Left + m.Left;
  } else if (FTextAlign == taCenter) {
    c->SetTextAlign(gdi::TA_CENTER);
    X = (R.Left + R.Right) / 2;
  } else {
    c->SetTextAlign(gdi::TA_RIGHT);
    X = R.Right - m.Right;
  }
}

void TCustomTextShape::DoDrawText(TCustomPlotPanel* Panel, const TRect& R, int Z, double Angle) {
  TCanvas3D* c = Panel->GetCanvas();
  c->SetBackMode(cbmTransparent);
  SelectFont(Panel);
  std::string text = FText;
  std::erase(text, '\n');
  if (text.empty()) text = " ";

  int y = R.Top + FMargins->Last().Top;
  // Moves the text below the inner half of the frame line: a pen 3 wide adds 3 / 2 + 1 = 2.
  if (FramedBox()) y += FPen->GetWidth() / 2 + 1;
  int x = 0;
  CalcTextAlign(Panel, x, text, R);
  x += ITextOffset;
  const TPoint center{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};

  // A text offset forces clipping even when the box is turned or auto-sized. Without an offset,
  // only an unturned box of fixed size is clipped.
  const bool clip = FClipText && (ITextOffset != 0 || (!FAutoSize && Angle == 0));
  if (clip) c->ClipRectangle(R);
  try {
    const std::vector<std::string> lines = PlotTextLines(text);
    const bool html = FTextFormat == ttfHtml;
    // A canvas without full rotation gets depth 0, which DrawString takes as the sign to use the
    // flat text calls.
    const int z = c->GetSupportsFullRotation() ? Z : 0;
    int lineHeight = -1;
    // Runs over the lines counted by CalcBounds, not over those just split. If the text now has
    // fewer lines, the rest count as empty; an empty line is not drawn but still moves y down.
    for (int i = 0; i < INumLines; ++i) {
      const std::string line = i < int(lines.size()) ? lines[size_t(i)] : std::string();
      if (!line.empty()) DrawString(Panel, x, center, Angle, html, line, z, y);
      if (INumLines <= 1) continue;
      if (html) {
        y += HtmlTextExtent(c, line).cy;
      } else {
        // Plain lines share the height of one "W", measured once per call, whereas each HTML line
        // advances by its own extent.
        if (lineHeight < 0) lineHeight = c->TextHeight(std::string("W"));
        y += lineHeight;
      }
    }
  } catch (...) {
    // The clip region belongs to the canvas, so it has to be removed before the exception travels
    // on, or later drawing would stay confined to this box.
    if (clip) c->UnClipRectangle();
    throw;
  }
  if (clip) c->UnClipRectangle();
}

void TCustomTextShape::DrawString(TCustomPlotPanel* Panel, int X, TPoint Center, double Angle,
                                  bool Html, const std::string& Text, int Z, int Y) {
  TCanvas3D* c = Panel->GetCanvas();
  const bool flat = IDraw2D || (Z == 0 && !c->GetSupportsFullRotation());
  if (Angle == 0) {
    if (flat)
      c->TextOut(X, Y, Text, Html);
    else
      c->TextOut3D(X, Y, Z, Text, Html);
    return;
  }
  // The pivot is passed through canvas fields and not as an argument. The flag is cleared on both
  // ways out, so that the next turned label does not use this box's centre.
  c->IUseTextCenter = true;
  c->ITextCenter = Center;
  try {
    if (flat)
      c->RotateLabel(X, Y, Text, Angle, Html);
    else
      c->RotateLabel3D(X, Y, Z, Text, Angle, Html);
  } catch (...) {
    c->IUseTextCenter = false;
    throw;
  }
  c->IUseTextCenter = false;
}

int TCustomTextShape::FirstChildPos() {
  int pos = TPlotCustomShape::FirstChildPos();
  // Without a parent panel or its canvas nothing can be measured, and the base position stands.
  if (FParent == nullptr || FParent->GetCanvas() == nullptr) return pos;
  SelectFont(FParent);
  if (FramedBox()) pos += FPen->GetWidth() / 2;
  const TRect& m = FMargins->Last();
  if (FChildLayout == slLeftRight) {
    // The width is measured afresh into a local line count, which leaves INumLines untouched.
    int lines = 0;
    return pos + FParent->MultiLineTextWidth(FText, lines, FTextFormat) + m.Left;
  }
  // Relies on the last CalcBounds: 3 lines with a "W" 13 high put the child 39 below the top
  // margin.
  return pos + m.Top + FParent->GetCanvas()->TextHeight(std::string("W")) * INumLines;
}

// ---------------- TPlotCustomShapePosition ----------------

const TClassInfo* TPlotCustomShapePosition::Class() {
  using P = TPlotCustomShapePosition;
  static const TClassInfo* info =
      TClassDecl<P>("TPlotCustomShapePosition", TCustomTextShape::Class())
          .Prop("CustomPosition", &P::GetCustomPosition, &P::SetCustomPosition)
          .Stored(&P::IsCustomStored)
          .Prop("Left", &P::GetLeft, &P::SetLeft)
          .Stored(&P::IsPosStored)
          .Prop("Top", &P::GetTop, &P::SetTop)
          .Stored(&P::IsPosStored);
  return info;
}

void TPlotCustomShapePosition::SetCustomPosition(bool Value) {
  // With a parent panel the change goes through the panel's property setter; a shape without one
  // stores the flag directly.
  if (FParent)
    FParent->SetBooleanProperty(FCustomPosition, Value);
  else
    FCustomPosition = Value;
}

void TPlotCustomShapePosition::SetEdge(int& Edge, int Value) {
  // Left and Top are stored only while the custom flag is on, so setting an edge turns it on
  // first. Right and Bottom are not moved along.
  SetCustomPosition(true);
  if (FParent)
    FParent->SetIntegerProperty(Edge, Value);
  else
    Edge = Value;
}

void TPlotCustomShapePosition::SetLeft(int Value) { SetEdge(ShapeBounds.Left, Value); }

void TPlotCustomShapePosition::SetTop(int Value) { SetEdge(ShapeBounds.Top, Value); }

void TPlotCustomShapePosition::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TPlotCustomShapePosition*>(Source)) {
    FCustomPosition = s->FCustomPosition;
    // When the source is not custom placed, its left and top are not copied here.
    if (FCustomPosition) {
      SetLeft(s->GetLeft());
      SetTop(s->GetTop());
    }
  }
  TCustomTextShape::Assign(Source);
}
