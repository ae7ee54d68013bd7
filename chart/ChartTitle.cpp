/*
 * Keeps a title's text in two forms, as lines and as one string, and lays the title out on the
 * chart. A change of the lines rebuilds the string, a change of the string refills the lines, and
 * a flag stops one from setting off the other. DrawTitle measures the text, places the box, draws
 * it and then shrinks the panel's chart rectangle. Titles drawn one after another therefore stack,
 * and the order of drawing decides which lies further out.
 */
#include "chart/ChartTitle.h"

#include <algorithm>
#include <cmath>

#include "chart/PlotGeometry.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_stream.h"

// ---------------- lines shape ----------------

// The lines stream as the entry "Strings": a list of texts.
void TTitleLines::DefineProperties(TFiler* Filer) {
  TStringList::DefineProperties(Filer);
  Filer->DefineProperty(
      "Strings",
      [this](TReader* R) {
        // The update bracket groups clearing and adding, so the shape need not rebuild its text
        // for each line read.
        BeginUpdate();
        Clear();
        R->ReadListBegin();
        while (!R->EndOfList()) Add(R->ReadString());
        R->ReadListEnd();
        EndUpdate();
      },
      [this](TWriter* W) {
        W->WriteListBegin();
        for (int i = 0; i < Count(); ++i) W->WriteString(Get(i));
        W->WriteListEnd();
      },
      Count() > 0);
}

const TClassInfo* TStringsShape::Class() {
  using S = TStringsShape;
  static const TClassInfo* info = TClassDecl<S>("TStringsShape", TPlotCustomShapePosition::Class())
                                      .Prop("Text", &S::GetTextLines, &S::SetTextLines);
  return info;
}

TStringsShape::TStringsShape(TCustomPlotPanel* AOwner)
    : TPlotCustomShapePosition(AOwner), FTitleText(std::make_unique<TTitleLines>()) {
  // Edits made directly on the lines also reach the shape's text this way.
  FTitleText->OnChange = [this](TObject*) { TextChanged(); };
}

// The lines outlive this destructor body, so the handler that captured this shape is detached
// first.
TStringsShape::~TStringsShape() { FTitleText->OnChange = nullptr; }

// The explicit TextChanged brings the string up to date whether or not Assign raised the change
// event.
void TStringsShape::SetTextLines(TStrings* Value) {
  FTitleText->Assign(Value);
  TextChanged();
}

std::string TStringsShape::GetCaption() const {
  return FTitleText->Count() > 0 ? FTitleText->Get(0) : std::string();
}

void TStringsShape::SetCaption(const std::string& Value) {
  // Both branches change the line list, whose event then updates the string.
  if (Value.empty())
    FTitleText->Clear();
  else
    FTitleText->SetText(Value);
}

void TStringsShape::TextChanged() {
  // ChangedText is filling the lines from FText at this moment; rebuilding FText from them would
  // overwrite the source of the copy.
  if (IChangingText) return;
  // The lines joined with CR LF, the chart's line break, without the last.
  std::string text;
  // The lines "A" and "B" become "A", CR LF, "B", CR LF, and the next step cuts the final break.
  for (int i = 0; i < FTitleText->Count(); ++i) text += FTitleText->Get(i) + "\r\n";
  if (text.size() > 2) text.resize(text.size() - 2);
  FText = text;
  if (GetParentChart()) GetParentChart()->Invalidate();
}

// The opposite direction to TextChanged: the string has changed and the lines are split from it
// again.
void TStringsShape::ChangedText() {
  IChangingText = true;
  FTitleText->SetText(FText);
  IChangingText = false;
  TPlotCustomShapePosition::ChangedText();
}

// ---------------- chart title ----------------

const TClassInfo* TChartTitle::Class() {
  using T = TChartTitle;
  // The defaults listed here have to agree with the initial values of the fields and the
  // constructor, or an unchanged title would be streamed wrongly.
  static const TClassInfo* info =
      TClassDecl<T>("TChartTitle", TStringsShape::Class())
          .Prop("AdjustFrame", &T::GetAdjustFrame, &T::SetAdjustFrame)
          .Default(1)
          .Enum("Alignment", &T::GetAlignment, &T::SetAlignment, TextAlignmentInfo())
          .Default(taCenter)
          .Prop("Angle", &T::GetAngle, &T::SetAngle)
          .Default(0)
          .Prop("Brush", &T::GetBrush, &T::SetBrush)
          .Prop("Color", &T::GetColor, &T::SetColor)
          .Default(int64_t(clWhite))
          .Prop("Font", &T::GetFont, &T::SetFont)
          .Prop("Frame", &T::GetFrame, &T::SetFrame)
          .Prop("Shadow", &T::GetShadow, &T::SetShadow)
          .Enum("TextAlignment", &T::GetTextAlignment, &T::SetTextAlignment, TextAlignmentInfo())
          .Stored(&T::IsTextAlignStored)
          .Enum("TextFormat", &T::GetTextFormat, &T::SetTextFormat, TextFormatInfo())
          .Default(ttfNormal)
          .Prop("Transparent", &T::GetTransparent, &T::SetTransparent)
          .Stored(&T::IsTransparentStored)
          .Prop("VertMargin", &T::GetVertMargin, &T::SetVertMargin)
          .Default(5)
          .Prop("Visible", &T::GetVisible, &T::SetVisible)
          .Stored(&T::IsVisibleStored);
  return info;
}

TChartTitle::TChartTitle(TCustomPlotPanel* AOwner) : TStringsShape(AOwner) {
  FAlignment = taCenter;
  InitTextAlignment(taCenter);
  IDraw2D = true;
  InitTransparent(true);
  GetFont()->SetColor(TColor(0xFF0000));
}

// The title's own fields are set directly, without a repaint, and a source that is not a title
// goes straight to the base class.
void TChartTitle::Assign(TPersistent* Source) {
  if (auto* t = dynamic_cast<TChartTitle*>(Source)) {
    FAdjustFrame = t->FAdjustFrame;
    SetTextLines(t->GetTextLines());
    FVertMargin = t->FVertMargin;
  }
  TStringsShape::Assign(Source);
}

void TChartTitle::SetAdjustFrame(bool Value) {
  if (FAdjustFrame == Value) return;
  FAdjustFrame = Value;
  Repaint();
}

void TChartTitle::SetVertMargin(int Value) {
  if (FVertMargin == Value) return;
  FVertMargin = Value;
  Repaint();
}

bool TChartTitle::ShouldDraw() const { return GetVisible() && GetTextLines()->Count() > 0; }

bool TChartTitle::Clicked(TPoint P) const {
  // The bounds are those of the last layout, so a hit test follows what was placed then.
  const TRect& r = ShapeBounds;
  return GetVisible() && P.X >= r.Left && P.X <= r.Right && P.Y >= r.Top && P.Y <= r.Bottom;
}

// Works in a fixed order: measure, place, draw, then take room. A title placed by hand is measured
// and drawn but neither moved nor given room.
void TChartTitle::DrawTitle() {
  TCustomPlotPanel* panel = GetParentChart();
  if (!ShouldDraw() || !panel) return;
  FAutoSize = true;
  // Width and height must be known before the placement below, which subtracts them.
  CalcBounds(panel);
  TPlotPen* frame = GetFrame();
  // Half of a thick frame lies outside the box. A visible frame 5 wide gives 2; one of width 1
  // gives 0.
  const int h = frame->GetVisible() && frame->GetWidth() > 1 ? frame->GetWidth() / 2 : 0;
  if (!FCustomPosition) {
    const int width = panel->GetWidth();
    // The side margin is the panel border plus 2 percent of the width: a border of 2 on a panel
    // 400 wide gives 10.
    const int m = panel->BorderSize() + PlotRound(width * 0.02);
    // A top title starts at the top edge; a foot title is raised by its own height. With the
    // bottom at 300, a height of 20 and no thick frame, y is 280.
    const int y = IOnTop ? panel->ChartRect.Top + h : panel->ChartRect.Bottom - GetHeight() - h;
    // A fitted box follows the alignment. When centred, it never starts left of the margin: a
    // title 500 wide around centre 200 would begin at -50 and is put at m instead.
    if (FAdjustFrame) {
      FAutoSize = true;
      if (FAlignment == taLeftJustify)
        MoveTo(m, y);
      else if (FAlignment == taRightJustify)
        MoveTo(width - GetWidth() - m, y);
      else
        MoveTo(std::max(m, panel->ChartXCenter - GetWidth() / 2), y);
    } else {
      // Without fitting, the box spans the panel between both margins, 380 for a width of 400 and
      // a margin of 10, so automatic sizing must be off before the width is set.
      FAutoSize = false;
      MoveTo(m, y);
      SetWidth(width - 2 * m);
    }
  }
  Draw();
  if (FCustomPosition) return;
  // The room taken is measured from the drawn box. A top title ending at 30 with a vertical margin
  // of 5 and h = 2 moves the chart's top to 37.
  if (IOnTop)
    panel->ChartRect.Top = ShapeBounds.Bottom + FVertMargin + h;
  else
    panel->ChartRect.Bottom = ShapeBounds.Top - FVertMargin - h;
  // The panel's derived sizes depend on the rectangle just changed.
  panel->ReCalcWidthHeight();
}

// ---------------- foot title ----------------

const TClassInfo* TChartFootTitle::Class() {
  static const TClassInfo* info =
      TClassDecl<TChartFootTitle>("TChartFootTitle", TChartTitle::Class());
  return info;
}

TChartFootTitle::TChartFootTitle(TCustomPlotPanel* AOwner) : TChartTitle(AOwner) {
  // This one flag makes DrawTitle work from the bottom edge; the base constructor has already set
  // the rest.
  IOnTop = false;
  GetFont()->SetColor(TColor(0x0000FF));
  GetFont()->SetStyle(FontStyleBit(fsItalic));
}
