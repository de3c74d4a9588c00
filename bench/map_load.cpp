// Loading one map of 2,000 objects from its source form (XML) and from its
// compiled form, and the ratio of the two times: what compiling maps saves a
// shipped game at every location change.
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/Reference.h"
#include "core/reflection/Trigger.h"
#include "core/reflection/TriggerDef.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace Kelvo {
namespace {

constexpr int kGroups = 40;
constexpr int kPerGroup = 49; // with the groups, 2,000 objects under the root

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

// The same map in both forms, made once.
struct SMapFiles
{
    std::vector<uint8_t> source;
    std::vector<uint8_t> compiled;

    SMapFiles()
    {
        CollectTypes();
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        map->SetName("Bench");
        std::shared_ptr<CHierarchyObject> previous;
        for (int group = 0; group < kGroups; ++group) {
            auto parent = map->CreateObject("Group" + std::to_string(group), CBenchObject::GetStaticTypeInfo(), nullptr);
            for (int i = 0; i < kPerGroup; ++i) {
                auto object = std::static_pointer_cast<CBenchObject>(
                    map->CreateObject("Object" + std::to_string(i), CBenchObject::GetStaticTypeInfo(), parent));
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
    static SMapFiles files;
    return files;
}

std::shared_ptr<IStreamReader> Over(const std::vector<uint8_t>& bytes)
{
    return std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()), "map");
}

void LoadSource(benchmark::State& state)
{
    const SMapFiles& files = Files();
    for (auto _ : state) {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        auto document = std::make_shared<CXMLNodeEx>();
        document->Load(Over(files.source), 0);
        map->LoadSourceReset(document, false);
        state.PauseTiming();
        map->Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * files.source.size()));
}

void LoadCompiled(benchmark::State& state)
{
    const SMapFiles& files = Files();
    for (auto _ : state) {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        map->ReloadFromMemory(Over(files.compiled), false);
        state.PauseTiming();
        map->Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * files.compiled.size()));
}

BENCHMARK(LoadSource)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadCompiled)->Unit(benchmark::kMillisecond);

// Prints the runs as usual and keeps each one's time per iteration.
class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            m_Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    std::map<std::string, double> m_Times;
};

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Kelvo::CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double source = reporter.m_Times["LoadSource"];
    const double compiled = reporter.m_Times["LoadCompiled"];
    if (source > 0.0 && compiled > 0.0)
        std::printf("Source form / compiled form: %.2f (%zu and %zu bytes)\n", source / compiled,
                    Kelvo::Files().source.size(), Kelvo::Files().compiled.size());
    benchmark::Shutdown();
    return 0;
}
