// The main window's two message areas, shown: a message longer than the area
// is wide (the channel upgrade's summary, an upgrade's failure with its
// reason) is broken at the area's edge, each display line within it, and no
// word of it is lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_memo.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SceneShot.h"

namespace {

class MessageArea : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
  void SetUp() override {
    Form = std::make_unique<TfrmInterface>(nullptr);
    Form->OnActivate = nullptr;  // no device search here
    Form->Show();
    pagetest::WaitAnimations(TPeer::ControlsScene(*Form));
  }
  void TearDown() override {
    if (Form) Form->Hide();
  }
  std::unique_ptr<TfrmInterface> Form;
};

TEST_F(MessageArea, ALongMessageIsBrokenAtTheAreasEdge) {
  const std::u16string messages[] = {
      u"Update the firmware successfully 1 channels, Update the firmware failed 1 channels",
      u"channel 2: The upgrade failed; please try again.(The adapter was pulled out during the "
      u"transfer.)",
  };
  for (TzrMemo* memo : {TPeer::zrmMessage(*Form), TPeer::eMessage(*Form)}) {
    SCOPED_TRACE(memo->GetName());
    for (const std::u16string& message : messages) {
      SCOPED_TRACE(UTF16ToUTF8(message));
      memo->Lines()->Clear();
      memo->Lines()->Insert(0, message);
      ASSERT_GT(memo->TextWidth(message), 0) << "the area measures no text";
      // The text's room: the area's content, and never wider than the area
      // itself (an area that does not break its lines grows its content to
      // the longest, beyond its edge).
      const float width = std::min(zrRectWidth(memo->GetContentBounds()), memo->GetWidth());
      ASSERT_GT(memo->TextWidth(message), width) << "the message fits without a break";
      EXPECT_GT(memo->GetLineCount(), 1);
      std::u16string shown;
      for (int line = 0; line < memo->GetLineCount(); ++line) {
        EXPECT_LE(memo->TextWidth(memo->GetLine(line)), width) << UTF16ToUTF8(memo->GetLine(line));
        shown += memo->GetLine(line);
      }
      std::u16string words;
      for (char16_t c : message)
        if (c != u' ') words += c;
      std::u16string shownWords;
      for (char16_t c : shown)
        if (c != u' ') shownWords += c;
      EXPECT_EQ(shownWords, words);
    }
  }
}

}  // namespace
