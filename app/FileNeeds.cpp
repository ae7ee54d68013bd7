#include "app/FileNeeds.h"

#include <fcntl.h>
#include <sys/resource.h>

#include "app/RoomShortage.h"

namespace {

// Above this limit the open descriptors are not counted one by one: no start
// holds that many before its window.
constexpr rlim_t kCountedLimit = 4096;

// The descriptors open now below Limit, counted without opening one (the
// room may be none at all).
long OpenDescriptors(rlim_t Limit) {
  long open = 0;
  for (rlim_t fd = 0; fd < Limit; ++fd)
    if (::fcntl(static_cast<int>(fd), F_GETFD) >= 0) ++open;
  return open;
}

}  // namespace

std::string FileShortage(const char* Key, long Need,
                         const std::function<std::string(const char*)>& Text) {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY ||
      files.rlim_cur > kCountedLimit)
    return "";
  const long limit = static_cast<long>(files.rlim_cur);
  const long open = OpenDescriptors(files.rlim_cur);
  if (limit - open >= Need) return "";
  return RoomShortageText(Text(Key), {limit, open, Need});
}
