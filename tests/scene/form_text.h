#pragma once
// A form written in the object stream's text form, read into a form object
// as the program reads its form resources.

#include <string>
#include <vector>

#include "platform/rtl/Streams.h"
#include "scene/zr_scene_forms.h"
#include "scene/zr_stream.h"

// Reads Text into Form; answers the entries the read skipped.
inline std::vector<std::string> ReadFormText(TComponent* Form, const std::string& Text) {
  TMemoryStream binary;
  {
    TResourceStream source(Text.data(), Text.size());
    ObjectTextToBinary(&source, &binary);
  }
  binary.SetPosition(0);
  return ReadFormStream(Form, &binary);
}
