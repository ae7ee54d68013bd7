// This program is marked as reading no locale (tests/CMakeLists.txt), so the
// test command runs it in one locale only: the mark holds only while taking
// the environment's locale ends the program.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(ReadsNoLocaleDeathTest, TakingTheEnvironmentsLocaleEndsTheProgram) {
  EXPECT_DEATH(std::setlocale(LC_ALL, ""), "marked as reading no locale");
  // A locale named by the test is its own, alike in every environment.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  EXPECT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
  std::setlocale(LC_NUMERIC, before.c_str());
}
