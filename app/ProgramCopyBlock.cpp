// What lies at the place of the user's lock when the program cannot use it
// there, and how that is said. The program removes nothing there: it did not
// make what lies there.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/ProgramCopy.h"

namespace {

const char* LockBlockKey(TLockBlock Block) {
  switch (Block) {
    case TLockBlock::Folder:
      return "lock_place_folder";
    case TLockBlock::Link:
      return "lock_place_link";
    case TLockBlock::OtherUser:
      return "lock_place_other_user";
    case TLockBlock::NotFile:
      return "lock_place_not_file";
    case TLockBlock::None:
    case TLockBlock::Other:
      break;
  }
  return "lock_place_other";
}

}  // namespace

TLockPlace LookAtLockPlace(const std::string& Path, int Errno) {
  TLockPlace place{Path, TLockBlock::Other, Errno};
  struct stat st {};
  if (::lstat(Path.c_str(), &st) != 0) return place;
  if (S_ISDIR(st.st_mode))
    place.Block = TLockBlock::Folder;
  else if (S_ISLNK(st.st_mode))
    place.Block = TLockBlock::Link;
  else if (!S_ISREG(st.st_mode))
    place.Block = TLockBlock::NotFile;
  else if (st.st_uid != ::geteuid() && (Errno == EACCES || Errno == EPERM))
    place.Block = TLockBlock::OtherUser;
  return place;
}

std::string LockBlockText(const std::string& Folder, const TLockPlace& Place, bool First) {
  const auto text = [&Folder](const char* key) { return FolderLangText(Folder, key); };
  return text(First ? "lock_place_taken_first" : "lock_place_taken_later") + "\n" + Place.Path +
         "\n" + text(LockBlockKey(Place.Block)) + " " +
         text(First ? "lock_place_remove_first" : "lock_place_remove_later");
}
