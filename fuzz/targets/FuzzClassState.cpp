#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/RttiClass.h"
#include "logic/actions/MinigameTargets.h"
#include "minigames/framework/BaseMinigame.h"
#include "scenario/Scenario.h"

#include <cstring>

namespace Kelvo::Fuzz {
namespace {

// Frames of a game at 60 per second with one long one, as after a stall.
void RunFrames(CHierarchy& map, int count)
{
    for (int frame = 0; frame < count; ++frame) {
        map.Update(frame == count / 2 ? 0.75f : 1.0f / 60.0f);
        map.PrepareRender();
    }
}

// The object's stored fields, in order, each read by the field's own binary
// reader from the next bytes: every value fits its field's type (flags take
// one byte each). Ends with the bytes.
void ReadStoredFields(CRttiClass& object, const CClassTypeInfo& type, IStreamReader& in)
{
    for (int i = 0; i < type.GetStoredFieldCount() && in.GetPosition() < in.GetSize(); ++i) {
        const std::shared_ptr<CClassField> field = type.GetStoredFieldAt(i);
        if (!field)
            continue;
        if (field->GetFlags() & FIELD_FLAG_BIT) {
            uint8_t state = 0;
            if (in.Read(&state, 1) == 1)
                field->SetValueRaw(&object, &state, object.GetLayerValue());
            continue;
        }
        field->ReadBinary(&object, in);
    }
}

// The life of a map object as a game gives it: loaded, started, played for
// a few frames, skipped and reset, with frames after each.
void RunHooks(CHierarchy& map, CHierarchyObject& object)
{
    object.OnLoad();
    map.StartObjects();
    RunFrames(map, 4);
    if (auto* minigame = dynamic_cast<IMinigameControl*>(&object)) {
        minigame->StartMinigame();
        RunFrames(map, 4);
        // The skip's callers check the state, as the HUD's skip does.
        if (auto* base = dynamic_cast<CBaseMinigame*>(&object); base && base->IsActive() && !base->IsFinished())
            base->SkipMinigame();
        RunFrames(map, 4);
        minigame->ResetMinigame();
    } else if (auto* scenario = dynamic_cast<CScenario*>(&object)) {
        scenario->Play();
        RunFrames(map, 4);
        scenario->FinishAnimations();
        scenario->ResetInitState();
    } else {
        object.FinishAnimations();
    }
    RunFrames(map, 2);
}

} // namespace

// One object of any registered class: the class name and a zero, then the
// values of its stored fields (see ReadStoredFields). A map object is made in
// a map of its own and run through its hooks; any other object is only read.
int FuzzClassState(const uint8_t* data, size_t size)
{
    StartEngine();
    const void* end = std::memchr(data, 0, size);
    if (!end)
        return 0;
    const uint8_t* values = static_cast<const uint8_t*>(end) + 1;
    const std::string name(reinterpret_cast<const char*>(data), static_cast<const uint8_t*>(end) - data);
    const std::shared_ptr<CClassTypeInfo> type = FindClassByName(name);
    if (!type || type->IsAbstract() || (type->GetClassFlags() & CLASS_FLAG_NO_INSTANCES))
        return 0;
    const std::shared_ptr<IStreamReader> in =
        BytesStream(values, static_cast<size_t>(data + size - values), "fuzz.values");
    const bool mapObject = type->IsDerivedFrom(CHierarchyObject::GetStaticTypeInfo().get()) &&
                           !type->IsDerivedFrom(CHierarchyRoot::GetStaticTypeInfo().get());
    if (!mapObject) {
        const MESK_GUID id = NewGuid();
        if (std::shared_ptr<CRttiClass> object = type->CreateInstance(&id, &name))
            ReadStoredFields(*object, *type, *in);
        return 0;
    }
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    if (std::shared_ptr<CHierarchyObject> object = map->CreateObjectEx(name, name, map->GetRoot())) {
        ReadStoredFields(*object, *type, *in);
        RunHooks(*map, *object);
    }
    map->Clear();
    return 0;
}

} // namespace Kelvo::Fuzz
