#include "app/ThreadNeeds.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ThreadRoom.h"

std::string ThreadShortage(const char* Key, long Need,
                           const std::function<std::string(const char*)>& Text) {
  if (ThreadRoomFor(Need)) return "";
  const TThreadRoom room = ThreadRoom();
  std::string text = Text(Key);
  text = ReplaceAllText(text, "%1", std::to_string(room.Free() < 0 ? 0 : room.Free()));
  text = ReplaceAllText(text, "%2", std::to_string(room.Limit));
  text = ReplaceAllText(text, "%3", std::to_string(room.Used));
  return ReplaceAllText(text, "%4", std::to_string(Need));
}

bool FileDialogRoom(const std::function<std::string(const char*)>& Text,
                    const std::function<void(const std::string&)>& Tell) {
  const std::string shortage = ThreadShortage("threads_dialog_short", kFileDialogThreads, Text);
  if (shortage.empty()) return true;
  Tell(shortage);
  return false;
}
