// Loading one map of 2,000 objects from its source form (XML) and from its
// compiled form, and the ratio of the two times: what compiling maps saves a
// shipped game at every location change. Then maps of 20,000 objects, once
// in groups and once all under the root, per object: a big flat map should
// load about as fast per object as a grouped one. Each compiled load is also
// set against building the same objects directly.
#include "bench/BenchObject.h"
#include "bench/RatioReporter.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Trigger.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace Kelvo {
namespace {

using Bench::CBenchObject;

// With the groups, 2,000 objects under the root.
constexpr int kGroups = 40;
constexpr int kPerGroup = 49;
// 20,000 objects: in 100 groups, or all directly under the root.
constexpr int kBigGroups = 100;
constexpr int kBigPerGroup = 199;
constexpr int kBigFlat = 20000;

// One object as the direct build makes it: what the files hold, as values.
struct SPlainObject
{
    int parent = -1; // index of the group, -1 under the root
    std::string name;
    MESK_GUID id;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    vec2 position;
    std::vector<int> steps;
    int previous = -1; // the target and the event's target, -1 for none
};

// One map in both forms. Objects sit in groups under the root; with no
// groups they sit directly under the root.
struct SMapFiles
{
    std::vector<uint8_t> source;
    std::vector<uint8_t> compiled;
    std::vector<SPlainObject> plain;
    int objects = 0;

    SMapFiles(int groups, int perGroup)
    {
        CollectTypes();
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        map->SetName("Bench");
        std::shared_ptr<CHierarchyObject> previous;
        int previousIndex = -1;
        for (int group = 0; group < std::max(groups, 1); ++group) {
            std::shared_ptr<CHierarchyObject> parent;
            int parentIndex = -1;
            if (groups > 0) {
                parent = map->CreateObject("Group" + std::to_string(group), CBenchObject::GetStaticTypeInfo(), nullptr);
                parentIndex = static_cast<int>(plain.size());
                SPlainObject entry;
                entry.name = parent->GetName();
                entry.id = parent->GetGUID();
                plain.push_back(std::move(entry));
                ++objects;
            }
            for (int i = 0; i < perGroup; ++i) {
                auto object = std::static_pointer_cast<CBenchObject>(
                    map->CreateObject("Object" + std::to_string(i), CBenchObject::GetStaticTypeInfo(), parent));
                ++objects;
                object->m_Count = i;
                object->m_Speed = 0.5f * static_cast<float>(group);
                object->m_Label = "label of object " + std::to_string(i);
                object->m_Position = vec2(static_cast<float>(i), static_cast<float>(group));
                object->m_Steps = {i, group, i + group};
                SPlainObject entry{parentIndex,          object->GetName(),  object->GetGUID(),
                                   object->m_Count,      object->m_Speed,    object->m_Label,
                                   object->m_Position,   object->m_Steps,    -1};
                if (previous) {
                    object->m_Target = reference_ptr<CHierarchyObject>(previous->GetGUID());
                    object->GetOrCreateTrigger("OnShow")->ConnectFunction(previous, "Show");
                    entry.previous = previousIndex;
                }
                previousIndex = static_cast<int>(plain.size());
                plain.push_back(std::move(entry));
                previous = object;
            }
        }
        auto sourceWriter = std::make_shared<CMemoryStreamWriter>();
        map->SaveXmlDocument(sourceWriter);
        source = sourceWriter->GetData();
        auto compiledWriter = std::make_shared<CMemoryStreamWriter>();
        map->SaveBinary(compiledWriter);
        compiled = compiledWriter->GetData();
        map->Clear();
    }
};

const SMapFiles& Files()
{
    static SMapFiles files(kGroups, kPerGroup);
    return files;
}

const SMapFiles& GroupedFiles()
{
    static SMapFiles files(kBigGroups, kBigPerGroup);
    return files;
}

const SMapFiles& FlatFiles()
{
    static SMapFiles files(0, kBigFlat);
    return files;
}

std::shared_ptr<IStreamReader> Over(const std::vector<uint8_t>& bytes)
{
    return std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()), "map");
}

void Load(benchmark::State& state, const SMapFiles& (*map)(), bool compiled)
{
    const SMapFiles& files = map();
    const std::vector<uint8_t>& bytes = compiled ? files.compiled : files.source;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        std::shared_ptr<CHierarchy> loaded = CHierarchy::Create(false);
        if (compiled) {
            loaded->ReloadFromMemory(Over(bytes), false);
        } else {
            auto document = std::make_shared<CXMLNodeEx>();
            document->Load(Over(bytes), 0);
            loaded->LoadSourceReset(document, false);
        }
        state.PauseTiming();
        loaded->Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["per_object"] = benchmark::Counter(
        files.objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The reference: the same objects made directly, with their fields, links,
// events and a hashed id, as code that builds them would.
void Build(benchmark::State& state, const SMapFiles& (*map)())
{
    const SMapFiles& files = map();
    const std::shared_ptr<CClassTypeInfo> type = CBenchObject::GetStaticTypeInfo();
    std::vector<std::shared_ptr<CBenchObject>> made(files.plain.size());
    std::unordered_map<MESK_GUID, std::weak_ptr<CBenchObject>, SGuidHash> ids;
    const std::string rootName = "Bench";
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        auto root = std::static_pointer_cast<CBenchObject>(type->CreateInstance(nullptr, &rootName));
        for (size_t i = 0; i < files.plain.size(); ++i) {
            const SPlainObject& plain = files.plain[i];
            auto object = std::static_pointer_cast<CBenchObject>(type->CreateInstance(&plain.id, &plain.name));
            object->m_Count = plain.count;
            object->m_Speed = plain.speed;
            object->m_Label = plain.label;
            object->m_Position = plain.position;
            object->m_Steps = plain.steps;
            if (plain.previous >= 0) {
                const std::shared_ptr<CBenchObject>& previous = made[static_cast<size_t>(plain.previous)];
                object->m_Target = reference_ptr<CHierarchyObject>(previous->GetGUID());
                object->GetOrCreateTrigger("OnShow")->ConnectFunction(previous, "Show");
            }
            const std::shared_ptr<CBenchObject>& parent = plain.parent < 0 ? root : made[static_cast<size_t>(plain.parent)];
            parent->AppendChild(object);
            object->SetParent(parent);
            ids.emplace(plain.id, object);
            made[i] = std::move(object);
        }
        state.PauseTiming();
        for (const auto& object : made)
            object->Destroy();
        root->Destroy();
        made.assign(made.size(), nullptr);
        ids.clear();
        state.ResumeTiming();
    }
    state.counters["per_object"] = benchmark::Counter(
        files.objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(Build, Direct, &Files)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, GroupedDirect, &GroupedFiles)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, FlatDirect, &FlatFiles)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, Source, &Files, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, Compiled, &Files, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, GroupedSource, &GroupedFiles, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, FlatSource, &FlatFiles, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, GroupedCompiled, &GroupedFiles, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, FlatCompiled, &FlatFiles, true)->Unit(benchmark::kMillisecond);

// Source against compiled at 2,000 objects; flat against grouped, per object,
// at 20,000; each compiled load against the direct build of its objects,
// beside the time per object it should stay under.
void PrintRatios(const Bench::CRatioReporter& reporter)
{
    constexpr double kGoalMicroseconds = 1.2;
    const char* sizes[][2] = {{"Compiled", "Direct"}, {"GroupedCompiled", "GroupedDirect"}, {"FlatCompiled", "FlatDirect"}};
    std::printf("\n%-16s %12s %12s %8s %8s\n", "compiled load", "us/object", "direct us", "ratio", "goal us");
    for (const auto& [load, direct] : sizes) {
        const double loaded = reporter.Counter(std::string("Load/") + load, "per_object") * 1e6;
        const double built = reporter.Counter(std::string("Build/") + direct, "per_object") * 1e6;
        if (loaded > 0.0)
            std::printf("%-16s %12.2f %12.2f %8.2f %8.1f\n", load, loaded, built, built > 0.0 ? loaded / built : 0.0,
                        kGoalMicroseconds);
    }
    const double source = reporter.Time("Load/Source");
    const double compiled = reporter.Time("Load/Compiled");
    if (source > 0.0 && compiled > 0.0)
        std::printf("Source form / compiled form at %d objects: %.2f (%zu and %zu bytes)\n", Files().objects,
                    source / compiled, Files().source.size(), Files().compiled.size());
    const char* forms[] = {"Source", "Compiled"};
    for (const char* form : forms) {
        const double flat = reporter.Counter(std::string("Load/Flat") + form, "per_object");
        const double grouped = reporter.Counter(std::string("Load/Grouped") + form, "per_object");
        if (flat > 0.0 && grouped > 0.0)
            std::printf("%s form at %d objects, per object: flat %.2f us, grouped %.2f us, flat / grouped %.2f\n",
                        form, kBigFlat, flat * 1e6, grouped * 1e6, flat / grouped);
    }
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatios);
}
