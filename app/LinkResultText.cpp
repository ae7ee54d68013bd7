// The settings transfers' results as the user reads them, in the language in
// force: the mode re-read and the defaults' read-back name what went wrong.

#include "app/frmInterface.h"

std::string TfrmInterface::LinkResultText(protocol::TResult result) const {
  using protocol::TResult;
  switch (result) {
    case TResult::Done:
      return "";
    case TResult::NoLink:
      return LangText("link_no_link");
    case TResult::Stopped:
      return LangText("link_stopped");
    case TResult::ConnectNotSent:
      return LangText("link_connect_not_sent");
    case TResult::Unanswered:
      return LangText("link_unanswered");
    case TResult::ReadFailed:
      return LangText("link_read_failed");
    case TResult::WriteFailed:
      return LangText("link_write_failed");
    case TResult::DefaultsNotSent:
      return LangText("link_defaults_not_sent");
    case TResult::AdapterPulled:
      return LangText("link_adapter_pulled");
    case TResult::BlockShort:
      return LangText("settings_block_short");
  }
  return LangText("link_stopped");
}
