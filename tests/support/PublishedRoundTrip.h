#pragma once
// A control's published values through the text form of its stream: values
// other than the constructor's are written and read back, and the
// constructor's own values are not written.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Rtti.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_object.h"

// A new object of a registered class, made without an owner. Nil when the
// class is not registered or makes no scene object.
inline std::unique_ptr<TzrObject> FreshObject(const char* ClassName) {
  const TClassInfo* info = GetClass(ClassName);
  return std::unique_ptr<TzrObject>(info ? dynamic_cast<TzrObject*>(info->Create(nullptr))
                                         : nullptr);
}

// The text form Node writes of itself.
inline std::string ObjectTextOf(TzrObject* Node) {
  TMemoryStream text;
  Node->SaveToStream(&text);
  std::string bytes(size_t(text.GetSize()), '\0');
  text.SetPosition(0);
  if (!bytes.empty()) text.ReadBuffer(bytes.data(), int32_t(bytes.size()));
  return bytes;
}

// A class, the values a case sets on a fresh object of it, and the lines
// its text must then hold.
struct TPublishedCase {
  const char* Class;
  std::function<void(TzrObject*)> Set;
  std::vector<std::string> Written;
};

// The case's lines are written once set and not by a fresh object, and a
// fresh object that reads the text writes the same text again.
inline void ExpectPublishedRoundTrip(const TPublishedCase& Case) {
  SCOPED_TRACE(Case.Class);
  auto original = FreshObject(Case.Class);
  ASSERT_NE(original, nullptr);
  const std::string plain = ObjectTextOf(original.get());
  Case.Set(original.get());
  const std::string text = ObjectTextOf(original.get());
  for (const std::string& line : Case.Written) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(plain.find(line), std::string::npos) << line << " written by a fresh control";
  }
  auto copy = FreshObject(Case.Class);
  TMemoryStream in;
  in.WriteBuffer(text.data(), int32_t(text.size()));
  in.SetPosition(0);
  copy->LoadFromStream(&in);
  EXPECT_EQ(ObjectTextOf(copy.get()), text);
}
