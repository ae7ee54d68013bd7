// The text box's measuring, hit testing, scrolling, caret placement and
// painting. Widths come from the canvas's text measuring in the box's font
// (one line, near-aligned); a password box measures dots of half the font
// size each. All of them work on the shown line: the text, with the word an
// input method composes inside it at the caret.

#include <algorithm>
#include <cmath>

#include "controls/zr_text_box.h"
#include "scene/zr_brush.h"
#include "scene/zr_font.h"

// ---------------------------------------------------------------- measuring

TzrCanvas* TzrCustomTextBox::MeasureCanvas() {
  TzrCanvas* canvas = GetCanvas();
  if (canvas) canvas->GetFont()->Assign(FFont.get());
  return canvas;
}

float TzrCustomTextBox::GetPasswordCharWidth() const { return FFont->GetSize() / 2; }

const std::u16string& TzrCustomTextBox::ShownLine() const {
  if (FComposition.empty()) return FText;
  const size_t at = size_t(std::clamp(FCaretPosition, 0, int(FText.size())));
  FShownLine = FText.substr(0, at) + FComposition + FText.substr(at);
  return FShownLine;
}

int TzrCustomTextBox::ShownCaret() const {
  if (FComposition.empty()) return FCaretPosition;
  return std::clamp(FCaretPosition, 0, int(FText.size())) + FCompositionCursor;
}

float TzrCustomTextBox::TextWidth(const std::u16string& Text) {
  if (FPassword) return float(Text.size()) * GetPasswordCharWidth();
  if (Text.empty()) return 0;
  TzrCanvas* canvas = MeasureCanvas();
  return canvas ? canvas->TextWidth(Text) : 0;
}

float TzrCustomTextBox::VisibleWidth(int From, int To) {
  if (To < From || From < 1) return 0;
  return TextWidth(ShownLine().substr(size_t(From - 1), size_t(To - From + 1)));
}

float TzrCustomTextBox::WidthUpTo(int K) {
  if (FPassword) return float(K) * GetPasswordCharWidth();
  return VisibleWidth(1, K);
}

float TzrCustomTextBox::WholeTextWidth() {
  const std::u16string& line = ShownLine();
  if (FPassword) return float(line.size()) * GetPasswordCharWidth();
  return TextWidth(line.empty() ? u"a" : line);
}

TzrRect TzrCustomTextBox::ContentRect() {
  auto* content = dynamic_cast<TzrVisualObject*>(FindResource("content"));
  if (!content) return GetLocalRect();
  const TzrPoint a = AbsoluteToLocal(content->LocalToAbsolute({0, 0}));
  const TzrPoint b =
      AbsoluteToLocal(content->LocalToAbsolute({content->GetWidth(), content->GetHeight()}));
  return zrRect(a.X, a.Y, b.X, b.Y);
}

// Where text narrower than the content starts, for the alignment.
static float AlignShift(TzrTextAlign Align, float Room) {
  if (Room <= 0) return 0;
  if (Align == zrTextAlignCenter) return Room / 2;
  if (Align == zrTextAlignFar) return Room;
  return 0;
}

float TzrCustomTextBox::GetCharX(int Position) {
  const TzrRect r = ContentRect();
  const float whole = WholeTextWidth();
  float x = r.Left;
  if (Position > 0) {
    const int q = std::min(Position, int(ShownLine().size()));
    if (FPassword)
      x += float(q - FFirstVisibleChar + 1) * GetPasswordCharWidth();
    else
      x += VisibleWidth(FFirstVisibleChar, q);
  }
  return x + AlignShift(FTextAlign, zrRectWidth(r) - whole);
}

int TzrCustomTextBox::GetCoordinatePosition(float X) {
  const std::u16string line = ShownLine();
  if (line.empty()) return FFirstVisibleChar - 1;
  const TzrRect r = ContentRect();
  const int length = int(line.size());
  X -= AlignShift(FTextAlign, zrRectWidth(r) - WholeTextWidth());
  if (FPassword) {
    const int p = FFirstVisibleChar - 1 + int(std::trunc((X - r.Left) / GetPasswordCharWidth()));
    return zrCharStart(line, p);
  }
  const float target = X - r.Left;
  int p = FFirstVisibleChar - 1;
  std::u16string prefix;
  float prefixWidth = 0;
  // A click in the right half of a character puts the caret after it; a
  // surrogate pair is one character.
  while (prefixWidth < target && p < length) {
    const int after = zrNextCharPos(line, p);
    const std::u16string next = prefix + line.substr(size_t(p), size_t(after - p));
    const float nextWidth = TextWidth(next);
    const float half = (nextWidth - prefixWidth) / 2;
    if (nextWidth > target) return prefixWidth + half < target ? after : p;
    p = after;
    prefix = next;
    prefixWidth = nextWidth;
  }
  return p;
}

// ---------------------------------------------------------------- caret and scrolling

void TzrCustomTextBox::SetCaretPosition(int Value) {
  FCaretPosition = zrCharStart(FText, Value);
  UpdateFirstVisibleChar();
  if (FSelLength == 0) FSelStart = FCaretPosition;
  Repaint();
  if (FIsFocused && CaretShown()) PlaceSceneCaret();
}

void TzrCustomTextBox::UpdateFirstVisibleChar() {
  const int k = ShownCaret();
  const int length = int(ShownLine().size());
  const TzrRect r = ContentRect();
  const float room = zrRectWidth(r);
  int& v = FFirstVisibleChar;
  if (v >= k + 1) {
    // The caret passed the first visible character: it becomes the first
    // one shown, unless the text up to the caret fits from the start (a
    // long text replaced by a short one shows whole, not its last letter).
    v = k <= 0 || WidthUpTo(k) <= room ? 1 : k;
  } else if (FPassword) {
    while (float(k - v + 1) * GetPasswordCharWidth() > room && v < length) ++v;
  } else {
    // Big strides first over long texts, then single characters.
    while (VisibleWidth(v, k) > room && v < length) {
      int step = 1;
      for (int s : {500, 100, 50, 10})
        if (VisibleWidth(v + s, k) > room) {
          step = s;
          break;
        }
      v += step;
    }
  }
  // The first character shown is a whole one.
  if (zrInsidePair(ShownLine(), v - 1)) ++v;
  Repaint();
}

float TzrCustomTextBox::CaretHeight() const { return FFont->GetSize() * 1.25f; }

void TzrCustomTextBox::PlaceSceneCaret() {
  const TzrRect r = ContentRect();
  const float height = CaretHeight();
  SetCaretSize({2, height});
  SetCaretPos({GetCharX(ShownCaret()) - 1, (r.Top + r.Bottom - height) / 2});
  SetCaretColor(FFontFill->GetSolidColor());
}

// ---------------------------------------------------------------- painting

void TzrCustomTextBox::PaintText(TObject*, TzrCanvas* Canvas, const TzrRect& ARect) {
  const std::u16string& line = ShownLine();
  if (line.empty()) return;
  TCanvasState state(Canvas);
  Canvas->IntersectClipRect(ARect);
  Canvas->GetFont()->Assign(FFont.get());
  Canvas->GetFill()->Assign(FFontFill.get());
  const float opacity = GetAbsoluteOpacity();
  const int first = std::max(FFirstVisibleChar, 1);
  TzrRect area = ARect;
  if (FPassword) {
    const float cw = GetPasswordCharWidth();
    TzrRect dot = zrRect(ARect.Left, 0, ARect.Left + cw - 1, 0);
    dot.Top = (zrRectHeight(ARect) - zrRectWidth(dot)) / 2;
    dot.Bottom = dot.Top + zrRectWidth(dot);
    for (size_t i = size_t(first - 1); i < line.size(); ++i) {
      Canvas->FillEllipse(dot, opacity);
      zrOffsetRect(dot, zrRectWidth(dot) + 1, 0);
    }
  } else if (size_t(first - 1) < line.size()) {
    if (FTextAlign == zrTextAlignNear) area.Right += FFont->GetSize() / 2;
    Canvas->FillText(area, area, line.substr(size_t(first - 1)), false, opacity, FTextAlign,
                     zrTextAlignCenter);
  }
  PaintComposition(Canvas, ARect, area);
  PaintSelection(Canvas);
}

// A line of one pixel under the word in the text's colour, at the foot of
// the text's line but within the caret's height: the input method places its
// candidates below the caret, where they would hide a line lower down.
void TzrCustomTextBox::PaintComposition(TzrCanvas* Canvas, const TzrRect& ARect,
                                        const TzrRect& TextArea) {
  if (FComposition.empty() || FPassword) return;
  const int first = std::max(FFirstVisibleChar, 1);
  TzrRect bounds = TextArea;
  Canvas->MeasureText(bounds, TextArea, ShownLine().substr(size_t(first - 1)), false, FTextAlign,
                      zrTextAlignCenter);
  const TzrRect content = ContentRect();
  const int at = std::clamp(FCaretPosition, 0, int(FText.size()));
  const float left = GetCharX(at) - content.Left;
  const float right = GetCharX(at + int(FComposition.size())) - content.Left;
  const float caretFoot = (zrRectHeight(content) + CaretHeight()) / 2;
  const float foot = std::floor(std::min({bounds.Bottom, caretFoot, ARect.Bottom})) - 1;
  Canvas->FillRect(zrRect(std::round(left), foot, std::round(right), foot + 1), 0, 0, AllCorners,
                   GetAbsoluteOpacity());
}

// The highlight of the selection, beside a word being composed at its caret.
void TzrCustomTextBox::PaintSelection(TzrCanvas* Canvas) {
  if (!FIsFocused || GetSelLength() <= 0) return;
  Canvas->GetFill()->Assign(FSelectionFill.get());
  int start = GetSelStart(), end = start + GetSelLength();
  if (!FComposition.empty() && FCaretPosition <= start) {
    start += int(FComposition.size());
    end += int(FComposition.size());
  }
  const TzrRect content = ContentRect();
  TzrRect highlight = content;
  highlight.Left = GetCharX(start);
  highlight.Right = GetCharX(end) + 1;
  zrOffsetRect(highlight, -content.Left, -content.Top);
  Canvas->FillRect(highlight, 0, 0, AllCorners, GetAbsoluteOpacity());
}
