#include "platform/rtl/ErrorOutput.h"

#include <fcntl.h>
#include <glib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/rtl/FileDescriptor.h"

namespace {

// The most bytes kept while standard error takes none: far more than a
// reader that reads at all lets pile up.
constexpr size_t kQueueLimit = 256 * 1024;
// The most bytes written at once, so that an end that cannot wait for a slow
// reader finds the writer soon between two writes.
constexpr size_t kPieceSize = 4096;

struct TErrorQueue {
  std::mutex Lock;
  std::condition_variable Wake;     // the writer: lines came
  std::condition_variable Written;  // the flushers: lines went
  std::string Pending;
  uint64_t Queued = 0;   // bytes taken, in all
  uint64_t Done = 0;     // bytes handed to the system, in all
  uint64_t Dropped = 0;  // lines left out since the last write
  bool Started = false;
};

// Never freed: the writer may still wait in a write while the process ends.
TErrorQueue& Queue() {
  static TErrorQueue* queue = new TErrorQueue;
  return *queue;
}

// The process whose thread writes the queue, 0 before the first line.
std::atomic<pid_t> WriterProcess{0};

// Set while an end waits no longer for every line: the writer leaves out
// what it has not written from the next line break on and writes the count.
std::atomic<bool> EndNear{false};

// A forked child has no writer thread, and the queue's lock may have been
// held at the fork by a thread the child does not have: the child writes its
// lines itself, touching neither the lock nor the heap.
bool InForkedChild() {
  const pid_t writer = WriterProcess.load();
  return writer != 0 && writer != ::getpid();
}

// A standard error that fails (closed, a full disk) loses the lines.
void WriteAll(const char* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(STDERR_FILENO, bytes + done, size - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {  // another program made it non-blocking
      pollfd look{STDERR_FILENO, POLLOUT, 0};
      (void)::poll(&look, 1, -1);
      continue;
    }
    return;
  }
}

std::string DroppedNote(uint64_t lines) {
  return "(" + std::to_string(lines) + " lines left out: standard error took no more)\n";
}

// Writes Lines a piece at a time; once the end is near, up to the next line
// break and no further. Answers how many bytes were written.
size_t WritePieces(const std::string& lines) {
  size_t at = 0;
  while (at < lines.size()) {
    size_t piece = std::min(kPieceSize, lines.size() - at);
    if (EndNear.load()) {
      if (at == 0 || lines[at - 1] == '\n') return at;
      const size_t lineEnd = lines.find('\n', at);
      if (lineEnd != std::string::npos) piece = std::min(piece, lineEnd + 1 - at);
    }
    WriteAll(lines.data() + at, piece);
    at += piece;
  }
  return at;
}

uint64_t LineCount(const std::string& bytes, size_t from) {
  return static_cast<uint64_t>(
      std::count(bytes.begin() + static_cast<ptrdiff_t>(from), bytes.end(), '\n'));
}

void WriteLines() {
  TErrorQueue& queue = Queue();
  std::unique_lock<std::mutex> lock(queue.Lock);
  for (;;) {
    queue.Wake.wait(lock, [&queue] { return !queue.Pending.empty() || queue.Dropped; });
    std::string lines;
    lines.swap(queue.Pending);
    uint64_t dropped = std::exchange(queue.Dropped, 0);
    uint64_t upTo = queue.Queued;
    lock.unlock();
    const size_t written = WritePieces(lines);
    lock.lock();
    if (written < lines.size()) {  // the end is near: every line not written is left out
      dropped += LineCount(lines, written) + LineCount(queue.Pending, 0) + queue.Dropped;
      queue.Pending.clear();
      queue.Dropped = 0;
      upTo = queue.Queued;
    }
    if (dropped) {
      const std::string note = DroppedNote(dropped);
      lock.unlock();
      WriteAll(note.data(), note.size());
      lock.lock();
    }
    queue.Done = upTo;
    queue.Written.notify_all();
  }
}

// Called with the lock held.
void StartWriter(TErrorQueue& queue) {
  if (queue.Started) return;
  WriterProcess.store(::getpid());
  try {
    std::thread(WriteLines).detach();
    queue.Started = true;
  } catch (const std::system_error&) {
    // No thread now (the user's limit of processes is reached): the caller
    // writes what standard error takes without waiting, and the next line
    // tries again.
  }
}

// Without a writer thread: writes the pending lines, a pipe's atomic size at
// a time, while standard error takes them within Ms (0: only what it takes
// at once), so that a reader that reads nothing holds no caller. Called with
// the lock held; what is not written stays pending.
void WritePendingWithin(TErrorQueue& queue, uint32_t Ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
  while (!queue.Pending.empty()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    pollfd look{STDERR_FILENO, POLLOUT, 0};
    const int ready = ::poll(&look, 1, std::max(0, static_cast<int>(left.count())));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(look.revents & POLLOUT)) return;
    const size_t piece = std::min<size_t>(PIPE_BUF, queue.Pending.size());
    const ssize_t n = ::write(STDERR_FILENO, queue.Pending.data(), piece);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {  // a standard error that fails loses the lines
      queue.Pending.clear();
      queue.Done = queue.Queued;
      return;
    }
    queue.Pending.erase(0, static_cast<size_t>(n));
    queue.Done += static_cast<uint64_t>(n);
  }
}

const char* LogDomain(const GLogField* fields, gsize count) {
  for (gsize k = 0; k < count; ++k)
    if (std::strcmp(fields[k].key, "GLIB_DOMAIN") == 0)
      return static_cast<const char*>(fields[k].value);
  return nullptr;
}

GLogWriterOutput WriteLibraryMessage(GLogLevelFlags level, const GLogField* fields, gsize count,
                                     gpointer) {
  // A fatal message ends the process: it is written at once. The journal
  // reads what it is sent.
  if ((level & (G_LOG_FLAG_FATAL | G_LOG_LEVEL_ERROR)) || g_log_writer_is_journald(STDERR_FILENO))
    return g_log_writer_default(level, fields, count, nullptr);
  if (g_log_writer_default_would_drop(level, LogDomain(fields, count))) return G_LOG_WRITER_HANDLED;
  gchar* text = g_log_writer_format_fields(level, fields, count, FALSE);
  WriteErrorLine(text);
  g_free(text);
  return G_LOG_WRITER_HANDLED;
}

void WritePrintedError(const gchar* text) {
  if (text && *text) WriteErrorLine(text);
}

// A forked child's line, written at once: in one write when it fits a pipe's
// atomic size, so that it does not interleave with the parent's lines.
void WriteLineNow(const std::string& Text) {
  const bool ended = !Text.empty() && Text.back() == '\n';
  char line[PIPE_BUF];
  if (Text.size() < sizeof line) {
    std::memcpy(line, Text.data(), Text.size());
    size_t size = Text.size();
    if (!ended) line[size++] = '\n';
    WriteAll(line, size);
    return;
  }
  WriteAll(Text.data(), Text.size());
  if (!ended) WriteAll("\n", 1);
}

}  // namespace

void WriteErrorLine(const std::string& Text) {
  if (InForkedChild()) {
    WriteLineNow(Text);
    return;
  }
  std::string line = Text;
  if (line.empty() || line.back() != '\n') line += '\n';
  TErrorQueue& queue = Queue();
  std::lock_guard<std::mutex> lock(queue.Lock);
  StartWriter(queue);
  if (queue.Pending.size() + line.size() > kQueueLimit) {
    ++queue.Dropped;
  } else {
    queue.Pending += line;
    queue.Queued += line.size();
  }
  if (!queue.Started) {
    WritePendingWithin(queue, 0);
    return;
  }
  queue.Wake.notify_one();
}

void FlushErrorLines(uint32_t Ms) {
  if (InForkedChild()) return;  // its lines are written already
  TErrorQueue& queue = Queue();
  std::unique_lock<std::mutex> lock(queue.Lock);
  if (!queue.Started) {
    WritePendingWithin(queue, Ms);
    return;
  }
  const uint64_t target = queue.Queued;
  const auto written = [&] { return queue.Done >= target && queue.Dropped == 0; };
  if (queue.Written.wait_for(lock, std::chrono::milliseconds(Ms / 2), written)) return;
  EndNear.store(true);
  queue.Written.wait_for(lock, std::chrono::milliseconds(Ms - Ms / 2), written);
  EndNear.store(false);
}

void OpenClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    TFd null(::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY));
    if (null.Get() == fd) {  // it took the closed number itself, which stays open
      null.Release();
      continue;
    }
    if (null.Valid()) ::dup2(null.Get(), fd);
  }
}

void RouteLibraryMessages() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_log_set_writer_func(WriteLibraryMessage, nullptr, nullptr);
    g_set_printerr_handler(WritePrintedError);
  });
}
