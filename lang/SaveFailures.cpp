#include "lang/SaveFailures.h"

#include <unistd.h>

#include <filesystem>

#include "lang/LangCommon.h"
#include "platform/rtl/FileSave.h"
#include "platform/rtl/HeldFiles.h"
#include "platform/rtl/ReplaceRights.h"
#include "platform/rtl/SysUtils.h"

namespace {

const char* KindKey(TPathKind kind) {
  switch (kind) {
    case TPathKind::Link:
      return "write_target_link_appeared";
    case TPathKind::Folder:
      return "write_target_folder";
    case TPathKind::Device:
      return "write_target_device";
    case TPathKind::Pipe:
      return "write_target_pipe";
    case TPathKind::Socket:
      return "write_target_socket";
    case TPathKind::LinkLoop:
      return "write_target_loop";
    case TPathKind::File:
    case TPathKind::Missing:
      // A file, or nothing, is never refused as no file.
      return "";
  }
  return "";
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
  if (const auto* appeared = dynamic_cast<const EFileAppeared*>(&e))
    return text(appeared->Changed() ? "appeared_changed" : "write_appeared");
  if (dynamic_cast<const EFolderNotChosen*>(&e)) return text("folder_not_chosen");
  if (dynamic_cast<const EFolderGone*>(&e)) return text("folder_gone");
  if (const auto* link = dynamic_cast<const ELinkNotOwned*>(&e))
    return ReplaceAllText(text("link_of_other_user"), "%1", OwnerName(link->Owner()));
  if (const auto* left = dynamic_cast<const EPartLeft*>(&e))
    return WriteFailureReason(left->ErrorCode(), text) + "\n" + text("write_part_left") + " " +
           left->Left();
  const auto* refused = dynamic_cast<const ESaveTargetNotFile*>(&e);
  if (!refused) return WriteFailureReason(WriteErrorCode(e), text);
  std::string reason = text(KindKey(refused->Kind()));
  // The last link of a loop tells nothing; the end of a chain is the thing named.
  if (refused->Kind() != TPathKind::LinkLoop && refused->Kind() != TPathKind::Link &&
      refused->End() != refused->Target())
    reason += " " + text("write_target_link") + " " + ShownPath(refused->End());
  return reason;
}

namespace {

// What a link that appeared at the name leads to, and what Replace does.
std::string AppearedLinkText(const TReplace& Seen,
                             const std::function<std::string(const char* key)>& text,
                             bool AtChoice) {
  // Another user's link is told with its owner, as another user's file is.
  std::string told = Seen.HeldOwner() == ::geteuid()
                         ? text(AtChoice ? "chosen_link" : "appeared_link")
                         : ReplaceAllText(text(AtChoice ? "chosen_link_other_user"
                                                        : "appeared_link_other_user"),
                                          "%1", OwnerName(Seen.HeldOwner()));
  told += "\n";
  if (Seen.LinkEndKind() == TPathKind::LinkLoop || Seen.LinkEndKind() == TPathKind::Link)
    told += text("write_target_loop");
  else
    told += text("write_target_link") + " " + ShownPath(Seen.LinkEnd());
  if (Seen.LinkEndKind() == TPathKind::Missing) told += "\n" + text("appeared_link_nothing");
  return told + "\n" + text("appeared_link_replace");
}

}  // namespace

std::string AppearedText(const TReplace& Seen, const std::string& Path,
                         const std::function<std::string(const char* key)>& text, bool Changed,
                         bool AtChoice) {
  const TPathKind kind = Seen.HeldKind();
  std::string told;
  if (kind == TPathKind::Link) {
    told = AppearedLinkText(Seen, text, AtChoice);
  } else if (kind == TPathKind::File && Seen.HeldOwner() != ::geteuid()) {
    told = ReplaceAllText(text("appeared_other_user"), "%1", OwnerName(Seen.HeldOwner()));
  } else if (kind == TPathKind::File || kind == TPathKind::Missing) {
    told = text(Changed ? "appeared_changed" : "write_appeared");
  } else {
    return text("appeared_not_file") + " " + text(KindKey(kind)) + "\n" + Path + "\n" +
           text("save_appeared_other");
  }
  // Another user's file or link in a shared folder with the sticky bit:
  // Replace would be refused, so it is not offered, and the reason is told.
  if (!SeenReplaceable(Seen, Path))
    return told + "\n" + Path + "\n" + text("write_other_owner") + "\n" +
           text("save_appeared_other");
  return told + "\n" + Path + "\n" + text("save_appeared_ask");
}
