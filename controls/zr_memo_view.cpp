// The memo's geometry: measuring, points and positions, the caret and the
// scroll bars that follow it, vertical moves, word starts, the selection's
// rectangles, the content bounds and the painting of the visible lines.

#include <algorithm>
#include <cmath>

#include "controls/zr_memo.h"
#include "controls/zr_scroll_bar.h"
#include "scene/zr_brush.h"
#include "scene/zr_font.h"
#include "scene/zr_in_window.h"

// ---------------------------------------------------------------- measuring

TzrCanvas* TzrMemo::MeasureCanvas() {
  TzrCanvas* canvas = GetCanvas();
  if (canvas) canvas->GetFont()->Assign(FFont.get());
  return canvas;
}

float TzrMemo::MeasurePiece(std::u16string_view Text) {
  if (Text.empty()) return 0;
  TzrCanvas* canvas = MeasureCanvas();
  if (!canvas) return 0;
  TzrRect r = ContentRect();
  r.Right = 10000;
  canvas->MeasureText(r, r, std::u16string(Text), false, zrTextAlignNear, zrTextAlignNear);
  return zrRectWidth(r);
}

float TzrMemo::TextWidth(const std::u16string& Text) {
  if (Text.empty() || !GetCanvas()) return 0;
  return float(zrPiecesWidth(Text, [this](std::u16string_view t) { return MeasurePiece(t); }));
}

const TzrLinePieces& TzrMemo::LinePieces(int Line) {
  const std::u16string_view t = Line >= 0 && Line < GetLineCount() ? LineView(Line) : u"";
  const TzrMeasure measure = [this](std::u16string_view p) { return MeasurePiece(p); };
  if (t.size() <= size_t(kzrPieceLength)) {
    FShortPieces = zrMeasurePieces(t, measure);
    return FShortPieces;
  }
  const int begin = FLinesBegs[size_t(Line)];
  for (const TKeptPieces& kept : FKeptPieces)
    if (kept.Begin == begin && kept.Pieces.Length == int(t.size())) return kept.Pieces;
  // The visible lines and the caret's are what is asked for: a handful.
  if (FKeptPieces.size() >= 64) FKeptPieces.clear();
  FKeptPieces.push_back({begin, zrMeasurePieces(t, measure)});
  return FKeptPieces.back().Pieces;
}

// Pieces wholly before the change stay; those after it move with the text;
// those it touched are measured again when next asked for.
void TzrMemo::TextReplaced(int At, int Removed, int Inserted) {
  std::erase_if(FKeptPieces, [&](TKeptPieces& kept) {
    const int start = kept.Begin - 1;
    if (At >= start + kept.Pieces.Length) return false;
    if (At + Removed > start || (At == start && Removed > 0)) return true;
    kept.Begin += Inserted - Removed;
    return false;
  });
}

double TzrMemo::PrefixWidth(int Line, int N) {
  if (N <= 0) return 0;
  const TzrLinePieces& pieces = LinePieces(Line);
  const std::u16string_view t = Line >= 0 && Line < GetLineCount() ? LineView(Line) : u"";
  return zrPrefixWidth(pieces, t, N, [this](std::u16string_view p) { return MeasurePiece(p); });
}

float TzrMemo::TextContentWidth() { return zrRectWidth(ContentRect()); }

float TzrMemo::GetLineHeight() const { return std::round(FFont->GetSize() * 1.25f); }

float TzrMemo::GetPageSize() {
  const float lh = GetLineHeight();
  return lh > 0 ? zrRectHeight(ContentRect()) / lh : 0;
}

float TzrMemo::AlignShift(float LineWidth) {
  const float room = TextContentWidth() - LineWidth;
  if (room <= 0) return 0;
  if (FTextAlign == zrTextAlignCenter) return room / 2;
  if (FTextAlign == zrTextAlignFar) return room;
  return 0;
}

// ---------------------------------------------------------------- points and positions

TzrPoint TzrMemo::GetPositionPoint(const TCaretPosition& P) {
  const TzrRect cr = ContentRect();
  TzrPoint pt{cr.Left, cr.Top + GetLineHeight() * float(P.Line) - VScrollBarValue()};
  if (!GetCanvas() || P.Line < 0 || P.Line >= GetLineCount()) {
    pt.X += AlignShift(0) - HScrollBarValue();
    return pt;
  }
  const double w = LinePieces(P.Line).Width();
  // Far along a long line the sum is formed in doubles: a float of tens of
  // millions keeps no fraction of a pixel.
  pt.X = float(double(cr.Left) + PrefixWidth(P.Line, P.Pos) + AlignShift(float(w)) -
               double(HScrollBarValue()));
  return pt;
}

TCaretPosition TzrMemo::GetPointPosition(TzrPoint P) {
  if (GetLineCount() == 0) return {0, 0};
  const TzrRect cr = ContentRect();
  const float lh = GetLineHeight();
  P.X = std::clamp(P.X, cr.Left, cr.Right);
  P.Y = std::clamp(P.Y, cr.Top, cr.Bottom);
  int line = lh > 0 ? int((VScrollBarValue() + P.Y - cr.Top) / lh) : 0;
  line = std::clamp(line, 0, GetLineCount() - 1);
  return {line, PositionUnder(line, P.X)};
}

int TzrMemo::PositionUnder(int Line, float X) {
  const int size = VisibleLength(Line);
  if (size == 0) return 0;
  // The first character switches at its middle, every later boundary a
  // quarter of the font size right of the preceding character's end.
  // The edges grow from gap to gap, so the gap is found by halving: a line
  // of ten thousand characters takes a few measurements, not one per
  // character. The gaps are searched in the whole text from the line's
  // begin (o), not in a copy of the line.
  const TzrRect cr = ContentRect();
  const float h = HScrollBarValue();
  const double x =
      std::min(double(X) - AlignShift(float(LinePieces(Line).Width())) + h, double(h + cr.Right));
  const int o = FLinesBegs[size_t(Line)] - 1;
  return zrFirstGapWhere(FText, o, o + size, [&](int g) {
           const int n = g - o;
           // A surrogate pair is one character.
           const double edge = n == 0 ? PrefixWidth(Line, zrNextCharPos(FText, o) - o) / 2
                                      : PrefixWidth(Line, n) + FFont->GetSize() / 4;
           return n >= size || cr.Left + edge >= x;
         }) -
         o;
}

// ---------------------------------------------------------------- caret

void TzrMemo::SetCaretPosition(const TCaretPosition& P) { PlaceCaretAt(P, true); }

void TzrMemo::PlaceCaretAt(const TCaretPosition& P, bool Scroll) {
  TzrMemoText::PlaceCaret(P, Scroll);
  UpdateCaretPosition(Scroll);
}

void TzrMemo::UpdateCaretPosition(bool Scroll) {
  if (Scroll) {
    VerticalFollowUp();
    HorizontalFollowUp();
  }
  SetCaretSize({2, GetLineHeight()});
  PlaceCaretNode();
  SetCaretColor(FFontFill->GetSolidColor());
  Repaint();
  if (TzrVisualObject* caret = Scroll ? GetCaret() : nullptr)
    zrShowKeyedInWindow(caret, zrRect(0, 0, caret->GetWidth(), caret->GetHeight()));
}

// The caret node lives in the scroll content (a child added to a scroll box
// goes there), so it is placed in content coordinates and moves with the
// scrolled text.
void TzrMemo::PlaceCaretNode() {
  const TzrRect cr = ContentRect();
  TzrPoint p = GetPositionPoint(FCaretPosition);
  p.X += CompositionWidth(FCompositionCursor);
  SetCaretPos({p.X + HScrollBarValue() - cr.Left, p.Y + VScrollBarValue() - cr.Top});
}

// ---------------------------------------------------------------- a word being composed

float TzrMemo::CompositionWidth(int Units) {
  if (Units <= 0) return 0;
  return TextWidth(FComposition.substr(0, size_t(Units)));
}

void TzrMemo::ShowComposition(const std::u16string& Text, int Cursor) {
  const std::u16string word = AcceptsEdits() ? Text : std::u16string();
  const int cursor = std::clamp(Cursor, 0, int(word.size()));
  if (word == FComposition && cursor == FCompositionCursor) return;
  FComposition = word;
  FCompositionCursor = cursor;
  PlaceCaretNode();
  Repaint();
}

void TzrMemo::VerticalFollowUp() {
  if (!FVScrollBar) return;
  const float lh = GetLineHeight();
  const float line = float(FCaretPosition.Line);
  if (FVScrollBar->GetValue() > lh * line) FVScrollBar->SetValue(lh * line);
  const float height = FContentLayout ? FContentLayout->GetHeight() : GetHeight();
  if (lh * (line + 1) > FVScrollBar->GetValue() + height)
    FVScrollBar->SetValue(lh * (line - GetPageSize() + 1));
}

void TzrMemo::HorizontalFollowUp() {
  if (GetLineCount() == 0 || !GetCanvas()) return;
  const TzrRect cr = ContentRect();
  const float x = std::round(GetPositionPoint(FCaretPosition).X);
  if (cr.Left <= x && x <= cr.Right) return;
  const int p = FCaretPosition.Pos;
  // The line's gaps are searched in the whole text from its begin (o), not
  // in a copy of the line.
  const int line = FCaretPosition.Line;
  const int o = FLinesBegs[size_t(line)] - 1;
  const int size = VisibleLength(line);
  int& v = FFirstVisibleChar;
  v = std::clamp(v, 1, size + 1);
  if (v < p + 1) {
    // The text from the first visible character to the caret narrows as that
    // character moves right: the first place where it fits is found by
    // halving, so a long line costs a few measurements.
    const float room = zrRectWidth(cr) - 5;
    const double caret = PrefixWidth(line, p);
    v = 1 - o + zrFirstGapWhere(FText, zrCharStart(FText, o + v - 1), o + size, [&](int g) {
          return g - o + 1 >= size || g - o >= p || caret - PrefixWidth(line, g - o) <= room;
        });
  } else {
    v = p < 1 ? 1 : zrCharStart(FText, o + p - 1) - o + 1;
  }
  if (BarShown(FHScrollBar)) FHScrollBar->SetValue(float(PrefixWidth(FCaretPosition.Line, v - 1)));
}

void TzrMemo::VScrollChange(TObject* Sender) {
  TzrScrollBox::VScrollChange(Sender);
  PlaceCaretNode();
  Repaint();
}

void TzrMemo::HScrollChange(TObject* Sender) {
  TzrScrollBox::HScrollChange(Sender);
  PlaceCaretNode();
  Repaint();
}

// ---------------------------------------------------------------- moves

void TzrMemo::MoveCaretPageUp() { MoveCaretVertical(-int(std::round(GetPageSize()))); }

void TzrMemo::MoveCaretPageDown() { MoveCaretVertical(int(std::round(GetPageSize()))); }

void TzrMemo::MoveCaretVertical(int Lines) {
  const int target = std::clamp(FCaretPosition.Line + Lines, 0, std::max(0, GetLineCount() - 1));
  // The caret keeps its horizontal place, whether or not the target line
  // is scrolled into view now.
  const TzrRect cr = ContentRect();
  const float x = std::clamp(std::round(GetPositionPoint(FCaretPosition).X), cr.Left, cr.Right);
  SetCaretPosition({target, PositionUnder(target, x)});
}

// Word starts on the caret's line; the line ends are word starts too.
TCaretPosition TzrMemo::GetNextWordBeging(const TCaretPosition& P) const {
  const std::u16string t = GetLine(P.Line);
  if (P.Pos >= int(t.size())) {
    if (P.Line + 1 < GetLineCount()) return {P.Line + 1, 0};
    return P;
  }
  return {P.Line, zrNextWordStart(t, P.Pos)};
}

TCaretPosition TzrMemo::GetPrivWordBeging(const TCaretPosition& P) const {
  if (P.Pos <= 0) {
    if (P.Line <= 0) return {0, 0};
    return {P.Line - 1, VisibleLength(P.Line - 1)};
  }
  return {P.Line, zrPriorWordStart(GetLine(P.Line), P.Pos)};
}

// ---------------------------------------------------------------- selection area

int TzrMemo::FirstVisibleLine() {
  const float lh = GetLineHeight();
  return lh > 0 ? int(VScrollBarValue() / lh) : 0;
}

int TzrMemo::LastVisibleLine() {
  const float lh = GetLineHeight();
  if (lh <= 0) return 0;
  return int(std::round(std::round(VScrollBarValue() / lh) + GetPageSize() - 1));
}

TSelArea TzrMemo::GetSelArea() {
  TSelArea area;
  if (!FSelected) return area;
  const TCaretPosition b = GetSelBeg(), e = GetSelEnd();
  const int first = std::max(b.Line, FirstVisibleLine());
  const int last = std::max(std::min(e.Line, LastVisibleLine()), first);
  const float lh = GetLineHeight();
  for (int i = first; i <= last && i < GetLineCount(); ++i) {
    const TzrPoint start = GetPositionPoint({i, 0});
    const TzrPoint end = GetPositionPoint({i, VisibleLength(i)});
    TzrRect r = zrRect(start.X, start.Y, end.X, start.Y + lh);
    if (i == b.Line) r.Left = GetPositionPoint(b).X;
    if (i == e.Line) r.Right = GetPositionPoint(e).X;
    area.push_back(r);
  }
  return area;
}

// ---------------------------------------------------------------- scroll range

TzrRect TzrMemo::GetContentBounds() {
  TzrRect r = TzrScrollBox::GetContentBounds();
  if (FWordWrap) {
    // The edits keep the table as a full rebuild gives it; only a changed
    // width breaks the whole text again. Either way the caret and the
    // selection are put back from their text positions, so an end left on
    // a wrap boundary moves to the start of the later line.
    StorePositions();
    if (!BrokenForWidth()) UpdateLines();
    if (FSavedSelStart >= 0) {
      FSelStart = TextPosToPos(FSavedSelStart);
      FSelEnd = TextPosToPos(FSavedSelEnd);
    }
    TzrMemoText::PlaceCaret(TextPosToPos(FSavedCaret), false);
    FSavedSelStart = -1;
  }
  if (GetLineCount() > 0) r.Bottom = r.Top + float(GetLineCount()) * GetLineHeight();
  if (!FWordWrap && GetCanvas()) {
    const float widest = GetLineWidth(FWidesLineIndex);
    if (widest > zrRectWidth(r)) r.Right = r.Left + widest + 10;
  }
  HorizontalFollowUp();
  return r;
}

// ---------------------------------------------------------------- painting

void TzrMemo::PaintLines(TObject*, TzrCanvas* Canvas, const TzrRect& ARect) {
  TCanvasState state(Canvas);
  Canvas->IntersectClipRect(ARect);
  Canvas->GetFill()->Assign(FFontFill.get());
  Canvas->GetFont()->Assign(FFont.get());
  const TzrRect cr = ContentRect();
  const float lh = GetLineHeight();
  const int first = FirstVisibleLine();
  // A word composed in an empty memo stands on a line of its own.
  const int lines = FComposition.empty() ? GetLineCount() : std::max(GetLineCount(), 1);
  const int last = std::min(lines - 1, LastVisibleLine());
  for (int i = std::max(first, 0); i <= last; ++i) {
    const TzrPoint pt = GetPositionPoint({i, 0});
    const double left = i < GetLineCount()
                            ? double(cr.Left) + AlignShift(float(LinePieces(i).Width())) -
                                  double(HScrollBarValue()) - cr.Left
                            : double(pt.X - cr.Left);
    PaintLine(Canvas, i, left, pt.Y - cr.Top, ARect);
    if (i == FCaretPosition.Line) {
      const float caret = std::round(GetPositionPoint(FCaretPosition).X - cr.Left);
      PaintComposition(Canvas, zrRect(caret, pt.Y - cr.Top, 65535, pt.Y - cr.Top + lh * 1.25f));
    }
  }
  PaintSelection(Canvas);
}

// Each piece is drawn at the place its measurement gives, so the glyphs
// stand where the caret and the selection put them; the pieces beyond the
// visible width are not laid out at all.
void TzrMemo::PaintLine(TzrCanvas* Canvas, int Line, double Left, float Top, const TzrRect& Clip) {
  const float lh = GetLineHeight();
  const float width = zrRectWidth(ContentRect());
  const bool composing = !FComposition.empty() && Line == FCaretPosition.Line;
  const double word = composing ? CompositionWidth(int(FComposition.size())) : 0;
  const TzrLinePieces& pieces = LinePieces(Line);
  const std::u16string_view t = Line < GetLineCount() ? LineView(Line) : u"";
  const int caretPiece = composing ? pieces.PieceAt(FCaretPosition.Pos) : -1;
  const int count = int(pieces.Starts.size());
  // The first piece that reaches the visible width's left edge.
  int k = std::max(0, int(std::upper_bound(pieces.Lefts.begin(), pieces.Lefts.end(), -Left) -
                          pieces.Lefts.begin()) - 2);
  for (; k < count; ++k) {
    const double x = Left + pieces.Lefts[size_t(k)] + (k > caretPiece && caretPiece >= 0 ? word : 0);
    if (x > width) break;
    const int start = pieces.Starts[size_t(k)];
    const int end = k + 1 < count ? pieces.Starts[size_t(k + 1)] : pieces.Length;
    std::u16string text(t.substr(size_t(start), size_t(end - start)));
    if (k == caretPiece)
      text.insert(size_t(std::clamp(FCaretPosition.Pos - start, 0, int(text.size()))), FComposition);
    const TzrRect r = zrRect(float(x), Top, 65535, Top + lh * 1.25f);
    Canvas->GetFont()->Assign(FFont.get());
    Canvas->FillText(r, Clip, text, false, 1.0f, zrTextAlignNear, zrTextAlignNear);
  }
}

// A line of one pixel under the word, at the foot of its line's text but
// within the line's height (the caret's), below which the input method
// places its candidates.
void TzrMemo::PaintComposition(TzrCanvas* Canvas, const TzrRect& LineRect) {
  if (FComposition.empty()) return;
  TzrRect bounds = LineRect;
  Canvas->MeasureText(bounds, LineRect, FComposition, false, zrTextAlignNear, zrTextAlignNear);
  const float left = LineRect.Left;
  const float right = left + std::round(CompositionWidth(int(FComposition.size())));
  const float foot = std::floor(std::min(bounds.Bottom, LineRect.Top + GetLineHeight())) - 1;
  Canvas->FillRect(zrRect(left, foot, right, foot + 1), 0, 0, AllCorners, 1.0f);
}

// The highlight shows only while the memo has focus; on the caret's line,
// what stands after the caret stands after the word being composed.
void TzrMemo::PaintSelection(TzrCanvas* Canvas) {
  if (!FIsFocused || !GetShowSelection()) return;
  Canvas->GetFill()->Assign(FSelectionFill.get());
  const TzrRect cr = ContentRect();
  const TzrPoint caret = GetPositionPoint(FCaretPosition);
  const float word = CompositionWidth(int(FComposition.size()));
  for (TzrRect area : GetSelArea()) {
    if (word > 0 && area.Top == caret.Y) {
      if (area.Left >= caret.X) area.Left += word;
      if (area.Right > caret.X) area.Right += word;
    }
    TzrRect r;
    if (!zrIntersectRect(r, area, zrRect(0, 0, 1000, 1000))) continue;
    zrOffsetRect(r, -cr.Left, -cr.Top);
    if (zrRectWidth(r) > 0 && zrRectHeight(r) > 0) Canvas->FillRect(r, 0, 0, AllCorners, 1.0f);
  }
}
