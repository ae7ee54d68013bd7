/*
 * Converts each form's text to the binary stream format in memory and walks its records
 * recursively, gathering the named objects of all files in one list. Each file starts with an
 * empty owners stack, which ReadRecord pushes and pops around the nested records.
 */
#include "tests/walks/form_boxes.h"

#include <algorithm>
#include <filesystem>

#include "platform/rtl/Streams.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"
#include "tools/formtools/FormText.h"

namespace walk {

namespace {

// One component record of the binary form and, after its properties, the
// records it holds.
void ReadRecord(TReader& Reader, const std::string& Form, std::vector<std::string>& Owners,
                std::vector<TFormObject>& Out) {
  int flags = 0, position = 0;
  Reader.ReadPrefix(flags, position);
  TFormObject object{Form, "", "", 0, Owners};
  object.Class = Reader.ReadStr();
  object.Name = Reader.ReadStr();
  while (!Reader.EndOfList()) {
    const std::string property = Reader.ReadStr();
    if (property == "Tag")
      object.Tag = Reader.ReadInteger();
    else
      Reader.SkipValue();
  }
  // EndOfList only peeks at the end marker; this consumes it, so that the nested records start at
  // the right byte.
  Reader.ReadValue();
  if (!object.Name.empty()) Out.push_back(object);
  // Pushed after the object took its copy, so no object lists itself: with A holding B and B
  // holding C, C gets {A, B}. An unnamed object adds an empty name.
  Owners.push_back(object.Name);
  while (!Reader.EndOfList()) ReadRecord(Reader, Form, Owners, Out);
  Reader.ReadValue();
  Owners.pop_back();
}

}  // namespace

bool TFormObject::In(const std::string& Owner) const {
  return std::find(Owners.begin(), Owners.end(), Owner) != Owners.end();
}

std::vector<TFormObject> FormObjects() {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(ESCTOOL_SOURCE_DIR "/resources/forms"))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  // The directory iterator promises no order; sorting by path fixes the order of the result.
  std::sort(files.begin(), files.end());
  std::vector<TFormObject> objects;
  for (const fs::path& file : files) {
    // As the build reads it: with the pictures and style sheets that "file"
    // lines name, which hold no boxes.
    const std::string form = ReadFormText(file);
    TMemoryStream text, binary;
    text.WriteBuffer(form.data(), int32_t(form.size()));
    // Writing left the position at the end, and the conversion reads from the current position.
    text.SetPosition(0);
    ObjectTextToBinary(&text, &binary);
    binary.SetPosition(0);
    TReader reader(&binary);
    reader.ReadSignature();
    std::vector<std::string> owners;
    ReadRecord(reader, file.stem().string(), owners, objects);
  }
  return objects;
}

}  // namespace walk
