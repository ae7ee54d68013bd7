// The colour controls: the panel's colour text round trip, the quad's and
// the strip's pointer mapping and links, the gradient editor's stop editing
// and the ramps of the track bars.

#include <algorithm>
#include <cstdio>

#include "controls/zr_color_panel.h"
#include "controls/zr_color_quad.h"
#include "controls/zr_color_tracks.h"
#include "controls/zr_gradient_edit.h"
#include "controls/zr_objects.h"
#include "controls/zr_text_box.h"
#include "controls_fixture.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_brush.h"
#include "scene/zr_classes.h"
#include "scene/zr_colors.h"
#include "scene/zr_gradient.h"
#include "scene/zr_stream_strict.h"

namespace {

// Checks how the colour controls convert, draw and pass on colours. Links set by SetColorBox,
// SetColorQuad and SetColorPicker push a change from one control to the next, so tests set one end
// and read the other. GradientEditTest below adds an editor with a change counter and helpers that
// turn a stop into pointer positions. Tests that read a ramp bitmap call Show first, and pointer
// positions are relative to the control.
class ColorControlsTest : public ControlsTest {};

// Gives "#AARRGGBB" in capitals, the form GetColor returns. With the closing zero that takes 10 of
// the 16 characters.
std::string ColorText(uint32_t C) {
  char text[16];
  std::snprintf(text, sizeof text, "#%08X", C);
  return text;
}

// The panel's alpha track holds alpha as a fraction of 255, so each byte must survive the way to
// float and back. Byte 128, for example, becomes 128 / 255, about 0.502, and has to return as
// "80".
TEST_F(ColorControlsTest, PanelKeepsTheAlphaByteForEveryValue) {
  auto* panel = Make<TzrColorPanel>(0, 0);
  auto* box = Make<TzrColorBox>(0, 0);
  panel->SetColorBox(box);
  int changes = 0;
  panel->OnChange = [&](TObject*) { ++changes; };
  for (uint32_t a = 0; a < 256; ++a) {
    const uint32_t color = a << 24 | 0x3366CC;
    panel->SetColor(ColorText(color));
    // Compares the two alpha digits after the "#"; the other six are left out of this check.
    ASSERT_EQ(panel->GetColor().substr(1, 2), ColorText(color).substr(1, 2)) << a;
    ASSERT_EQ(box->GetColor() >> 24, a) << "the linked box rounds to the same byte";
  }
  EXPECT_EQ(changes, 256) << "one OnChange per assignment";
  panel->SetColor("#80FF0000");
  EXPECT_FLOAT_EQ(panel->GetAlphaTrack()->GetValue(), 128.0f / 255);
  EXPECT_EQ(panel->GetColor(), "#80FF0000");
}

// Saturation is x / W and luminance 1 - y / H, so (30, 10) on 60 x 40 gives 0.5 and 0.75. An axis
// of length 0 cannot be divided by and keeps its preset, 0.2 or 0.6.
TEST_F(ColorControlsTest, QuadMapsThePointerAndIgnoresAZeroAxis) {
  struct Case {
    float W, H;
    float Sat, Lum;  // after a drag to (30, 10)
  } cases[] = {{60, 40, 0.5f, 0.75f}, {0, 40, 0.2f, 0.75f}, {60, 0, 0.5f, 0.6f}};
  for (const Case& c : cases) {
    auto* quad = Make<TzrColorQuad>(0, 0);
    quad->SetBounds(0, 0, c.W, c.H);
    quad->SetSat(0.2f);
    quad->SetLum(0.6f);
    Press(quad, 30, 10);
    EXPECT_FLOAT_EQ(quad->GetSat(), 0.2f) << "a press alone changes nothing";
    Move(quad, 30, 10);
    EXPECT_FLOAT_EQ(quad->GetSat(), c.Sat) << c.W << "x" << c.H;
    EXPECT_FLOAT_EQ(quad->GetLum(), c.Lum) << c.W << "x" << c.H;
    // The release applies its position too. Far right and far above, both values are held at 1,
    // since the top is full luminance.
    Release(quad, 1000, -1000);
    if (c.W != 0) {
      EXPECT_FLOAT_EQ(quad->GetSat(), 1) << "clamped";
    }
    if (c.H != 0) {
      EXPECT_FLOAT_EQ(quad->GetLum(), 1) << "clamped";
    }
    delete quad;
  }
}

TEST_F(ColorControlsTest, QuadWritesItsBoxAndForgetsLinksThatAreFreed) {
  auto* quad = Make<TzrColorQuad>(0, 0);
  auto* picker = Make<TzrColorPicker>(0, 0);
  auto* box = Make<TzrColorBox>(0, 0);
  quad->SetColorBox(box);
  picker->SetColorQuad(quad);
  // The colour travels from picker to quad to box. Pure blue has hue 240 / 360, or 2 / 3, and the
  // alpha byte 0x80 must arrive unchanged.
  picker->SetColor(0x800000FF);
  EXPECT_FLOAT_EQ(quad->GetHue(), 2.0f / 3);
  EXPECT_EQ(box->GetColor(), 0x800000FFu);
  // The quad claims 11 units more on each side than its own bounds.
  EXPECT_EQ(quad->GetAbsoluteRect(),
            zrRect(-11, -11, quad->GetWidth() + 11, quad->GetHeight() + 11));
  delete box;
  EXPECT_EQ(quad->GetColorBox(), nullptr);
  // With the box gone, this change must not write through the old link; the picker's SetHue after
  // the quad is deleted tests the same.
  quad->SetSat(0.3f);
  delete quad;
  EXPECT_EQ(picker->GetColorQuad(), nullptr);
  picker->SetHue(0.1f);
}

// ---------------------------------------------------------------- gradient editor

class GradientEditTest : public ControlsTest {
 protected:
  GradientEditTest() {
    Edit = Make<TzrGradientEdit>(0, 0);
    Edit->OnChange = [this](TObject*) { ++Changes; };
  }
  TzrGradientPoints* Points() { return Edit->GetGradient()->GetPoints(); }
  // X of a stop's handle centre; Y of the handle band.
  float HandleX(int I) { return (Edit->GetWidth() - 20) * Points()->GetPoint(I)->GetOffset() + 10; }
  // The handles sit along the bottom edge. A press at this height picks up a stop, while the tests
  // press at y = 5 to insert one.
  float Band() { return Edit->GetHeight() - 5; }
  TzrGradientEdit* Edit = nullptr;
  int Changes = 0;
};

// The new stop takes the colour the gradient already has there. The ramp is sampled at 21 offsets
// before and after, and its blue byte may differ by 1 for rounding.
TEST_F(GradientEditTest, ClickBetweenStopsInsertsWithoutChangingTheLook) {
  Points()->Clear();
  Points()->AddPoint(0xFF000000, 0);
  Points()->AddPoint(0xFFFFFFFF, 0.5f);
  Points()->AddPoint(0xFFFF0000, 1);
  std::vector<TzrColor> before;
  for (int i = 0; i <= 20; ++i) before.push_back(Edit->GetGradient()->InterpolateColor(i / 20.0f));
  // The editor is 200 wide with 10 units free on each side, so offset 0.75 lies at 10 + 180 * 0.75
  // = 145.
  Press(Edit, 10 + 180 * 0.75f, 5);
  Release(Edit, 10 + 180 * 0.75f, 5);
  ASSERT_EQ(Points()->Count(), 4);
  // The stop goes between those at 0.5 and 1, so it takes index 2 and the red one moves to 3.
  EXPECT_EQ(Edit->GetCurrentPoint(), 2);
  EXPECT_FLOAT_EQ(Points()->GetPoint(2)->GetOffset(), 0.75f);
  EXPECT_EQ(Changes, 1);
  for (int i = 0; i <= 20; ++i)
    EXPECT_NEAR(double(Edit->GetGradient()->InterpolateColor(i / 20.0f) & 0xFF),
                double(before[size_t(i)] & 0xFF), 1)
        << i;
  // Left of the first stop's offset still goes after the first stop.
  Points()->GetPoint(0)->SetOffset(0.2f);
  // Here x = 12 means offset 2 / 180, about 0.01, well before the first stop at 0.2.
  Press(Edit, 12, 5);
  EXPECT_EQ(Points()->Count(), 5);
  EXPECT_EQ(Edit->GetCurrentPoint(), 1);
}

TEST_F(GradientEditTest, ClickRightOfTheLastStopAddsNothing) {
  // The last stop now stands at x = 100, so the press at 150 has no stop to its right.
  Points()->GetPoint(1)->SetOffset(0.5f);
  Press(Edit, 150, 5);
  Release(Edit, 150, 5);
  EXPECT_EQ(Points()->Count(), 2);
  EXPECT_EQ(Changes, 0);
}

TEST_F(GradientEditTest, InnerStopDraggedAwayHidesAndIsDeletedBelow) {
  // A new editor has two stops; SetIndex puts the new one between them, which makes index 1 an
  // inner stop.
  Points()->AddPoint(0xFF00FF00, 0.5f)->SetIndex(1);
  Press(Edit, HandleX(1), Band());
  // The stop hides once the pointer is more than 10 units above or below the editor: 11 below
  // hides it, 9 above does not.
  Move(Edit, HandleX(1), Edit->GetHeight() + 11);
  EXPECT_TRUE(Edit->GetCurrentPointInvisible());
  Move(Edit, HandleX(1), -9);
  EXPECT_FALSE(Edit->GetCurrentPointInvisible()) << "within 10 units it shows again";
  Move(Edit, HandleX(1), -11);
  EXPECT_TRUE(Edit->GetCurrentPointInvisible());
  Release(Edit, HandleX(1), -11);
  EXPECT_EQ(Points()->Count(), 3) << "released above: kept";
  EXPECT_FALSE(Edit->GetCurrentPointInvisible());
  Press(Edit, HandleX(1), Band());
  Move(Edit, HandleX(1), Edit->GetHeight() + 20);
  // Only a release below deletes. The current stop then falls back to index 0.
  Release(Edit, HandleX(1), Edit->GetHeight() + 20);
  ASSERT_EQ(Points()->Count(), 2);
  EXPECT_EQ(Edit->GetCurrentPoint(), 0);
}

// An end stop stays visible while dragged below but is still deleted on release. The last
// remaining stop is kept, so the gradient does not become empty.
TEST_F(GradientEditTest, EndStopsNeverHideAndASingleStopStays) {
  Press(Edit, HandleX(1), Band());
  Move(Edit, 100, Edit->GetHeight() + 20);
  EXPECT_FALSE(Edit->GetCurrentPointInvisible());
  Release(Edit, 100, Edit->GetHeight() + 20);
  ASSERT_EQ(Points()->Count(), 1) << "an end stop released below goes too";
  Press(Edit, HandleX(0), Band());
  Release(Edit, HandleX(0), Edit->GetHeight() + 20);
  EXPECT_EQ(Points()->Count(), 1);
  Press(Edit, 100, 5);
  EXPECT_EQ(Points()->Count(), 1) << "no later stop to insert before";
}

TEST_F(GradientEditTest, DraggedStopPassesItsNeighbour) {
  Points()->AddPoint(0xFF00FF00, 0.3f)->SetIndex(1);
  Points()->AddPoint(0xFF0000FF, 0.6f)->SetIndex(2);
  Press(Edit, HandleX(1), Band());
  // Moved from 0.3 to 0.8, the green stop passes the blue one at 0.6. The two swap indexes and the
  // current index follows the dragged stop to 2.
  Move(Edit, 10 + 180 * 0.8f, Band());
  EXPECT_EQ(Edit->GetCurrentPoint(), 2);
  EXPECT_EQ(Points()->GetPoint(2)->GetIntColor(), 0xFF00FF00u);
  EXPECT_EQ(Points()->GetPoint(1)->GetIntColor(), 0xFF0000FFu);
}

// Replacing three stops by two leaves the current index, 2, beyond the end. Handing over a colour,
// updating, measuring and painting must all cope with that until SetCurrentPoint picks a stop that
// exists.
TEST_F(GradientEditTest, CurrentStopBeyondTheStopsHandsNothingAndDrawsNoHandle) {
  auto* picker = Make<TzrColorPicker>(0, 40);
  Points()->AddPoint(0xFF00FF00, 0.5f)->SetIndex(1);
  Edit->SetCurrentPoint(2);
  Edit->SetColorPicker(picker);
  // A marker value, set after the linking: if a colour were handed over later, the hue would no
  // longer be 0.25.
  picker->SetHue(0.25f);
  TzrGradient fewer;
  Edit->SetGradient(&fewer);
  Edit->SetColorPicker(picker);
  Edit->UpdateGradient();
  EXPECT_FLOAT_EQ(picker->GetHue(), 0.25f);
  EXPECT_EQ(Edit->GetPointRect(2), zrRect(0, 0, 0, 0));
  Show();  // paints without the missing stop
  Edit->SetCurrentPoint(1);
  EXPECT_FLOAT_EQ(picker->GetHue(), 0) << "white has hue 0";
}

// ---------------------------------------------------------------- ramps

TEST_F(ColorControlsTest, RampFollowsTheBackgroundSizeAndHueStripKeepsItsFirst) {
  auto* track = Make<TzrHueTrackBar>(0, 0);
  Show();
  ASSERT_NE(track->GetBackground(), nullptr);
  TzrBitmap* first = track->GetBitmap();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetWidth(), int(track->GetBackground()->GetWidth()));
  EXPECT_EQ(track->GetBackground()->GetFill()->GetStyle(), zrBrushBitmap);
  // The pointer is compared, not just the size, since a rebuilt bitmap of equal width would look
  // the same.
  track->Realign();
  EXPECT_EQ(track->GetBitmap(), first) << "same size: not rebuilt";
  track->SetWidth(track->GetWidth() + 40);
  Show();
  // From here the width proves the rebuild; the first bitmap is not looked at again.
  ASSERT_NE(track->GetBitmap(), nullptr);
  EXPECT_EQ(track->GetBitmap()->GetWidth(), int(track->GetBackground()->GetWidth()));
  // The leftmost pixel is hue 0 at saturation 0.9 and luminance 0.5.
  EXPECT_EQ(track->GetBitmap()->GetPixels(0, 0), zrHSLtoRGB(0, 0.9f, 0.5f));

  auto* strip = Make<TzrColorPicker>(0, 40);
  strip->SetBounds(0, 40, 15, 100);
  Show();
  ASSERT_NE(strip->GetHueBitmap(), nullptr);
  strip->SetHeight(150);
  Show();
  // Unlike the track bar, the strip keeps the bitmap made at height 100 although it is now 150
  // high.
  EXPECT_EQ(strip->GetHueBitmap()->GetHeight(), 100);
}

TEST_F(ColorControlsTest, RampsByClass) {
  auto* bw = Make<TzrBWTrackBar>(0, 0);
  auto* alpha = Make<TzrAlphaTrackBar>(0, 20);
  auto* hud = Make<TzrHudBWTrackBar>(0, 40);
  Show();
  ASSERT_TRUE(bw->GetBitmap() && alpha->GetBitmap() && hud->GetBitmap());
  const int w = bw->GetBitmap()->GetWidth();
  EXPECT_EQ(bw->GetBitmap()->GetPixels(0, 0), 0xFF000000u);
  // The right end has to be nearly white, but the last column need not reach 0xFF.
  EXPECT_GT(bw->GetBitmap()->GetPixels(w - 1, 0) & 0xFF, 0xF0u);
  EXPECT_EQ(alpha->GetBitmap()->GetPixels(alpha->GetBitmap()->GetWidth() - 1, 0), 0xFFFFFFFFu)
      << "opaque white on the right";
  EXPECT_NE(alpha->GetBitmap()->GetPixels(0, 3), alpha->GetBitmap()->GetPixels(0, 0))
      << "checkerboard on the left";
  EXPECT_EQ(hud->GetStyleName(), "hudtrackbarstyle");
  EXPECT_EQ(hud->GetMax(), 100) << "plain track bar's range";
  // This one does get a bitmap, but each pixel checked in its top row stays 0.
  for (int x = 0; x < hud->GetBitmap()->GetWidth(); ++x)
    ASSERT_EQ(hud->GetBitmap()->GetPixels(x, 0), 0u) << "no ramp";
  EXPECT_EQ(bw->GetStyleName(), "trackbarstyle");
  EXPECT_FLOAT_EQ(alpha->GetValue(), 1);
}

// ---------------------------------------------------------------- combo colour box

TEST_F(ColorControlsTest, ComboBoxTextAndPanelFollowEachOther) {
  auto* combo = Make<TzrComboColorBox>(10, 10);
  int changes = 0;
  combo->OnChange = [&](TObject*) { ++changes; };
  combo->SetColor("#FF00FF00");
  EXPECT_EQ(combo->GetColorText()->GetText(), u"#FF00FF00");
  EXPECT_EQ(combo->GetColorBox()->GetColor(), 0xFF00FF00u);
  EXPECT_EQ(changes, 1);
  combo->GetColorText()->SetText(u"#800000FF");
  // Setting the text is followed by Change in code, as if the user had finished typing; the combo
  // then takes over the colour.
  combo->GetColorText()->Change();
  EXPECT_EQ(combo->GetColor(), "#800000FF");
  // 0xFFFF0000 does not fit a signed 32-bit integer, so the value is passed as 64 bits.
  combo->SetData(Variant(int64_t(0xFFFF0000)));
  EXPECT_EQ(combo->GetData().ToString(), "#FFFF0000");
  combo->SetUseAlpha(false);
  EXPECT_FALSE(combo->GetColorPanel()->GetAlphaTrack()->GetVisible());
}

}  // namespace

namespace {

TEST_F(ColorControlsTest, RegisteredByCategory) {
  std::vector<std::string> colors, hud;
  bool inspector = false;
  for (const auto& [category, info] : ObjectList()) {
    if (category == "Colors") colors.push_back(info->Name());
    if (category == "HUD" && info->Name().find("Color") != std::string::npos)
      hud.push_back(info->Name());
    // The HUD category also holds controls that have nothing to do with colour. Names with "Color"
    // are taken above, and here the track bars except the two plain ones.
    if (category == "HUD" && info->Name().find("TrackBar") != std::string::npos &&
        info->Name() != "TzrHudTrackBar" && info->Name() != "TzrHudComboTrackBar")
      hud.push_back(info->Name());
    inspector = inspector || (category == "Design" && info->Name() == "TzrInspector");
  }
  // The list holds the newest registration first.
  std::reverse(colors.begin(), colors.end());
  // Once reversed, both lists stand in the order of registration, which the comparisons below
  // check along with the names.
  std::reverse(hud.begin(), hud.end());
  EXPECT_EQ(colors, (std::vector<std::string>{"TzrHueTrackBar", "TzrAlphaTrackBar", "TzrBWTrackBar",
                                              "TzrColorQuad", "TzrColorPicker", "TzrGradientEdit",
                                              "TzrColorBox", "TzrColorPanel", "TzrComboColorBox"}));
  EXPECT_EQ(hud, (std::vector<std::string>{"TzrHudHueTrackBar", "TzrHudAlphaTrackBar",
                                           "TzrHudBWTrackBar", "TzrHudComboColorBox"}));
  EXPECT_TRUE(inspector);
  EXPECT_NE(GetClass("TzrColorPanel"), nullptr) << "streams can make them";
}

}  // namespace

namespace {

// A panel written and read back: only its own properties are written, and
// after loading its tracks and quad show the colour again.
TEST_F(ColorControlsTest, PanelStreamsItsColourAndResynchronisesWhenLoaded) {
  TzrColorPanel panel(nullptr);
  panel.SetColor("#80FF0000");
  panel.SetUseAlpha(false);
  TMemoryStream text;
  panel.SaveToStream(&text);
  std::string bytes(size_t(text.GetSize()), '\0');
  // Writing leaves the position at the end, so the stream is rewound before the text is copied
  // out, and once more before the panel is read from it.
  text.SetPosition(0);
  text.ReadBuffer(bytes.data(), int32_t(bytes.size()));
  EXPECT_NE(bytes.find("Color = '#80FF0000'"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("UseAlpha = False"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("TzrColorQuad"), std::string::npos) << "inner controls are not written";
  text.SetPosition(0);
  std::unique_ptr<TComponent> read = ReadObjectTextStrict(&text);
  auto* again = dynamic_cast<TzrColorPanel*>(read.get());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetColor(), "#80FF0000");
  // The track shows 128 / 255 only if loading passed the stored colour on to the inner controls,
  // which are not in the stream themselves.
  EXPECT_FLOAT_EQ(again->GetAlphaTrack()->GetValue(), 128.0f / 255);
  EXPECT_FLOAT_EQ(again->GetHueTrack()->GetValue(), again->GetColorQuad()->GetHue());
  EXPECT_FALSE(again->GetAlphaTrack()->GetVisible());
}

}  // namespace
