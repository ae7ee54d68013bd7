#pragma once
// The devices' protocol on one screen: the commands a frame carries, the
// short replies, the frame markers of each kind of device, what awaiting a
// reply gives, and the progress bar's maxima of a settings read.

#include <cstdint>

namespace protocol {

// The commands. Each short frame holds a command and its complement: the
// connect command, its answer, the acknowledgements and the disconnect
// command. The other commands go out in frames with a checksum.
constexpr uint8_t kConnectCommand = 0;
constexpr uint8_t kConnectAnswer = 1;
constexpr uint8_t kAck = 2;
constexpr uint8_t kNak = 3;
constexpr uint8_t kSecondImageCommand = 4;     // block write: the firmware's second image
constexpr uint8_t kDisconnectCommand = 5;      // the connect switch was turned off
constexpr uint8_t kInfoCommand = 7;            // block read: the identity
constexpr uint8_t kWriteCommand = 8;           // block write: the settings
constexpr uint8_t kReadCommand = 9;            // block read: the settings
constexpr uint8_t kDefaultsCommand = 10;       // restore the factory settings
constexpr uint8_t kFirstImageCommand = 12;     // block write: the firmware's first image
constexpr uint8_t kLogCommand = 14;            // block read: the analyzer log
constexpr uint8_t kChannelStatusCommand = 17;  // the data link box's channels present
constexpr uint8_t kSelectChannelCommand = 18;  // the data link box selects a channel
constexpr uint8_t kDataLinkModeCommand = 21;   // the data link box's mode

inline bool IsShortCommand(uint8_t command) {
  return command <= kNak || command == kDisconnectCommand;
}
// Where the device's class says so, these carry the page's mode byte.
inline bool MayCarryMode(uint8_t command) {
  return command == kReadCommand || command == kDefaultsCommand;
}

// The markers that open and close every frame.
struct TMarkers {
  uint8_t Start;
  uint8_t End;
};
constexpr TMarkers kControllerMarkers{0xA5, 0x5A};
// The motor analyzer's, and the devices' behind the data link box's CAN channels.
constexpr TMarkers kAnalyzerMarkers{0xA6, 0x6A};
constexpr TMarkers kProgramCardMarkers{0xC3, 0x3C};
constexpr TMarkers kDataLinkMarkers{0xA8, 0x8A};
// Before a kind of device is known.
constexpr TMarkers kNoDeviceMarkers{0x0A, 0x8A};

// What awaiting a reply gives: the reply expected, another frame, or none
// within the time.
enum class TReply { Expected, Other, None };

// The progress bar's maximum of a settings read, in bytes received: the
// large car hardware's block is longer, and its read at the connection start
// counts to a larger maximum than a read asked for later.
constexpr int kSettingsReadProgress = 240;
constexpr int kLargeCarSettingsReadProgress = 736;
constexpr int kLargeCarConnectionReadProgress = 4832;

}  // namespace protocol
