// zrstream: converts object streams between their text and binary forms, and
// turns a text form into a C++ source that builds the binary form into the
// program as a named resource (read with TResourceStream).
//
//   zrstream text2bin <input text> <output binary>
//   zrstream bin2text <input binary> <output text>
//   zrstream embed <resource name> <input text> <output .cpp>
//   zrstream check <input text>...
//
// "embed" and "check" read the text strictly, as authored forms and style
// sheets must be: an unknown class, property or value fails with the file
// and line ("file:line: message"), so that a typo fails the build.
//
// In a text form, the line
//   ResourcesBin = file 'styles/vista.txt'
// (a style sheet's binary property) is replaced by the binary form of the
// named text stream, read relative to the form's folder, so that sheets are
// authored as text beside the forms that carry them. Likewise a picture's
// line
//   Bitmap.PNG = file 'logo.png'
// is replaced by the bytes of the named file, so that pictures are kept as
// files beside the forms.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "chart/PlotStartup.h"
#include "controls/XwRegister.h"
#include "controls/zr_controls_register.h"
#include "controls/zr_effects.h"
#include "controls/zr_objects.h"
#include "controls/zr_plot_grid.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Forms.h"
#include "platform/xml/XMLDoc.h"
#include "scene/zr_classes.h"
#include "scene/zr_scene_unit.h"
#include "scene/zr_stream_strict.h"
#include "scene/zr_stream_text.h"

namespace {

std::string ReadFile(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + Path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The binary form of the style sheet authored as text in the file Path.
std::string SheetBinary(const std::filesystem::path& Path) {
  const std::string sheet = ReadFile(Path);
  TMemoryStream in, binary;
  in.WriteBuffer(sheet.data(), int32_t(sheet.size()));
  in.SetPosition(0);
  ObjectTextToBinary(&in, &binary);
  return std::string(static_cast<const char*>(binary.Memory()), size_t(binary.GetSize()));
}

// A picture's key: letters, digits, '_' and '.', ending in "PNG".
bool IsPictureKey(std::string_view Key) {
  const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; };
  return Key.ends_with("PNG") && std::all_of(Key.begin(), Key.end(), allowed);
}

// The line "<indent><key> = file '<name>'" (blanks after it allowed), cut
// into its head "<indent><key> = ", its key and its name; nothing for any
// other line.
struct FileLine {
  std::string_view Head, Key, Name;
};

std::optional<FileLine> ParseFileLine(std::string_view Line) {
  static constexpr std::string_view marker = " = file '";
  const size_t key = Line.find_first_not_of(" \t");
  const size_t at = Line.find(marker);
  if (key == std::string_view::npos || at == std::string_view::npos || at <= key) return {};
  const size_t name = at + marker.size();
  const size_t close = Line.find('\'', name);
  if (close == std::string_view::npos || close == name) return {};
  if (Line.find_first_not_of(" \t", close + 1) != std::string_view::npos) return {};
  return FileLine{Line.substr(0, at + 3), Line.substr(key, at - key),
                  Line.substr(name, close - name)};
}

// The bytes a file line stands for, read relative to Folder: the binary form
// of a style sheet for "ResourcesBin", the file itself for a picture; nothing
// for any other key.
std::optional<std::string> FileBytes(const FileLine& Line, const std::filesystem::path& Folder) {
  const std::filesystem::path path = Folder / std::string(Line.Name);
  if (Line.Key == "ResourcesBin") return SheetBinary(path);
  if (IsPictureKey(Line.Key)) return ReadFile(path);
  return {};
}

// The text form with every file line of a sheet or a picture replaced by
// "<indent><key> = {<the bytes in hexadecimal>}". Line ends stay as they are.
std::string InlineFiles(const std::string& Text, const std::filesystem::path& Folder) {
  static const char hex[] = "0123456789ABCDEF";
  std::string result;
  for (size_t start = 0; start < Text.size();) {
    const size_t newline = Text.find('\n', start);
    const size_t next = newline == std::string::npos ? Text.size() : newline + 1;
    std::string_view line(Text.data() + start, next - start);
    std::string_view body = line.substr(0, line.find_last_not_of("\r\n") + 1);
    start = next;
    const auto fileLine = ParseFileLine(body);
    const auto bytes = fileLine ? FileBytes(*fileLine, Folder) : std::nullopt;
    if (!bytes) {
      result += line;
      continue;
    }
    result += fileLine->Head;
    result += '{';
    for (const unsigned char b : *bytes) {
      result += hex[b >> 4];
      result += hex[b & 15];
    }
    result += '}';
    result += line.substr(body.size());
  }
  return result;
}

// The text form of a file, with its sheets and pictures inlined, as a stream.
void ReadForm(const std::string& FileName, TMemoryStream& Text) {
  const std::filesystem::path folder = std::filesystem::path(FileName).parent_path();
  const std::string text = InlineFiles(ReadFile(FileName), folder);
  Text.WriteBuffer(text.data(), int32_t(text.size()));
  Text.SetPosition(0);
}

int Usage() {
  std::fprintf(stderr,
               "usage: zrstream text2bin IN OUT | bin2text IN OUT | embed NAME IN OUT.cpp"
               " | check IN...\n");
  return 2;
}

std::string CSource(const std::string& Name, const TMemoryStream& Binary) {
  const auto* bytes = static_cast<const unsigned char*>(Binary.Memory());
  const size_t size = size_t(const_cast<TMemoryStream&>(Binary).GetSize());
  // The names live in a namespace of the resource's own, so that several
  // embedded streams can share one unity source.
  std::string space = "stream_";
  for (char c : Name) space += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  std::string source =
      "// Generated by zrstream from the text form; do not edit.\n"
      "#include \"platform/rtl/Streams.h\"\n\nnamespace {\nnamespace " +
      space + " {\n\nconst unsigned char Data[] = {";
  for (size_t i = 0; i < size; ++i) {
    if (i % 16 == 0) source += "\n   ";
    char hex[8];
    std::snprintf(hex, sizeof hex, " 0x%02X,", bytes[i]);
    source += hex;
  }
  source += "\n};\n\nconst TResourceRegistration Registration(\"" + Name +
            "\", Data, sizeof Data);\n\n}  // namespace " + space + "\n}  // namespace\n";
  return source;
}

// "file:line: message" from a parser error that ends "on line <n>".
std::string Located(const std::string& File, const std::string& Message) {
  static constexpr std::string_view onLine = " on line ";
  const size_t at = Message.rfind(onLine);
  const std::string line = at == std::string::npos ? "" : Message.substr(at + onLine.size());
  if (line.empty() || line.find_first_not_of("0123456789") != std::string::npos)
    return File + ": " + Message;
  return File + ":" + line + ": " + Message.substr(0, at);
}

void Check(const std::string& File) {
  try {
    TMemoryStream in;
    ReadForm(File, in);
    ReadObjectTextStrict(&in, TForm::Class());
  } catch (const std::exception& e) {
    throw Exception(Located(File, e.what()));
  }
}

void Convert(const std::string& In, const std::string& Out, bool ToBinary) {
  try {
    if (ToBinary) {
      TMemoryStream in;
      ReadForm(In, in);
      TFileStream out(Out, fmCreate);
      ObjectTextToBinary(&in, &out);
    } else {
      TFileStream in(In, fmOpenRead);
      TFileStream out(Out, fmCreate);
      ObjectBinaryToText(&in, &out);
    }
  } catch (const std::exception& e) {
    throw Exception(Located(In, e.what()));
  }
}

int Run(int argc, char** argv) {
  const std::string mode = argv[1];
  if ((mode == "text2bin" || mode == "bin2text") && argc == 4) {
    Convert(argv[2], argv[3], mode == "text2bin");
  } else if (mode == "embed" && argc == 5) {
    Check(argv[3]);
    TMemoryStream in;
    ReadForm(argv[3], in);
    TMemoryStream binary;
    ObjectTextToBinary(&in, &binary);
    const std::string source = CSource(argv[2], binary);
    TFileStream out(argv[4], fmCreate);
    out.WriteBuffer(source.data(), int32_t(source.size()));
  } else if (mode == "check" && argc >= 3) {
    for (int i = 2; i < argc; ++i) Check(argv[i]);
  } else {
    return Usage();
  }
  return 0;
}

}  // namespace

// Under the leak sanitizer: reading a chart measures texts, and the fonts
// fontconfig loads for that stay with it for the program's life (it is not
// shut down at exit), as the sanitizer run's suppressions say for the tests.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  // Every class an authored form or style sheet may name, the chart classes
  // included.
  InitializeScene();
  RegisterShapes();
  RegisterEffectClasses();
  RegisterPlotGridClass();
  RegisterStandardControls();
  RegisterXwWidgetClasses();
  RegisterClass(TXMLDocument::Class());
  InitializeChart();
  int result = 1;
  try {
    result = Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zrstream: %s\n", e.what());
  }
  FinalizeChart();
  return result;
}
