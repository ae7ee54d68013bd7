#pragma once
// The socket over which a later start of the program asks the user's first
// copy from the same program folder to bring its window to the front
// (app/ProgramCopy.h): a line "raise" asked, a line "raised" or "closing"
// answered. Only a process of the same user is listened to or believed.

#include <cstdint>
#include <functional>
#include <string>

inline constexpr const char* CopyRequestRaise = "raise";
inline constexpr const char* CopyAnswerRaised = "raised";
inline constexpr const char* CopyAnswerClosing = "closing";

// Whether the path fits into a socket's address.
bool CopySocketAddressFits(const std::string& Path);
// A socket listening at Path (what lay there before is removed: the caller
// holds the lock that makes it the only listener); -1 when it cannot be made.
int ListenCopySocket(const std::string& Path);
// A connection to the socket at Path whose other end is a process of this
// user; -1 when there is none.
int ConnectCopySocket(const std::string& Path);
// Whether the other end of the connection is a process of this user.
bool CopyPeerIsThisUser(int Fd);

enum class TCopyRead { Line, Ended, TimedOut };
// Sends the request line and reads the answer line into Answer (without its
// line break), waiting as long as Left() gives milliseconds.
TCopyRead AskCopy(int Fd, const std::string& Request, std::string& Answer,
                  const std::function<uint32_t()>& Left);
