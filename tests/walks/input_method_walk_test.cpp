// Chinese typed with an input method into the program's own boxes, keys
// through the X server: GTK's own method composes 中 from its code
// (Ctrl+Shift+U, 4e2d, Space). While the word is composed it shows underlined
// in the box, in the report header dialog's CHASSIS box and in the parameter
// page's name box alike; a click into FINAL DRIVE RATIO before the word is
// finished ends it in CHASSIS, so nothing of it lands in the next box.
// A method over XIM (tests/support/InputMethods.h) shows its word there from
// the first key on; so does the real ibus server over XIM with its wubi
// table, whose messages come on their own time, in every box of the dialog.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/zr_compound.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_text_box.h"
#include "app/frmInput.h"
#include "platform/vcl/Dialogs.h"
#include "scene/zr_brush.h"
#include "tests/support/InputMethods.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/Waits.h"
#include "tests/walks/page_walk.h"

namespace {

// The longest horizontal run of pixels in the box's text colour (a little
// either way) that the screen shows inside the box, its edges left out: the
// underline of a composed word is one, letters give short ones. A box or a
// memo.
template <class TBox>
int LongestTextRun(TzrCustomScene* In, TBox* Box) {
  const std::vector<unsigned> pixels = walk::ScreenPixels(In, Box);
  const int width = int(Box->GetWidth()), height = int(Box->GetHeight());
  if (pixels.size() != size_t(width * height)) return -1;
  const unsigned text = Box->GetFontFill()->GetSolidColor() & 0xFFFFFF;
  auto near = [text](unsigned c) {
    for (int shift : {0, 8, 16})
      if (std::abs(int(c >> shift & 0xFF) - int(text >> shift & 0xFF)) > 0x20) return false;
    return true;
  };
  int best = 0;
  for (int row = 2; row < height - 2; ++row) {
    int run = 0;
    for (int col = 3; col < width - 3; ++col) {
      run = near(pixels[size_t(row * width + col)]) ? run + 1 : 0;
      best = std::max(best, run);
    }
  }
  return best;
}

// Runs the main loop as the program's own loop runs, each turn waiting for
// what comes next and none pausing in between (an idle callback runs as soon
// as nothing else is due), until Done() holds; it is looked at every 20 ms.
// False when it did not hold within Ms.
bool RunLoopUntil(const std::function<bool()>& Done, int Ms) {
  struct TLook {
    const std::function<bool()>& Done;
    int Left;
    bool Held = false, Over = false;
  } look{Done, Ms / 20};
  g_timeout_add(
      20,
      [](gpointer data) -> gboolean {
        auto* l = static_cast<TLook*>(data);
        l->Held = l->Done();
        l->Over = l->Held || --l->Left <= 0;
        return l->Over ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
      },
      &look);
  while (!look.Over) g_main_context_iteration(nullptr, TRUE);
  return look.Held;
}

// The keeping method is listed before GTK first looks for an input method.
const bool kKeepingListed = ListKeepingInputMethod();

class InputMethodWalk : public walk::TPageWalk {
 protected:
  void SetUp() override {
    TPageWalk::SetUp();
    // GTK's own input method, whatever the desktop asks for.
    UseInputMethod("gtk-im-context-simple");
  }
  ~InputMethodWalk() override { FileDialogHook = nullptr; }

  // The Unicode entry of 中 up to its code: the word "u4e2d" is composed.
  void ComposeZhong() {
    Key(XK_u, true, true);
    Type("4e2d");
  }

  // Runs Act in the car demo's report header dialog (Act closes it); false
  // when no dialog came.
  bool InHeaderDialog(const std::function<void(TfrmInput&)>& Act) {
    std::string told;
    return PrintCarDemoSheet(Folder.Path().string() + "/sheet.pdf", told, Act) != nullptr;
  }
};

// The header dialog: 中 composed in CHASSIS shows there underlined and, once
// committed, is its text; a second word half composed when FINAL DRIVE RATIO
// is clicked ends in CHASSIS, and the next key in FINAL DRIVE RATIO types
// itself.
TEST_P(InputMethodWalk, TheHeaderDialogsBoxesKeepTheirOwnWords) {
  StartWindow();
  int underline = 0, afterClick = 0;
  std::u16string chassis, final;
  ASSERT_TRUE(InHeaderDialog([&](TfrmInput& input) {
    TzrCustomScene* scene = input.ControlsScene;
    Click(scene, input.eChassis);
    ComposeZhong();
    WaitFramePainted(scene->Handle());
    underline = LongestTextRun(scene, input.eChassis);
    Key(XK_space);
    ComposeZhong();
    Click(scene, input.eFinal->GetTextBox());
    WaitFramePainted(scene->Handle());
    afterClick = LongestTextRun(scene, input.eChassis);
    Key(XK_space);
    chassis = input.eChassis->GetText();
    final = input.eFinal->GetText();
    Click(scene, input.btnCancel);
  })) << "no header dialog";
  EXPECT_GT(underline, 20) << "the composed word shows no underline";
  EXPECT_LT(afterClick, 20) << "the word still shows in CHASSIS";
  EXPECT_EQ(chassis, u"中");
  EXPECT_EQ(final, u" ");
}

// A method over XIM (the keeping method) composes into the header dialog
// from the first key after it opened and from the first key after CHASSIS is
// clicked: the word shows underlined at once, and no key lands as plain text.
TEST_P(InputMethodWalk, TheHeaderDialogShowsTheWordFromItsFirstKey) {
  ASSERT_TRUE(kKeepingListed) << "no module file lists the keeping input method";
  UseInputMethod("keeping");
  StartWindow();
  int opened = -1, clicked = 0;
  std::u16string before, first, chassis;
  ASSERT_TRUE(InHeaderDialog([&](TfrmInput& input) {
    TzrCustomScene* scene = input.ControlsScene;
    auto* box = dynamic_cast<TzrCustomTextBox*>(scene->GetFocused());
    if (!box) {
      Click(scene, input.btnCancel);
      return;
    }
    before = box->GetText();
    Type("m");
    WaitFramePainted(scene->Handle());
    opened = LongestTextRun(scene, box);
    Key(XK_Escape);
    first = box->GetText();
    Click(scene, input.eChassis);
    Type("m");
    WaitFramePainted(scene->Handle());
    clicked = LongestTextRun(scene, input.eChassis);
    Key(XK_Escape);
    chassis = input.eChassis->GetText();
    Click(scene, input.btnCancel);
  })) << "no header dialog";
  EXPECT_GT(opened, -1) << "no box holds the keys when the dialog opens";
  EXPECT_GE(opened, 6) << "the first key after the dialog opened shows no word";
  EXPECT_GE(clicked, 6) << "the first key in CHASSIS shows no word";
  EXPECT_EQ(first, before) << "a key landed as plain text";
  EXPECT_EQ(chassis, u"");
}

// The name box beside Mode on the Ardent demo's governor page shows the word
// while it is composed and takes 中 when it is committed.
TEST_P(InputMethodWalk, TheNameBoxShowsTheComposedWord) {
  StartWindow();
  ASSERT_NO_FATAL_FAILURE(PickDemo("Ardent_V4 DEMO-ARD80_V2"));
  auto* governor = Find<TzrListBoxItem>("ListBoxItem2");
  ASSERT_NE(governor, nullptr);
  Click(Scene, governor);
  auto* name = Find<TzrTextBox>("eName");
  ASSERT_NE(name, nullptr);
  Click(Scene, name);
  ComposeZhong();
  WaitFramePainted(Scene->Handle());
  EXPECT_GT(LongestTextRun(Scene, name), 20) << "the composed word shows no underline";
  Key(XK_space);
  WaitFramePainted(Scene->Handle());
  EXPECT_EQ(name->GetText(), u"中");
  EXPECT_LT(LongestTextRun(Scene, name), 20) << "the underline stayed";
}

// The ibus server on the test's display with its XIM front end and its
// panel, as a desktop runs it, the wubi table as its engine; the program
// types through XIM ("xim" and the XIM server named "ibus").
class TIbusServer {
 public:
  TIbusServer() {
    TRunOptions options;
    options.Display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    FOptions = options;
    FDaemon = std::make_unique<TProcessRun>(
        std::vector<std::string>{"ibus-daemon", "--xim", "--config=disable",
                                 "--emoji-extension=disable"},
        FOptions, "ibus-daemon");
  }
  ~TIbusServer() {
    FDaemon->Signal(SIGTERM);
    FDaemon->End(std::chrono::seconds(20));
  }

  // Waits until the daemon takes the wubi table as its engine and its XIM
  // server is announced on the display; false after a minute.
  bool Ready() {
    const bool engine = WaitUntil([this] { return FDaemon->Running() && UseWubi(); });
    return engine && WaitUntil(XimServerAnnounced);
  }
  // Makes the wubi table the engine in force: the panel, starting beside the
  // daemon, puts the first engine of its own list in force once it is up.
  bool UseWubi() {
    if (EngineInForce() == kEngine) return true;
    TProcessRun set({"ibus", "engine", kEngine}, FOptions, "ibus-engine");
    return set.End(std::chrono::seconds(20)) == 0;
  }
  std::string Errors() const { return FDaemon->Errors(); }

  static constexpr const char* kEngine = "table:wubi-jidian86";

 private:
  // The root window's XIM_SERVERS lists "@server=ibus" once ibus-x11 serves.
  static bool XimServerAnnounced() {
    GdkAtom type = GDK_NONE;
    gint format = 0, length = 0;
    guchar* data = nullptr;
    if (!gdk_property_get(gdk_get_default_root_window(), gdk_atom_intern("XIM_SERVERS", FALSE),
                          gdk_atom_intern("ATOM", FALSE), 0, 64, FALSE, &type, &format, &length,
                          &data))
      return false;
    bool found = false;
    const auto* atoms = reinterpret_cast<const GdkAtom*>(data);
    for (size_t i = 0; i < size_t(length) / sizeof(GdkAtom); ++i) {
      gchar* name = gdk_atom_name(atoms[i]);
      found = found || std::string(name) == "@server=ibus";
      g_free(name);
    }
    g_free(data);
    return found;
  }

  // What "ibus engine" prints: the engine in force, or a complaint.
  std::string EngineInForce() const {
    int ends[2];
    if (pipe(ends) != 0) return {};
    TRunOptions options = FOptions;
    options.OutputFd = ends[1];
    TProcessRun ask({"ibus", "engine"}, options, "ibus-engine");
    ::close(ends[1]);
    std::string said;
    char part[256];
    for (ssize_t got; (got = ::read(ends[0], part, sizeof part)) > 0;)
      said.append(part, size_t(got));
    ::close(ends[0]);
    ask.End(std::chrono::seconds(20));
    while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
    return said;
  }

  TRunOptions FOptions;
  std::unique_ptr<TProcessRun> FDaemon;
};

// The server outlives the walk's windows: an input context of a window
// closed after the server ended would be a request to a window gone.
struct TIbusHolder {
  std::unique_ptr<TIbusServer> Server;
};

class RealInputMethodWalk : protected TIbusHolder, public InputMethodWalk {
 protected:
  void SetUp() override {
    InputMethodWalk::SetUp();
    gchar* daemon = g_find_program_in_path("ibus-daemon");
    const bool installed = daemon != nullptr;
    g_free(daemon);
    if (!installed) GTEST_SKIP() << "ibus-daemon is not installed (scripts/packages.txt lists it)";
    Server = std::make_unique<TIbusServer>();
    ASSERT_TRUE(Server->Ready()) << "ibus did not come up with " << TIbusServer::kEngine << ":\n"
                                 << Server->Errors();
    // GTK reads the XIM server's name when it first opens an input method,
    // which is there now.
    setenv("XMODIFIERS", "@im=ibus", 1);
    UseInputMethod("xim");
  }

  // Clicks into the node, types one wubi key ("g", composed as 一) and waits a
  // while for the word to show there underlined, then commits it. True when
  // it showed.
  template <class TBox>
  bool FirstKeyShows(TzrCustomScene* In, TzrVisualObject* Target, TBox* Box) {
    EXPECT_TRUE(Server->UseWubi()) << "ibus took no engine";
    Click(In, Target);
    // A person sees the caret in the box before typing.
    EXPECT_TRUE(PumpUntil([&] { return In->GetFocused() == Box; }, 1500))
        << "the box took no focus";
    // The key is held down a moment, as a person's finger holds it, while
    // the program runs as it does on its own.
    const auto drawn = [&] { return LongestTextRun(In, Box) >= 6; };
    WaitKeyboard();
    XModifier(XK_g, true);
    RunLoopUntil(drawn, 100);
    XModifier(XK_g, false);
    const bool shown = RunLoopUntil(drawn, 3000);
    // Space commits the word; a person sees it land before the next click.
    Key(XK_space);
    PumpUntil(
        [&] { return !In->Composing() && Box->GetText().find(u"一") != std::u16string::npos; },
        1500);
    return shown;
  }
};

// Every box of the report header dialog and its note show the word from the
// first key after a click into them: the server's first messages (the word
// starts, the word is drawn) come one after another, and nothing the program
// asks the server between them may hold the second back.
TEST_P(RealInputMethodWalk, EveryHeaderBoxShowsTheFirstKeyAfterAClick) {
  StartWindow();
  std::vector<std::string> missed;
  int tried = 0;
  ASSERT_TRUE(InHeaderDialog([&](TfrmInput& input) {
    TzrCustomScene* scene = input.ControlsScene;
    const std::vector<std::pair<const char*, TzrCustomTextBox*>> boxes = {
        {"driver", input.eDriver->GetTextBox()},
        {"event", input.eEvent->GetTextBox()},
        {"nation", input.eNation->GetTextBox()},
        {"date", input.eDate->GetTextBox()},
        {"chassis", input.eChassis},
        {"final", input.eFinal->GetTextBox()},
        {"tyres", input.eTyres},
        {"motor", input.eMotor},
        {"endbell", input.eEndbell->GetTextBox()},
        {"battery", input.eBattery},
        {"version", input.eVersion}};
    for (const auto& [name, box] : boxes) {
      ++tried;
      if (!FirstKeyShows(scene, box, box))
        missed.push_back(std::string(name) + " (\"" + UTF16ToUTF8(box->GetText()) + "\")");
    }
    ++tried;
    if (!FirstKeyShows(scene, input.eNote, input.eNote->GetMemo()))
      missed.push_back("note (\"" + UTF16ToUTF8(input.eNote->GetText()) + "\")");
    Click(scene, input.btnCancel);
  })) << "no header dialog";
  std::string names;
  for (const std::string& name : missed) names += " " + name;
  EXPECT_TRUE(missed.empty()) << missed.size() << " of " << tried
                              << " boxes showed no word after their first key (their text after the"
                              << " word was committed):" << names;
}

INSTANTIATE_TEST_SUITE_P(Language, RealInputMethodWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

INSTANTIATE_TEST_SUITE_P(Language, InputMethodWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
