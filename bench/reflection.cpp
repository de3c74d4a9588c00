// The run-time class system's everyday operations, as game code and map
// scripting use them: fields by name and through a kept field record,
// properties by name, raising an event with 1, 10 and 100 connections,
// finding an object by id and creating one by class name. The summary at
// the end gives each figure beside the time it should stay under and, since
// machines differ severalfold in speed, beside a plain reference doing the
// same work in the same process: the same names in a plain hash map, a
// member read through a member pointer, a call per connection through a
// list of weakly held objects, the same ids in a plain hash map.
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

// The reference for the by-name figures: the class's own field records in a
// plain hash map by name, looked up and read as FindField's are.
void FieldGetInHashMap(benchmark::State& state)
{
    CBenchObject& actor = *World().actors[0];
    std::unordered_map<std::string, std::shared_ptr<CClassField>> fields;
    for (const char* fieldName : {"Count", "Speed", "Label", "Position", "Target", "Steps"})
        fields.emplace(fieldName, actor.GetTypeInfo()->FindField(fieldName));
    const std::string name = "Speed";
    float sum = 0.0f;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        auto it = fields.find(name);
        std::shared_ptr<CClassField> field = it == fields.end() ? nullptr : it->second;
        sum += *static_cast<const float*>(field->GetValuePtr(&actor));
    }
    benchmark::DoNotOptimize(sum);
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

// The reference for the kept field records: the member through a member
// pointer kept beforehand.
void MemberPointerGet(benchmark::State& state)
{
    CBenchObject& actor = *World().actors[0];
    float CBenchObject::*member = &CBenchObject::m_Speed;
    benchmark::DoNotOptimize(member);
    float sum = 0.0f;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        sum += actor.*member;
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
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

// The reference for the raises: the same actors held weakly in a list, each
// called in turn.
void CallPerConnection(benchmark::State& state)
{
    SWorld& world = World();
    const int connections = static_cast<int>(state.range(0));
    std::vector<std::weak_ptr<CBenchObject>> targets;
    for (int i = 0; i < connections; ++i)
        targets.push_back(world.actors[static_cast<size_t>(i * 97 % (kRegistered - 1))]);
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        for (const auto& target : targets)
            if (std::shared_ptr<CBenchObject> actor = target.lock())
                actor->Show();
        benchmark::ClobberMemory();
    }
    state.counters["per_connection"] = benchmark::Counter(
        static_cast<double>(connections), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
BENCHMARK(FieldGetInHashMap);
BENCHMARK(CachedFieldGet);
BENCHMARK(CachedFieldSet);
BENCHMARK(MemberPointerGet);
BENCHMARK(RaisePerConnection)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(CallPerConnection)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(IdLookup);
BENCHMARK(IdLookupInHashMap);
BENCHMARK(CreateByClassName);

// Each figure beside the time it should stay under, and beside its
// reference from this run.
void PrintGoals(const Bench::CRatioReporter& reporter)
{
    struct SGoal
    {
        const char* label;
        const char* run;
        double goal;
        // The time per connection, for the raises.
        bool perConnection = false;
        const char* reference = nullptr;
    };
    const SGoal goals[] = {
        {"field get by name", "FieldGetByName", 50, false, "FieldGetInHashMap"},
        {"field set by name", "FieldSetByName", 50, false, "FieldGetInHashMap"},
        {"property by name", "PropertyByName", 50, false, "FieldGetInHashMap"},
        {"property by name in a group", "PropertyByNameInGroup", 50, false, "FieldGetInHashMap"},
        {"field get in a hash map", "FieldGetInHashMap", 0},
        {"cached field get", "CachedFieldGet", 10, false, "MemberPointerGet"},
        {"cached field set", "CachedFieldSet", 10, false, "MemberPointerGet"},
        {"member pointer get", "MemberPointerGet", 0},
        {"raise, per connection of 1", "RaisePerConnection/1", 100, true, "CallPerConnection/1"},
        {"raise, per connection of 10", "RaisePerConnection/10", 100, true, "CallPerConnection/10"},
        {"raise, per connection of 100", "RaisePerConnection/100", 100, true, "CallPerConnection/100"},
        {"call, per connection of 1", "CallPerConnection/1", 0, true},
        {"call, per connection of 10", "CallPerConnection/10", 0, true},
        {"call, per connection of 100", "CallPerConnection/100", 0, true},
        {"id lookup", "IdLookup", 50, false, "IdLookupInHashMap"},
        {"id lookup in a hash map", "IdLookupInHashMap", 0},
        {"creation by class name", "CreateByClassName", 0},
    };
    const auto time = [&reporter](const char* run, bool perConnection) {
        return perConnection ? 1e9 * reporter.Counter(run, "per_connection") : reporter.Time(run);
    };
    std::printf("\n%-30s %10s %8s %8s %10s %8s\n", "operation", "cpu ns", "goal", "ratio", "/reference", "faults");
    for (const SGoal& g : goals) {
        const double nanoseconds = time(g.run, g.perConnection);
        if (nanoseconds <= 0.0)
            continue;
        const double faults = reporter.Counter(g.run, "faults");
        const double reference = g.reference ? time(g.reference, g.perConnection) : 0.0;
        char goal[16] = "-", ratio[16] = "-", toReference[16] = "-";
        if (g.goal > 0.0) {
            std::snprintf(goal, sizeof goal, "%.0f", g.goal);
            std::snprintf(ratio, sizeof ratio, "%.2f", nanoseconds / g.goal);
        }
        if (reference > 0.0)
            std::snprintf(toReference, sizeof toReference, "%.2f", nanoseconds / reference);
        std::printf("%-30s %10.1f %8s %8s %10s %8.3f\n", g.label, nanoseconds, goal, ratio, toReference, faults);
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
