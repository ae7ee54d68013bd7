#include "platform/rtl/SaveTargets.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The most links a chain may have, as the system allows in a path.
constexpr int kMaxLinks = 40;

int KindCode(TSaveTargetKind kind) {
  switch (kind) {
    case TSaveTargetKind::Folder:
      return EISDIR;
    case TSaveTargetKind::LinkLoop:
      return ELOOP;
    default:
      return EINVAL;
  }
}

const char* KindWords(TSaveTargetKind kind) {
  switch (kind) {
    case TSaveTargetKind::Folder:
      return "a folder";
    case TSaveTargetKind::Device:
      return "a device";
    case TSaveTargetKind::Pipe:
      return "a named pipe";
    case TSaveTargetKind::Socket:
      return "a socket";
    case TSaveTargetKind::LinkLoop:
      return "a loop of symbolic links";
    default:
      return "a file";
  }
}

std::string RefusalText(const std::string& target, const std::string& end, TSaveTargetKind kind) {
  std::string text = "Cannot save \"" + target + "\": it is " + KindWords(kind);
  if (end != target) text += " (" + end + ")";
  return text + ", not a file";
}

}  // namespace

ESaveTargetNotFile::ESaveTargetNotFile(const std::string& Target, const std::string& End,
                                       TSaveTargetKind Kind)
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

TSaveTargetKind PathKind(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0)
    return errno == ELOOP ? TSaveTargetKind::LinkLoop : TSaveTargetKind::Missing;
  if (S_ISREG(info.st_mode)) return TSaveTargetKind::File;
  if (S_ISDIR(info.st_mode)) return TSaveTargetKind::Folder;
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return TSaveTargetKind::Device;
  if (S_ISFIFO(info.st_mode)) return TSaveTargetKind::Pipe;
  if (S_ISSOCK(info.st_mode)) return TSaveTargetKind::Socket;
  return TSaveTargetKind::LinkLoop;  // still a link after every hop the system allows
}

std::string CheckedSaveTarget(const std::string& target) {
  const std::string end = SaveTarget(target);
  const TSaveTargetKind kind = PathKind(end);
  if (kind != TSaveTargetKind::File && kind != TSaveTargetKind::Missing)
    throw ESaveTargetNotFile(target, end, kind);
  return end;
}
