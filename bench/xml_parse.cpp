// The engine's XML reader against pugixml, parse plus free, on two inputs: a
// map of 20,000 objects written by the engine (what loading a source map
// costs) and a generic document of a few megabytes. Both sides start from
// the bytes in memory and copy them, as reading a stream does.
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/Trigger.h"

#include "bench/BenchMemory.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>
#include <random>

namespace Kelvo {
namespace {

constexpr int kGroups = 400;
constexpr int kPerGroup = 49; // with the groups, 20,000 objects under the root

std::string MapDocument()
{
    CollectTypes();
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    map->SetName("Bench");
    std::shared_ptr<CHierarchyObject2D> previous;
    for (int group = 0; group < kGroups; ++group) {
        auto parent = map->CreateObject("Group" + std::to_string(group), CHierarchyObject2D::GetStaticTypeInfo(),
                                        nullptr);
        for (int i = 0; i < kPerGroup; ++i) {
            auto object = std::static_pointer_cast<CHierarchyObject2D>(map->CreateObject(
                "Object" + std::to_string(i), CHierarchyObject2D::GetStaticTypeInfo(), parent));
            object->SetPosition(vec2(static_cast<float>(i * 7), static_cast<float>(group * 3)));
            object->SetWidth(static_cast<float>(32 + i));
            object->SetHeight(static_cast<float>(16 + group % 50));
            if (i % 3 == 0)
                object->SetRotation(0.25f * static_cast<float>(i));
            if (i % 5 == 0)
                object->SetColor(color(1.0f, 0.5f, 0.25f, 1.0f));
            if (previous && i % 2 == 0)
                object->GetOrCreateTrigger("OnShow")->ConnectFunction(previous, "Show");
            previous = object;
        }
    }
    auto writer = std::make_shared<CMemoryStreamWriter>();
    map->SaveXmlDocument(writer);
    map->Clear();
    return std::string(writer->GetData().begin(), writer->GetData().end());
}

// A catalogue as other programs write it: a declaration, comments,
// attributes in both quotes, entities, texts and nesting of varied depth.
std::string GenericDocument()
{
    std::mt19937 random(36);
    const char* const words[] = {"amber", "birch", "cedar", "delta", "ember", "fjord", "grove", "harbor"};
    auto phrase = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += std::string(i ? " " : "") + words[random() % std::size(words)];
        return text;
    };
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog source=\"bench\">\n";
    for (int i = 0; out.size() < 4 * 1024 * 1024; ++i) {
        out += "  <!-- entry " + std::to_string(i) + " -->\n";
        out += "  <book id=\"bk" + std::to_string(i) + "\" lang='en' available=\"" + (i % 2 ? "yes" : "no") + "\">\n";
        out += "    <title>" + phrase(3) + " &amp; " + phrase(2) + "</title>\n";
        out += "    <author first=\"" + phrase(1) + "\" last=\"" + phrase(1) + "\"/>\n";
        out += "    <price currency=\"EUR\">" + std::to_string(5 + i % 40) + ".95</price>\n";
        out += "    <tags>\n";
        for (int t = 0; t < 1 + i % 4; ++t)
            out += "      <tag weight=\"" + std::to_string(t) + "\">" + phrase(1) + "</tag>\n";
        out += "    </tags>\n";
        out += "    <description>" + phrase(12 + i % 20) + " &lt;" + phrase(1) + "&gt;</description>\n";
        out += "  </book>\n";
    }
    out += "</catalog>\n";
    return out;
}

const std::string& Input(int which)
{
    static const std::string map = MapDocument();
    static const std::string generic = GenericDocument();
    return which == 0 ? map : generic;
}

// The time per iteration of every run, by side and input: the ratios
// printed at the end compare their medians.
std::map<std::string, std::vector<double>>& RunTimes()
{
    static std::map<std::string, std::vector<double>> times;
    return times;
}

double MedianTime(const std::string& key)
{
    std::vector<double> times = RunTimes()[key];
    if (times.empty())
        return 0.0;
    std::nth_element(times.begin(), times.begin() + static_cast<ptrdiff_t>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

template <typename Parse>
void Measure(benchmark::State& state, const char* side, Parse parse)
{
    const int which = static_cast<int>(state.range(0));
    const std::string& input = Input(which);
    const auto start = std::chrono::steady_clock::now();
    Bench::CPageFaults faults(state);
    for (auto _ : state)
        parse(input);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    RunTimes()[side + std::to_string(which)].push_back(elapsed.count() / static_cast<double>(state.iterations()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void Engine(benchmark::State& state)
{
    Measure(state, "engine", [](const std::string& input) {
        auto document = std::make_shared<CXMLNodeEx>();
        document->Load(std::make_shared<CMemoryStreamReader>(input.data(), static_cast<uint32_t>(input.size())), 0);
        benchmark::DoNotOptimize(document->GetChildCount());
    });
}

void Pugixml(benchmark::State& state)
{
    Measure(state, "pugixml", [](const std::string& input) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(input.data(), input.size()));
    });
}

BENCHMARK(Engine)->Arg(0)->Arg(1)->ArgName("generic")->Unit(benchmark::kMillisecond);
BENCHMARK(Pugixml)->Arg(0)->Arg(1)->ArgName("generic")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    Kelvo::Bench::ChooseMemory(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const char* const names[] = {"map of 20,000 objects", "generic document"};
    for (int which = 0; which < 2; ++which) {
        const double engine = Kelvo::MedianTime("engine" + std::to_string(which));
        const double pugixml = Kelvo::MedianTime("pugixml" + std::to_string(which));
        if (engine > 0.0 && pugixml > 0.0)
            std::printf("%s (%zu bytes): the engine's reader at %.2fx pugixml's speed (%.2f against %.2f ms)\n",
                        names[which], Kelvo::Input(which).size(), pugixml / engine, engine * 1e3, pugixml * 1e3);
    }
    benchmark::Shutdown();
    return 0;
}
