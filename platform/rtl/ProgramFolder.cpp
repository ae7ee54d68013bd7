/*
 * Answers with the folder that was set, or else cuts the executable's path after its last slash.
 */
#include "platform/rtl/ProgramFolder.h"

#include "platform/rtl/ProcFiles.h"

namespace {
std::string gProgramFolder;
}

void SetProgramFolder(const std::string& folder) {
  gProgramFolder = folder;
  if (!gProgramFolder.empty() && gProgramFolder.back() != '/') gProgramFolder += '/';
}

std::string ExtractProgramFolder() {
  if (!gProgramFolder.empty()) return gProgramFolder;
  const std::string exe = ProgramFilePath();
  const size_t slash = exe.rfind('/');
  // "/opt/app/run" gives "/opt/app/"; a path without a slash gives "./".
  return slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
}
