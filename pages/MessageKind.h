#pragma once

// Where a message of the program is shown: in the message area of the
// current page, in the information box, or in both.
enum class TMessageKind { Area, Box, AreaAndBox };
