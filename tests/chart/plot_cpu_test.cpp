// Processor queries, the parallel loop and the utility unit's start-up.

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "chart/PlotCPU.h"
#include "platform/vcl/Cursors.h"

namespace {

// Calls per item and the threads that made them.
struct Tally {
  // The vector gets its full size here because atomics can be neither copied nor moved, so it
  // could not grow later. The counters start at zero.
  explicit Tally(int n) : calls(size_t(n)) {}
  // Runs on the worker threads. The counter is atomic and needs no lock, but the set of thread ids
  // does. A failed ASSERT leaves just this method, so an index out of range is reported and not
  // counted.
  void Hit(int i) {
    ASSERT_GE(i, 0);
    ASSERT_LT(i, int(calls.size()));
    ++calls[size_t(i)];
    std::lock_guard<std::mutex> lock(m);
    threads.insert(std::this_thread::get_id());
  }
  std::vector<std::atomic<int>> calls;
  std::mutex m;
  std::set<std::thread::id> threads;
};

TEST(ParallelFor, EveryItemOnceOnAtMostOneThreadPerItem) {
  // The rows cover an empty range (5 to 4), a single item, ten items on three threads, two items
  // with eight threads offered, where two threads at most may run, a thread count of zero, which
  // makes no call, and a range that does not start at 0.
  struct {
    int nMin, nMax, nThreads;
    int maxThreads;  // 0: no call at all
  } rows[] = {{5, 4, 1, 0}, {0, 0, 1, 1}, {0, 9, 3, 3}, {3, 4, 8, 2}, {0, 9, 0, 0}, {2, 40, 4, 4}};
  for (const auto& r : rows) {
    Tally tally(64);
    TPlotCPU::ParallelFor(
        r.nMin, r.nMax, r.nThreads, [&](int i) { tally.Hit(i); }, tpNormal);
    for (int i = 0; i < 64; ++i) {
      // The tally has 64 slots, more than the highest item 40, so calls just outside the range are
      // caught as well as missing ones.
      const bool inRange = r.maxThreads > 0 && i >= r.nMin && i <= r.nMax;
      EXPECT_EQ(tally.calls[size_t(i)], inRange ? 1 : 0)
          << "item " << i << " of " << r.nMin << ".." << r.nMax << " on " << r.nThreads;
    }
    EXPECT_LE(int(tally.threads.size()), r.maxThreads) << r.nMin << ".." << r.nMax;
    // With one thread the work stays on the calling thread, so code run this way may rely on
    // thread-bound state.
    if (r.nThreads == 1 && r.maxThreads == 1) {
      EXPECT_EQ(*tally.threads.begin(), std::this_thread::get_id());
    }
  }
}

TEST(ParallelFor, AnExceptionReachesTheCallerAfterTheOthersFinish) {
  Tally tally(30);
  auto run = [&] {
    TPlotCPU::ParallelFor(
        0, 29, 4,
        [&](int i) {
          // The call is counted before the throw, so item 7 shows one call like the others. The
          // items after it must still run, including those that fall to the same thread.
          tally.Hit(i);
          if (i == 7) throw std::runtime_error("item 7");
        },
        tpNormal);
  };
  EXPECT_THROW(run(), std::runtime_error);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(tally.calls[size_t(i)], 1) << i;
  // The single-thread form raises at once.
  int calls = 0;
  EXPECT_THROW(TPlotCPU::ParallelFor(
                   0, 5, 1,
                   [&](int i) {
                     ++calls;
                     if (i == 2) throw std::runtime_error("item 2");
                   },
                   tpNormal),
               std::runtime_error);
  // Items 0, 1 and 2 are counted and the third one throws, so 3 to 5 are not reached. This differs
  // from the threaded form, which finishes the range first.
  EXPECT_EQ(calls, 3);
}

TEST(PlotCPU, NumberOfProcessorsFollowsTheAffinity) {
  cpu_set_t old;
  ASSERT_EQ(sched_getaffinity(0, sizeof old, &old), 0);
  std::vector<int> cpus;
  // Picks the first two processors this thread may already use, because asking for one outside the
  // allowed set could make the call fail.
  for (int i = 0; i < 32 && cpus.size() < 2; ++i)
    if (CPU_ISSET(i, &old)) cpus.push_back(i);
  if (cpus.size() < 2) GTEST_SKIP() << "needs two processors";
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int c : cpus) CPU_SET(c, &two);
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
  const int n = TPlotCPU::NumberOfProcessors();
  // The old mask goes back before the result is checked, so the tests that follow run on the full
  // set whatever the outcome.
  sched_setaffinity(0, sizeof old, &old);
  EXPECT_EQ(n, 2);
}

TEST(PlotCPU, FeatureBitsOfLeafOne) {
  auto cpuid = TPlotCPU::Cpuid;
  auto xgetbv = TPlotCPU::XGetBV0;
  // MMX, SSE and SSE2 are bits 23, 25 and 26 of EDX. AVX needs three things together: ECX bit 28,
  // ECX bit 27 (OSXSAVE), and both the SSE and YMM state bits in XCR0, which is 2 + 4 = 6. A value
  // of 2 lacks the YMM half.
  struct {
    uint32_t maxLeaf, ecx, edx;
    uint64_t xcr0;
    bool mmx, sse, sse2, avx;
  } rows[] = {
      {1, 0, 1u << 23, 0, true, false, false, false},
      {1, 0, 1u << 25, 0, false, true, false, false},
      {1, 0, 1u << 26, 0, false, false, true, false},
      {1, (1u << 27) | (1u << 28), 0, 6, false, false, false, true},
      {1, (1u << 27) | (1u << 28), 0, 2, false, false, false, false},  // YMM not saved
      {1, 1u << 28, 0, 6, false, false, false, false},                 // no OSXSAVE
      {0, (1u << 27) | (1u << 28), 0, 6, false, false, false, false},  // no leaf 1
  };
  for (const auto& r : rows) {
    // The replacement answers leaf 0 with the highest leaf in the first register and refuses
    // leaves above it, which is how the last row hides its AVX bits.
    TPlotCPU::Cpuid = [&](uint32_t leaf, TCpuidRegs& regs) {
      if (leaf > r.maxLeaf) return false;
      regs = leaf == 0 ? TCpuidRegs{r.maxLeaf, 0, 0, 0} : TCpuidRegs{0, 0, r.ecx, r.edx};
      return true;
    };
    TPlotCPU::XGetBV0 = [&] { return r.xcr0; };
    EXPECT_EQ(TPlotCPU::HasMMX(), r.mmx);
    EXPECT_EQ(TPlotCPU::HasSSE(), r.sse);
    EXPECT_EQ(TPlotCPU::HasSSE2(), r.sse2);
    EXPECT_EQ(TPlotCPU::HasAVX(), r.avx) << r.ecx << " " << r.xcr0;
  }
  // The replacements hold references to the loop's row, so they must not stay installed once the
  // loop is over.
  TPlotCPU::Cpuid = cpuid;
  TPlotCPU::XGetBV0 = xgetbv;
}

TEST(PlotCPU, DescriptionFromTheProcessorFile) {
  const std::string old = TPlotCPU::CpuInfoFile;
  const auto file =
      std::filesystem::temp_directory_path() / ("cpuinfo_" + std::to_string(getpid()));
  // The stream is a temporary: it is flushed and closed at the end of the statement, before the
  // file is read.
  std::ofstream(file) << "processor\t: 0\nvendor_id\t: Acme\ncpu family\t: 6\nmodel\t\t: 85\n"
                         "model name\t: Acme Turbo 9000\nstepping\t: 7\ncpu MHz\t\t: 2394.560\n";
  TPlotCPU::CpuInfoFile = file.string();
  EXPECT_EQ(TPlotCPU::Name(), "Acme Turbo 9000");
  // The fraction is cut off, not rounded: 2394.560 gives 2394.
  EXPECT_EQ(TPlotCPU::Speed(), 2394);
  const std::string id = TPlotCPU::Identifier();
  EXPECT_NE(id.find(" Family 6 Model 85 Stepping 7"), std::string::npos) << id;
  // A number too large for an int, a negative one and a word all count as an unknown speed,
  // reported as 0.
  for (const char* mhz : {"1e12", "-5", "fast"}) {
    std::ofstream(file) << "cpu MHz\t\t: " << mhz << "\n";
    EXPECT_EQ(TPlotCPU::Speed(), 0) << mhz;
  }
  // A description that gives no speed at all, as many ARM machines' does.
  std::ofstream(file) << "processor\t: 0\nmodel name\t: ARMv8 Processor rev 4 (v8l)\n";
  EXPECT_EQ(TPlotCPU::Speed(), 0);
  EXPECT_EQ(TPlotCPU::Name(), "ARMv8 Processor rev 4 (v8l)");
  TPlotCPU::CpuInfoFile = file.string() + ".missing";
  EXPECT_EQ(TPlotCPU::Name(), "");
  EXPECT_EQ(TPlotCPU::Identifier(), "");
  EXPECT_EQ(TPlotCPU::Speed(), 0);
  // The path is a static member, so it is restored for the tests that follow.
  TPlotCPU::CpuInfoFile = old;
  std::filesystem::remove(file);
}

// The heap's own figures count a live 8 MB block (the sanitizers' allocator
// keeps its blocks outside them, so the check means nothing there). Other
// threads may free memory meanwhile, so the total is checked, not the change.
TEST(PlotCPU, MemoryAllocatedCountsALiveBlock) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer allocator keeps its blocks outside the heap's figures";
#endif
  std::vector<char> block(8 << 20, 1);
  EXPECT_GE(TPlotCPU::TotalMemoryAllocated(), 8 << 20);
  // Reading the block after the measurement keeps it in use until then. 8 << 20 is 8388608 bytes.
  EXPECT_EQ(block[100], 1);
}

TEST(PlotCPU, UnitStartSetsTheDefaultCanvasAndHandCursor) {
  // Nothing is set up here: both values must already be in place from the start-up of the unit.
  EXPECT_EQ(PlotDefaultCanvas, "TGDIPlusCanvas");
  EXPECT_EQ(Screen().GetCursors(crPlotHand), "pointer");
}

}  // namespace
