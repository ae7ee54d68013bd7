/*
 * Fills a message's numbered marks from one table of figures, working on a copy of the text.
 */
#include "app/RoomShortage.h"

#include <algorithm>
#include <utility>

#include "platform/rtl/SysUtils.h"

std::string RoomShortageText(const std::string& Text, const TRoomShortage& Room) {
  // With limit 100, 95 used and 9 needed, %1 becomes 5 and %5 becomes 104.
  const std::pair<const char*, long> numbers[] = {
      {"%1", std::max(0L, Room.Limit - Room.Used)},
      {"%2", Room.Limit},
      {"%3", Room.Used},
      {"%4", Room.Need},
      {"%5", Room.Used + Room.Need},
      {"%6", (Room.Used + Room.Need) * Room.Scale},
  };
  std::string text = Text;
  for (const auto& [mark, number] : numbers)
    text = ReplaceAllText(text, mark, std::to_string(number));
  return text;
}
