// Which lock files in a program folder are believed: only one that no user
// who may not write the folder's files could open for a lock of any kind.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/FolderLock.h"

namespace {

struct stat StatOf(mode_t Mode, uid_t User, gid_t Group) {
  struct stat st {};
  st.st_mode = Mode;
  st.st_uid = User;
  st.st_gid = Group;
  return st;
}

TEST(FolderLock, OnlyAFileThatTheFoldersWritersAloneMayOpenIsBelieved) {
  constexpr uid_t kNobody = static_cast<uid_t>(-1);
  const struct {
    const char* name;
    struct stat dir, file;
    uid_t langOwner;
    bool trusted;
  } cases[] = {
      {"root's folder, root's file for root alone", StatOf(S_IFDIR | 0755, 0, 0),
       StatOf(S_IFREG | 0600, 0, 0), kNobody, true},
      {"root's folder, a file others may read (and read-lock)", StatOf(S_IFDIR | 0755, 0, 0),
       StatOf(S_IFREG | 0644, 0, 0), kNobody, false},
      {"root's folder, a file of a user who may not write it", StatOf(S_IFDIR | 0755, 0, 0),
       StatOf(S_IFREG | 0600, 1000, 1000), kNobody, false},
      {"the user's folder, root's file made the user's", StatOf(S_IFDIR | 0755, 1000, 1000),
       StatOf(S_IFREG | 0600, 1000, 1000), kNobody, true},
      {"a folder all may write, another user's file for all", StatOf(S_IFDIR | 0777, 0, 0),
       StatOf(S_IFREG | 0666, 2000, 2000), kNobody, true},
      {"a group's folder, the group's file", StatOf(S_IFDIR | 0775, 0, 100),
       StatOf(S_IFREG | 0660, 1000, 100), kNobody, true},
      {"a group's folder, a file of another group", StatOf(S_IFDIR | 0775, 0, 100),
       StatOf(S_IFREG | 0660, 1000, 200), kNobody, false},
      {"a sticky folder, the language file's owner's file", StatOf(S_IFDIR | 01777, 0, 0),
       StatOf(S_IFREG | 0600, 1000, 1000), 1000, true},
      {"a sticky folder, a file of a user who may not replace the language file",
       StatOf(S_IFDIR | 01777, 0, 0), StatOf(S_IFREG | 0600, 2000, 2000), 1000, false},
      {"a sticky folder, root's file others may write", StatOf(S_IFDIR | 01777, 0, 0),
       StatOf(S_IFREG | 0666, 0, 0), 1000, false},
      {"a pipe", StatOf(S_IFDIR | 0755, 0, 0), StatOf(S_IFIFO | 0600, 0, 0), kNobody, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FolderLockTrusted(c.file, c.dir, c.langOwner), c.trusted);
  }
}

}  // namespace
