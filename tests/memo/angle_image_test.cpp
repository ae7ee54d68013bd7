// The angle button (snapping, direction, value texts, tracking, its binding in a form) and the
// image control (drops, the open dialog, the scaled copy in its style).

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "canvas/zr_filter_gdiplus.h"
#include "controls/zr_angle_button.h"
#include "controls/zr_form_classes.h"
#include "controls/zr_image_control.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_tracks.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_filter.h"
#include "scene/zr_scene.h"
#include "scene/zr_stream_text.h"
#include "tests/controls/controls_fixture.h"
#include "tests/scene/form_text.h"
#include "tests/support/FormText.h"

namespace {

// Checks how pointer positions, data values and dropped or chosen files turn into the state of two
// controls. The dial tests press once and then move the pointer round the centre, comparing the
// value, its texts and the number of change events. A separate test reads a form from text to see
// a binding by name at work. The image tests write small pictures into a folder of their own and
// reach the control by a drop or by a click, with a hook answering in place of the file dialog.
class AngleButtonTest : public ControlsTest {
 protected:
  // The pointer at Degrees around the dial's centre (y grows downwards).
  void DragTo(TzrAngleButton* B, float Degrees) {
    float a = Degrees * float(M_PI) / 180;
    // Angles grow counterclockwise from the right. The sine is subtracted because y grows
    // downwards, so 90 degrees lies 10 above the centre.
    Move(B, B->GetWidth() / 2 + 10 * std::cos(a), B->GetHeight() / 2 - 10 * std::sin(a));
  }
};

TEST_F(AngleButtonTest, SnapsToFrequency) {
  auto* b = Make<TzrAngleButton>(10, 10);
  b->SetFrequency(15);
  struct Case {
    // The nearest multiple of 15 wins: 37 / 15 is 2.47 and gives 30, while 38 / 15 is 2.53 and
    // gives 45. Negative angles mirror this.
    float degrees, value;
  } cases[] = {{37, 30}, {38, 45}, {-37, -30}, {7.4f, 0}};
  // One press serves all cases, as the value comes from where the pointer is and not from how it
  // got there.
  Press(b, 25, 15);
  for (const Case& c : cases) {
    DragTo(b, c.degrees);
    EXPECT_FLOAT_EQ(b->GetValue(), c.value) << c.degrees;
  }
  Release(b, 0, 0);
}

TEST_F(AngleButtonTest, DirectionsFromTheCentre) {
  auto* b = Make<TzrAngleButton>(10, 10);
  Press(b, 25, 15);
  struct Case {
    float x, y, value;
  } cases[] = {{15, 2, 90}, {15, 28, -90}, {2, 15, -180}, {28, 15, 0}};
  for (const Case& c : cases) {
    Move(b, c.x, c.y);
    EXPECT_NEAR(b->GetValue(), c.value, 1e-3) << c.x << "," << c.y;
  }
}

TEST_F(AngleButtonTest, TrackingOffFiresOnceAtRelease) {
  auto* b = Make<TzrAngleButton>(10, 10);
  Show();
  int changes = 0;
  b->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, b);
    ++changes;
  };
  // The value and the tracking text still follow the pointer; just the event waits for the
  // release.
  b->SetTracking(false);
  Press(b, 25, 15);
  DragTo(b, 30);
  DragTo(b, 60);
  auto* track = dynamic_cast<TzrText*>(b->FindResource("tracktext"));
  ASSERT_NE(track, nullptr);
  EXPECT_FALSE(track->GetVisible());
  // Opacity tells whether the tracking text shows: 1 while dragging and 0 after the release. Its
  // Visible flag is false even during the drag.
  EXPECT_EQ(track->GetOpacity(), 1);
  EXPECT_EQ(track->GetText(), u"60°");
  EXPECT_EQ(changes, 0);
  Release(b, 0, 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(track->GetOpacity(), 0);
  // With tracking on every change fires, and the release once more.
  b->SetTracking(true);
  Press(b, 25, 15);
  DragTo(b, 10);
  DragTo(b, 20);
  Release(b, 0, 0);
  // One from before, two for the moves and one for the release.
  EXPECT_EQ(changes, 4);
  // A press and release without a change fires nothing.
  Press(b, 25, 15);
  Release(b, 0, 0);
  EXPECT_EQ(changes, 4);
}

TEST_F(AngleButtonTest, ValueTextAndTick) {
  auto* b = Make<TzrAngleButton>(10, 10);
  Show();
  auto* text = dynamic_cast<TzrText*>(b->FindResource("text"));
  auto* tick = dynamic_cast<TzrVisualObject*>(b->FindResource("tick"));
  ASSERT_TRUE(text && tick);
  b->SetValue(45.6f);
  EXPECT_FALSE(text->GetVisible());
  // The tick turns by the negated value, since the dial counts counterclockwise and the rotation
  // clockwise.
  EXPECT_FLOAT_EQ(tick->GetRotateAngle(), -45.6f);
  b->SetShowValue(true);
  EXPECT_TRUE(text->GetVisible());
  // The text is rounded to whole degrees, 45.6 to 46, while the value keeps its fraction.
  EXPECT_EQ(text->GetText(), u"46°");
  b->SetData(Variant(u"not a number"));
  // Data that is no number resets the dial to 0 and does not leave the old value standing.
  EXPECT_EQ(b->GetValue(), 0);
  b->SetData(Variant(12.5));
  EXPECT_FLOAT_EQ(b->GetValue(), 12.5f);
}

// A form binds the dial to a track bar by name: the dial shows the bar's
// value, and the form writes the binding back.
TEST(AngleButtonForm, AFormBindsTheDialToASource) {
  const std::string text =
      "object Form1: TForm\r\n  ClientWidth = 120\r\n  ClientHeight = 80\r\n"
      "  object Scene: TzoRurev\r\n    Width = 120\r\n    Height = 80\r\n"
      "    object Root: TzrVisualObject\r\n"
      "      object Track1: TzrTrackBar\r\n        Width = 100\r\n        Height = 20\r\n"
      "      end\r\n"
      "      object Dial1: TzrAngleButton\r\n        BindingSource = Track1\r\n      end\r\n"
      "    end\r\n  end\r\nend\r\n";
  // Has to come before the reading, which finds the classes by the names in the text.
  RegisterSceneFormClasses();
  TForm form(nullptr);
  // An empty list means that the reader had nothing to report.
  EXPECT_EQ(ReadFormText(&form, text), std::vector<std::string>{});
  auto* track = dynamic_cast<TzrTrackBar*>(form.FindComponent("Track1"));
  auto* dial = dynamic_cast<TzrAngleButton*>(form.FindComponent("Dial1"));
  ASSERT_TRUE(track && dial);
  EXPECT_EQ(dial->GetBindingSource(), track);
  // Setting the bar in code is enough to move the dial; no user action is needed.
  track->SetValue(40);
  EXPECT_FLOAT_EQ(dial->GetValue(), 40);
  EXPECT_NE(WriteFormText(&form).find("BindingSource = Track1"), std::string::npos);
}

// Gives each test a folder for its pictures and removes it afterwards, together with the dialog
// hook.
class ImageControlTest : public ControlsTest {
 protected:
  ImageControlTest() {
    // Chosen before any test saves or loads a picture.
    DefaultFilterClass = TzrFilterGdiPlus::Class();
    std::filesystem::create_directories(Dir);
  }
  ~ImageControlTest() override {
    // The hook is global and refers to locals of the test, so it must not outlast it.
    FileDialogHook = nullptr;
    std::filesystem::remove_all(Dir);
  }
  std::string Picture(const std::string& Name, int W, int H) {
    TzrBitmap b(W, H);
    b.Clear(0xFFCC2020);
    std::string path = Dir + "/" + Name;
    b.SaveToFile(path);
    return path;
  }
  // Initialised before the constructor's body runs, which creates the folder from it. The process
  // id keeps parallel runs apart.
  std::string Dir = std::filesystem::temp_directory_path().string() + "/imagecontrol_test_" +
                    std::to_string(getpid());
};

TEST_F(ImageControlTest, DropsAcceptPicturesAndImages) {
  auto* c = Make<TzrImageControl>(10, 10);
  Show();
  std::string png = Picture("red.png", 8, 4);
  std::string odd = Dir + "/note.xyz";
  // The unnamed stream closes at the end of this statement, so the file is complete when it is
  // dragged.
  std::ofstream(odd) << "text";
  std::filesystem::copy_file(png, Dir + "/upper.PNG");
  // The ending decides, and its case counts: upper.PNG holds the same picture as red.png but is
  // refused. A right ending is not enough when the file is missing.
  struct Case {
    std::string file;
    bool accept;
  } cases[] = {{png, true}, {odd, false}, {Dir + "/upper.PNG", false}, {Dir + "/gone.png", false}};
  for (const Case& k : cases) {
    TzrDragObject data;
    data.Files = {UTF8ToUTF16(k.file)};
    // Starts as true, so the refusals have to come from the control.
    bool accept = true;
    c->DragOver(data, {5, 5}, accept);
    EXPECT_EQ(accept, k.accept) << k.file;
  }
  // A dropped image of the scene gives a copy of its picture, fitted into
  // the image part.
  auto* image = Make<TzrImage>(0, 0);
  image->GetBitmap()->SetSize(4, 2);
  image->GetBitmap()->Clear(0xFF00FF00);
  TzrDragObject data;
  data.Source = image;
  bool accept = false;
  c->DragOver(data, {5, 5}, accept);
  EXPECT_TRUE(accept);
  int changes = 0;
  c->OnChange = [&](TObject*) { ++changes; };
  c->DragDrop(data, {5, 5});
  EXPECT_EQ(c->GetBitmap()->GetWidth(), 4);
  EXPECT_EQ(c->GetBitmap()->GetPixels(1, 1), 0xFF00FF00u);
  EXPECT_GE(changes, 1);
  TzrImage* part = c->GetImagePart();
  ASSERT_NE(part, nullptr);
  // The smaller ratio keeps the whole picture inside the part. With a part of 100 by 40, the
  // ratios are 25 and 20, so 4 by 2 becomes 80 by 40.
  float scale = std::min(part->GetWidth() / 4, part->GetHeight() / 2);
  EXPECT_EQ(part->GetBitmap()->GetWidth(), int(std::nearbyint(4 * scale)));
  EXPECT_EQ(part->GetBitmap()->GetHeight(), int(std::nearbyint(2 * scale)));
  EXPECT_EQ(part->GetBitmap()->GetPixels(2, 2), 0xFF00FF00u);
}

TEST_F(ImageControlTest, OpenDialog) {
  auto* c = Make<TzrImageControl>(10, 10);
  Show();
  std::string png = Picture("wide.png", 6, 3);
  int clicks = 0, asked = 0;
  c->OnClick = [&](TObject*) { ++clicks; };
  // Answers in place of the user: false cancels, and true confirms with the file name set in the
  // dialog.
  FileDialogHook = [&](TFileDialog&) {
    ++asked;
    return false;
  };
  ClickOn(c);
  // A control without a picture has a bitmap 1 wide, which is also what null data brings back at
  // the end.
  EXPECT_EQ(c->GetBitmap()->GetWidth(), 1);  // cancelled: unchanged
  FileDialogHook = [&](TFileDialog& d) {
    ++asked;
    d.SetFileName(png);
    return true;
  };
  ClickOn(c);
  EXPECT_EQ(c->GetBitmap()->GetWidth(), 6);
  c->SetEnableOpenDialog(false);
  ClickOn(c);
  // The third click still reaches OnClick, although the dialog is switched off and is asked for
  // just twice.
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(asked, 2);
  c->SetData(Variant::Null());
  EXPECT_EQ(c->GetBitmap()->GetWidth(), 1);
}

}  // namespace
