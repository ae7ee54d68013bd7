// The link's results as the user reads them, in the language in force: the
// settings transfers' (the mode re-read, the write, the defaults and their
// read-back name what went wrong) and the firmware upgrade's. A result added
// to either enum and not told here stops the build.

#include "app/frmInterface.h"

#pragma GCC diagnostic error "-Wswitch"

namespace {

const char* ResultKey(protocol::TResult result) {
  using protocol::TResult;
  switch (result) {
    case TResult::Done:
      return nullptr;
    case TResult::NoLink:
      return "link_no_link";
    case TResult::Stopped:
      return "link_stopped";
    case TResult::ConnectNotSent:
      return "link_connect_not_sent";
    case TResult::Unanswered:
      return "link_unanswered";
    case TResult::ReadFailed:
      return "link_read_failed";
    case TResult::WriteFailed:
      return "link_write_failed";
    case TResult::DefaultsNotSent:
      return "link_defaults_not_sent";
    case TResult::AdapterPulled:
      return "link_adapter_pulled";
    case TResult::BlockShort:
      return "settings_block_short";
    case TResult::AdapterLost:
      return "link_adapter_lost";
  }
  __builtin_unreachable();
}

// Done and a database fault have words of their own (the caller's).
const char* UpgradeKey(protocol::TUpgradeResult result) {
  using protocol::TUpgradeResult;
  switch (result) {
    case TUpgradeResult::Done:
      return "upgrade_succ";
    case TUpgradeResult::NoLink:
      return "link_no_link";
    case TUpgradeResult::IdentityFailed:
      return "upgrade_identity_failed";
    case TUpgradeResult::DatabaseFailed:
      return "upgrade_database_fail";
    case TUpgradeResult::NotFound:
      return "upgrade_not_found";
    case TUpgradeResult::FileDamaged:
      return "upgrade_file_damaged";
    case TUpgradeResult::DemoRefused:
      return "upgrade_demo_refused";
    case TUpgradeResult::Stopped:
      return "link_stopped";
    case TUpgradeResult::ConnectNotSent:
      return "link_connect_not_sent";
    case TUpgradeResult::Unanswered:
      return "link_unanswered";
    case TUpgradeResult::FirstImageFailed:
      return "upgrade_first_image_failed";
    case TUpgradeResult::SecondImageFailed:
      return "upgrade_second_image_failed";
    case TUpgradeResult::AdapterPulled:
      return "upgrade_unsure";
    case TUpgradeResult::AdapterLost:
      return "link_adapter_lost";
    case TUpgradeResult::Fault:
      return "upgrade_fault";
  }
  __builtin_unreachable();
}

}  // namespace

std::string TfrmInterface::LinkResultText(protocol::TResult result) const {
  const char* key = ResultKey(result);
  return key ? LangText(key) : std::string();
}

// Success is "upgrade_succ"; the adapter pulled before the last part was
// answered leaves the upgrade open and is no failure; any other failure is
// told with its reason, a database's own fault named where it can be.
std::string TfrmInterface::UpgradeResultText(const TUpgradeOutcome& outcome) const {
  using protocol::TUpgradeResult;
  if (outcome.Result == TUpgradeResult::Done) return LangText("upgrade_succ", "upgrade_succ");
  if (outcome.Result == TUpgradeResult::AdapterPulled) return LangText("upgrade_unsure");
  const bool named =
      outcome.Result == TUpgradeResult::DatabaseFailed && !outcome.DatabaseFault.empty();
  const std::string reason =
      LangText(named ? outcome.DatabaseFault.c_str() : UpgradeKey(outcome.Result));
  return LangText("upgrade_fail", "upgrade_fail") + "(" + reason + ")";
}
