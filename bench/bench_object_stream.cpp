// Reading a binary object stream of 10,000 nodes, against copying the same
// bytes, the two interleaved in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/interleaved.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_classes.h"
#include "scene/zr_object.h"

namespace {

// Measures how fast a tree of scene objects is rebuilt from its binary form. SampleStream builds
// the tree in memory and saves it to bytes once, before any timing. The benchmark then loads those
// bytes into a fresh root and copies them with memcpy in alternating rounds, so the ratio sets the
// cost of parsing and creating objects against merely moving the data.
constexpr int NodeCount = 10000;

// A node with the usual mix of properties: a size, a flag and a caption.
class TBenchNode : public TzrObject {
 public:
  using TzrObject::TzrObject;
  static const TClassInfo* Class() {
    // The property table is built on the first call and shared by all later ones.
    static const TClassInfo* info =
        TClassDecl<TBenchNode>("TBenchNode", TzrObject::Class())
            .Prop("Width", &TBenchNode::GetWidth, &TBenchNode::SetWidth)
            .Prop("Height", &TBenchNode::GetHeight, &TBenchNode::SetHeight)
            .Prop("Visible", &TBenchNode::GetVisible, &TBenchNode::SetVisible)
            .Prop("Caption", &TBenchNode::GetCaption, &TBenchNode::SetCaption);
    return info;
  }
  const TClassInfo* ClassType() const override { return Class(); }
  float GetWidth() const { return FWidth; }
  void SetWidth(float V) { FWidth = V; }
  float GetHeight() const { return FHeight; }
  void SetHeight(float V) { FHeight = V; }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool V) { FVisible = V; }
  std::string GetCaption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; }

 private:
  // SampleStream sets only the width and caption, so height and visibility keep these defaults in
  // its nodes.
  float FWidth = 50, FHeight = 50;
  bool FVisible = true;
  std::string FCaption;
};

std::vector<uint8_t> SampleStream() {
  RegisterZRObjects("Bench", {TBenchNode::Class()});
  TBenchNode root(nullptr);
  root.SetName("Root");
  // One short of NodeCount, because the root counts as a node too.
  for (int i = 0; i < NodeCount - 1; ++i) {
    auto* node = new TBenchNode(&root);
    node->SetName("Node" + std::to_string(i));
    node->SetWidth(float(i % 300));
    node->SetCaption("Item " + std::to_string(i));
    // Ten levels deep at most: items under groups under the root.
    TzrObject* parent = i < 100 ? static_cast<TzrObject*>(&root) : root.GetChild(i % 100);
    // The first 100 nodes must be attached before the rest, which look up their parent among them:
    // node 257 goes under child 57.
    parent->AddObject(node);
  }
  TMemoryStream stream;
  root.SaveToBinStream(&stream);
  const auto* p = static_cast<const uint8_t*>(stream.Memory());
  // Copied out because the bytes belong to the local stream.
  return std::vector<uint8_t>(p, p + stream.GetSize());
}

void BM_ReadObjectStreamAgainstCopy(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SampleStream();
  // Allocated up front, so the timed copy includes no allocation.
  std::vector<uint8_t> copy(bytes.size());
  std::unique_ptr<TBenchNode> root;
  std::vector<double> medians;
  for (auto _ : state)
    medians = InterleavedMedians(21, {[&] {
                                        TResourceStream stream(bytes.data(), bytes.size());
                                        // The previous tree is already freed by the step below, so
                                        // this assignment destroys nothing within the timed load.
                                        root = std::make_unique<TBenchNode>(nullptr);
                                        root->LoadFromBinStream(&stream);
                                      },
                                      [&] { root.reset(); },  // freed outside both times
                                      [&] {
                                        std::memcpy(copy.data(), bytes.data(), bytes.size());
                                        benchmark::DoNotOptimize(copy.data());
                                      }});
  state.counters["ms"] = medians[0] * 1e3;
  state.counters["baseline_ms"] = medians[2] * 1e3;
  // Index 1 is the untimed release, so the copy's median is at index 2.
  state.counters["ratio"] = medians[0] / medians[2];
  std::printf("object stream of 10,000 nodes read: %.3f ms = %.2fx a copy of the same bytes\n",
              medians[0] * 1e3, medians[0] / medians[2]);
}

}  // namespace

// One iteration is enough, since the 21 rounds run inside it.
BENCHMARK(BM_ReadObjectStreamAgainstCopy)->Iterations(1)->Unit(benchmark::kMillisecond);
