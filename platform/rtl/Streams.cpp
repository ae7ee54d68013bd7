/*
 * Moves bytes between files, memory and registered resources through one stream interface. The
 * base class builds size, exact transfers and copying on the Read, Write and Seek of the concrete
 * stream: Read and Write may come back short, while ReadBuffer and WriteBuffer turn a short count
 * into an exception. Memory streams work on a pointer and a size, which the growable kind
 * refreshes after its vector changes. File streams settle what kind of thing the path leads to
 * before they keep the descriptor. Resources sit in one process-wide table reached under a lock.
 */
#include "platform/rtl/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/rtl/SaveTargets.h"

namespace {

constexpr int32_t kCopyChunk = 64 * 1024;

// The result may be negative or past the end; callers judge it. With size 100, offset -10 from the
// end gives 90.
int64_t SeekTarget(int64_t offset, TSeekOrigin origin, int64_t position, int64_t size) {
  switch (origin) {
    case soBeginning:
      return offset;
    case soCurrent:
      return position + offset;
    default:
      return size + offset;
  }
}

std::string SystemMessage(int error) { return std::strerror(error); }

// Reads or writes a whole block of any size in pieces the stream calls take.
void ReadAll(TStream& stream, uint8_t* data, int64_t size) {
  // For 150000 bytes the pieces are 65536, 65536 and 18928. A failing piece raises, leaving the
  // earlier ones transferred.
  for (int64_t done = 0; done < size; done += kCopyChunk) {
    stream.ReadBuffer(data + done,
                      static_cast<int32_t>(std::min<int64_t>(size - done, kCopyChunk)));
  }
}

void WriteAll(TStream& stream, const uint8_t* data, int64_t size) {
  for (int64_t done = 0; done < size; done += kCopyChunk) {
    stream.WriteBuffer(data + done,
                       static_cast<int32_t>(std::min<int64_t>(size - done, kCopyChunk)));
  }
}

}  // namespace

// --- TStream ---

int64_t TStream::GetSize() {
  // The size is found by seeking to the end, so the stream must be seekable; the old position is
  // put back afterwards.
  const int64_t position = Seek(0, soCurrent);
  const int64_t size = Seek(0, soEnd);
  Seek(position, soBeginning);
  return size;
}

void TStream::SetSize(int64_t) { throw EStreamError("Stream size cannot be changed"); }

void TStream::ReadBuffer(void* buffer, int32_t count) {
  if (count > 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int32_t count) {
  if (count > 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  // A count of 0 means the whole source from its start; any other count copies from the source's
  // current position. An empty source then copies nothing and returns 0.
  if (count == 0) {
    source.SetPosition(0);
    count = source.GetSize();
  }
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(count, kCopyChunk)));
  for (int64_t left = count; left > 0;) {
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(left, kCopyChunk));
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return count;
}

// --- TCustomMemoryStream ---

int32_t TCustomMemoryStream::Read(void* buffer, int32_t count) {
  // Seek allows a position past the end, so this test also keeps the subtraction below from going
  // negative.
  if (count <= 0 || FPosition >= FSize) return 0;
  const int32_t n = static_cast<int32_t>(std::min<int64_t>(count, FSize - FPosition));
  std::memcpy(buffer, static_cast<const uint8_t*>(FMemory) + FPosition, n);
  FPosition += n;
  return n;
}

int64_t TCustomMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t target = SeekTarget(offset, origin, FPosition, FSize);
  if (target < 0) throw EStreamError("Invalid stream position");
  FPosition = target;
  return FPosition;
}

// The bytes are neither copied nor owned, and the position stays as it was.
void TCustomMemoryStream::SetPointer(const void* memory, int64_t size) {
  FMemory = memory;
  FSize = size;
}

void TCustomMemoryStream::SaveToStream(TStream& stream) {
  // The whole block is written from its first byte, whatever the current position, which does not
  // move.
  WriteAll(stream, static_cast<const uint8_t*>(FMemory), FSize);
}

void TCustomMemoryStream::SaveToFile(const std::string& fileName) {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

// --- TMemoryStream ---

void TMemoryStream::Sync() { SetPointer(FData.data(), static_cast<int64_t>(FData.size())); }

int32_t TMemoryStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const int64_t end = FPosition + count;
  // Growing may move the vector's storage, so Sync must follow before anything reads through
  // FMemory. After a seek past the end the gap is filled with zeros: size 4, position 10 and 2
  // bytes written give size 12, with bytes 4 to 9 zero.
  if (end > FSize) {
    FData.resize(static_cast<size_t>(end));
    Sync();
  }
  std::memcpy(FData.data() + FPosition, buffer, count);
  FPosition = end;
  return count;
}

void TMemoryStream::SetSize(int64_t size) {
  if (size < 0) throw EStreamError("Invalid stream size");
  FData.resize(static_cast<size_t>(size));
  Sync();
  // Shrinking pulls the position back to the new end: position 8 becomes 5 when the size drops to
  // 5. Growing leaves it alone.
  FPosition = std::min(FPosition, size);
}

void TMemoryStream::Clear() {
  FData.clear();
  FData.shrink_to_fit();
  Sync();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
  stream.SetPosition(0);
  const int64_t size = stream.GetSize();
  SetSize(size);
  // SetSize keeps an old position that still fits, so it is reset here for reading to begin at the
  // first loaded byte.
  FPosition = 0;
  ReadAll(stream, FData.data(), size);
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

// --- TFileStream ---

TFileStream::TFileStream(const std::string& fileName, uint16_t mode) : FFileName(fileName) {
  const bool create = (mode & fmCreate) == fmCreate;
  int flags = O_CLOEXEC;
  if (create) {
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  } else {
    const int access = mode & 0x3;
    flags |= access == fmOpenWrite ? O_WRONLY : access == fmOpenReadWrite ? O_RDWR : O_RDONLY;
    // A named pipe would hold the open until a writer comes: the kind is
    // taken from the open file, and only a regular file is read.
    if (access == fmOpenRead) flags |= O_NONBLOCK | O_NOCTTY;
  }
  // A file is made or replaced, never a device or a pipe written into: the
  // kind is looked at before the open (opening a device may act on it) and
  // taken from the open file after it.
  if (create) {
    // Called for its exceptions alone; the open below follows the links itself. It must come
    // first, because O_TRUNC empties an existing file at once.
    CheckedSaveTarget(fileName);
    flags |= O_NONBLOCK | O_NOCTTY;
  }
  FHandle.Reset(::open(fileName.c_str(), flags, 0666));
  if (FHandle.Valid() && create) {
    KeepCreatedFile();
    return;
  }
  // A folder can be opened read-only without an error, so success of the open is not enough.
  // Reading demands a regular file; the other modes refuse only folders.
  if (FHandle.Valid()) {
    struct stat info {};
    const bool read = !create && (mode & 0x3) == fmOpenRead;
    if (fstat(FHandle.Get(), &info) == 0 && !S_ISDIR(info.st_mode) &&
        (!read || S_ISREG(info.st_mode)))
      return;
    // Released before errno is set, since closing a descriptor may change errno.
    FHandle.Reset();
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  }
  // Copied now because the stat below may overwrite errno.
  const int code = errno;
  std::string reason = SystemMessage(code);
  // A pipe, a socket or a device is no file to read (a socket cannot even be
  // opened): said as such, not as the system's code for it.
  struct stat info {};
  if (!create && ::stat(fileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode) &&
      !S_ISDIR(info.st_mode))
    reason = "It is not a file (a pipe, a socket or a device).";
  if (create) throw EFCreateError("Cannot create file \"" + fileName + "\". " + reason, code);
  throw EFOpenError("Cannot open file \"" + fileName + "\". " + reason);
}

// The file fmCreate opened, when it is a regular file, for blocking writes.
void TFileStream::KeepCreatedFile() {
  struct stat info {};
  // The non-blocking flag served only the open; the file's other status flags are kept while it is
  // cleared.
  if (fstat(FHandle.Get(), &info) == 0 && S_ISREG(info.st_mode)) {
    (void)fcntl(FHandle.Get(), F_SETFL, fcntl(FHandle.Get(), F_GETFL) & ~O_NONBLOCK);
    return;
  }
  // The second check gives the precise refusal if the odd object is still there; the general error
  // after it covers the case where it has gone again.
  FHandle.Reset();
  // Another program put something else in the file's place after the look.
  CheckedSaveTarget(FFileName);
  throw EFCreateError("Cannot create file \"" + FFileName + "\". It is not a file.", EINVAL);
}

TFileStream::~TFileStream() = default;

int32_t TFileStream::Read(void* buffer, int32_t count) {
  int32_t done = 0;
  // The system may transfer less than asked, so the loop goes on until the count is met. An
  // interrupted call is repeated; end of file or an error ends it with the bytes so far, which
  // ReadBuffer reports as EReadError.
  while (done < count) {
    const ssize_t n = ::read(FHandle.Get(), static_cast<uint8_t*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<int32_t>(n);
  }
  return done;
}

int32_t TFileStream::Write(const void* buffer, int32_t count) {
  int32_t done = 0;
  while (done < count) {
    const ssize_t n =
        ::write(FHandle.Get(), static_cast<const uint8_t*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<int32_t>(n);
  }
  return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
  const off_t position = ::lseek(FHandle.Get(), offset, whence);
  if (position < 0) throw EStreamError("Invalid stream position");
  return position;
}

void TFileStream::SetSize(int64_t size) {
  if (size < 0 || ::ftruncate(FHandle.Get(), size) != 0) {
    throw EStreamError("Cannot set the size of \"" + FFileName + "\". " + SystemMessage(errno));
  }
  // Truncating does not move the file offset; left past the end, the next write would leave a hole
  // of zeros.
  if (GetPosition() > size) Seek(size, soBeginning);
}

// --- resources ---

namespace {

struct TResource {
  const void* Data;
  size_t Size;
};

std::string UpperAscii(std::string text) {
  for (char& c : text) {
    // Only ASCII letters change, whatever the locale, so the bytes of UTF-8 characters pass
    // through intact.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

// Built on first use, as the table is, so resources can be registered during static initialization
// in any order.
std::mutex& ResourceLock() {
  static std::mutex lock;
  return lock;
}

std::map<std::string, TResource>& Resources() {
  static std::map<std::string, TResource> table;
  return table;
}

bool LookUp(const std::string& name, TResource& found) {
  std::lock_guard<std::mutex> guard(ResourceLock());
  const auto it = Resources().find(UpperAscii(name));
  if (it == Resources().end()) return false;
  // Copied out under the lock, so the caller can use the entry after it is released.
  found = it->second;
  return true;
}

}  // namespace

void RegisterResource(const std::string& name, const void* data, size_t size) {
  std::lock_guard<std::mutex> guard(ResourceLock());
  // Names differing only in ASCII case share one entry, and a later registration replaces the
  // earlier. Only the pointer is stored, so the bytes must outlive every stream opened on them.
  Resources()[UpperAscii(name)] = TResource{data, size};
}

bool FindResource(const std::string& name) {
  TResource found{};
  return LookUp(name, found);
}

TResourceStream::TResourceStream(const std::string& resName) {
  TResource found{};
  if (!LookUp(resName, found)) throw EResNotFound("Resource " + resName + " not found");
  SetPointer(found.Data, static_cast<int64_t>(found.Size));
}

TResourceStream::TResourceStream(const void* data, size_t size) {
  SetPointer(data, static_cast<int64_t>(size));
}

int32_t TResourceStream::Write(const void*, int32_t) {
  throw EStreamError("Can't write to a read-only resource stream");
}
