// The upgrade transfer against the simulated boot loader: both images byte for
// byte with their post-delays, the result texts of every way out, and an
// adapter pulled out in the middle of an image.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_objects.h"
#include "pages/ModelDatabase.h"
#include "platform/hid/DeviceNotifier.h"
#include "platform/rtl/Clock.h"
#include "platform/vcl/Timers.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/window_link/firmware_fixture.h"

namespace {

using R = protocol::TUpgradeResult;

// The images as the transform sends them: every whole 16-byte block combined
// with two zero bytes followed by the device-data bytes 18 to 31.
std::vector<uint8_t> Transformed(std::vector<uint8_t> image, const std::vector<uint8_t>& data) {
  uint8_t key[16] = {0, 0};
  for (int j = 2; j < 16; ++j) key[j] = data[16 + j];
  for (size_t i = 0; i + 16 <= image.size(); i += 16)
    for (int j = 0; j < 16; ++j) image[i + j] ^= key[j];
  return image;
}

size_t FramesOf(const TSimBootloader& loader, uint8_t command) {
  size_t count = 0;
  for (const auto& frame : loader.ImageFrames) count += frame.Command == command;
  return count;
}

class FirmwareUpgradeTest : public FirmwareFixture {
 protected:
  // A G60 whose boot loader runs "OLD", offered "NEW" of the two images, with
  // the version file that leads from one to the other.
  TSimBootloader& ConnectOldOfferingNew(const std::vector<uint8_t>& First,
                                        const std::vector<uint8_t>& Second) {
    WriteDatabase("ESC_G60", "G60_HW1", {Row(101, "1", "NEW", First, Second)});
    WriteVersionFile("[ESC_G60 G60_HW1]\nbatch=1\nversionnum1=2\nversion1_1=OLD\nversion1_2=NEW\n");
    return ConnectBootloader("ESC_G60", "G60_HW1", "OLD", {"NEW"});
  }
};

TEST_F(FirmwareUpgradeTest, BothImagesArriveByteForByteWithTheirPostDelays) {
  const struct {
    const char* model;
    const char* hardware;
    bool transform;
  } devices[] = {{"ESC_G60", "G60_HW1", false}, {"CAR_ESC", "VL450SD", true}};
  uint8_t seed = 0;
  for (const auto& d : devices) {
    SCOPED_TRACE(d.model);
    // Two rows carry the same version name: the newer one (higher key) is sent.
    const auto oldFirst = Image(300, 1), first = Image(1000, ++seed), second = Image(333, ++seed);
    WriteDatabase(d.model, d.hardware,
                  {Row(101, "3.1 old", "V_3.1", oldFirst, oldFirst),
                   Row(102, "3.1", "V_3.1", first, second)});
    TSimBootloader& loader = ConnectBootloader(d.model, d.hardware, "V_3.0");
    std::vector<uint8_t> deviceData(32);
    for (int i = 0; i < 32; ++i) deviceData[i] = static_cast<uint8_t>(0x40 + 3 * i);
    loader.SetInfoBytes(48, deviceData);
    // Whatever the transform sends, the boot loader checks it against this.
    loader.ExpectFirst = d.transform ? Transformed(first, deviceData) : first;
    loader.ExpectSecond = d.transform ? Transformed(second, deviceData) : second;
    TPeer::LinkBusy(*Form) = true;
    float barMax = 0, barValue = 0;
    SetMessagePump([&] {
      if (!TPeer::ProgressForm(*Form)) return;
      barMax = TPeer::ProgressForm(*Form)->ProgressBar1->GetMax();
      barValue = TPeer::ProgressForm(*Form)->ProgressBar1->GetValue();
    });

    EXPECT_EQ(TPeer::UpgradeFirmware(*Form, "V_3.1", "").Result, R::Done);
    const uint32_t returned = GetTickCount();
    SetMessagePump(nullptr);

    EXPECT_TRUE(loader.FirstDone);
    EXPECT_TRUE(loader.SecondDone);
    EXPECT_EQ(loader.FirstImage, *loader.ExpectFirst);
    EXPECT_EQ(loader.SecondImage, *loader.ExpectSecond);
    EXPECT_EQ(FramesOf(loader, 12), 1000 / 16 + 1);
    EXPECT_EQ(FramesOf(loader, 4), 333 / 16 + 1);
    // 2500 ms after the first image before the next connect command, and
    // after the second before the transfer returns.
    uint32_t nextConnect = 0;
    for (uint32_t tick : loader.ConnectTicks)
      if (tick > loader.FirstDoneTick) {
        nextConnect = tick;
        break;
      }
    EXPECT_GE(nextConnect - loader.FirstDoneTick, 2500u);
    EXPECT_GE(returned - loader.SecondDoneTick, 2500u);
    EXPECT_EQ(barMax, 1000 + 333);  // the decoded lengths of both images
    EXPECT_EQ(barValue, 1000 + 333);
    EXPECT_EQ(TopMessage(), "upgrade_drive(Version V_3.1)...");
    EXPECT_FALSE(TPeer::Upgrading(*Form));
    EXPECT_EQ(TPeer::ProgressForm(*Form), nullptr);
    Adapter.Unplug(*Device);
  }
}

struct TUpgradeCase {
  const char* name;
  const char* version;
  std::function<void(TfrmInterface&, TSimBootloader&)> setup;
  R expected;
  bool deviceTouched;  // any frame written at all
  bool imagesSent;     // any image frame written
};

class UpgradeResultTest : public FirmwareFixture,
                          public ::testing::WithParamInterface<TUpgradeCase> {};

TEST_P(UpgradeResultTest, EndsWithItsResultText) {
  const TUpgradeCase& c = GetParam();
  const auto first = Image(100, 7), second = Image(64, 9);
  auto damaged = Row(103, "2", "BAD_2", first, second);
  damaged.Blob[damaged.Blob.size() - 40] ^= 0x01;  // inside the second image text
  auto wrongKey = Row(104, "other", "BAD_KEY", first, second);
  wrongKey.Version = "4";
  WriteDatabase("ESC_G60", "G60_HW1", {Row(101, "1", "GOOD", first, second), damaged, wrongKey});
  TSimBootloader& loader = ConnectBootloader("ESC_G60", "G60_HW1", "OLD");
  TPeer::LinkBusy(*Form) = true;
  c.setup(*Form, loader);
  const size_t writtenBefore = Device->Written.size();

  EXPECT_EQ(TPeer::UpgradeFirmware(*Form, c.version, "").Result, c.expected);
  EXPECT_EQ(Device->Written.size() > writtenBefore, c.deviceTouched);
  EXPECT_EQ(!loader.ImageFrames.empty(), c.imagesSent);
  EXPECT_FALSE(TPeer::Upgrading(*Form));
  EXPECT_EQ(TPeer::ProgressForm(*Form), nullptr);
}

const auto kNoSetup = [](TfrmInterface&, TSimBootloader&) {};

INSTANTIATE_TEST_SUITE_P(
    Upgrade, UpgradeResultTest,
    ::testing::Values(
        TUpgradeCase{"LampDark", "GOOD",
                     [](TfrmInterface& f, TSimBootloader&) { TPeer::Link(f).SetLinkUp(false); },
                     R::NoLink, false, false},
        TUpgradeCase{"NoModel", "GOOD",
                     [](TfrmInterface& f, TSimBootloader&) { TPeer::Identity(f).Model = ""; },
                     R::NoLink, false, false},
        TUpgradeCase{"OtherHardware", "GOOD",
                     [](TfrmInterface&, TSimBootloader& l) { l.SetInfoField(16, "G61_HW1"); },
                     R::IdentityFailed, true, false},
        TUpgradeCase{"NoDatabase", "GOOD",
                     [](TfrmInterface& f, TSimBootloader&) {
                       TPeer::Models(f).SetDatabasePath("/nonexistent/x_settings.db3");
                     },
                     R::DatabaseFailed, true, false},
        TUpgradeCase{"UnknownVersion", "NONE", kNoSetup, R::NotFound, true, false},
        TUpgradeCase{"SecondImageDamaged", "BAD_2", kNoSetup, R::FileDamaged, true, false},
        TUpgradeCase{"WrongKeyText", "BAD_KEY", kNoSetup, R::FileDamaged, true, false},
        TUpgradeCase{"ConnectUnanswered", "GOOD",
                     [](TfrmInterface&, TSimBootloader& l) {
                       // the handshake wait and the identity read pass; then silence
                       l.IgnoreHandshakes = 1000;
                     },
                     R::Unanswered, true, false},
        TUpgradeCase{"LinkReleased", "GOOD",
                     [](TfrmInterface& f, TSimBootloader&) { TPeer::Connected(f) = false; },
                     R::Stopped, true, false},
        TUpgradeCase{"FirstImageRefused", "GOOD",
                     [](TfrmInterface&, TSimBootloader& l) { l.FailFirst = true; },
                     R::FirstImageFailed, true, true},
        TUpgradeCase{"SecondImageRefused", "GOOD",
                     [](TfrmInterface&, TSimBootloader& l) { l.FailSecond = true; },
                     R::SecondImageFailed, true, true},
        TUpgradeCase{"AcksLostButRetried", "GOOD",
                     [](TfrmInterface&, TSimBootloader& l) { l.DropImageAcks = 3; }, R::Done, true,
                     true}),
    [](const ::testing::TestParamInfo<TUpgradeCase>& info) { return info.param.name; });

// Acknowledgements carry no chunk index. A reply that comes late (after the
// chunk was sent again), twice, cut short or after a stray acknowledgement, at the
// first, a middle or the last chunk of either image, must not put the replies
// out of step: an accepted image still passes, a refused one is never taken
// for accepted, and the second image never follows a refused first one.
TEST_F(FirmwareUpgradeTest, RepliesOutOfStepNeverPassARefusedImage) {
  const auto first = Image(100, 7), second = Image(64, 9);  // chunks 0 to 6, and 0 to 4
  const struct {
    uint8_t command;
    int last;
  } images[] = {{12, 6}, {4, 4}};
  for (const auto& image : images)
    for (int index : {0, image.last / 2, image.last})
      for (const auto& f : kSimReplyFaults)
        for (bool refused : {false, true}) {
          SCOPED_TRACE(std::string(f.Name) + " reply to chunk " + std::to_string(index) +
                       " of command " + std::to_string(image.command) +
                       (refused ? ", refused" : ", accepted"));
          WriteDatabase("ESC_G60", "G60_HW1", {Row(101, "1", "GOOD", first, second)});
          TSimBootloader& loader = ConnectBootloader("ESC_G60", "G60_HW1", "OLD");
          TPeer::LinkBusy(*Form) = true;
          loader.FailFirst = refused && image.command == 12;
          loader.FailSecond = refused && image.command == 4;
          Device->ReplyFaults = SimFaultOnce(
              [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>&) {
                return SimIsChunk(a, image.command, index);
              },
              f.Fault);

          const R result = TPeer::UpgradeFirmware(*Form, "GOOD", "").Result;
          if (!refused) {
            EXPECT_EQ(result, R::Done);
            EXPECT_EQ(loader.FirstImage, first);
            EXPECT_EQ(loader.SecondImage, second);
            EXPECT_TRUE(loader.SecondDone);
          } else if (image.command == 12) {
            EXPECT_EQ(result, R::FirstImageFailed);
            EXPECT_EQ(FramesOf(loader, 4), 0u) << "the second image followed a refused first";
          } else {
            EXPECT_EQ(result, R::SecondImageFailed);
          }
          Adapter.Unplug(*Device);
        }
}

// Faults on several replies in a row: late answers to a middle chunk carried
// on to the last chunk, whose verdict is then cut short. The acknowledgement
// read after the last chunk is a late answer to the chunk before: a refused
// image is still refused, and an accepted one still passes.
TEST_F(FirmwareUpgradeTest, LateAnswersCarriedToTheLastChunkNeverPassARefusedImage) {
  const auto first = Image(100, 7), second = Image(64, 9);
  const TReplyFault N = TReplyFault::None, L = TReplyFault::Late, S = TReplyFault::Short;
  // The replies to the first image's chunks, copies sent again included.
  const std::vector<TReplyFault> faults = {N, N, N, N, L, N, L, L, S};
  for (bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "accepted");
    WriteDatabase("ESC_G60", "G60_HW1", {Row(101, "1", "GOOD", first, second)});
    TSimBootloader& loader = ConnectBootloader("ESC_G60", "G60_HW1", "OLD");
    TPeer::LinkBusy(*Form) = true;
    loader.FailFirst = refused;
    size_t next = 0;
    Device->ReplyFaults = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>&) {
      const bool chunk = a.size() > 8 && a[1] == 12;
      return chunk && next < faults.size() ? faults[next++] : TReplyFault::None;
    };

    const R result = TPeer::UpgradeFirmware(*Form, "GOOD", "").Result;
    if (refused) {
      EXPECT_EQ(result, R::FirstImageFailed);
      EXPECT_EQ(FramesOf(loader, 4), 0u) << "the second image followed a refused first";
    } else {
      EXPECT_EQ(result, R::Done);
      EXPECT_EQ(loader.FirstImage, first);
      EXPECT_TRUE(loader.SecondDone);
    }
    Device->ReplyFaults = nullptr;
    Adapter.Unplug(*Device);
  }
}

// A model database that cannot serve the images is named for what is wrong
// with it; a lock that another program lets go within the wait is waited for.
TEST_F(FirmwareUpgradeTest, AnUnusableDatabaseIsNamedForWhatIsWrong) {
  const auto first = Image(100, 7), second = Image(64, 9);
  const struct {
    const char* name;
    std::function<void(const std::string&)> spoil;
    const char* key;
  } cases[] = {
      {"empty", [](const std::string& p) { std::filesystem::resize_file(p, 0); }, "db_empty"},
      {"truncated", [](const std::string& p) { std::filesystem::resize_file(p, 5000); },
       "db_damaged"},
      {"no database",
       [](const std::string& p) {
         std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(9000, 'q');
       },
       "db_not_sqlite"},
      {"another kind of database",
       [](const std::string& p) {
         std::filesystem::remove(p);
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "create table other(x)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       "db_not_model"},
      {"locked", [](const std::string&) {}, "db_locked"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDatabase("ESC_G60", "G60_HW1", {Row(101, "1", "GOOD", first, second)});
    TSimBootloader& loader = ConnectBootloader("ESC_G60", "G60_HW1", "OLD");
    TPeer::LinkBusy(*Form) = true;
    c.spoil(TPeer::Models(*Form).DatabasePath());
    sqlite3* holder = nullptr;
    if (std::string(c.key) == "db_locked") {
      sqlite3_open(TPeer::Models(*Form).DatabasePath().c_str(), &holder);
      ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const auto outcome = TPeer::UpgradeFirmware(*Form, "GOOD", "");
    EXPECT_EQ(outcome.Result, R::DatabaseFailed);
    EXPECT_EQ(outcome.DatabaseFault, c.key);
    ASSERT_NE(Form->LangText(c.key), "");
    EXPECT_EQ(TPeer::UpgradeResultText(*Form, outcome),
              "upgrade_fail(" + Form->LangText(c.key) + ")");
    EXPECT_TRUE(loader.ImageFrames.empty());
    if (holder) sqlite3_close(holder);
    Adapter.Unplug(*Device);
  }
}

TEST_F(FirmwareUpgradeTest, ADatabaseLockLetGoWithinTheWaitIsWaitedFor) {
  const auto first = Image(100, 7), second = Image(64, 9);
  WriteDatabase("ESC_G60", "G60_HW1", {Row(101, "1", "GOOD", first, second)});
  ConnectBootloader("ESC_G60", "G60_HW1", "OLD");
  TPeer::LinkBusy(*Form) = true;
  sqlite3* holder = nullptr;
  sqlite3_open(TPeer::Models(*Form).DatabasePath().c_str(), &holder);
  ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
  // The wait runs on the clock: the other program lets go 300 ms after the
  // upgrade has opened the database (the file is open twice from then on).
  const std::string path = std::filesystem::canonical(TPeer::Models(*Form).DatabasePath()).string();
  const auto openedTwice = [&] {
    int count = 0;
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error))
      count += std::filesystem::read_symlink(fd.path(), error).string() == path;
    return count >= 2;
  };
  uint32_t letGo = 0;
  const int listener = Clock->AddAdvanceListener([&](uint32_t now) {
    if (!holder) return;
    if (letGo == 0 && openedTwice()) letGo = now + 300;
    if (letGo == 0 || now < letGo) return;
    sqlite3_close(holder);
    holder = nullptr;
  });
  EXPECT_EQ(TPeer::UpgradeFirmware(*Form, "GOOD", "").Result, R::Done);
  Clock->RemoveAdvanceListener(listener);
  EXPECT_EQ(holder, nullptr);
  if (holder) sqlite3_close(holder);
}

// An image longer than any firmware container is refused before the database
// reads it into memory: no status is shown and nothing is sent.
TEST_F(FirmwareUpgradeTest, AnImageLongerThanAnyContainerIsRefusedUnread) {
  WriteDatabase("ESC_G60", "G60_HW1", {Row(101, "1", "GOOD", Image(100, 7), Image(64, 9))});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(TPeer::Models(*Form).DatabasePath().c_str(), &db), SQLITE_OK);
  const std::string insert = "insert into software select 102, '1', zeroblob(" +
                             std::to_string(kModelDatabaseValueLimit + 1) +
                             "), 'BIG', controller_key from software where key=101";
  ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  TSimBootloader& loader = ConnectBootloader("ESC_G60", "G60_HW1", "OLD");
  TPeer::LinkBusy(*Form) = true;
  const std::string before = TopMessage();
  EXPECT_EQ(TPeer::UpgradeFirmware(*Form, "BIG", "").Result, R::FileDamaged);
  EXPECT_EQ(TopMessage(), before) << "the transfer was announced";
  EXPECT_TRUE(loader.ImageFrames.empty());
  EXPECT_EQ(TPeer::UpgradeFirmware(*Form, "GOOD", "").Result, R::Done);
}

TEST_F(FirmwareUpgradeTest, UnplugInTheMiddleFailsAndTheLinkRecovers) {
  const auto first = Image(800, 3), second = Image(200, 4);
  TSimBootloader& loader = ConnectOldOfferingNew(first, second);
  loader.UnplugCommand = 12;
  loader.UnplugChunk = 20;

  EXPECT_FALSE(TPeer::UpgradeDeviceFirmware(*Form));
  EXPECT_EQ(TopMessage(), "upgrade_fail(The adapter was pulled out during the transfer.)");
  EXPECT_THAT(InfoTexts,
              ::testing::Contains("upgrade_fail(The adapter was pulled out during the transfer.)"));
  EXPECT_FALSE(loader.FirstDone);
  EXPECT_FALSE(TPeer::Upgrading(*Form));
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
  EXPECT_EQ(TPeer::PendingFirmware(*Form), 0);
  EXPECT_EQ(TPeer::ProgressForm(*Form), nullptr);
  EXPECT_EQ(TPeer::Device(*Form), nullptr);

  // Plugged in again: the arrival opens the adapter and the next link tick
  // connects to the device.
  Device->SetPlugged(true);
  Arrive();
  ASSERT_NE(TPeer::Device(*Form), nullptr);
  EXPECT_TRUE(TPeer::LinkTimerEnabled(*Form));
  TPeer::Timer1Timer(*Form, Form.get());
  EXPECT_TRUE(TPeer::Connected(*Form));
  EXPECT_EQ(TPeer::Identity(*Form).Model, "ESC_G60");
  EXPECT_EQ(TPeer::Identity(*Form).Hardware, "G60_HW1");
}

// The adapter is pulled out during the upgrade, at one moment or another, and
// the window learns it by a read that fails or by the removal notice first.
// Once the boot loader has taken the second image and before its answer is
// read, the upgrade is not told as failed, since the device may run the new
// firmware; once it has answered, the upgrade is done; within the first image
// the adapter's loss is told. The next connection reads the version the
// device reports.
TEST_F(FirmwareUpgradeTest, AnUpgradeCutShortByAPullTellsWhatTheDeviceTook) {
  struct TMoment {
    const char* Name;
    bool InFirstImage;  // at chunk 10's answer, else once the second image is taken
    int ReadsBefore;    // waiting reads after that before the pull
    const char* Told;
    bool SecondTaken;
  };
  const TMoment moments[] = {
      {"the second image's answer lost", false, 0,
       "The adapter was pulled out before the device answered the last part", true},
      {"after the second image's answer", false, 1, "upgrade_succ", true},
      {"within the first image", true, 0,
       "upgrade_fail(The adapter was pulled out during the transfer.)", false},
  };
  const auto first = Image(800, 3), second = Image(200, 4);
  for (const TMoment& m : moments)
    for (const TLoss loss : kLosses) {
      SCOPED_TRACE(std::string(m.Name) + ", " + LossName(loss));
      TSimBootloader& loader = ConnectOldOfferingNew(first, second);
      loader.NewFirmware = "NEW";
      if (m.InFirstImage)
        Device->ReplyFaults = [&](const std::vector<uint8_t>& answered,
                                  const std::vector<uint8_t>&) {
          if (SimIsChunk(answered, 12, 10)) PullAfterReads(m.ReadsBefore, loss);
          return TReplyFault::None;
        };
      else
        loader.OnTaken = [&] { PullAfterReads(m.ReadsBefore, loss); };

      EXPECT_EQ(TPeer::UpgradeDeviceFirmware(*Form), m.SecondTaken && m.ReadsBefore > 0);
      EXPECT_FALSE(Device->Plugged());
      EXPECT_EQ(loader.SecondDone, m.SecondTaken);
      EXPECT_EQ(loader.FirstDone, m.SecondTaken);
      ASSERT_FALSE(InfoTexts.empty());
      EXPECT_EQ(InfoTexts.back().rfind(m.Told, 0), 0u) << InfoTexts.back();
      EXPECT_FALSE(TPeer::LinkBusy(*Form));
      EXPECT_EQ(TPeer::PendingFirmware(*Form), 0);

      loader.OnTaken = nullptr;
      Device->ReplyFaults = nullptr;
      Replug();
      EXPECT_TRUE(TPeer::Connected(*Form));
      EXPECT_EQ(TPeer::Identity(*Form).Firmware, m.SecondTaken ? "NEW" : "OLD");
      InfoTexts.clear();
      Adapter.Unplug(*Device);
    }
}

// A device that is not the adapter (a mouse) comes and goes in the middle of
// the first image: the transfer goes on to the end.
TEST_F(FirmwareUpgradeTest, AnotherDeviceComingAndGoingLeavesTheUpgradeAlone) {
  const auto first = Image(800, 3), second = Image(200, 4);
  TSimBootloader& loader = ConnectOldOfferingNew(first, second);
  TSimDevice* mouse = nullptr;
  SetMessagePump([&] {
    const size_t frames = loader.ImageFrames.size();
    if (!mouse && frames >= 10) {
      mouse = &Adapter.PlugOther();
      TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Arrival, mouse->Path());
    } else if (mouse && mouse->Plugged() && frames >= 30) {
      Adapter.Unplug(*mouse);
      TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Removal, mouse->Path());
    }
  });
  const int opens = Adapter.OpenCalls;

  EXPECT_TRUE(TPeer::UpgradeDeviceFirmware(*Form));
  SetMessagePump(nullptr);
  ASSERT_NE(mouse, nullptr);
  EXPECT_FALSE(mouse->Plugged());
  EXPECT_TRUE(loader.FirstDone);
  EXPECT_TRUE(loader.SecondDone);
  EXPECT_TRUE(loader.FirstImage == first);
  EXPECT_TRUE(loader.SecondImage == second);
  EXPECT_EQ(TopMessage(), "upgrade_succ");
  EXPECT_EQ(Adapter.OpenCalls, opens);  // the adapter was not let go meanwhile
  EXPECT_NE(TPeer::Device(*Form), nullptr);

  // The arrival held meanwhile lists the adapters again once the upgrade has
  // ended; then nothing is left to run.
  EXPECT_TRUE(TPeer::DeviceChangeTimer(*Form)->GetEnabled());
  TPeer::DeviceChangeTimerTimer(*Form, nullptr);
  EXPECT_FALSE(TPeer::DeviceChangeTimer(*Form)->GetEnabled());
  EXPECT_EQ(Adapter.OpenCalls, opens + 1);
  EXPECT_NE(TPeer::Device(*Form), nullptr);
  EXPECT_TRUE(TPeer::LinkTimerEnabled(*Form));
  TPeer::DeviceChangeTimerTimer(*Form, nullptr);
  EXPECT_EQ(Adapter.OpenCalls, opens + 1);
}

// The open adapter's own removal still ends the transfer at once.
TEST_F(FirmwareUpgradeTest, RemovalOfTheAdapterEndsTheUpgrade) {
  const auto first = Image(800, 3), second = Image(200, 4);
  TSimBootloader& loader = ConnectOldOfferingNew(first, second);
  SetMessagePump([&] {
    if (Device->Plugged() && loader.ImageFrames.size() >= 10) {
      Adapter.Unplug(*Device);
      TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Removal, Device->Path());
    }
  });

  EXPECT_FALSE(TPeer::UpgradeDeviceFirmware(*Form));
  SetMessagePump(nullptr);
  EXPECT_FALSE(loader.FirstDone);
  EXPECT_LT(loader.ImageFrames.size(), 12u);
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
  EXPECT_FALSE(TPeer::Upgrading(*Form));
}

}  // namespace
