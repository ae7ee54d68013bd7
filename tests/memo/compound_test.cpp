// Compound controls: Value through the editor, OnChange with the editor as
// sender, the value label, and inner parts read as sub-properties.

#include <optional>

#include "controls/zr_angle_button.h"
#include "controls/zr_compound.h"
#include "controls/zr_image_control.h"
#include "controls/zr_number_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_strings.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/CommaLocale.h"

namespace {

// Checks that a compound control and its inner editor hold one value between them: setting either
// side shows on the other, and change events name the inner editor as sender. LoadText feeds a
// text description to a control through a memory stream, which lets a test set inner parts by
// dotted names. The later tests follow the value label, which is refreshed by setting the compound
// value or by dragging, but not by keys on the track bar. Controls are shown before a test uses
// their layout or the mouse.
void LoadText(TzrObject* Node, const std::string& Text) {
  TMemoryStream in;
  in.WriteBuffer(Text.data(), int32_t(Text.size()));
  // Writing leaves the position at the end, so without this the reader would find nothing.
  in.SetPosition(0);
  Node->LoadFromStream(&in);
}

TEST_F(ControlsTest, CompoundValueGoesThroughTheEditor) {
  auto* text = Make<TzrCompoundTextBox>(0, 100);
  int tracked = 0;
  TObject* changed = nullptr;
  text->GetTextBox()->OnChangeTracking = [&](TObject*) { ++tracked; };
  text->OnChange = [&](TObject* s) { changed = s; };
  text->SetText(u"12.5 mm");
  EXPECT_EQ(text->GetTextBox()->GetText(), u"12.5 mm");
  EXPECT_EQ(tracked, 1);  // the text box's own setter ran
  text->GetTextBox()->SetText(u"typed 输入");
  EXPECT_EQ(text->GetText(), u"typed 输入");
  // Raises the editor's change event directly, to see it passed on with the text box as sender.
  text->GetTextBox()->Change();
  EXPECT_EQ(changed, text->GetTextBox());

  auto* number = Make<TzrCompoundNumberBox>(0, 130);
  // Raised first, so that 42 lies within the range whatever the default limit is.
  number->GetNumberBox()->SetMax(100);
  number->SetValue(42);
  EXPECT_FLOAT_EQ(number->GetNumberBox()->GetValue(), 42);
  number->GetNumberBox()->SetValue(7);
  EXPECT_FLOAT_EQ(number->GetValue(), 7);

  auto* popup = Make<TzrCompoundPopupBox>(0, 0);
  popup->GetPopupBox()->GetItems()->Add(u"one");
  popup->GetPopupBox()->GetItems()->Add(u"two");
  // Shared by the popup, colour and image parts. Each check expects a different editor, so a stale
  // sender from the part before would fail.
  TObject* sender = nullptr;
  popup->OnChange = [&](TObject* s) { sender = s; };
  popup->SetValue(1);
  EXPECT_EQ(popup->GetPopupBox()->GetItemIndex(), 1);
  // Setting the value in code is enough to fire the event here; no call to Change is needed.
  EXPECT_EQ(sender, popup->GetPopupBox());
  popup->GetPopupBox()->SetItemIndex(0);
  EXPECT_EQ(popup->GetValue(), 0);

  auto* color = Make<TzrCompoundColorButton>(0, 30);
  color->OnChange = [&](TObject* s) { sender = s; };
  color->SetValue("#FF102030");
  EXPECT_EQ(color->GetColorButton()->GetColor(), "#FF102030");
  EXPECT_EQ(sender, color->GetColorButton());

  auto* image = Make<TzrCompoundImage>(0, 60);
  Show();
  image->OnChange = [&](TObject* s) { sender = s; };
  TzrBitmap b(3, 3);
  image->GetImage()->SetBitmap(&b);
  EXPECT_EQ(sender, image->GetImage());
}

TEST_F(ControlsTest, CompoundLayoutAndSubProperties) {
  auto* bar = Make<TzrCompoundAngleBar>(0, 0);
  Show();
  EXPECT_EQ(bar->GetTextLabel()->GetWidth(), 70);
  EXPECT_EQ(bar->GetTextLabel()->GetText(), u"Caption");
  // The label is part of the compound control, so it is not stored as an object of its own.
  EXPECT_FALSE(bar->GetTextLabel()->GetStored());
  EXPECT_TRUE(bar->GetAngleButton()->GetLocked());
  auto* read = new TzrCompoundAngleBar(&Owner);
  // The dotted names reach into the label that the control has already made, and Value goes on to
  // the dial and its label.
  LoadText(read,
           "object TzrCompoundAngleBar\n"
           "  TextLabel.Width = 50.0\n"
           "  TextLabel.Text = 'Angle'\n"
           "  Value = 45.9\n"
           "end\n");
  EXPECT_EQ(read->GetTextLabel()->GetWidth(), 50);
  EXPECT_EQ(read->GetTextLabel()->GetText(), u"Angle");
  // The fraction is cut off, not rounded, and the point remains: 45.9 gives 45. and, towards zero,
  // -7.9 gives -7. below.
  EXPECT_EQ(read->GetValueLabel()->GetText(), u"45.");
  read->SetValue(-7.9f);
  EXPECT_EQ(read->GetValueLabel()->GetText(), u"-7.");
}

TEST_F(ControlsTest, CompoundTrackBarLabel) {
  auto* bar = Make<TzrCompoundTrackBar>(0, 0);
  bar->SetBounds(0, 0, 260, 20);
  Show();
  TzrTrackBar* track = bar->GetTrackBar();
  // A maximum with a fraction, so that the cases can tell whole steps from digits after the point.
  track->SetMax(37.8f);
  // The fraction shows with the user's decimal separator: the C library's
  // in force, and the comma under de_DE.
  struct Case {
    float frequency;
    int digits;
    std::string suffix, shown;
  } cases[] = {{1, 2, "", "37"},
               {0, 2, "", "37.80"},
               {0, 2, " %", "37.80 %"},
               {0.5f, 1, "", "37.8"},
               {0, 0, "", "38"}};
  for (const bool german : {false, true}) {
    // Filled for the second round only and destroyed with it, so the code after the loop does not
    // run under this object.
    std::optional<TCommaLocale> comma;
    if (german) {
      comma.emplace();
      ASSERT_TRUE(comma->Active()) << "no de_DE.UTF-8 locale";
    }
    for (const Case& c : cases) {
      track->SetFrequency(c.frequency);
      bar->SetDecimalDigits(c.digits);
      bar->SetSuffix(UTF8ToUTF16(c.suffix));
      bar->SetValue(50);  // clamped to Max
      // The expected texts are written with a point, which is exchanged for the separator in
      // force.
      EXPECT_EQ(UTF16ToUTF8(bar->GetValueLabel()->GetText()), WithLocalePoint(c.shown))
          << c.frequency << " " << c.digits << (german ? " de_DE" : "");
    }
  }
  // Keys change the value and fire OnChange, but leave the label.
  track->SetFrequency(1);
  bar->SetValue(10);
  TObject* sender = nullptr;
  bar->OnChange = [&](TObject* s) { sender = s; };
  track->SetFocus();
  Key(39);  // Right
  EXPECT_NE(track->GetValue(), 10);
  EXPECT_EQ(sender, track);
  // The bar has moved on, but the label still shows the value set before the key.
  EXPECT_EQ(bar->GetValueLabel()->GetText(), u"10");
  // Dragging the thumb updates it at every step.
  Show();
  TzrThumb* thumb = track->GetThumb();
  ASSERT_NE(thumb, nullptr);
  // Takes a place along the track and answers it in the thumb's own coordinates. The thumb moves
  // during the drag, so the point has to be worked out anew before each move.
  auto onThumb = [&](float X) { return thumb->AbsoluteToLocal(track->LocalToAbsolute({X, 7})); };
  const float x0 = thumb->GetPosition()->GetX() + thumb->GetWidth() / 2;
  TzrPoint p = onThumb(x0);
  Press(thumb, p.X, p.Y);
  p = onThumb(x0 + 40);
  Move(thumb, p.X, p.Y);
  const std::u16string during = bar->GetValueLabel()->GetText();
  // At a frequency of 1 the label is the whole part of the value.
  EXPECT_EQ(during, UTF8ToUTF16(std::to_string(int(track->GetValue()))));
  EXPECT_NE(during, u"10");
  p = onThumb(x0 + 80);
  Move(thumb, p.X, p.Y);
  EXPECT_NE(bar->GetValueLabel()->GetText(), during);
  Release(thumb, p.X, p.Y);
}

TEST_F(ControlsTest, CompoundAngleBarFollowsItsDial) {
  auto* bar = Make<TzrCompoundAngleBar>(0, 0);
  Show();
  TObject* sender = nullptr;
  bar->OnChange = [&](TObject* s) { sender = s; };
  TzrAngleButton* dial = bar->GetAngleButton();
  ASSERT_GT(dial->GetWidth(), 0);
  Press(dial, dial->GetWidth() / 2, 0);
  // The move is what turns the dial, even though it goes to the very point that was pressed.
  Move(dial, dial->GetWidth() / 2, 0);  // straight above the centre
  Release(dial, dial->GetWidth() / 2, 0);
  EXPECT_EQ(sender, dial);
  EXPECT_EQ(bar->GetValueLabel()->GetText(), u"90.");
}

}  // namespace
