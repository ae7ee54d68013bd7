#pragma once
// The socket over which a later start of the user finds the copy that runs
// from the same program folder (app/ProgramCopy.h). It lies in a folder of
// the user's own that no other user may write to, named after the program
// folder itself (its device and inode): only the user's processes reach it,
// and every path, mount and network namespace that leads to the folder
// gives the same.
//
// One request, a line answered by a line: "raise" asks the copy to bring its
// window to the front and is answered "raised" or "closing", to a process of
// the copy's user only. Who is at the other end of a connection the system
// tells (SO_PEERCRED), not the other end.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/rtl/FileDescriptor.h"

inline constexpr const char* CopyRequestRaise = "raise";
inline constexpr const char* CopyAnswerRaised = "raised";
inline constexpr const char* CopyAnswerClosing = "closing";

// The name for Key: "esctool-" and the start of Key's SHA-256 digest.
std::string CopySocketName(const std::string& Key);
// The name of the program folder: named after the folder itself (its
// device and inode), so that every path that leads to it gives the same.
std::string FolderKeyName(const std::string& Folder);
// A socket listening at Path (any length); none (errno set) when it cannot
// be made (EADDRINUSE: something lies there).
TFd ListenCopySocket(const std::string& Path);
// A connection to the socket at Path; none when nobody listens there.
TFd ConnectCopySocket(const std::string& Path);
// The user of the process at the other end of the connection; -1 when the
// system does not tell.
long CopyPeerUser(int Fd);
// The process at the other end of the connection; 0 when the system does
// not tell (another process namespace).
pid_t CopyPeerProcess(int Fd);

enum class TCopyRead { Line, Ended, TimedOut };
// Sends the request line and reads the answer line into Answer (without its
// line break), waiting as long as Left() gives milliseconds.
TCopyRead AskCopy(int Fd, const std::string& Request, std::string& Answer,
                  const std::function<uint32_t()>& Left);
