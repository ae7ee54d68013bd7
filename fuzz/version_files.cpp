// The version files beside the program and the model databases, which
// database updates replace: the local version file "version_control.xml"
// read by the main window (and its address list split as a download run
// splits it), a firmware filter file "*_version_control.ini" read by the
// firmware list and the upgrade gate for every section in it, and the
// display names of "parallel_table.ini". The input is each of the three.
// However large its counts, the batches hold no more versions than the
// section has keys, the list no more than its limit of entries.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/FirmwareGate.h"
#include "app/frmInterface.h"
#include "files/UpdateRules.h"
#include "fuzz/fuzz_support.h"
#include "pages/ModelDatabase.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Forms.h"
#include "platform/xml/XMLDoc.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

// One window for every input (making it is the slow part), reading its
// version file from a folder of its own.
TfrmInterface& Window() {
  static TfrmInterface* form = [] {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("esctool_fuzz_versions_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    SetProgramFolder(folder.string() + "/");
    return new TfrmInterface(nullptr);
  }();
  return *form;
}

std::string WriteProgramFile(const std::string& name, const uint8_t* Data, size_t Size) {
  const std::string path = ExtractProgramFolder() + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(Data), std::streamsize(Size));
  return path;
}

void ReadVersionXml(TfrmInterface& form, const std::string& path) {
  try {
    TPeer::GetXMLDBVersion(form);
  } catch (const Exception&) {
    return;  // not well-formed: the window keeps the versions it had
  }
  TXMLDocument doc;
  doc.LoadFromFile(path);
  for (const char* element : {"Software", "Database"}) {
    const TXmlNodeList entry = doc.DocumentElement().ChildNodes().FindNode(element).ChildNodes();
    const std::vector<std::string> urls = SplitUrlList(entry.FindNode("Url").Text());
    for (const std::string& url : urls) (void)HasUpdateKind(url, ".zip");
    (void)CompareVersions(entry.FindNode("Version").Text(), "V1.0.0");
  }
}

// Every section "Model Hardware" as the list and the gate read it.
void ReadFilter(const std::string& path) {
  const TMemIniFile filter(path);
  for (const std::string& section : filter.ReadSections()) {
    const size_t blank = section.find(' ');
    const std::string model = section.substr(0, blank);
    const std::string hardware = blank == std::string::npos ? "" : section.substr(blank + 1);
    if (model + " " + hardware != section) continue;
    const auto batches = ReadVersionBatches(filter, model, hardware);
    size_t versions = 0;
    std::vector<std::string> rows;
    for (const auto& batch : batches) {
      versions += batch.size();
      rows.insert(rows.end(), batch.begin(), batch.end());
    }
    const size_t keys = filter.ReadSection(section).size();
    FuzzCheck(batches.size() <= keys, "no more batches than the section has keys");
    FuzzCheck(versions <= keys, "no more versions than the section has keys");
    const std::string first = rows.empty() ? "" : rows.front();
    const std::string last = rows.empty() ? "" : rows.back();
    (void)FindFirmwarePath(filter, model, hardware, first, last);
    const auto marked = ReadMarkedBatches(path, model, hardware, first);
    const TFirmwareList list =
        BuildFirmwareList(rows, marked, [](const std::string& name) { return name; });
    FuzzCheck(list.Names.size() <= kMaxFirmwareListEntries, "the list keeps to its limit");
    // The same text as the display-name table.
    (void)MapFirmwareNameIn(path, first);
    (void)MapFirmwareNameIn(path, last);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TfrmInterface& form = Window();
  ReadVersionXml(form, WriteProgramFile("version_control.xml", Data, Size));
  ReadFilter(WriteProgramFile("esc_version_control.ini", Data, Size));
  return 0;
}
