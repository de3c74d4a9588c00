// The run-time class system's everyday operations, as game code and map
// scripting use them: fields by name and through a kept field record,
// properties by name, raising an event with 1, 10 and 100 connections,
// finding an object by id and creating one by class name. The summary at
// the end gives each figure beside the time it should stay under.
#include "bench/BenchObject.h"
#include "bench/RatioReporter.h"
#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/reflection/Property.h"
#include "core/reflection/Trigger.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unordered_map>

namespace Kelvo {
namespace {

using Bench::CBenchObject;

// Objects in the map that the id lookups search.
constexpr int kRegistered = 20000;

// An engine core and one map of actors, made once for every benchmark.
struct SWorld
{
    CMesk core;
    std::shared_ptr<CHierarchy> map;
    std::vector<std::shared_ptr<CBenchObject>> actors;

    SWorld()
    {
        CollectTypes();
        SetMeskInstance(&core);
        map = CHierarchy::Create(false);
        map->SetName("Bench");
        // Groups of 100 keep the sibling checks of the set-up short.
        std::shared_ptr<CHierarchyObject> group;
        for (int i = 0; i < kRegistered; ++i) {
            if (i % 100 == 0)
                group = map->CreateObject("Group" + std::to_string(i / 100), CBenchObject::GetStaticTypeInfo(), nullptr);
            actors.push_back(std::static_pointer_cast<CBenchObject>(
                map->CreateObject("Actor" + std::to_string(i), CBenchObject::GetStaticTypeInfo(), group)));
        }
    }
};

SWorld& World()
{
    static SWorld* s_World = new SWorld; // lives to the end of the program
    return *s_World;
}

void FieldGetByName(benchmark::State& state)
{
    CBenchObject& actor = *World().actors[0];
    const std::string name = "Speed";
    float sum = 0.0f;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        std::shared_ptr<CClassField> field = actor.GetTypeInfo()->FindField(name);
        sum += *static_cast<const float*>(field->GetValuePtr(&actor));
    }
    benchmark::DoNotOptimize(sum);
}

void FieldSetByName(benchmark::State& state)
{
    CBenchObject& actor = *World().actors[0];
    const std::string name = "Count";
    int value = 0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        std::shared_ptr<CClassField> field = actor.GetTypeInfo()->FindField(name);
        ++value;
        field->SetValueRaw(&actor, &value, 0);
    }
    benchmark::DoNotOptimize(actor.m_Count);
}

void PropertyByName(benchmark::State& state)
{
    CBenchObject& actor = *World().actors[0];
    const std::string name = "Speed";
    const std::string group;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        std::shared_ptr<IProperty> property = actor.FindProperty(name, group);
        benchmark::DoNotOptimize(property.get());
    }
}

void PropertyByNameInGroup(benchmark::State& state)
{
    CBenchObject& actor = *World().actors[0];
    const std::string name = "Label";
    const std::string group = "Texts";
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        std::shared_ptr<IProperty> property = actor.FindProperty(name, group);
        benchmark::DoNotOptimize(property.get());
    }
}

void CachedFieldGet(benchmark::State& state)
{
    CBenchObject& actor = *World().actors[0];
    const std::shared_ptr<CClassField> field = actor.GetTypeInfo()->FindField("Speed");
    float sum = 0.0f;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        sum += *static_cast<const float*>(field->GetValuePtr(&actor));
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
}

void CachedFieldSet(benchmark::State& state)
{
    CBenchObject& actor = *World().actors[0];
    const std::shared_ptr<CClassField> field = actor.GetTypeInfo()->FindField("Count");
    int value = 0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        ++value;
        field->SetValueRaw(&actor, &value, 0);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(actor.m_Count);
}

// One raise of an event connected to as many distinct actors as the
// argument says; the counter gives the time per connection.
void RaisePerConnection(benchmark::State& state)
{
    SWorld& world = World();
    const int connections = static_cast<int>(state.range(0));
    std::shared_ptr<CBenchObject> source = world.actors[kRegistered - 1];
    source->RemoveTrigger("OnShow");
    for (int i = 0; i < connections; ++i)
        source->ConnectTrigger("OnShow", world.actors[static_cast<size_t>(i * 97 % (kRegistered - 1))], "Show");
    const std::shared_ptr<CTriggerDef> definition = CBenchObject::s_OnShow.lock();
    Bench::CPageFaults faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(source->FireTriggerByDef(definition));
    state.counters["per_connection"] = benchmark::Counter(
        static_cast<double>(connections), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    source->RemoveTrigger("OnShow");
}

void IdLookup(benchmark::State& state)
{
    SWorld& world = World();
    std::vector<MESK_GUID> ids;
    for (int i = 0; i < kRegistered; i += 7)
        ids.push_back(world.actors[static_cast<size_t>(i)]->GetGUID());
    size_t next = 0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.core.FindObjectByGuid(ids[next]).get());
        next = next + 1 == ids.size() ? 0 : next + 1;
    }
}

// The reference for the lookup: a plain hash map of the same ids to the same
// objects, held weakly, without a lock.
void IdLookupInHashMap(benchmark::State& state)
{
    SWorld& world = World();
    std::unordered_map<MESK_GUID, std::weak_ptr<CBenchObject>, SGuidHash> objects;
    for (const auto& actor : world.actors)
        objects.emplace(actor->GetGUID(), actor);
    std::vector<MESK_GUID> ids;
    for (int i = 0; i < kRegistered; i += 7)
        ids.push_back(world.actors[static_cast<size_t>(i)]->GetGUID());
    size_t next = 0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        auto it = objects.find(ids[next]);
        benchmark::DoNotOptimize(it == objects.end() ? nullptr : it->second.lock().get());
        next = next + 1 == ids.size() ? 0 : next + 1;
    }
}

void CreateByClassName(benchmark::State& state)
{
    World();
    const std::string className = "CBenchObject";
    const std::string name = "Made";
    MESK_GUID id = NewGuid();
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        ++id.Data1;
        std::shared_ptr<CRttiClass> object = FindClassByName(className)->CreateInstance(&id, &name);
        benchmark::DoNotOptimize(object.get());
    }
}

BENCHMARK(FieldGetByName);
BENCHMARK(FieldSetByName);
BENCHMARK(PropertyByName);
BENCHMARK(PropertyByNameInGroup);
BENCHMARK(CachedFieldGet);
BENCHMARK(CachedFieldSet);
BENCHMARK(RaisePerConnection)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(IdLookup);
BENCHMARK(IdLookupInHashMap);
BENCHMARK(CreateByClassName);

// Each figure beside the time it should stay under.
void PrintGoals(const Bench::CRatioReporter& reporter)
{
    struct SGoal
    {
        const char* label;
        const char* run;
        double goal;
        // The time per connection, for the raises.
        bool perConnection = false;
    };
    const SGoal goals[] = {
        {"field get by name", "FieldGetByName", 50},
        {"field set by name", "FieldSetByName", 50},
        {"property by name", "PropertyByName", 50},
        {"property by name in a group", "PropertyByNameInGroup", 50},
        {"cached field get", "CachedFieldGet", 10},
        {"cached field set", "CachedFieldSet", 10},
        {"raise, per connection of 1", "RaisePerConnection/1", 100, true},
        {"raise, per connection of 10", "RaisePerConnection/10", 100, true},
        {"raise, per connection of 100", "RaisePerConnection/100", 100, true},
        {"id lookup", "IdLookup", 50},
        {"id lookup in a hash map", "IdLookupInHashMap", 0},
        {"creation by class name", "CreateByClassName", 0},
    };
    std::printf("\n%-30s %10s %8s %8s %8s\n", "operation", "cpu ns", "goal", "ratio", "faults");
    for (const SGoal& g : goals) {
        const double nanoseconds =
            g.perConnection ? 1e9 * reporter.Counter(g.run, "per_connection") : reporter.Time(g.run);
        if (nanoseconds <= 0.0)
            continue;
        const double faults = reporter.Counter(g.run, "faults");
        if (g.goal > 0.0)
            std::printf("%-30s %10.1f %8.0f %8.2f %8.3f\n", g.label, nanoseconds, g.goal, nanoseconds / g.goal, faults);
        else
            std::printf("%-30s %10.1f %8s %8s %8.3f\n", g.label, nanoseconds, "-", "-", faults);
    }
    const double lookup = reporter.Time("IdLookup");
    const double reference = reporter.Time("IdLookupInHashMap");
    if (lookup > 0.0 && reference > 0.0)
        std::printf("id lookup / the same ids in a plain hash map: %.2f\n", lookup / reference);
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintGoals);
}
