// What the window shows before any device is there: the About page's picture
// and, in the status bar, that no adapter is attached (in the language in
// force, also after a switch), gone once an adapter is plugged in; an adapter
// whose node this user may not open, named with what to do, and opened once
// its rights are set.

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "controls/zr_memo.h"
#include "controls/zr_objects_text.h"
#include "platform/hid/DeviceNotifier.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SimController.h"
#include "tests/support/WindowSystem.h"
#include "tests/walks/walk_fixture.h"

namespace {

// While it lives, this thread opens files as a user without root's override
// would: a file's mode alone decides (nothing changes for such a user).
class TFileModesRule {
 public:
  TFileModesRule() {
    syscall(SYS_capget, &FHeader, FSaved);
    __user_cap_data_struct lowered[2] = {FSaved[0], FSaved[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &FHeader, lowered);
  }
  ~TFileModesRule() { syscall(SYS_capset, &FHeader, FSaved); }
  TFileModesRule(const TFileModesRule&) = delete;
  TFileModesRule& operator=(const TFileModesRule&) = delete;

 private:
  __user_cap_header_struct FHeader{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct FSaved[2]{};
};

class AdapterHintWalk : public walk::TWalk {
 protected:
  // A key's text in section "common" of the program folder's lang.ini, read
  // from the file on disk.
  std::string ShippedText(const std::string& Key) const {
    std::ifstream in(Folder.Path() / "lang.ini");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(Key + "=", 0) == 0) return line.substr(Key.size() + 1);
    return "?";
  }

  // The text GTK shows in the status bar's first panel.
  std::string StatusText() const {
    GtkWidget* bar = TPeer::StatusBar1(*Form)->Handle();
    GList* frames = gtk_container_get_children(GTK_CONTAINER(bar));
    std::string text;
    if (frames) {
      GtkWidget* label = gtk_bin_get_child(GTK_BIN(frames->data));
      if (GTK_IS_LABEL(label)) text = gtk_label_get_text(GTK_LABEL(label));
    }
    g_list_free(frames);
    return text;
  }

  bool StatusSays(const std::string& Text) {
    return PumpMessagesUntil([&] { return StatusText() == Text; }, 15000);
  }

  // How many lines of the message area are Text.
  int AreaLinesHolding(const std::string& Text) const {
    int count = 0;
    for (const std::u16string& line : TPeer::MessageArea(*Form)->GetUnwrapLines())
      count += UTF16ToUTF8(line) == Text;
    return count;
  }
};

TEST_P(AdapterHintWalk, WithoutAnAdapterTheStatusBarSaysSoUntilOneIsPlugged) {
  StartWindow();
  const std::string none = ShippedText(std::string(Lang()) + "NoAdapter");
  ASSERT_NE(none, "?");
  EXPECT_TRUE(StatusSays(none)) << "shows \"" << StatusText() << "\"";

  // The other language: the hint follows at once.
  road::PickMenu(Chinese() ? TPeer::English1(*Form) : TPeer::Chinese1(*Form));
  const std::string other = ShippedText(std::string(Chinese() ? "eng" : "chs") + "NoAdapter");
  EXPECT_TRUE(StatusSays(other)) << "shows \"" << StatusText() << "\"";

  Adapter.Plug(std::make_unique<TSimController>("CAR_ESC", "DEMO-VL450SD", "V1.0"));
  TPeer::HidCtlDeviceArrival(*Form);
  EXPECT_TRUE(StatusSays("")) << "shows \"" << StatusText() << "\"";
}

// The adapter's node is a file whose mode refuses this user. The status bar
// names it with the rule file and what to run; once its mode grants it, udev's
// change event of the node opens the adapter, and so does the person's next
// pick of a device mode. A change of an open adapter's node leaves it open.
TEST_P(AdapterHintWalk, AnAdapterWhoseNodeRefusesTheUserIsOpenedOnceItsRightsAreSet) {
  const std::string node = (Folder.Path() / "hidraw7").string();
  { std::ofstream(node) << ""; }
  ASSERT_EQ(chmod(node.c_str(), 0), 0);
  const TFileModesRule modes;
  StartWindow();
  hid::THidDeviceNotifier* notifier = TPeer::DeviceNotifier(*Form);
  ASSERT_NE(notifier, nullptr);
  TSimDevice& device =
      Adapter.Plug(std::make_unique<TSimController>("CAR_ESC", "DEMO-VL450SD", "V1.0"));
  device.UseNodeFile(node);
  const std::string refused = ReplaceAllText(
      ReplaceAllText(ShippedText(std::string(Lang()) + "AdapterNodeRefused"), "%1", node), "%2",
      (Folder.Path() / "udev/70-esctool-adapters.rules").string());
  ASSERT_NE(refused.find("udevadm trigger"), std::string::npos);
  for (const bool byChange : {true, false}) {
    SCOPED_TRACE(byChange ? "udev's change event" : "a device mode picked");
    ASSERT_EQ(chmod(node.c_str(), 0), 0);
    Adapter.Unplug(device);
    device.SetPlugged(true);
    // The status bar shows only the text's start, and the About page shows
    // no message area: a box tells it whole, once for the node.
    std::string boxText;
    const auto answered = AnswerInfoBox(boxText);
    TPeer::HidCtlDeviceArrival(*Form);
    EXPECT_TRUE(PumpMessagesUntil([&] { return *answered; }, 15000));
    EXPECT_EQ(boxText, refused);
    EXPECT_TRUE(StatusSays(refused)) << "shows \"" << StatusText() << "\"";
    ASSERT_EQ(TPeer::Device(*Form), nullptr);
    // A change while the mode still refuses: tried, and still told, in the
    // status bar and the message area but in no second box.
    std::string again;
    const auto second = AnswerInfoBox(again, 2000);
    notifier->Deliver("change", node);
    EXPECT_EQ(TPeer::Device(*Form), nullptr);
    EXPECT_TRUE(StatusSays(refused)) << "shows \"" << StatusText() << "\"";
    PumpMessagesUntil([&] { return *second; }, 2000);
    EXPECT_FALSE(*second) << again;
    // The message area holds it whole, once for each attempt, and keeps it
    // through the link's ticks.
    EXPECT_EQ(AreaLinesHolding(refused), 1);
    PumpMessagesUntil([] { return false; }, 500);
    EXPECT_EQ(AreaLinesHolding(refused), 1);

    ASSERT_EQ(chmod(node.c_str(), 0600), 0);
    const int opens = Adapter.OpenCalls;
    if (byChange)
      notifier->Deliver("change", node);
    else
      PickMenu(TPeer::ESCSpeedController1(*Form));
    EXPECT_TRUE(PumpMessagesUntil([&] { return TPeer::Device(*Form) != nullptr; }, 15000));
    EXPECT_GT(Adapter.OpenCalls, opens);
    EXPECT_TRUE(StatusSays("")) << "shows \"" << StatusText() << "\"";

    const int opened = Adapter.OpenCalls;
    notifier->Deliver("change", node);
    EXPECT_EQ(Adapter.OpenCalls, opened);
    EXPECT_NE(TPeer::Device(*Form), nullptr);
  }
}

// The About page, selected at start, shows the shipped picture: the screen
// under the logo holds the circuit board's green.
TEST_P(AdapterHintWalk, TheAboutPageShowsItsPicture) {
  StartWindow();
  ASSERT_TRUE(TPeer::imgLogo(*Form)->GetVisible());
  const TzrPoint corner = TPeer::imgLogo(*Form)->LocalToAbsolute({0, 0});
  int x = 0, y = 0;
  ASSERT_TRUE(XScreenOrigin(Scene->Handle(), x, y));
  const int w = int(TPeer::imgLogo(*Form)->GetWidth()), h = int(TPeer::imgLogo(*Form)->GetHeight());
  GdkPixbuf* shot = ScreenPixels(x + int(corner.X), y + int(corner.Y), w, h);
  ASSERT_NE(shot, nullptr);
  const int stride = gdk_pixbuf_get_rowstride(shot), channels = gdk_pixbuf_get_n_channels(shot);
  const guchar* pixels = gdk_pixbuf_get_pixels(shot);
  int green = 0;
  for (int row = 0; row < gdk_pixbuf_get_height(shot); ++row)
    for (int col = 0; col < gdk_pixbuf_get_width(shot); ++col) {
      const guchar* p = pixels + row * stride + col * channels;
      if (std::abs(p[0] - 0x1F) < 12 && std::abs(p[1] - 0x6F) < 12 && std::abs(p[2] - 0x43) < 12)
        ++green;
    }
  g_object_unref(shot);
  EXPECT_GT(green, 3000);
}

INSTANTIATE_TEST_SUITE_P(Language, AdapterHintWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
