#include "tests/support/WriteFaults.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tests/support/ProgramRuns.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kPage = 4096;

// The effective capabilities of the calling thread.
bool ThreadCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capget, &header, data) == 0;
}

bool SetThreadCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capset, &header, data) == 0;
}

// Sets or clears the effective bit of the capability for the calling thread;
// false when it was not set before (nothing to do) or cannot be changed.
bool SetEffective(int capability, bool on) {
  __user_cap_data_struct data[2] = {};
  if (!ThreadCapabilities(data)) return false;
  const uint32_t bit = 1u << (capability % 32);
  uint32_t& effective = data[capability / 32].effective;
  if (((effective & bit) != 0) == on) return false;
  effective = on ? (effective | bit) : (effective & ~bit);
  return SetThreadCapabilities(data);
}

// Bytes the folder's files take on a file system of pages.
uintmax_t PagesOf(const fs::path& folder) {
  uintmax_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    bytes += (entry.is_regular_file() ? (entry.file_size() + kPage - 1) / kPage : 1) * kPage;
  return bytes;
}

uintmax_t FreeBytes(const std::string& folder) {
  struct statvfs info {};
  if (statvfs(folder.c_str(), &info) != 0) return 0;
  return uintmax_t(info.f_bavail) * info.f_frsize;
}

// Writes into the file until the file system has LeaveFree bytes left (or
// none at all).
void Fill(const std::string& file, size_t LeaveFree) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::vector<char> chunk(64 * 1024, 'f');
  for (;;) {
    const uintmax_t left = FreeBytes(file);
    if (left <= LeaveFree) break;
    const size_t n = size_t(std::min<uintmax_t>(chunk.size(), left - LeaveFree));
    if (::write(fd, chunk.data(), n) <= 0) break;
  }
  ::close(fd);
}

}  // namespace

const char* WriteFaultName(TWriteFault Fault) {
  switch (Fault) {
    case TWriteFault::NoPermission:
      return "no permission";
    case TWriteFault::ReadOnly:
      return "read-only";
    case TWriteFault::OtherOwner:
      return "another owner";
    case TWriteFault::SizeUnknown:
      return "no size reported";
    default:
      return "no space";
  }
}

std::string WriteFaultReason(TWriteFault Fault, bool Chinese) {
  switch (Fault) {
    case TWriteFault::NoPermission:
      return Chinese ? "没有在此文件夹中写入的权限。" : "There is no permission to write in this folder.";
    case TWriteFault::ReadOnly:
      return Chinese ? "磁盘或文件夹是只读的。" : "The disk or folder is read-only.";
    case TWriteFault::NoSpace:
      return Chinese ? "磁盘空间已满。" : "There is no space left on the disk.";
    default:
      return "";
  }
}

TFolderWriteFault::TFolderWriteFault(const std::string& Folder, TWriteFault Fault, size_t LeaveFree)
    : FFolder(fs::absolute(Folder).lexically_normal().string()), FFault(Fault) {
  while (FFolder.size() > 1 && FFolder.back() == '/') FFolder.pop_back();
  if (Fault == TWriteFault::NoPermission)
    MakeNoPermission();
  else if (Fault == TWriteFault::OtherOwner)
    MakeOtherOwner();
  else if (!EnterOwnMountSpace())
    return;
  else if (Fault == TWriteFault::ReadOnly)
    MakeReadOnly();
  else if (Fault == TWriteFault::SizeUnknown)
    MakeSizeUnknown();
  else
    MakeNoSpace(LeaveFree);
}

TFolderWriteFault::~TFolderWriteFault() {
  if (FCapabilityDropped)
    SetEffective(FFault == TWriteFault::OtherOwner ? CAP_FOWNER : CAP_DAC_OVERRIDE, true);
  if (FFault == TWriteFault::OtherOwner) GiveBack(FFolder);
  if (FOldMode) ::chmod(FFolder.c_str(), FOldMode);
  if (FMounted) umount2(FFolder.c_str(), MNT_DETACH);
  if (!FSpaceFolder.empty()) {
    umount2(FSpaceFolder.c_str(), MNT_DETACH);
    ::rmdir(FSpaceFolder.c_str());
  }
  if (FOldMountSpace >= 0) {
    // Back to the namespace the thread had; should a thread have been started
    // from this one meanwhile (sharing its file-system state), it stays in
    // the private copy, which now mounts nothing of its own.
    (void)setns(FOldMountSpace, CLONE_NEWNS);
    ::close(FOldMountSpace);
  }
}

void TFolderWriteFault::Fail(const std::string& what) { FWhy = what + ": " + std::strerror(errno); }

void TFolderWriteFault::MakeNoPermission() {
  struct stat info {};
  if (::stat(FFolder.c_str(), &info) != 0) return Fail("stat " + FFolder);
  FOldMode = info.st_mode & 07777;
  if (::chmod(FFolder.c_str(), 0555) != 0) return Fail("chmod " + FFolder);
  // Root writes into any folder while this capability is in effect.
  FCapabilityDropped = SetEffective(CAP_DAC_OVERRIDE, false);
  // A file made as a probe tells (access() asks with root's full rights).
  const std::string probe = FFolder + "/.write-probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ::close(fd);
  ::unlink(probe.c_str());
  errno = EPERM;
  Fail("the folder stays writable");
}

void TFolderWriteFault::MakeOtherOwner() {
  struct stat info {};
  if (::stat(FFolder.c_str(), &info) != 0) return Fail("stat " + FFolder);
  FOldMode = info.st_mode & 07777;
  const uid_t other = UnusedUserId();
  std::vector<std::string> paths{FFolder};
  for (const fs::directory_entry& entry : fs::directory_iterator(FFolder))
    paths.push_back(entry.path().string());
  for (const std::string& path : paths)
    if (::lchown(path.c_str(), other, other) != 0) return Fail("lchown " + path);
  if (::chmod(FFolder.c_str(), 01777) != 0) return Fail("chmod " + FFolder);
  FCapabilityDropped = SetEffective(CAP_FOWNER, false);
  // A file of the other user that a new file of this thread cannot replace.
  const std::string theirs = FFolder + "/.owner-probe", ours = theirs + ".new";
  const int fd = ::open(theirs.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail("open " + theirs);
  ::close(fd);
  (void)::lchown(theirs.c_str(), other, other);
  const int ownFd = ::open(ours.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (ownFd >= 0) ::close(ownFd);
  const bool replaced = ::rename(ours.c_str(), theirs.c_str()) == 0;
  ::unlink(ours.c_str());
  if (!replaced) return;
  errno = EPERM;
  Fail("another user's file stays replaceable");
}

// The folder and its files back to the test's user; the probe goes.
void TFolderWriteFault::GiveBack(const std::string& Folder) {
  ::unlink((Folder + "/.owner-probe").c_str());
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder))
    (void)::lchown(entry.path().c_str(), ::geteuid(), ::getegid());
  (void)::lchown(Folder.c_str(), ::geteuid(), ::getegid());
}

bool TFolderWriteFault::EnterOwnMountSpace() {
  FOldMountSpace = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
  if (FOldMountSpace < 0) {
    Fail("open /proc/thread-self/ns/mnt");
    return false;
  }
  if (unshare(CLONE_NEWNS) != 0) {
    Fail("unshare(CLONE_NEWNS)");
    ::close(FOldMountSpace);
    FOldMountSpace = -1;
    return false;
  }
  // Mounts made here must not reach the namespace this one was copied from.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    Fail("mount --make-rprivate /");
    return false;
  }
  return true;
}

void TFolderWriteFault::MakeReadOnly() {
  if (mount(FFolder.c_str(), FFolder.c_str(), nullptr, MS_BIND, nullptr) != 0)
    return Fail("bind " + FFolder);
  FMounted = true;
  if (mount(nullptr, FFolder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    Fail("remount " + FFolder + " read-only");
}

// A tmpfs at a folder of its own holds "content", a copy of the folder bound
// over it, and beside it the file that fills it up.
void TFolderWriteFault::MakeNoSpace(size_t LeaveFree) {
  const uintmax_t size = PagesOf(FFolder) + LeaveFree + 64 * kPage;
  if (!MountCopy("tmpfs", "size=" + std::to_string(size) + ",mode=0755")) return;
  Fill(FSpaceFolder + "/filler", LeaveFree);
}

// A ramfs reports no size at all (no blocks, none free), as many FUSE and
// network file systems do, and takes whatever is written.
void TFolderWriteFault::MakeSizeUnknown() { MountCopy("ramfs", "mode=0755"); }

// A file system of Type at a folder of its own holds "content", a copy of
// the folder, bound over it.
bool TFolderWriteFault::MountCopy(const char* Type, const std::string& Options) {
  std::string pattern = (fs::temp_directory_path() / "nospace_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return Fail("mkdtemp"), false;
  FSpaceFolder = pattern;
  if (mount(Type, FSpaceFolder.c_str(), Type, 0, Options.c_str()) != 0)
    return Fail(std::string("mount ") + Type), false;
  const std::string content = FSpaceFolder + "/content";
  std::error_code ec;
  fs::copy(FFolder, content, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  if (ec) {
    errno = ec.value();
    return Fail("copy " + FFolder), false;
  }
  if (mount(content.c_str(), FFolder.c_str(), nullptr, MS_BIND, nullptr) != 0)
    return Fail("bind the copy over " + FFolder), false;
  FMounted = true;
  return true;
}
