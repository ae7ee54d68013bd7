#include "lang/SaveFailures.h"

#include <filesystem>

#include "lang/LangCommon.h"
#include "platform/rtl/FileSave.h"

namespace {

const char* KindKey(TSaveTargetKind kind) {
  switch (kind) {
    case TSaveTargetKind::Folder:
      return "write_target_folder";
    case TSaveTargetKind::Device:
      return "write_target_device";
    case TSaveTargetKind::Pipe:
      return "write_target_pipe";
    case TSaveTargetKind::Socket:
      return "write_target_socket";
    default:
      return "write_target_loop";
  }
}

// Where a link leads, without the ".." and "." a relative link adds.
std::string ShownPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path shown = std::filesystem::weakly_canonical(path, error);
  return error ? path : shown.string();
}

}  // namespace

std::string SaveFailureReason(const std::exception& e,
                              const std::function<std::string(const char* key)>& text) {
  if (dynamic_cast<const EFileAppeared*>(&e)) return text("write_appeared");
  if (dynamic_cast<const EFolderGone*>(&e)) return text("folder_gone");
  const auto* refused = dynamic_cast<const ESaveTargetNotFile*>(&e);
  if (!refused) return WriteFailureReason(WriteErrorCode(e), text);
  std::string reason = text(KindKey(refused->Kind()));
  // The last link of a loop tells nothing; the end of a chain is the thing named.
  if (refused->Kind() != TSaveTargetKind::LinkLoop && refused->End() != refused->Target())
    reason += " " + text("write_target_link") + " " + ShownPath(refused->End());
  return reason;
}
