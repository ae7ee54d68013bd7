// The local version file and the read of the server's one.

#include <cstdio>

#include "files/UpdateChecks.h"
#include "files/UpdateRules.h"
#include "platform/net/IdHTTP.h"
#include "platform/rtl/FileSave.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_form_components.h"

namespace {

const char kDownloadedVersionFile[] = "_control.tmp";

}  // namespace

TUpdateChecks::TUpdateChecks(TUpdateHost& host) : FHost(host) {}

void TUpdateChecks::FindComponents(const TComponent& form) {
  FindSceneComponent(&form, "XML", XML);
}

void TUpdateChecks::GetXMLDBVersion() {
  try {
    XML->LoadFromFile(ExtractProgramFolder() + VersionFileName);
  } catch (...) {
    // The document is empty now: no node may point into it.
    FXmlNode = TXmlNode();
    FXmlNodes = TXmlNodeList();
    throw;
  }
  FXmlNode = XML->DocumentElement();
  FXmlNodes = FXmlNode.ChildNodes();
  FLocalSoftwareVersion = FXmlNodes.FindNode("Software").ChildNodes().FindNode("Version").Text();
  FLocalDatabaseVersion = FXmlNodes.FindNode("Database").ChildNodes().FindNode("Version").Text();
}

std::string TUpdateChecks::UpdateAddress(const std::string& key, const std::string& path) const {
  std::string base = FHost.CommonSetting("update_server");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return FHost.LangText(key, base.empty() ? std::string() : base + path);
}

bool TUpdateChecks::ReadRemoteVersion(const std::string& element, std::string& version,
                                      std::string& failure) {
  failure = FHost.LangText("no_update_service");
  const std::string url = UpdateAddress("UpdateUrl", "/software/version_control.xml");
  if (url.empty()) return false;
  const THeldFolder folder(ExtractProgramFolder());
  const std::string downloaded = ExtractProgramFolder() + kDownloadedVersionFile;
  std::remove(downloaded.c_str());
  TIdHTTP http;
  http.SetReadTimeout(3000);
  http.SetMaxBodySize(MaxVersionFileSize);
  std::string text;
  try {
    text = http.Get(url);
  } catch (const Exception& e) {
    failure = RequestFailureText(e, "version_file_missing",
                                 [this](const char* key) { return FHost.LangText(key); });
    return false;
  }
  try {
    LoadDownloadedVersionFile(folder, text);
  } catch (const Exception&) {
    std::remove(downloaded.c_str());
    if (XML->DocumentElement().IsNull()) {
      FXmlNode = TXmlNode();
      FXmlNodes = TXmlNodeList();
    }
    failure = FHost.LangText("update_not_version_file");
    return false;
  }
  std::remove(downloaded.c_str());
  FXmlNode = XML->DocumentElement();
  const TXmlNodeList part = FXmlNode.ChildNodes().FindNode(element).ChildNodes();
  // A page in the file's place (a network's sign-in page) may parse as XML
  // too: only a file naming the version is a version file.
  if (part.FindNode("Version").Text().empty()) {
    FXmlNodes = FXmlNode.ChildNodes();
    failure = FHost.LangText("update_not_version_file");
    return false;
  }
  FXmlNodes = part;
  version = FXmlNodes.FindNode("Version").Text();
  FUpdateReadme = FXmlNodes.FindNode(FHost.IsChinese() ? "ReadmeCn" : "ReadmeEn").Text();
  FUpdateUrl = FXmlNodes.FindNode("Url").Text();
  return true;
}

// The answer is kept as the downloaded copy in the program folder, written
// through the folder held since before the download: a link another user put
// at the name meanwhile is not written through. A program folder that cannot
// take the copy (no permission, a full disk, such a link) does not stop the
// check. The text parsed is the one that came, never what lies at the name.
void TUpdateChecks::LoadDownloadedVersionFile(const THeldFolder& folder,
                                              const std::string& text) {
  try {
    folder.WriteFileWhole(kDownloadedVersionFile, text);
  } catch (const EFCreateError&) {
  }
  XML->LoadFromXML(text);
}

bool TUpdateChecks::CheckRemoteVersion(const std::string& element, bool quiet,
                                       std::string& version) {
  std::string failure;
  if (ReadRemoteVersion(element, version, failure)) return true;
  if (!quiet) FHost.ShowFailureSeen(failure, "UpdateFailTitle");
  return false;
}
