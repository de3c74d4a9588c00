// Loading one map of 2,000 objects from its source form (XML) and from its
// compiled form, and the ratio of the two times: what compiling maps saves a
// shipped game at every location change. Then maps of 20,000 objects, once
// in groups and once all under the root, per object: a big flat map should
// load about as fast per object as a grouped one.
#include "bench/RatioReporter.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/Reference.h"
#include "core/reflection/Trigger.h"
#include "core/reflection/TriggerDef.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace Kelvo {
namespace {

// With the groups, 2,000 objects under the root.
constexpr int kGroups = 40;
constexpr int kPerGroup = 49;
// 20,000 objects: in 100 groups, or all directly under the root.
constexpr int kBigGroups = 100;
constexpr int kBigPerGroup = 199;
constexpr int kBigFlat = 20000;

class CBenchObject : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CBenchObject, CHierarchyObject)

public:
    void Show() {}

    int m_Count = 0;
    float m_Speed = 1.0f;
    std::string m_Label;
    vec2 m_Position;
    reference_ptr<CHierarchyObject> m_Target;
    std::vector<int> m_Steps;
};

KELVO_REGISTER_CLASS(CBenchObject, 0)

bool CBenchObject::DeclareClass(CClassDeclaration<CBenchObject>& c)
{
    using C = CBenchObject;
    c.Field<&C::m_Count>("Count");
    c.Field<&C::m_Speed>("Speed");
    c.Group("Texts");
    c.Field<&C::m_Label>("Label");
    c.Group("");
    c.Field<&C::m_Position>("Position");
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_Steps>("Steps");
    c.Function("Show", &C::Show);
    c.Trigger("OnShow");
    return true;
}

// One map in both forms. Objects sit in groups under the root; with no
// groups they sit directly under the root.
struct SMapFiles
{
    std::vector<uint8_t> source;
    std::vector<uint8_t> compiled;
    int objects = 0;

    SMapFiles(int groups, int perGroup)
    {
        CollectTypes();
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        map->SetName("Bench");
        std::shared_ptr<CHierarchyObject> previous;
        for (int group = 0; group < std::max(groups, 1); ++group) {
            std::shared_ptr<CHierarchyObject> parent;
            if (groups > 0) {
                parent = map->CreateObject("Group" + std::to_string(group), CBenchObject::GetStaticTypeInfo(), nullptr);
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
                if (previous) {
                    object->m_Target = reference_ptr<CHierarchyObject>(previous->GetGUID());
                    object->GetOrCreateTrigger("OnShow")->ConnectFunction(previous, "Show");
                }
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

void Load(benchmark::State& state, const SMapFiles& files, bool compiled)
{
    const std::vector<uint8_t>& bytes = compiled ? files.compiled : files.source;
    for (auto _ : state) {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        if (compiled) {
            map->ReloadFromMemory(Over(bytes), false);
        } else {
            auto document = std::make_shared<CXMLNodeEx>();
            document->Load(Over(bytes), 0);
            map->LoadSourceReset(document, false);
        }
        state.PauseTiming();
        map->Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["per_object"] = benchmark::Counter(
        files.objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void LoadSource(benchmark::State& state)
{
    Load(state, Files(), false);
}

void LoadCompiled(benchmark::State& state)
{
    Load(state, Files(), true);
}

void LoadGroupedSource(benchmark::State& state)
{
    Load(state, GroupedFiles(), false);
}

void LoadFlatSource(benchmark::State& state)
{
    Load(state, FlatFiles(), false);
}

void LoadGroupedCompiled(benchmark::State& state)
{
    Load(state, GroupedFiles(), true);
}

void LoadFlatCompiled(benchmark::State& state)
{
    Load(state, FlatFiles(), true);
}

BENCHMARK(LoadSource)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadCompiled)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadGroupedSource)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFlatSource)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadGroupedCompiled)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFlatCompiled)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Kelvo::Bench::CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double source = reporter.Time("LoadSource");
    const double compiled = reporter.Time("LoadCompiled");
    if (source > 0.0 && compiled > 0.0)
        std::printf("Source form / compiled form at %d objects: %.2f (%zu and %zu bytes)\n", Kelvo::Files().objects,
                    source / compiled, Kelvo::Files().source.size(), Kelvo::Files().compiled.size());
    const char* forms[] = {"Source", "Compiled"};
    for (const char* form : forms) {
        const double flat = reporter.Counter(std::string("LoadFlat") + form, "per_object");
        const double grouped = reporter.Counter(std::string("LoadGrouped") + form, "per_object");
        if (flat > 0.0 && grouped > 0.0)
            std::printf("%s form at %d objects, per object: flat %.2f us, grouped %.2f us, flat / grouped %.2f\n",
                        form, Kelvo::kBigFlat, flat * 1e6, grouped * 1e6, flat / grouped);
    }
    benchmark::Shutdown();
    return 0;
}
