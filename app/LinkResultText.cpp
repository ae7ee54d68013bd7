// The link's results as the user reads them, in the language in force: the
// settings transfers' (the mode re-read, the write, the defaults and their
// read-back name what went wrong) and the firmware upgrade's. A result added
// to either enum and not told here stops the build.

#include "app/frmInterface.h"

// Here alone a switch that misses an enumerator stops the build: the change
// ends with this file's switches, before the next file of a batch.
#pragma GCC diagnostic push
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
    case TResult::VerdictLost:
      return "link_verdict_lost";
    case TResult::BlockShort:
      return "settings_block_short";
    case TResult::CutShort:
      return "link_cut_short";
  }
  __builtin_unreachable();
}

// The reason a failed upgrade gives. Done and VerdictLost are no failure and
// have no reason: they are told in words of their own (UpgradeResultText).
const char* UpgradeKey(protocol::TUpgradeResult result) {
  using protocol::TUpgradeResult;
  switch (result) {
    case TUpgradeResult::Done:
    case TUpgradeResult::VerdictLost:
      return nullptr;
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
    case TUpgradeResult::CutShort:
      return "link_cut_short";
    case TUpgradeResult::Fault:
      return "upgrade_fault";
  }
  __builtin_unreachable();
}

}  // namespace

#pragma GCC diagnostic pop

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
  if (outcome.Result == TUpgradeResult::VerdictLost) return LangText("upgrade_verdict_lost");
  const bool named =
      outcome.Result == TUpgradeResult::DatabaseFailed && !outcome.DatabaseFault.empty();
  const std::string reason =
      LangText(named ? outcome.DatabaseFault.c_str() : UpgradeKey(outcome.Result));
  return LangText("upgrade_fail", "upgrade_fail") + "(" + reason + ")";
}
