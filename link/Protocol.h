#pragma once
// The devices' protocol on one screen: the commands a frame carries, the
// short replies, the frames and the reports that carry them, the information
// block, the frame markers of each kind of device, what awaiting a reply
// gives, what a settings transfer and an upgrade give, and the progress bar's
// maxima of a settings read.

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

// kDataLinkModeCommand's argument, the box's work: itself, the devices on its
// channels or the channel tuning. With the channels' argument, the frame's
// sub byte names the CAN modes.
constexpr uint8_t kBoxWorkArgument = 1;
constexpr uint8_t kChannelsWorkArgument = 2;
constexpr uint8_t kTuningWorkArgument = 3;
constexpr uint8_t kCanSubByte = 1;
constexpr uint8_t kCanToControllerSubByte = 2;

inline bool IsShortCommand(uint8_t command) {
  return command <= kNak || command == kDisconnectCommand;
}

// The frames. A short frame is four bytes: the start marker, the command,
// its complement (255 - command) and the end marker. Every other frame has
// one layout, with n data bytes (0 to 16) and a checksum:
//
//   byte 0            the start marker
//   byte 1            the command
//   byte 2            n
//   bytes 3 and 4     a data frame's chunk index, low byte first; a command
//                     frame's sub-command and argument, or 0 and the scan's
//                     CAN-to-controller flag
//   bytes 5 ..        the data (a command frame that carries the page's mode
//                     has it as its one data byte)
//   bytes 5+n, 6+n    the CRC-16/CCITT of bytes 0 to 4+n, low byte first
//   byte 7+n          the end marker
//
// A block moves in data frames of kChunkLength bytes from chunk index 0; the
// first shorter chunk (perhaps empty) is its last. A device with no block to
// give answers with an end frame, a data frame of the command after the
// block's. The data link box's status frame (kChannelStatusCommand's reply)
// is kStatusFrameLength bytes long, its channels 1 to 8 present where bytes
// kStatusChannelsAt onwards are not 0, its end marker in the last byte.
constexpr int kShortFrameLength = 4;
constexpr int kComplementAt = 2;  // of a short frame
constexpr int kCommandAt = 1;
constexpr int kDataLengthAt = 2;
constexpr int kIndexLowAt = 3;
constexpr int kIndexHighAt = 4;
constexpr int kSubCommandAt = 3;
constexpr int kArgumentAt = 4;
constexpr int kDataAt = 5;
// What a frame with checksum holds besides its data: five bytes before it,
// the checksum and the end marker after it.
constexpr int kFrameOverhead = 8;
constexpr int kChunkLength = 16;
constexpr int kStatusFrameLength = 24;
constexpr int kStatusChannelsAt = 5;
constexpr int kChannels = 8;
// The analyzer log arrives in rings of kLogRingChunks chunks, each ring read
// into the start of the block buffer again.
constexpr int kLogRingChunks = 12;

// The adapter's reports carry one frame each; the report identifier names the
// frame's length: 1 to 4 the program's, 5 to 8 the same lengths the other
// way; any other identifier a frame of kLongFrameLength bytes. A frame of
// another length goes out in report kOtherLengthReportId.
struct TReportLength {
  int Id;
  int ReplyId;
  int FrameLength;
};
constexpr TReportLength kReportLengths[] = {{1, 5, 4}, {2, 6, 8}, {3, 7, 9}, {4, 8, 24}};
constexpr int kLongFrameLength = 48;
constexpr int kOtherLengthReportId = 4;

// The information block (kInfoCommand): the firmware, hardware and model
// texts in fields of kInfoFieldLength bytes, then the bytes the device's
// class places as device data or the extra identifier.
constexpr int kInfoFieldLength = 16;
constexpr int kInfoFirmwareAt = 0;
constexpr int kInfoHardwareAt = 16;
constexpr int kInfoModelAt = 32;
constexpr int kInfoExtraAt = 48;
constexpr int kInfoSecondHalfAt = 64;

inline uint8_t Complement(uint8_t command) { return static_cast<uint8_t>(255 - command); }
inline int EndFrameCommand(uint8_t blockCommand) { return blockCommand + 1; }
// Where the device's class says so, these carry the page's mode byte.
inline bool MayCarryMode(uint8_t command) {
  return command == kReadCommand || command == kDefaultsCommand;
}
// The mode byte that names no page mode: the channel scan's, and the one the
// mode selector gives with nothing selected.
constexpr uint8_t kNoPageMode = 255;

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

// What a settings transfer gives: the settings read, the settings write and
// the factory defaults (link/Settings.cpp). The window tells each in the
// language in force.
enum class TResult {
  Done,             // the device answered and the block moved whole
  NoLink,           // the link is not up or the device unknown: nothing was sent
  Stopped,          // the connection or the operation ended before any outcome
  ConnectNotSent,   // the connect command could not be sent
  Unanswered,       // the connect or defaults command went unanswered at every try
  ReadFailed,       // the settings block did not arrive
  WriteFailed,      // the device did not take the settings block
  DefaultsNotSent,  // the defaults command could not be sent
  VerdictLost,      // the adapter went while the device's answer to a write was awaited
  BlockShort,       // the device ended its settings block early with an end frame
  CutShort,         // the adapter went before the device gave an outcome
};

// What a firmware upgrade gives: the link's writing of the two images
// (link/FirmwareImages.cpp), the container's unpacking
// (link/FirmwareContainer.cpp) and the window's steps around them. The window
// tells each in the language in force.
enum class TUpgradeResult {
  Done,               // both images written and answered
  NoLink,             // the link is not up or the device unknown: nothing was sent
  IdentityFailed,     // the device's identity could not be read again first
  DatabaseFailed,     // the model database could not be read
  NotFound,           // the database holds no firmware of that version for the device
  FileDamaged,        // the container's lengths, digests or hex text do not hold
  DemoRefused,        // a demo model's invented images for a real device
  Stopped,            // the connection or the operation ended before any outcome
  ConnectNotSent,     // the connect command could not be sent
  Unanswered,         // the connect command went unanswered at every try
  FirstImageFailed,   // the device did not take the first image
  SecondImageFailed,  // the device did not take the second image
  VerdictLost,        // the adapter went while the second image's answer was awaited
  CutShort,           // the adapter went before the device gave an outcome
  Fault,              // an exception ended the upgrade
};

// The progress bar's maximum of a settings read, in bytes received: the
// large car hardware's block is longer, and its read at the connection start
// counts to a larger maximum than a read asked for later.
constexpr int kSettingsReadProgress = 240;
constexpr int kLargeCarSettingsReadProgress = 736;
constexpr int kLargeCarConnectionReadProgress = 4832;

}  // namespace protocol
