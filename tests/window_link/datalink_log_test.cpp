// The data link's time stamp, line log and boot-wait timer handler.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/frmInterface.h"
#include "controls/XwThreadTimer.h"
#include "controls/zr_controls.h"
#include "tests/window_link/datalink_fixture.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

using DataLinkLogTest = DataLinkFixture;

TEST_F(DataLinkLogTest, TimeStringHasNoLeadingZeros) {
  const std::regex number("(0|[1-9][0-9]*)");
  // Parts after the year carry no padding: 2024-3-7 9:5:0:42 matches, 2024-03-07 does not. The
  // last part runs from 0 to 999.
  const std::regex stamp(
      "[1-9][0-9]{3}-(1[0-2]|[1-9])-([1-9]|[12][0-9]|3[01]) "
      "(0|1?[0-9]|2[0-3]):(0|[1-5]?[0-9]):(0|[1-5]?[0-9]):(0|[1-9][0-9]{0,2})");
  const std::string text = TPeer::GetTimeString(*Form);
  EXPECT_TRUE(std::regex_match(text, stamp)) << text;
}

TEST_F(DataLinkLogTest, LogAppendsLinesAndIgnoresWhatItCannotOpen) {
  const std::string path = ::testing::TempDir() + "datalink_log_test.log";
  std::filesystem::remove(path);
  TPeer::WriteLog(*Form, "not written");  // no file named
  TPeer::LogFileName(*Form) = path;
  TPeer::WriteLog(*Form, "first");
  TPeer::WriteLog(*Form, "zweite 二");
  // Read as binary so that the \r\n the pattern asks for reaches it untranslated.
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  // The match has to cover the whole content, so it also shows that "not written" left no line and
  // that the second write was appended after the first. Unlike the time string above, the date
  // here is padded to two digits.
  const std::regex lines(
      "first---->[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}\r\n"
      "zweite 二---->[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}\r\n");
  EXPECT_TRUE(std::regex_match(content.str(), lines)) << content.str();
  std::filesystem::remove(path);

  TPeer::LogFileName(*Form) = ::testing::TempDir() + "no/such/folder/log.txt";
  EXPECT_NO_THROW(TPeer::WriteLog(*Form, "lost"));
}

TEST_F(DataLinkLogTest, BootWaitEnablesScanOnceTheModelIsKnown) {
  EXPECT_FALSE(TPeer::DataLink(*Form).ttMyThread->GetEnabled());  // nothing enables it
  EXPECT_EQ(TPeer::DataLink(*Form).ttMyThread->GetInterval(), 2500u);
  // A model of "0" counts as unknown just like an empty one: the button goes off and the wait goes
  // on.
  const struct {
    bool visible;
    const char* model;
    bool scanBefore, scanAfter, bootWait;
  } cases[] = {
      {true, "CAR_ESC", false, true, false},
      {true, "0", true, false, true},
      {true, "", true, false, true},
      {false, "CAR_ESC", false, false, true},  // a hidden button is left alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + (c.visible ? " shown" : " hidden"));
    TPeer::DataLink(*Form).btnScan->SetVisible(c.visible);
    // In the shown rows the button starts opposite to the expected state, so the handler has to
    // change it. The hidden row starts disabled and stays so although its model is known.
    TPeer::DataLink(*Form).btnScan->SetEnabled(c.scanBefore);
    TPeer::BootWait(*Form) = true;
    TPeer::Identity(*Form).Model = c.model;
    // Called directly, so the test need not wait for the 2500 interval.
    TPeer::ttMyThreadTimer(*Form, TPeer::DataLink(*Form).ttMyThread);
    EXPECT_EQ(TPeer::DataLink(*Form).btnScan->GetEnabled(), c.scanAfter);
    EXPECT_EQ(TPeer::BootWait(*Form), c.bootWait);
    EXPECT_FALSE(TPeer::DataLink(*Form).ttMyThread->GetEnabled());
  }
}

}  // namespace
