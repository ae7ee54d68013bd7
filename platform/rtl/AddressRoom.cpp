/*
 * Compares the soft limit on address space with what is mapped now; without a limit, or when
 * either number cannot be read, Limited stays false.
 */
#include "platform/rtl/AddressRoom.h"

#include <sys/resource.h>

#include "platform/rtl/ProcFiles.h"

TAddressRoom AddressRoom() {
  TAddressRoom room;
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return room;
  const long long mapped = TProcStatus(0).Number("VmSize");  // in kB
  if (mapped < 0) return room;
  room.Limited = true;
  room.Limit = static_cast<long long>(limit.rlim_cur);
  room.Used = mapped * 1024;
  return room;
}
