#include "platform/rtl/SaveTargets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The most links a chain may have, as the system allows in a path.
constexpr int kMaxLinks = 40;

int KindCode(TPathKind kind) {
  switch (kind) {
    case TPathKind::Folder:
      return EISDIR;
    case TPathKind::LinkLoop:
      return ELOOP;
    default:
      return EINVAL;
  }
}

std::string RefusalText(const std::string& target, const std::string& end, TPathKind kind) {
  if (kind == TPathKind::Link)
    return "Cannot save \"" + target + "\": a symbolic link appeared at " + end +
           " after the save looked there, and was not followed";
  std::string text = "Cannot save \"" + target + "\": it is " + PathKindWords(kind);
  if (end != target) text += " (" + end + ")";
  return text + ", not a file";
}

// Whether the system lets this process follow the link at path, found in
// folder, as it does where links are protected: a link in a shared folder
// (world-writable with the sticky bit, as /tmp) is followed only when it is
// this user's or the folder owner's, so that no other user's link can turn a
// save to another file.
bool MayFollow(const fs::path& link, const fs::path& folder) {
  struct stat linkInfo {
  }, folderInfo{};
  if (::lstat(link.c_str(), &linkInfo) != 0 || ::stat(folder.c_str(), &folderInfo) != 0)
    return true;
  const bool shared = (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
  return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folderInfo.st_uid;
}

// The parts of path, in order, without the empty ones.
void PushParts(std::deque<std::string>& parts, const fs::path& path) {
  std::deque<std::string> front;
  for (const fs::path& part : path.relative_path())
    if (!part.empty()) front.push_back(part.string());
  parts.insert(parts.begin(), front.begin(), front.end());
}

}  // namespace

std::string RefusedLinkOnTheWay(const std::string& target) {
  std::deque<std::string> rest;
  PushParts(rest, target);
  std::error_code error;
  fs::path at = fs::path(target).is_absolute() ? fs::path("/") : fs::current_path(error);
  for (int links = 0; !rest.empty() && !error;) {
    const std::string part = rest.front();
    rest.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      at = at.parent_path();  // at holds no link: its parent is the folder above
      continue;
    }
    const fs::path next = at / part;
    if (!fs::is_symlink(fs::symlink_status(next, error))) {
      at = next;
      continue;
    }
    if (!MayFollow(next, at)) return next.string();
    const fs::path to = fs::read_symlink(next, error);
    if (++links > kMaxLinks) break;
    if (to.is_absolute()) at = "/";
    PushParts(rest, to);
  }
  return {};
}

ESaveTargetNotFile::ESaveTargetNotFile(const std::string& Target, const std::string& End,
                                       TPathKind Kind)
    : EFCreateError(RefusalText(Target, End, Kind), KindCode(Kind)),
      FTarget(Target),
      FEnd(End),
      FKind(Kind) {}

std::string SaveTarget(const std::string& target) {
  fs::path path(target);
  for (int links = 0; links < kMaxLinks; ++links) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path.string();
    const fs::path next = fs::read_symlink(path, error);
    if (error) return path.string();
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path.string();
}

namespace {

// Raises EFCreateError with EACCES when another user's link in a shared
// folder lies on the way to path, for a save of target.
void RefuseOtherUsersLink(const std::string& target, const std::string& path) {
  const std::string link = RefusedLinkOnTheWay(path);
  if (!link.empty())
    throw EFCreateError("Cannot save \"" + target + "\": the symbolic link " + link +
                            " belongs to another user in a shared folder",
                        EACCES);
}

}  // namespace

std::string FolderOfPath(const std::string& path) {
  const fs::path file(path);
  return file.has_parent_path() ? file.parent_path().string() : std::string(".");
}

std::string CheckedFolderOf(const std::string& target) {
  const std::string folder = FolderOfPath(target);
  RefuseOtherUsersLink(target, folder);
  return folder;
}

std::string CheckedSaveTarget(const std::string& target) {
  RefuseOtherUsersLink(target, target);
  const std::string end = SaveTarget(target);
  TPathKind kind = PathKind(end);
  // Still a link at the end: a chain that never ends, or the system cannot
  // follow it (ELOOP); else a link put there after the chain was followed,
  // told as such.
  if (kind == TPathKind::Link) {
    struct stat st {};
    kind = ::stat(end.c_str(), &st) != 0 && errno == ELOOP ? TPathKind::LinkLoop : TPathKind::Link;
  }
  if (kind != TPathKind::File && kind != TPathKind::Missing)
    throw ESaveTargetNotFile(target, end, kind);
  return end;
}
