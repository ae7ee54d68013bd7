// The window's look at the room a step needs before it begins.

#include "app/MemoryNeeds.h"
#include "app/frmInterface.h"

bool TfrmInterface::RoomForStep(long Memory, const char* notDoneKey) {
  return MemoryRoomFor(
      Memory, notDoneKey, [this](const char* key) { return LangText(key); },
      [this](const std::string& text) { ShowFailureText(text, TMessageKind::Box); });
}
