/*
 * Builds paths under /proc, reads the small text files there whole, and picks single fields out of
 * them by position or key. ProcText is the one reader: a failed read becomes empty text, which the
 * parsers turn into their own mark for an absent value (an empty string, 0 or -1). TProcStatus
 * reads its file once, when it is built, so its later answers all come from that same snapshot.
 */
#include "platform/rtl/ProcFiles.h"

#include <charconv>
#include <cstdint>
#include <filesystem>

#include "platform/rtl/FileReads.h"

namespace {

// A status or stat file is a few kilobytes.
constexpr uintmax_t kProcFileLimit = 64 * 1024;

// The file Name of process Pid (0: this process; -1: /proc itself).
std::string ProcText(pid_t Pid, const char* Name) {
  std::string text;
  if (ReadFileLimited(ProcPath(Pid, Name), kProcFileLimit, text) != TFileReadFault::None)
    text.clear();
  return text;
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string ProcPath(pid_t Pid, const char* Name) {
  if (Pid == 0) return std::string("/proc/self/") + Name;
  if (Pid < 0) return std::string("/proc/") + Name;
  return "/proc/" + std::to_string(Pid) + "/" + Name;
}

std::string DescriptorPath(int Fd) { return ProcPath(0, "fd/") + std::to_string(Fd); }

std::string ProgramFilePath() {
  // Reading the link with an error code keeps a failure from throwing. The result is the link's
  // text alone; nothing here checks that a file still lies at that path.
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink(ProcPath(0, "exe"), error);
  return error ? std::string() : program.string();
}

TProcStatus::TProcStatus(pid_t Pid) : FText(ProcText(Pid, "status")) {}

std::string TProcStatus::Value(std::string_view Key) const {
  std::string_view rest(FText);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // The colon must follow the key directly, so a key that only begins a longer one does not
    // match: "Vm" does not find "VmPeak:".
    if (line.size() > Key.size() && line.substr(0, Key.size()) == Key && line[Key.size()] == ':')
      return std::string(Trimmed(line.substr(Key.size() + 1)));
  }
  return {};
}

long long TProcStatus::Number(std::string_view Key, int Index, int Base) const {
  const std::string value = Value(Key);
  const char* p = value.data();
  const char* end = value.data() + value.size();
  // Each round reads one number and goes on right behind it. For "12 kB" in base 10, Index 0 gives
  // 12, while Index 1 stops at "k" and gives -1.
  for (int i = 0;; ++i) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    unsigned long long number = 0;
    const auto [next, error] = std::from_chars(p, end, number, Base);
    if (error != std::errc() || p == end) return -1;
    if (i == Index) return static_cast<long long>(number);
    p = next;
  }
}

unsigned long long ProcStartTime(pid_t Pid) {
  const std::string stat = ProcText(Pid, "stat");
  // "pid (name) state ppid ...": the name may hold blanks and parentheses,
  // so the fields are counted from its last ")", which ends field 2.
  size_t pos = stat.rfind(')');
  // The first round finds the blank right after ")", before field 3, and the last one the blank
  // before field 22. A line with too few fields ends the loop with npos.
  for (int field = 3; field <= 22 && pos != std::string::npos; ++field)
    pos = stat.find(' ', pos + 1);  // the blank before field
  if (pos == std::string::npos) return 0;
  unsigned long long start = 0;
  const char* first = stat.data() + pos + 1;
  const char* last = stat.data() + stat.size();
  const auto [end, error] = std::from_chars(first, last, start);
  if (error != std::errc() || end == first || (end != last && *end != ' ')) return 0;
  return start;
}

long ProcSystemThreads() {
  const std::string loadavg = ProcText(-1, "loadavg");
  // The fourth field, "running/all".
  size_t pos = 0;
  // Three rounds step past three blanks: in "0.20 0.18 0.12 2/431 11206" pos ends on the "2", and
  // the number after the slash is 431.
  for (int field = 1; field < 4 && pos != std::string::npos; ++field) {
    pos = loadavg.find(' ', pos);
    if (pos != std::string::npos) ++pos;
  }
  const size_t slash = pos == std::string::npos ? pos : loadavg.find('/', pos);
  if (slash == std::string::npos) return -1;
  long all = 0;
  const auto [end, error] =
      std::from_chars(loadavg.data() + slash + 1, loadavg.data() + loadavg.size(), all);
  return error == std::errc() && end != loadavg.data() + slash + 1 ? all : -1;
}
