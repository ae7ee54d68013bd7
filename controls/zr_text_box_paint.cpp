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

// The shift of a line narrower than the content, for the alignment: what
// the content leaves beside the line, all of it or half of it.
float TzrCustomTextBox::AlignmentShift(float Room) {
  if (FTextAlign == zrTextAlignNear) return 0;
  const float spare = Room - FittingLineWidth(Room);
  if (spare <= 0) return 0;
  return FTextAlign == zrTextAlignCenter ? spare / 2 : spare;
}

// The shown line's width where it fits in Room, else a width beyond Room.
// Only a line that fits is measured whole: its first characters are measured
// in doubling runs (LastReached), and a run wider than the content already
// tells that the line is wider, however long the rest of it is. An empty line
// is as wide as a letter, so that its caret stands where the letter would.
float TzrCustomTextBox::FittingLineWidth(float Room) {
  const std::u16string& line = ShownLine();
  if (FPassword) return float(line.size()) * GetPasswordCharWidth();
  if (line.empty()) return TextWidth(u"a");
  return VisibleWidth(1, LastReached(1, Room));
}

// A character at or past the right edge of a run of Room from From (the
// line's last when the rest fits): the runs measured double from a first run
// of a few dozen characters, so painting a long line lays out only a few
// times what the content shows.
int TzrCustomTextBox::LastReached(int From, float Room) {
  const int length = int(ShownLine().size());
  for (int run = 64;; run *= 2) {
    const int last = std::min(From + run - 1, length);
    if (last == length || VisibleWidth(From, last) > Room) return last;
  }
}

// The smallest From whose run From..K fits in Room (K + 1 when not even the
// character K fits). Runs are measured back from K in doubling strides, then
// halved between the last that fits and the first that does not, so the text
// measured stays a few times what the content shows, however long the line.
int TzrCustomTextBox::FirstFitting(int K, float Room) {
  int fits = K + 1, over = 0;
  for (int stride = 1; over == 0; stride *= 2) {
    const int from = std::max(K + 1 - stride, 1);
    if (VisibleWidth(from, K) > Room)
      over = from;
    else if (from == 1)
      return 1;
    else
      fits = from;
  }
  while (fits - over > 1) {
    const int middle = over + (fits - over) / 2;
    (VisibleWidth(middle, K) <= Room ? fits : over) = middle;
  }
  return fits;
}

TzrRect TzrCustomTextBox::ContentRect() {
  auto* content = dynamic_cast<TzrVisualObject*>(FindResource("content"));
  if (!content) return GetLocalRect();
  const TzrPoint a = AbsoluteToLocal(content->LocalToAbsolute({0, 0}));
  const TzrPoint b =
      AbsoluteToLocal(content->LocalToAbsolute({content->GetWidth(), content->GetHeight()}));
  return zrRect(a.X, a.Y, b.X, b.Y);
}

float TzrCustomTextBox::GetCharX(int Position) {
  const TzrRect r = ContentRect();
  float x = r.Left;
  if (Position > 0) {
    const int q = std::min(Position, int(ShownLine().size()));
    if (FPassword)
      x += float(q - FFirstVisibleChar + 1) * GetPasswordCharWidth();
    else
      x += VisibleWidth(FFirstVisibleChar, q);
  }
  return x + AlignmentShift(zrRectWidth(r));
}

// The gap nearest to X: a click in the right half of a character puts the
// caret after it; a surrogate pair is one character. The first gap whose run
// from the first shown character reaches X is found by halving between the
// first shown character and one past X (LastReached), so a click costs a few
// dozen measurements of what the content shows, also among characters that
// take no width (U+200B, joiners, combining marks), which never widen a run.
int TzrCustomTextBox::GetCoordinatePosition(float X) {
  const std::u16string& line = ShownLine();
  if (line.empty()) return FFirstVisibleChar - 1;
  const TzrRect r = ContentRect();
  X -= AlignmentShift(zrRectWidth(r));
  if (FPassword) {
    const int p = FFirstVisibleChar - 1 + int(std::trunc((X - r.Left) / GetPasswordCharWidth()));
    return zrCharStart(line, p);
  }
  const float target = X - r.Left;
  const int first = FFirstVisibleChar;
  int before = first - 1;  // a gap whose run is narrower than the target
  if (target <= 0 || before >= int(line.size())) return before;
  int reached = LastReached(first, target);
  if (zrInsidePair(line, reached)) ++reached;
  float reachedWidth = VisibleWidth(first, reached);
  if (reachedWidth < target) return reached;  // the line ends before X
  while (zrNextCharPos(line, before) < reached) {
    int middle = zrCharStart(line, before + (reached - before) / 2);
    if (middle <= before) middle = zrNextCharPos(line, before);
    const float width = VisibleWidth(first, middle);
    if (width < target) {
      before = middle;
    } else {
      reached = middle;
      reachedWidth = width;
    }
  }
  if (reachedWidth == target) return reached;
  const float beforeWidth = VisibleWidth(first, before);
  return beforeWidth + (reachedWidth - beforeWidth) / 2 < target ? reached : before;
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
    v = k <= 0 || FirstFitting(k, room) == 1 ? 1 : k;
  } else if (FPassword) {
    const int shown = int(std::floor(room / GetPasswordCharWidth()));
    v = std::clamp(k + 1 - shown, v, std::max(length, v));
  } else {
    // The caret at the right edge when the run from v to it is too wide.
    v = std::clamp(FirstFitting(k, room), v, std::max(length, v));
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
    const size_t end = std::min(line.size(), size_t(first) + size_t(zrRectWidth(ARect) / cw) + 1);
    for (size_t i = size_t(first - 1); i < end; ++i) {
      Canvas->FillEllipse(dot, opacity);
      zrOffsetRect(dot, zrRectWidth(dot) + 1, 0);
    }
  } else if (size_t(first - 1) < line.size()) {
    const int last = LastReached(first, zrRectWidth(ARect));
    // A run wider than the content starts at its left edge, as the caret
    // places assume.
    const TzrTextAlign align = last < int(line.size()) ? zrTextAlignNear : FTextAlign;
    if (align == zrTextAlignNear) area.Right += FFont->GetSize() / 2;
    Canvas->FillText(area, area, line.substr(size_t(first - 1), size_t(last - first + 1)), false,
                     opacity, align, zrTextAlignCenter);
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
  const int last = LastReached(first, zrRectWidth(ARect));
  Canvas->MeasureText(bounds, TextArea,
                      ShownLine().substr(size_t(first - 1), size_t(last - first + 1)), false,
                      FTextAlign, zrTextAlignCenter);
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
