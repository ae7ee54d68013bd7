#pragma once

// A file descriptor with one owner, closed when the owner ends: an early
// return or an exception cannot leak it, nor a lock held through it.

#include <unistd.h>

#include <utility>

class TFd {
 public:
  TFd() = default;
  explicit TFd(int fd) : FValue(fd) {}
  ~TFd() {
    if (FValue >= 0) ::close(FValue);
  }
  TFd(TFd&& other) noexcept : FValue(std::exchange(other.FValue, -1)) {}
  TFd& operator=(TFd&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.FValue, -1));
    return *this;
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;

  int Get() const { return FValue; }
  bool Valid() const { return FValue >= 0; }
  // Gives the descriptor to the caller, who closes it.
  int Release() { return std::exchange(FValue, -1); }
  // Closes the one held (if any) and holds fd instead.
  void Reset(int fd = -1) {
    if (FValue >= 0) ::close(FValue);
    FValue = fd;
  }
  // Closes now and tells whether close succeeded (a write's last error can
  // show only there).
  bool Close() { return ::close(std::exchange(FValue, -1)) == 0; }

 private:
  int FValue = -1;
};
