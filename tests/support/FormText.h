#pragma once
// A component tree through the text form of its object stream, as forms are
// kept: read from text into a root, and written from a root to text.

#include <string>

#include "platform/rtl/Streams.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"

// Reads the text form of an object stream into Root.
inline void ReadFormText(const std::string& Text, TComponent* Root) {
  TResourceStream source(Text.data(), Text.size());
  TMemoryStream binary;
  ObjectTextToBinary(&source, &binary);
  binary.SetPosition(0);
  TReader reader(&binary);
  reader.ReadRootComponent(Root);
}

// The text form of Root's object stream.
inline std::string WriteFormText(TComponent* Root) {
  TMemoryStream binary;
  {
    TWriter writer(&binary);
    writer.WriteRootComponent(Root);
  }
  binary.SetPosition(0);
  TMemoryStream text;
  ObjectBinaryToText(&binary, &text);
  return std::string(static_cast<const char*>(text.Memory()), size_t(text.GetSize()));
}
