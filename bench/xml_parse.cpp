// The engine's XML reader against pugixml, parse plus free, on two inputs: a
// map of 20,000 objects written by the engine (what loading a source map
// costs) and a generic document of a few megabytes. Both sides start from
// the bytes in memory and copy them once, as a map load and pugixml's
// load_buffer each do: the engine reads them through a stream over the
// caller's vector, which hands out the bytes without a copy of its own.
// Both are also timed reading in place, from a fresh copy of the bytes made
// with the timer stopped, as a caller that holds a document it no longer
// needs lets them. The engine's tokenizer is also timed alone, decoding the
// references as the reader does, to show what the tree adds; and the reader
// as it was before it built the tree in the tokenizer's pass, token by token.
// The ratios printed at the end compare the medians of CPU time.
#include "core/engine/XMLEscaping.h"
#include "core/engine/XMLNodeEx.h"
#include "core/engine/XMLSaxParser.h"
#include "core/engine/XMLScan.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/Trigger.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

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

using Bytes = std::vector<uint8_t>;

struct SInput
{
    const char* name;
    const char* title;
};
constexpr SInput kInputs[] = {{"map", "map of 20,000 objects"}, {"generic", "generic document"}};

const Bytes& Input(int which)
{
    static const Bytes map = [] {
        const std::string text = MapDocument();
        return Bytes(text.begin(), text.end());
    }();
    static const Bytes generic = [] {
        const std::string text = GenericDocument();
        return Bytes(text.begin(), text.end());
    }();
    return which == 0 ? map : generic;
}

template <typename Parse>
void Measure(benchmark::State& state, int which, Parse parse)
{
    const Bytes& input = Input(which);
    Bench::CPageFaults faults(state);
    for (auto _ : state)
        parse(input);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void Engine(const Bytes& input)
{
    auto document = std::make_shared<CXMLNodeEx>();
    document->Load(std::make_shared<CMemoryStreamReader>(&input), 0);
    benchmark::DoNotOptimize(document->GetChildCount());
}

void EngineByTokens(const Bytes& input)
{
    auto document = std::make_shared<CXMLNodeEx>();
    document->LoadByTokens(std::make_shared<CMemoryStreamReader>(&input), 0);
    benchmark::DoNotOptimize(document->GetChildCount());
}

// In place: each side reads a fresh copy, made while the timer stands.
void EngineInPlace(benchmark::State& state, int which)
{
    const Bytes& input = Input(which);
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        state.PauseTiming();
        Bytes copy;
        copy.reserve(input.size() + kXmlScanPadding);
        copy.assign(input.begin(), input.end());
        auto document = std::make_shared<CXMLNodeEx>();
        state.ResumeTiming();
        document->LoadInPlace(std::move(copy), "bench");
        benchmark::DoNotOptimize(document->GetChildCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void PugixmlInPlace(benchmark::State& state, int which)
{
    const Bytes& input = Input(which);
    Bytes copy(input.size());
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(input.begin(), input.end(), copy.begin());
        state.ResumeTiming();
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer_inplace(copy.data(), copy.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

// The tokenizer alone, without the tree: what bounds the reader. It decodes
// the references, as the reader does.
void Tokens(const Bytes& input)
{
    CXMLSaxParser parser;
    parser.Open(std::make_shared<CMemoryStreamReader>(&input), 0);
    SXMLToken token;
    size_t count = 0;
    while (parser.NextToken(token)) {
        DecodeTokenReferences(token);
        ++count;
    }
    benchmark::DoNotOptimize(count);
}

void Pugixml(const Bytes& input)
{
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(input.data(), input.size()));
}

std::string Name(const char* side, int which)
{
    return std::string(side) + "/" + kInputs[which].name;
}

void RegisterAll()
{
    for (int which = 0; which < 2; ++which) {
        benchmark::RegisterBenchmark(Name("Engine", which).c_str(), Measure<decltype(&Engine)>, which, &Engine)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Name("EngineByTokens", which).c_str(), Measure<decltype(&EngineByTokens)>, which,
                                     &EngineByTokens)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Name("EngineTokens", which).c_str(), Measure<decltype(&Tokens)>, which, &Tokens)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Name("Pugixml", which).c_str(), Measure<decltype(&Pugixml)>, which, &Pugixml)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Name("EngineInPlace", which).c_str(), EngineInPlace, which)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Name("PugixmlInPlace", which).c_str(), PugixmlInPlace, which)
            ->Unit(benchmark::kMillisecond);
    }
}

void PrintRatios(const Bench::CRatioReporter& reporter)
{
    std::printf("\npugixml CPU time / engine CPU time (above 1: the engine is faster)\n");
    for (int which = 0; which < 2; ++which) {
        const double engine = reporter.Time(Name("Engine", which));
        const double pugixml = reporter.Time(Name("Pugixml", which));
        if (engine > 0.0 && pugixml > 0.0)
            std::printf("  %s (%zu bytes): %.2fx (%.2f against %.2f ms; token by token %.2f ms; the tokenizer "
                        "alone, references decoded, %.2f ms)\n",
                        kInputs[which].title, Input(which).size(), pugixml / engine, engine, pugixml,
                        reporter.Time(Name("EngineByTokens", which)), reporter.Time(Name("EngineTokens", which)));
    }
    std::printf("read in place, pugixml's load_buffer_inplace CPU time / engine's LoadInPlace CPU time\n");
    for (int which = 0; which < 2; ++which) {
        const double engine = reporter.Time(Name("EngineInPlace", which));
        const double pugixml = reporter.Time(Name("PugixmlInPlace", which));
        if (engine > 0.0 && pugixml > 0.0)
            std::printf("  %s: %.2fx (%.2f against %.2f ms)\n", kInputs[which].title, pugixml / engine, engine,
                        pugixml);
    }
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    Kelvo::RegisterAll();
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatios);
}
