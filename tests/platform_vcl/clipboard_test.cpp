// The framework clipboard on the display's CLIPBOARD selection (run under
// xvfb-run): wide text round trips through GTK's UTF-8, a failed hand-over
// raises its error and keeps what the clipboard held, and a copy is left
// with the desktop's clipboard manager.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Forms.h"
#include "tests/support/ClipboardManager.h"
#include "tests/support/DisplayLocks.h"
#include "tests/support/Waits.h"

namespace {

struct TClipboardTest : ::testing::Test {
  TClipboardLock ClipboardLock;
  void SetUp() override { ASSERT_NO_THROW(Application->Initialize()) << "needs a display"; }
};

TEST_F(TClipboardTest, WideTextRoundTripsThroughTheGtkClipboard) {
  const std::u16string cases[] = {u"ESC 电调 40A", u"a\nb\tc", u"\U0001F600 pair", u""};
  for (const std::u16string& text : cases) {
    Clipboard()->SetAsText(text);
    EXPECT_TRUE(Clipboard()->HasText());
    EXPECT_EQ(Clipboard()->GetAsText(), text);
    // GTK's own reader sees UTF-8.
    gchar* utf8 = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    ASSERT_NE(utf8, nullptr);
    EXPECT_EQ(UTF8ToUTF16(utf8), text);
    g_free(utf8);
  }
  EXPECT_EQ(Clipboard(), Clipboard()) << "one clipboard object";
  // Line breaks come back in GTK's form.
  Clipboard()->SetAsText(u"a\r\nb");
  EXPECT_EQ(Clipboard()->GetAsText(), u"a\nb");
}

// The clipboard holds C strings: a text with a NUL is copied up to it.
TEST_F(TClipboardTest, TextEndsAtAnEmbeddedNul) {
  Clipboard()->SetAsText(std::u16string(u"ab\0cd", 5));
  EXPECT_EQ(Clipboard()->GetAsText(), u"ab");
}

// Read up to a length: the first whole characters, never half a pair, and
// whether that was all; the text another program holds is read the same way.
TEST_F(TClipboardTest, TextReadUpToALengthKeepsWholeCharactersAndTellsTheRest) {
  const struct {
    std::u16string Text;
    size_t Length;
    std::u16string Want;
    bool Whole;
  } cases[] = {
      {u"abcdef", 4, u"abcd", false},
      {u"abcd", 4, u"abcd", true},
      {u"ab\U0001F600c", 3, u"ab", false},  // the pair would not fit whole
      {u"ab\U0001F600c", 4, u"ab\U0001F600", false},
      {u"电调 40A", 2, u"电调", false},
      {u"", 3, u"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF16ToUTF8(c.Text) + " to " + std::to_string(c.Length));
    Clipboard()->SetAsText(c.Text);
    bool whole = !c.Whole;
    EXPECT_EQ(Clipboard()->GetAsText(c.Length, whole), c.Want);
    EXPECT_EQ(whole, c.Whole);
  }
  // xclip stays until another program takes the clipboard: it keeps none of
  // the test's output open, and the test takes the clipboard back at its end.
  ASSERT_EQ(std::system("printf '2400 rpm' | xclip -selection clipboard -i >/dev/null 2>&1"), 0);
  ASSERT_TRUE(PumpUntil([] { return Clipboard()->GetAsText() == u"2400 rpm"; }))
      << "the other program's text never came";
  bool whole = true;
  EXPECT_EQ(Clipboard()->GetAsText(4, whole), u"2400");
  EXPECT_FALSE(whole);
  Clipboard()->SetAsText(u"");
}

TEST_F(TClipboardTest, FailedHandOverRaisesAndKeepsThePreviousText) {
  Clipboard()->SetAsText(u"kept");
  const std::u16string loneSurrogate{u'a', char16_t(0xD800), u'b'};
  EXPECT_THROW(Clipboard()->SetAsText(loneSurrogate), EClipboardException);
  EXPECT_EQ(Clipboard()->GetAsText(), u"kept");
  try {
    Clipboard()->SetAsText(std::u16string{u'a', u'b', char16_t(0xDC00)});
    ADD_FAILURE() << "a lone low surrogate was copied";
  } catch (const EClipboardException& e) {
    EXPECT_STREQ(e.what(),
                 "Cannot copy the text to the clipboard: an unpaired surrogate at position 2");
  }
}

TEST_F(TClipboardTest, ClearLeavesNoText) {
  Clipboard()->SetAsText(u"gone");
  Clipboard()->Clear();
  EXPECT_FALSE(Clipboard()->HasText());
  EXPECT_EQ(Clipboard()->GetAsText(), u"");
}

}  // namespace

namespace {

// A copy is handed to a clipboard manager that speaks SAVE_TARGETS, which
// owns the clipboard from then on and gives it to a program that pastes; the
// primary selection is not handed over.
TEST_F(TClipboardTest, ACopyIsLeftWithTheClipboardManager) {
  TClipboardManager manager("");
  ASSERT_TRUE(manager.Ready()) << "another program owns CLIPBOARD_MANAGER";
  Clipboard()->Clear();
  PrimarySelection()->SetAsText(u"selected");
  StoreClipboard();
  EXPECT_EQ(manager.Stored(), "") << "nothing was copied: nothing is kept";
  Clipboard()->SetAsText(u"kept 电调 40A");
  StoreClipboard();
  EXPECT_EQ(manager.Stored(), "kept 电调 40A");
  EXPECT_EQ(ReadClipboardText(""), "kept 电调 40A");
}

}  // namespace
