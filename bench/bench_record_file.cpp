// The largest record file the data recorder takes (100,000 rows, about
// 5 MB): read and checked (ReadRecordFile), and read, checked and put into
// the main window's tables (LoadLogRecordFile), against a plain parse of the
// same file: its lines split at "=" into a hash map, each row's three values
// looked up, converted and formatted again. The sides run interleaved; each
// time is the median of the rounds, as wall time and as the process's CPU
// time (the machine may be shared: the CPU time is what the load costs one
// core). Goal: the whole load within 0.3 s on one core.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/AnalyzerRecordFile.h"
#include "app/frmInterface.h"
#include "bench/interleaved.h"
#include "controls/zr_grid.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

constexpr int kRounds = 7;

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec * 1e-9;
}

// The median CPU time of each side, the sides run one after the other.
void ReportCpu(benchmark::State& state, const std::string& what,
               const std::function<void()>& control, const std::function<void()>& baseline) {
  std::vector<double> times[2];
  for (int round = 0; round < kRounds; ++round) {
    int side = 0;
    for (const std::function<void()>* work : {&control, &baseline}) {
      const double start = ProcessSeconds();
      (*work)();
      times[side++].push_back(ProcessSeconds() - start);
    }
  }
  for (std::vector<double>& t : times)
    std::nth_element(t.begin(), t.begin() + kRounds / 2, t.end());
  const double ms = times[0][kRounds / 2] * 1e3, baselineMs = times[1][kRounds / 2] * 1e3;
  state.counters["cpu_ms"] = ms;
  state.counters["cpu_baseline_ms"] = baselineMs;
  std::printf("%s, CPU time: %.3f ms = %.2fx plain parse (goal <= 300 ms)\n", what.c_str(), ms,
              ms / baselineMs);
}

std::string RecordPath() {
  return (std::filesystem::temp_directory_path() /
          ("bench_record_" + std::to_string(::getpid()) + ".txt"))
      .string();
}

// A record of the largest count, as the program saves one.
void WriteLargestRecord(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "[setup]\ncount=" << kMaxRecordRows << "\n";
  for (int i = 1; i < kMaxRecordRows; ++i)
    out << "rpm" << i << "=" << 1000 + i % 9000 << "\nvoltage" << i << "=12." << i % 100
        << "\ncurrent" << i << "=3." << i % 97 << "\n";
  out << "rpmavg=1\nrpmmax=2\nrpmmin=3\nvoltageavg=4.00\nvoltagemax=5.00\n"
         "voltagemin=6.00\ncurrentavg=7.00\ncurrentmax=8.00\ncurrentmin=9.00\n";
}

// The plain parse: every line into a map, then each row's values converted
// and formatted as the table shows them.
size_t PlainParse(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  std::unordered_map<std::string, std::string> values;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) values.emplace(line.substr(0, eq), line.substr(eq + 1));
  }
  const int count = std::atoi(values["count"].c_str());
  size_t cells = 0;
  char cell[64];
  for (int i = 1; i < count; ++i) {
    const std::string n = std::to_string(i);
    cells += std::snprintf(cell, sizeof cell, "%ld",
                           std::strtol(values["rpm" + n].c_str(), nullptr, 10));
    cells += std::snprintf(cell, sizeof cell, "%.2f",
                           std::strtod(values["voltage" + n].c_str(), nullptr));
    cells += std::snprintf(cell, sizeof cell, "%.2f",
                           std::strtod(values["current" + n].c_str(), nullptr));
  }
  return cells;
}

void BM_ReadLargestRecord(benchmark::State& state) {
  const std::string path = RecordPath();
  WriteLargestRecord(path);
  const auto read = [&] {
    if (ReadRecordFile(path).Fault != TRecordFault::None) state.SkipWithError("refused");
  };
  const auto plain = [&] { benchmark::DoNotOptimize(PlainParse(path)); };
  ReportRatio(state, "read and check", "plain parse", read, plain, kRounds);
  ReportCpu(state, "read and check", read, plain);
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadLargestRecord)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadLargestRecordIntoTheTables(benchmark::State& state) {
  const std::string path = RecordPath();
  WriteLargestRecord(path);
  auto form = std::make_unique<TfrmInterface>(nullptr);
  const auto load = [&] {
    TPeer::Analyzer(*form).StringGrid1->SetRowCount(2);
    if (!TPeer::Analyzer(*form).LoadLogRecordFile(path).empty()) state.SkipWithError("refused");
  };
  const auto plain = [&] { benchmark::DoNotOptimize(PlainParse(path)); };
  ReportRatio(state, "read, check and fill the tables", "plain parse", load, plain, kRounds);
  ReportCpu(state, "read, check and fill the tables", load, plain);
  form.reset();
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadLargestRecordIntoTheTables)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
