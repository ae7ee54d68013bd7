/*
 * Turns a lack of thread room into message text, whose emptiness means there is room; the dialog
 * check hands any text to its caller.
 */
#include "app/ThreadNeeds.h"

#include "app/RoomShortage.h"
#include "platform/rtl/ThreadRoom.h"

std::string ThreadShortage(const char* Key, long Need,
                           const std::function<std::string(const char*)>& Text) {
  if (ThreadRoomFor(Need)) return "";
  const TThreadRoom room = ThreadRoom();
  // Scale stays at its default 1, so %6 equals %5.
  return RoomShortageText(Text(Key), {room.Limit, room.Used, Need});
}

bool FileDialogRoom(const std::function<std::string(const char*)>& Text,
                    const std::function<void(const std::string&)>& Tell) {
  const std::string shortage = ThreadShortage("threads_dialog_short", kFileDialogThreads, Text);
  if (shortage.empty()) return true;
  Tell(shortage);
  return false;
}
