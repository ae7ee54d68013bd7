#include "app/MemoryNeeds.h"

#include "app/RoomShortage.h"
#include "platform/rtl/AddressRoom.h"

namespace {

constexpr long long kMB = 1 << 20;

}  // namespace

std::string MemoryShortage(const char* Key, long Need,
                           const std::function<std::string(const char*)>& Text) {
  const TAddressRoom room = AddressRoom();
  if (room.Free() >= Need * kMB) return "";
  // The room rounded down, what is used rounded up: the limit they give to
  // set leaves the step its room.
  return RoomShortageText(Text(Key), {static_cast<long>(room.Limit / kMB),
                                      static_cast<long>((room.Used + kMB - 1) / kMB), Need, 1024});
}

bool MemoryRoomFor(long Need, const char* NotDoneKey,
                   const std::function<std::string(const char*)>& Text,
                   const std::function<void(const std::string&)>& Tell) {
  const std::string shortage = MemoryShortage("memory_step_short", Need, Text);
  if (shortage.empty()) return true;
  Tell(shortage + "\n" + Text(NotDoneKey));
  return false;
}
