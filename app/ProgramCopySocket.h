#pragma once
// The sockets over which starts of the program from one program folder find
// the copy that runs (app/ProgramCopy.h). They lie in the system's abstract
// socket names, not in a folder: nothing that lies in a folder can block
// them, no path is too long for them, and the system lets go of a name when
// its process ends, however it ends.
//
// Two requests, each a line answered by a line: "holds" is answered "holds"
// by a running copy, to anyone (what proves to another user's start that a
// copy of the program, not another program, holds the folder); "raise" asks
// the copy to bring its window to the front and is answered "raised" or
// "closing", to a process of the copy's user only. Who is at the other end
// of a connection the system tells (SO_PEERCRED), not the other end.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

inline constexpr const char* CopyRequestRaise = "raise";
inline constexpr const char* CopyAnswerRaised = "raised";
inline constexpr const char* CopyAnswerClosing = "closing";
inline constexpr const char* CopyRequestHolds = "holds";
inline constexpr const char* CopyAnswerHolds = "holds";

// The socket name for Key (a program folder, a user's lock): "esctool-" and
// the start of Key's SHA-256 digest.
std::string CopySocketName(const std::string& Key);
// The socket name of the program folder: named after the folder itself (its
// device and inode), so that every path that leads to it gives the same.
std::string FolderSocketName(const std::string& Folder);
// A socket listening under Name; -1 with errno set when it cannot be made
// (EADDRINUSE: another process listens under it).
int ListenCopySocket(const std::string& Name);
// A connection to the socket under Name; -1 when nobody listens there.
int ConnectCopySocket(const std::string& Name);
// The user of the process at the other end of the connection; -1 when the
// system does not tell.
long CopyPeerUser(int Fd);

enum class TCopyRead { Line, Ended, TimedOut };
// Sends the request line and reads the answer line into Answer (without its
// line break), waiting as long as Left() gives milliseconds.
TCopyRead AskCopy(int Fd, const std::string& Request, std::string& Answer,
                  const std::function<uint32_t()>& Left);
