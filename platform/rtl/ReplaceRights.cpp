#include "platform/rtl/ReplaceRights.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/rtl/SaveTargets.h"

namespace {

// Whether the process may act as the owner of any file (CAP_FOWNER), which
// lets it replace another user's file in a sticky folder.
bool MayActAsAnyOwner() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

}  // namespace

TReplaceFault ReplaceFault(const std::string& Target) {
  // Another user's link in a shared folder, which no save follows.
  if (!RefusedLinkOnTheWay(Target).empty()) return TReplaceFault::OtherOwner;
  const std::string file = SaveTarget(Target);
  const std::string folder = FolderOfPath(file);
  struct statvfs disk {};
  if (::statvfs(folder.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY))
    return TReplaceFault::ReadOnlyDisk;
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return errno == EROFS ? TReplaceFault::ReadOnlyDisk : TReplaceFault::FolderClosed;
  struct stat dir {
  }, st{};
  if (::stat(folder.c_str(), &dir) != 0 || !(dir.st_mode & S_ISVTX)) return TReplaceFault::None;
  if (::lstat(file.c_str(), &st) != 0) return TReplaceFault::None;  // a new file is the user's
  const uid_t user = ::geteuid();
  if (st.st_uid == user || dir.st_uid == user || MayActAsAnyOwner()) return TReplaceFault::None;
  return TReplaceFault::OtherOwner;
}

std::string OwnerName(uid_t User) {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(User, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name && *found->pw_name)
    return found->pw_name;
  return std::to_string(User);
}
