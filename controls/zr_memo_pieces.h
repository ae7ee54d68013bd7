#pragma once
// A line of the memo measured in pieces of bounded length: the width of a
// prefix is the widths of the whole pieces before it plus one measurement
// inside its own piece, and painting draws only the pieces that show. A
// line of a million characters then costs one full measurement when it
// changes, and a few hundred characters for each caret move, click or
// paint.
//
// Pieces are cut between characters: never inside a surrogate pair, and not
// before a combining mark or joiner while a cut a little earlier exists.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TzrLinePieces {
  // Where each piece starts (0 first), relative to the line.
  std::vector<int> Starts;
  // The x of each piece's start, and of the line's end last (one more entry
  // than Starts). Doubles: a long line's x runs to tens of millions of pixels.
  std::vector<double> Lefts;
  int Length = 0;

  double Width() const { return Lefts.back(); }
  // The piece that holds position N (the last one for the line's end).
  int PieceAt(int N) const;
};

using TzrMeasure = std::function<float(std::u16string_view)>;

constexpr int kzrPieceLength = 256;

// The pieces' starts of Text.
std::vector<int> zrPieceStarts(std::u16string_view Text);
// Text measured piece by piece.
TzrLinePieces zrMeasurePieces(std::u16string_view Text, const TzrMeasure& Measure);
// Width of Text's first N units, as the sum of its pieces' widths.
double zrPrefixWidth(const TzrLinePieces& Pieces, std::u16string_view Text, int N,
                     const TzrMeasure& Measure);
// The width of Text as its pieces sum it: the same figure zrMeasurePieces
// gives, without keeping the pieces.
double zrPiecesWidth(std::u16string_view Text, const TzrMeasure& Measure);
