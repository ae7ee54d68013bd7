#include "lang/SaveFailures.h"

#include "lang/LangCommon.h"
#include "platform/rtl/PartFiles.h"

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

}  // namespace

std::string SaveFailureReason(const std::exception& e,
                              const std::function<std::string(const char* key)>& text) {
  const auto* refused = dynamic_cast<const ESaveTargetNotFile*>(&e);
  if (!refused) return WriteFailureReason(WriteErrorCode(e), text);
  std::string reason = text(KindKey(refused->Kind()));
  // The last link of a loop tells nothing; the end of a chain is the thing named.
  if (refused->Kind() != TSaveTargetKind::LinkLoop && refused->End() != refused->Target())
    reason += " " + text("write_target_link") + " " + refused->End();
  return reason;
}
