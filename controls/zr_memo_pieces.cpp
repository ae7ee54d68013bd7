/*
 * Cuts a line of text into pieces of at most 256 units and sums their widths. NextCut alone
 * chooses the cuts, so the kept table and the bare sum agree. The table holds no text: prefix
 * queries need the same text it was measured from.
 */
#include "controls/zr_memo_pieces.h"

#include <glib.h>

#include <algorithm>

namespace {

// A character that belongs with the one before it: a surrogate pair's
// second half, a combining mark, a joiner, a variation selector.
bool JoinsPrevious(char16_t C) {
  if (C >= 0xDC00 && C <= 0xDFFF) return true;
  if (C == 0x200C || C == 0x200D || (C >= 0xFE00 && C <= 0xFE0F)) return true;
  return g_unichar_ismark(gunichar(C));
}

// 600 plain units are cut at 256, 512 and 600. Backing up stops 128 units past Start, so every cut
// advances while text remains and the callers' loops end.
int NextCut(std::u16string_view Text, int Start) {
  const int size = int(Text.size());
  int cut = Start + kzrPieceLength;
  if (cut >= size) return size;
  while (cut > Start + kzrPieceLength / 2 && JoinsPrevious(Text[size_t(cut)])) --cut;
  // A run of marks longer than half a piece: the pair at least stays whole.
  if (JoinsPrevious(Text[size_t(cut)]) && Text[size_t(cut)] >= 0xDC00 && Text[size_t(cut)] <= 0xDFFF)
    ++cut;
  return cut;
}

}  // namespace

int TzrLinePieces::PieceAt(int N) const {
  // Counts the starts at or before N: with starts 0, 256 and 512, position 256 gives 2 - 1, piece
  // 1.
  auto it = std::upper_bound(Starts.begin(), Starts.end(), N);
  return std::max(0, int(it - Starts.begin()) - 1);
}

std::vector<int> zrPieceStarts(std::u16string_view Text) {
  std::vector<int> starts{0};
  const int size = int(Text.size());
  for (int s = NextCut(Text, 0); s < size; s = NextCut(Text, s)) starts.push_back(s);
  return starts;
}

TzrLinePieces zrMeasurePieces(std::u16string_view Text, const TzrMeasure& Measure) {
  TzrLinePieces p;
  p.Length = int(Text.size());
  p.Starts = zrPieceStarts(Text);
  p.Lefts.reserve(p.Starts.size() + 1);
  double x = 0;
  for (size_t k = 0; k < p.Starts.size(); ++k) {
    p.Lefts.push_back(x);
    const int end = k + 1 < p.Starts.size() ? p.Starts[k + 1] : p.Length;
    x += Measure(Text.substr(size_t(p.Starts[k]), size_t(end - p.Starts[k])));
  }
  p.Lefts.push_back(x);
  return p;
}

double zrPrefixWidth(const TzrLinePieces& Pieces, std::u16string_view Text, int N,
                     const TzrMeasure& Measure) {
  N = std::clamp(N, 0, Pieces.Length);
  const int k = Pieces.PieceAt(N);
  const int start = Pieces.Starts[size_t(k)];
  // A position on a cut belongs to the later piece, whose left edge is already the answer, so
  // nothing is measured.
  if (N == start) return Pieces.Lefts[size_t(k)];
  return Pieces.Lefts[size_t(k)] + Measure(Text.substr(size_t(start), size_t(N - start)));
}

double zrPiecesWidth(std::u16string_view Text, const TzrMeasure& Measure) {
  const int size = int(Text.size());
  double x = 0;
  // Empty text skips the loop: the width is 0 without a call to Measure.
  for (int s = 0; s < size;) {
    const int e = NextCut(Text, s);
    x += Measure(Text.substr(size_t(s), size_t(e - s)));
    s = e;
  }
  return x;
}
