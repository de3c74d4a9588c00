// Reading the game variables: a well-formed file against one whose brackets
// never close. Both should cost the same time per MB; the malformed one used
// to grow with the square of its size.
#include "core/engine/JSONNode.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace Kelvo {
namespace {

// About 'bytes' of objects with string values and arrays of objects.
std::string WellFormed(size_t bytes)
{
    std::string text = "{";
    for (int i = 0; text.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        text += "\"key" + n + R"(": {"en": "text )" + n + R"(", "de": "Text )" + n + R"("}, )";
        text += "\"list" + n + R"(": [{"image": "a.png", "hold": "2"}, {"image": "b.png"}], )";
    }
    return text + "\"last\": \"1\"}";
}

std::string Unmatched(size_t bytes)
{
    std::string text = "{";
    while (text.size() < bytes)
        text += R"([{"":)";
    return text;
}

void Parse(benchmark::State& state, const std::string& text)
{
    // The reader gets the bytes inside the outer braces.
    const std::string_view inside = std::string_view(text).substr(1);
    Bench::CPageFaults faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(CJSONNode::ParseObject(inside));
    const double megabytes = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["time_per_MB"] =
        benchmark::Counter(megabytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WellFormed(benchmark::State& state)
{
    Parse(state, WellFormed(static_cast<size_t>(state.range(0))));
}

void BM_Unmatched(benchmark::State& state)
{
    Parse(state, Unmatched(static_cast<size_t>(state.range(0))));
}

BENCHMARK(BM_WellFormed)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unmatched)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    return Kelvo::Bench::RunAndSummarise(argc, argv, [](const Kelvo::Bench::CRatioReporter&) {});
}
