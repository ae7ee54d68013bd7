// Path data: builders, the text form in both directions, arcs, flattening,
// bounds, the binary "Path" form and shared paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_object.h"
#include "scene/zr_path.h"
#include "scene/zr_resource_objects.h"

namespace {

using Entries = std::vector<TzrPathPoint>;

// Short names for the four entry kinds, so that an expected path in the tables below reads much
// like its text.
constexpr TzrPathPointKind M = zrPathPointMoveTo, L = zrPathPointLineTo, C = zrPathPointCurveTo,
                           Z = zrPathPointClose;

// Returns a copy of the entries, because the path that parsed them ends with this call. Text that
// can't be read to its end still gives the entries found before the stop.
Entries ParsePathText(const std::string& text) {
  TzrPathData path;
  path.SetPathString(text);
  return path.PathData;
}

void ExpectNear(const Entries& actual, const Entries& expected, float tolerance,
                const std::string& what) {
  // A fatal assertion in a helper leaves only the helper, so a size mismatch skips the loop, which
  // would otherwise index past the shorter list, and the caller goes on to its next case.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].Kind, expected[i].Kind) << what << " entry " << i;
    EXPECT_NEAR(actual[i].Point.X, expected[i].Point.X, tolerance) << what << " entry " << i;
    EXPECT_NEAR(actual[i].Point.Y, expected[i].Point.Y, tolerance) << what << " entry " << i;
  }
}

// Each text is parsed into a fresh path, so the current point starts at 0,0: "H 10 20" gives a
// line to 10,0, and its second number adds no further line. Numbers after a move's first pair
// become lines, relative ones after "m": "m 10 10 5 5" ends at 15,15. A close entry stores the
// start of its figure, and a relative move after it counts from there: 1,1 plus 5,5 gives 6,6.
TEST(ZrPathText, ReadsTheCommands) {
  struct Case {
    std::string text;
    Entries expected;
  };
  // The rows also fix how odd input ends. A bare "L" at the end of the text gives a line to 0,0,
  // but "L 5" with half a point gives none. Q and T are skipped with their numbers and leave the
  // current point alone, so "l 1,1" after T still counts from 1,1. An unknown letter or a leading
  // plus stops the parse. S mirrors the last control point about the current point: 10,10 about
  // 10,0 gives 10,-10. With no curve before it, S uses its own control point twice.
  const Case cases[] = {
      {"M 1,0 L 1,1 L 0,0.5 L 1,0 Z",
       {{M, {1, 0}}, {L, {1, 1}}, {L, {0, 0.5f}}, {L, {1, 0}}, {Z, {1, 0}}}},
      {"M10,10L20,20", {{M, {10, 10}}, {L, {20, 20}}}},
      {"M 10 10 20 20", {{M, {10, 10}}, {L, {20, 20}}}},
      {"m 10 10 5 5", {{M, {10, 10}}, {L, {15, 15}}}},
      {"M-5-5", {{M, {-5, -5}}}},
      {"M 1e-3,2", {{M, {0.001f, 2}}}},
      {"M10-5", {{M, {10, -5}}}},
      {"M.5,.25", {{M, {0.5f, 0.25f}}}},
      {"H 10 20", {{L, {10, 0}}}},
      {"M 10,10 L", {{M, {10, 10}}, {L, {0, 0}}}},
      {"M 10,10 L 5", {{M, {10, 10}}}},
      {"M 1,1 Q 5,5 6,6 L 2,2", {{M, {1, 1}}, {L, {2, 2}}}},
      {"M 1,1 T 5,5 l 1,1", {{M, {1, 1}}, {L, {2, 2}}}},
      {"M 0,0 X 5,5 L 1,1", {{M, {0, 0}}}},
      {"M 10,abc L 5,5", {}},
      {"M 0,0 L 1,1 2,2 -3,-3", {{M, {0, 0}}, {L, {1, 1}}, {L, {2, 2}}, {L, {-3, -3}}}},
      {"M 0,0 L 1,1 +2,2", {{M, {0, 0}}, {L, {1, 1}}}},
      {"M 2,3 h 5 v -1 H 1 V 0", {{M, {2, 3}}, {L, {7, 3}}, {L, {7, 2}}, {L, {1, 2}}, {L, {1, 0}}}},
      {"M\t1,\r\n2 L 3,4", {{M, {1, 2}}, {L, {3, 4}}}},
      {"M 1,1 l 1,0 z m 5,5 L 0,0 Z",
       {{M, {1, 1}}, {L, {2, 1}}, {Z, {1, 1}}, {M, {6, 6}}, {L, {0, 0}}, {Z, {6, 6}}}},
      {"M 0,0 C 1,1 2,2 3,3 4,4 5,5 6,6",
       {{M, {0, 0}}, {C, {1, 1}}, {C, {2, 2}}, {C, {3, 3}}, {C, {4, 4}}, {C, {5, 5}}, {C, {6, 6}}}},
      {"M 1,1 c 1,0 1,1 0,1", {{M, {1, 1}}, {C, {2, 1}}, {C, {2, 2}}, {C, {1, 2}}}},
      {"M0,0C0,10 10,10 10,0S20,-10 20,0",
       {{M, {0, 0}},
        {C, {0, 10}},
        {C, {10, 10}},
        {C, {10, 0}},
        {C, {10, -10}},
        {C, {20, -10}},
        {C, {20, 0}}}},
      {"M 1,1 S 3,3 4,4", {{M, {1, 1}}, {C, {3, 3}}, {C, {3, 3}}, {C, {4, 4}}}},
      {"M 1,1 s 3,3 4,4", {{M, {1, 1}}, {C, {4, 4}}, {C, {4, 4}}, {C, {5, 5}}}},
      {"", {}},
      {"garbage", {}},
  };
  for (const Case& c : cases) ExpectNear(ParsePathText(c.text), c.expected, 1e-6f, c.text);
}

TEST(ZrPathText, WritesAbsoluteCommands) {
  TzrPathData path;
  path.SetPathString("M 1,0 L 1,1 L 0,0.5 L 1,0 Z");
  // Whole numbers are written without decimals and fractions with three. An entry ends in a space,
  // the last one included, and Z is written without the point it stores.
  EXPECT_EQ(path.GetPathString(), "M 1,0 L 1,1 L 0,0.500 L 1,0 Z ");
  path.SetPathString("m 1 2 c 1,1 2,2 3,3");
  // The three offsets of a relative curve all count from the curve's start 1,2, not from one
  // another, which gives 2,3 then 3,4 then 4,5.
  EXPECT_EQ(path.GetPathString(), "M 1,2 C 2,3 3,4 4,5 ");
}

// The comparison is between parsed entries, not texts, because relative commands, H, V, S and arcs
// come back from the writer as absolute moves, lines and curves.
TEST(ZrPathText, EveryCommandRoundTrips) {
  const char* texts[] = {
      "M 1,2 L 3,4 Z",
      "m 1,2 l 3,4 z m 1,1 2,2",
      "M 0,0 10,0 10,10 -5.25,3.125",
      "M 0,0 H 10 V 5 h -2.5 v 1.5",
      "M 0,0 C 1,2 3,4 5,6 7,8 9,10 11,12",
      "M 5,5 c 1,2 3,4 5,6 1,1 2,2 3,3",
      "M 0,0 C 0,10 10,10 10,0 S 20,-10 20,0 s 5,5 10,0",
      "M 0,0 A 5,5 0 0,1 10,0",
      "M 0,0 A 5,5 0 0,0 10,0",
      "M 0,0 A 10,10 0 1,1 10,0",
      "M 0,0 A 10,10 0 1,0 10,0",
      "M 0,0 a 8,4 30 1,0 10,5 Z",
      "M 0,0 Q 1,1 2,2 T 3,3 L 4,4",
  };
  for (const char* text : texts) {
    TzrPathData first;
    first.SetPathString(text);
    // Without this check two empty paths would compare equal and the case would pass with nothing
    // parsed.
    ASSERT_FALSE(first.IsEmpty()) << text;
    TzrPathData second;
    second.SetPathString(first.GetPathString());
    // Three written decimals can be off by up to 0.0005; the remainder of the tolerance leaves
    // room for float rounding.
    ExpectNear(second.PathData, first.PathData, 0.0006f, text);
  }
}

// MoveTo and LineTo change the path silently, while SetPathString and Clear report once per call.
// The parsed text breaks off at "2,x", so a parse that stops early still gives its single event.
TEST(ZrPathText, ParsingFiresOneEvent) {
  TzrPathData path;
  int events = 0;
  path.OnChanged = [&](TObject*) { ++events; };
  path.MoveTo({1, 1});
  path.LineTo({2, 2});
  EXPECT_EQ(events, 0);
  path.SetPathString("M 1,1 L 2,x L 3,3");
  EXPECT_EQ(events, 1);
  path.Clear();
  EXPECT_EQ(events, 2);
}

// Radius distance of every flattened point from Centre.
void ExpectOnCircle(const TzrPolygon& polygon, TzrPoint centre, float radius, float tolerance) {
  for (const TzrPoint& p : polygon) {
    // The closing marker is a special value in the polygon, not a position, so its distance from
    // the centre means nothing.
    if (p == ClosePolygon) continue;
    EXPECT_NEAR(std::hypot(p.X - centre.X, p.Y - centre.Y), radius, tolerance) << p.X << "," << p.Y;
  }
}

TEST(ZrPathArcs, AddArcCutsQuarterTurns) {
  TzrPathData path;
  // The arguments are centre, radii, start angle and sweep in degrees. Angle 0 lies at 10,0 and 90
  // at 0,10, so a positive sweep turns from the X axis towards positive Y.
  path.AddArc({0, 0}, {10, 10}, 0, 90);
  // The control points sit at radius times 0.55228 along the tangents, here 5.5228, the usual
  // cubic approximation of a quarter circle.
  ExpectNear(path.PathData, {{M, {10, 0}}, {C, {10, 5.5228f}}, {C, {5.5228f, 10}}, {C, {0, 10}}},
             0.001f, "quarter");

  TzrPathData full;
  full.AddArc({0, 0}, {10, 10}, 45, 360);
  // A full turn is one move and four curves of three entries each: 1 + 4 * 3 = 13.
  EXPECT_EQ(full.PathData.size(), 13u);
  EXPECT_NEAR(full.LastPoint().X, full.PathData[0].Point.X, 1e-4);

  TzrPathData none;
  none.AddArc({0, 0}, {10, 10}, 0, 0);
  // A zero sweep adds nothing at all, not even the move to the start point.
  EXPECT_TRUE(none.IsEmpty());

  TzrPathData joined;
  joined.MoveTo({0, 0});
  // The path already has a point, so the arc is joined to it by a line to its start at -10,0
  // instead of a new move. That makes 1 + 1 + 3 = 5 entries.
  joined.AddArc({0, 0}, {10, 5}, 180, -90);
  ASSERT_EQ(joined.PathData.size(), 5u);
  EXPECT_EQ(joined.PathData[1].Kind, L);
  EXPECT_NEAR(joined.PathData[1].Point.X, -10, 1e-4);
  EXPECT_NEAR(joined.LastPoint().X, 0, 1e-4);  // 180 degrees back to 90
  EXPECT_NEAR(joined.LastPoint().Y, 5, 1e-4);

  TzrPathData part;
  part.MoveTo({0, 0});
  part.AddArcSvgPart({0, 0}, {10, 10}, 0, 90);
  // AddArcSvgPart leaves out the joining line that AddArc adds: one move and three curve entries.
  EXPECT_EQ(part.PathData.size(), 4u);
}

TEST(ZrPathArcs, SvgArcFlagsPickTheArc) {
  struct Case {
    bool large, sweep;
    float radius;
    TzrPoint centre;
    float apexY;  // the flattened point farthest from the chord
  };
  // The chord from 0,0 to 10,0 has half length 5, so a circle of radius 10 through both ends has
  // its centre sqrt(100 - 25), about 8.66, above or below the chord.
  const float h = std::sqrt(75.0f);
  // With radius 10 the flags choose between two centres and two sides. For the centre 5,h the
  // small arc peaks at h - 10, about -1.34, and the large one at h + 10, about 18.66. At radius 5
  // the centre lies on the chord, so only the sweep flag matters.
  const Case cases[] = {
      {false, true, 5, {5, 0}, -5},        {false, false, 5, {5, 0}, 5},
      {false, true, 1, {5, 0}, -5},  // radii too small are enlarged
      {false, true, 10, {5, h}, h - 10},   {true, true, 10, {5, -h}, -h - 10},
      {false, false, 10, {5, -h}, 10 - h}, {true, false, 10, {5, h}, h + 10},
  };
  for (const Case& c : cases) {
    TzrPathData path;
    path.MoveTo({0, 0});
    path.AddArcSvg({0, 0}, {c.radius, c.radius}, 0, c.large, c.sweep, {10, 0});
    EXPECT_NEAR(path.LastPoint().X, 10, 0.01);
    EXPECT_NEAR(path.LastPoint().Y, 0, 0.01);
    TzrPolygon polygon;
    path.FlattenToPolygon(polygon, 0.25f);
    // No circle smaller than radius 5 can span a chord of 10, so the radius 1 case is measured
    // against 5.
    const float r = std::max(c.radius, 5.0f);
    ExpectOnCircle(polygon, c.centre, r, 0.02f);
    // The chord lies on Y = 0, so the largest absolute Y marks the apex, and its sign tells on
    // which side the arc runs.
    auto apex = std::max_element(polygon.begin(), polygon.end(), [](TzrPoint a, TzrPoint b) {
      return std::fabs(a.Y) < std::fabs(b.Y);
    });
    EXPECT_NEAR(apex->Y, c.apexY, 0.05) << c.large << c.sweep << c.radius;
  }
}

TEST(ZrPathArcs, RotatedSvgArcEndsAtItsEndPoint) {
  TzrPathData path;
  // Seen along the ellipse's turned axes, half the chord measures about 1.39 by 5.86. As
  // (1.39/20)^2 + (5.86/8)^2 is about 0.54, below 1, the radii already reach both ends and need no
  // enlarging.
  path.SetPathString("M 3,4 A 20,8 35 1,0 -6,12");
  EXPECT_NEAR(path.LastPoint().X, -6, 0.01);
  EXPECT_NEAR(path.LastPoint().Y, 12, 0.01);
}

TEST(ZrPathArcs, DegenerateSvgArcs) {
  TzrPathData path;
  path.MoveTo({1, 1});
  path.AddArcSvg({1, 1}, {5, 5}, 0, false, true, {1, 1});
  EXPECT_EQ(path.PathData.size(), 1u);  // equal end points: nothing
  path.AddArcSvg({1, 1}, {0, 5}, 0, false, true, {4, 5});
  ExpectNear(path.PathData, {{M, {1, 1}}, {L, {4, 5}}}, 0, "zero radius");
  // A zero radius used as a divisor would leave infinities or NaN in the entries.
  for (const TzrPathPoint& p : path.PathData) EXPECT_TRUE(std::isfinite(p.Point.X));
}

TEST(ZrPathShapes, EllipseAndRectangles) {
  TzrPathData ellipse;
  // The outline starts at the middle of the left side and runs over the top first, so entry 3, the
  // end of the first curve, is 10,0.
  ellipse.AddEllipse({0, 0, 20, 10});
  ASSERT_EQ(ellipse.PathData.size(), 13u);
  EXPECT_EQ(ellipse.PathData[0], (TzrPathPoint{M, {0, 5}}));
  EXPECT_NEAR(ellipse.PathData[1].Point.Y, 5 - 5 * 0.5522847498f, 1e-5);
  EXPECT_EQ(ellipse.PathData[3].Point, (TzrPoint{10, 0}));
  EXPECT_EQ(ellipse.LastPoint(), (TzrPoint{0, 5}));

  TzrPathData plain;
  // An empty corner set gives square corners, each drawn as two lines through the rectangle's
  // corner. The X radius of 20 is cut to half the width, 5, while the Y radius of 2 fits. The top
  // and bottom sides then shrink to zero length, yet their lines stay in the list.
  plain.AddRectangle({0, 0, 10, 6}, 20, 2, AllCorners & 0, zrCornerRound);
  ExpectNear(plain.PathData,
             {{M, {0, 2}},
              {L, {0, 0}},
              {L, {5, 0}},
              {L, {5, 0}},
              {L, {10, 0}},
              {L, {10, 2}},
              {L, {10, 4}},
              {L, {10, 6}},
              {L, {5, 6}},
              {L, {5, 6}},
              {L, {0, 6}},
              {L, {0, 4}},
              {Z, {0, 2}}},
             0, "plain");

  TzrPathData round;
  round.AddRectangle({0, 0, 10, 10}, 2, 2, 1u << zrCornerTopLeft, zrCornerRound);
  // Only the rounded corner is compared. Its control points lie at half the radius, 0,1 and 1,0,
  // unlike the 0.5523 factor of an ellipse.
  ExpectNear(Entries(round.PathData.begin(), round.PathData.begin() + 4),
             {{M, {0, 2}}, {C, {0, 1}}, {C, {1, 0}}, {C, {2, 0}}}, 0, "round");

  TzrPathData inner;
  inner.AddRectangle({0, 0, 10, 10}, 2, 2, AllCorners, zrCornerInnerLine);
  // One move, three lines for each of four corners, three sides between them and the close make
  // 17.
  EXPECT_EQ(inner.PathData.size(), 1u + 4 * 3 + 3 + 1);
  EXPECT_EQ(inner.PathData[1].Point, (TzrPoint{1, 2}));
}

TEST(ZrPathFlatten, CircleStaysWithinTolerance) {
  TzrPathData path;
  path.AddEllipse({0, 0, 200, 200});
  // AddEllipse returns to its start without a close entry, so the closing marker appears in the
  // polygon only because of this call.
  path.ClosePath();
  TzrPolygon polygon;
  const TzrPoint size = path.FlattenToPolygon(polygon, 0.25f);
  EXPECT_EQ(size, (TzrPoint{200, 200}));
  ASSERT_GT(polygon.size(), 100u);
  EXPECT_EQ(polygon.back(), ClosePolygon);
  EXPECT_EQ(polygon[polygon.size() - 2], (TzrPoint{0, 100}));
  // The allowed error is half the flattening tolerance, 0.125 on a radius of 100.
  ExpectOnCircle(polygon, {100, 100}, 100, 0.5f * 0.25f);
  // Neighbouring points lie close enough for the chords to follow the circle.
  for (size_t i = 1; i + 2 < polygon.size(); ++i) {
    // The loop bound keeps the closing marker out of the distances, along with the step into the
    // last point. A chord of length 1 strays from a circle of radius 100 by only about 1 / 800.
    EXPECT_LT(std::hypot(polygon[i].X - polygon[i - 1].X, polygon[i].Y - polygon[i - 1].Y), 1.0f);
  }
}

TEST(ZrPathFlatten, FlattenReplacesCurvesByLines) {
  TzrPathData path;
  path.SetPathString("M 0,0 C 0,10 10,10 10,0 L 20,0 Z");
  int events = 0;
  path.OnChanged = [&](TObject*) { ++events; };
  path.Flatten(1);
  EXPECT_EQ(events, 1);
  std::set<int> kinds;
  for (const auto& p : path.PathData) kinds.insert(p.Kind);
  // No curve entry may remain, while the line and the close of the original path must survive.
  EXPECT_EQ(kinds, (std::set<int>{M, L, Z}));
  EXPECT_EQ(path.PathData.front(), (TzrPathPoint{M, {0, 0}}));
  EXPECT_EQ(path.PathData[path.PathData.size() - 2].Point, (TzrPoint{20, 0}));
  EXPECT_EQ(path.PathData.back().Kind, Z);

  TzrPathData empty;
  TzrPolygon polygon;
  EXPECT_EQ(empty.FlattenToPolygon(polygon), (TzrPoint{0, 0}));
  EXPECT_TRUE(polygon.empty());
}

TEST(ZrPathData, BoundsAndTransforms) {
  TzrPathData path;
  EXPECT_EQ(path.GetBounds(), (TzrRect{0, 0, 0, 0}));
  path.MoveTo({3, 4});
  // A single point gets bounds 0.001 wide and high, so the rectangle isn't empty.
  EXPECT_EQ(path.GetBounds(), (TzrRect{3, 4, 3.001f, 4.001f}));
  path.CurveTo({-5, 0}, {10, 20}, {6, 6});
  path.ClosePath();
  EXPECT_EQ(path.GetBounds(), (TzrRect{-5, 0, 10, 20}));  // control points count

  // The order matters: 3,4 is moved to 4,6 and then scaled to 8,18. Scaling first would give 7,14.
  path.Offset(1, 2);
  path.Scale(2, 3);
  EXPECT_EQ(path.PathData[0].Point, (TzrPoint{8, 18}));
  EXPECT_EQ(path.PathData.back().Point, (TzrPoint{3, 4}));  // close entries keep their point
  TzrMatrix shift = IdentityMatrix;
  shift.m31 = 10;
  path.ApplyMatrix(shift);
  EXPECT_EQ(path.PathData[0].Point, (TzrPoint{18, 18}));
  EXPECT_EQ(path.PathData.back().Point, (TzrPoint{3, 4}));
}

// Writes each word low byte first by shifting, so the expected bytes don't depend on the machine
// that runs the test.
std::vector<uint8_t> Blob(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> out;
  for (uint32_t w : words) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
  }
  return out;
}

// Gives the bit pattern of a float, copied with memcpy because reading it through a cast pointer
// would break the aliasing rules.
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

TEST(ZrPathBinary, ReadsBothLayoutsAndWritesTwelveByteEntries) {
  // A count of 5 is followed by kind, X and Y as one word each: 4 + 5 * 12 = 64 bytes. The close
  // entry holds 0,0 here, where parsed text would store 1,0, and it must be written back as it was
  // read.
  const std::vector<uint8_t> style =
      Blob({5, 0, Bits(1), 0, 1, Bits(1), Bits(1), 1, 0, Bits(0.5f), 1, Bits(1), 0, 3, 0, 0});
  ASSERT_EQ(style.size(), 64u);
  TzrPathData path;
  path.ReadPathBytes(style);
  EXPECT_EQ(path.GetPathString(), "M 1,0 L 1,1 L 0,0.500 L 1,0 Z ");
  EXPECT_EQ(path.WritePathBytes(), style);

  // The other layout has a single byte for the kind, so an entry takes 9 bytes and this blob 4 + 2
  // * 9 = 22. It carries no marker; with the same count, twelve-byte entries would need 28.
  std::vector<uint8_t> old = Blob({2});
  for (auto [kind, x, y] : {std::tuple{0, 1.5f, 2.0f}, std::tuple{1, -3.0f, 4.0f}}) {
    old.push_back(static_cast<uint8_t>(kind));
    for (uint32_t w : {Bits(x), Bits(y)}) {
      for (int i = 0; i < 4; ++i) old.push_back(static_cast<uint8_t>(w >> (8 * i)));
    }
  }
  path.ReadPathBytes(old);
  ExpectNear(path.PathData, {{M, {1.5f, 2}}, {L, {-3, 4}}}, 0, "9-byte entries");

  path.ReadPathBytes(Blob({0}));
  EXPECT_TRUE(path.IsEmpty());
  // This count is -1 as a signed number and reads as an empty path despite the words after it. A
  // huge positive count is refused instead, as CorruptDataIsRefused shows.
  path.ReadPathBytes(Blob({0xFFFFFFFF, 1, 2, 3}));
  EXPECT_TRUE(path.IsEmpty());
}

TEST(ZrPathBinary, StreamsCarryTheSameBytes) {
  TzrPathData path;
  path.SetPathString("M 1,2 C 3,4 5,6 7,8 Z");
  TMemoryStream stream;
  stream.WriteBuffer("xy", 2);
  path.WritePath(stream);
  // A curve takes three entries, so the path has five: 2 bytes already there, 4 for the count and
  // 60 for the entries.
  EXPECT_EQ(stream.GetSize(), 2 + 4 + 5 * 12);
  stream.SetPosition(2);
  TzrPathData back;
  back.ReadPath(stream);
  EXPECT_EQ(back.PathData, path.PathData);
}

TEST(ZrPathBinary, CorruptDataIsRefused) {
  const std::vector<uint8_t> cases[] = {
      {},
      {1, 0},
      Blob({2, 0, 0, 0}),           // two entries, room for one
      Blob({0x7FFFFFFF, 0, 0, 0}),  // a count far beyond the data
      Blob({1, 7, 0, 0}),           // unknown kind
      Blob({2, 0, 0, 0, 1, 0}),     // second entry cut short
  };
  for (const auto& data : cases) {
    TzrPathData path;
    path.MoveTo({1, 1});
    EXPECT_THROW(path.ReadPathBytes(data), EStreamError) << data.size();
    // The entry from before the call is still there, so refused data must not leave the path half
    // replaced.
    EXPECT_EQ(path.PathData.size(), 1u);
  }
}

TEST(ZrPathBinary, IncompleteCurveEndsThePath) {
  TzrPathData path;
  // The count of 4 covers a move, a line and two curve entries, one short of the three a curve
  // needs. Reading keeps all four, but the text and the polygon stop after the line, and Flatten
  // drops the two stray entries for good.
  path.ReadPathBytes(Blob({4, 0, 0, 0, 1, Bits(5), 0, 2, Bits(1), Bits(1), 2, Bits(2), Bits(2)}));
  ASSERT_EQ(path.PathData.size(), 4u);
  EXPECT_EQ(path.GetPathString(), "M 0,0 L 5,0 ");
  TzrPolygon polygon;
  path.FlattenToPolygon(polygon);
  EXPECT_EQ(polygon, (TzrPolygon{{0, 0}, {5, 0}}));
  path.Flatten();
  EXPECT_EQ(path.PathData.size(), 2u);
}

TEST(ZrPathShared, NamedPathIsFoundLinkedAndReleased) {
  auto resource = std::make_unique<TzrPathObject>(nullptr);
  resource->SetResourceName("ArrowShape");
  auto other = std::make_unique<TzrObject>(nullptr);
  other->SetResourceName("background");

  TzrPathData path;
  int events = 0;
  path.OnChanged = [&](TObject*) { ++events; };
  EXPECT_EQ(path.GetPath(), nullptr);  // no name: the path's own entries

  path.SetResourceName("background");  // a node that holds no path
  EXPECT_EQ(path.GetPath(), nullptr);
  EXPECT_EQ(path.GetResource(), nullptr);

  path.SetResourceName("arrowshape");
  // Each SetResourceName call has fired once; the lookup that met an unsuitable node in between
  // added nothing.
  EXPECT_EQ(events, 2);
  EXPECT_EQ(path.GetPath(), resource->GetPath());
  EXPECT_EQ(path.GetResource(), resource.get());
  // Once linked, the path reports the node's own spelling instead of the one it was given.
  EXPECT_EQ(path.GetResourceName(), "ArrowShape");
  // The lookup that made the link has added a third event.
  EXPECT_EQ(events, 3);

  TzrPathData copy;
  copy.Assign(&path);
  EXPECT_EQ(copy.GetResource(), resource.get());
  // Copying a linked path takes over the link, so the copy has no entries of its own.
  EXPECT_TRUE(copy.IsEmpty());

  // Freeing the node must clear the link in both paths that point at it, or they would keep a
  // dangling pointer. The name stays, which lets a later node be found.
  resource.reset();
  EXPECT_EQ(path.GetResource(), nullptr);
  EXPECT_EQ(copy.GetResource(), nullptr);
  EXPECT_EQ(path.GetResourceName(), "ArrowShape");
  EXPECT_EQ(events, 3);  // dropping the link fires nothing
  EXPECT_EQ(path.GetPath(), nullptr);

  auto again = std::make_unique<TzrPathObject>(nullptr);
  again->SetResourceName("ArrowShape");
  EXPECT_EQ(path.GetPath(), again->GetPath());  // the name is looked up again
  // Clearing the link by hand also clears the name, so no later lookup can bring the node back.
  // TzrBrushResource differs here: it keeps its name.
  path.SetResource(nullptr);
  EXPECT_EQ(path.GetResourceName(), "");
  {
    // This path is freed before the node it is linked to, the reverse of the order tested above.
    TzrPathData shortLived;
    shortLived.SetResource(again.get());
  }
  again.reset();  // the freed path left the node's list: nothing dangles
}

TEST(ZrPathShared, AssignCopiesOwnEntries) {
  TzrPathData source, target;
  source.SetPathString("M 1,1 L 2,2");
  int events = 0;
  target.OnChanged = [&](TObject*) { ++events; };
  target.Assign(&source);
  EXPECT_EQ(target.PathData, source.PathData);
  EXPECT_EQ(events, 1);
  // A path given itself keeps its entries and tells its owner once.
  target.Assign(&target);
  EXPECT_EQ(events, 2);
  EXPECT_EQ(target.PathData, source.PathData);
  // A null source is an error, not a request to clear the path.
  EXPECT_THROW(target.Assign(nullptr), EConvertError);
}

}  // namespace
