// A map's life: activation, starting, the frame update, finishing animations
// and the teardown.
#include "core/hierarchy/Hierarchy.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/hierarchy/HierarchyLocks.h"
#include "core/hierarchy/TreeWalker.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "platform/input/IInput.h"
#include "core/base/Log.h"

#include <limits>

namespace Kelvo {

namespace {

// Finishing animations gives up after this many passes: an object that never
// stops being busy must not hang the game.
constexpr int kMaxFinishPasses = 1000;

} // namespace

void CHierarchy::Activate()
{
    if (m_Active)
        return;
    m_Active = true;
    for (const auto& object : CollectAll())
        object->OnHierarchyActivated();
}

void CHierarchy::Deactivate()
{
    if (!m_Active)
        return;
    CloseModals(nullptr, false, 0.125f);
    if (std::shared_ptr<CHierarchyObject> focus = m_Focus.lock()) {
        if (auto* widget = dynamic_cast<IWidgetHook*>(focus.get()))
            widget->OnMouseLeave(nullptr, vec2());
        m_Focus.reset();
    }
    for (const auto& object : CollectAll())
        object->OnHierarchyDeactivated();
    InterruptCommentSound(true);
    m_Active = false;
}

void CHierarchy::StartObjects()
{
    if (m_ObjectsStarted)
        return;
    m_ObjectsStarted = true;
    const auto all = CollectAll();
    for (const auto& object : all)
        object->ShowGraphicObjects();
    for (const auto& object : all)
        object->Refresh();
}

void CHierarchy::StopObjects()
{
    if (!m_ObjectsStarted)
        return;
    for (const auto& object : CollectAll())
        object->HideGraphicObjects();
    m_ObjectsStarted = false;
}

void CHierarchy::Update(float seconds)
{
    ScopedLock lock(GetUpdateLock());
    m_Time += seconds;
    m_LastStep = seconds;
    if (std::shared_ptr<CHierarchyObject> root = GetRoot())
        root->Update(seconds);
}

void CHierarchy::CollectAllWeak(std::vector<std::weak_ptr<CHierarchyObject>>& out)
{
    if (m_Root)
        for (const auto& object : CollectAll())
            out.push_back(object);
    m_CollectedListValid = true;
}

bool CHierarchy::PickEarliestBusy(const std::vector<std::weak_ptr<CHierarchyObject>>& all,
                                  std::vector<std::weak_ptr<CHierarchyObject>>& busy)
{
    busy.clear();
    float smallest = std::numeric_limits<float>::max();
    for (const auto& entry : all) {
        std::shared_ptr<CHierarchyObject> object = entry.lock();
        if (!object)
            continue;
        float key = 0.0f;
        if (!object->IsBusy(key))
            continue;
        if (key < smallest) {
            busy.assign(1, object);
            smallest = key;
        } else if (key == smallest) {
            busy.push_back(object);
        }
    }
    return !busy.empty();
}

void CHierarchy::FinishAnimations(int32_t reason)
{
    m_FinishingAnimations = true;
    m_FinishReason = reason;
    if (IMesk* core = GetMeskInstance())
        if (std::shared_ptr<IInput> input = core->GetInput())
            input->ResetInputKeepModifiers(true);
    std::vector<std::weak_ptr<CHierarchyObject>> all;
    CollectAllWeak(all);
    std::vector<std::weak_ptr<CHierarchyObject>> busy;
    int passes = 0;
    while (PickEarliestBusy(all, busy)) {
        if (++passes > kMaxFinishPasses) {
            Log("Map '%s': objects still busy after %d passes of finishing animations; giving up", m_Name.c_str(),
                kMaxFinishPasses);
            break;
        }
        for (const auto& entry : busy)
            if (std::shared_ptr<CHierarchyObject> object = entry.lock())
                object->FinishAnimations();
        busy.clear();
        Update(0.0f);
        if (!m_CollectedListValid) {
            all.clear();
            CollectAllWeak(all);
        }
    }
    m_FinishReason = 0;
    m_FinishingAnimations = false;
}

bool CHierarchy::CollectFontTexts(FontTextList& texts)
{
    if (!GetRoot())
        return false;
    for (const auto& object : CollectAll())
        object->CollectFontTexts(texts);
    return true;
}

void CHierarchy::ForEachWidget(const std::function<void(IWidgetHook&)>& visit)
{
    for (const auto& object : CollectAll())
        if (auto* widget = dynamic_cast<IWidgetHook*>(object.get()); widget && IsOwnObject(*object))
            visit(*widget);
}

void CHierarchy::DispatchKey(int32_t key, bool down)
{
    ForEachWidget([&](IWidgetHook& widget) {
        if (down)
            widget.HandleKeyDown(key);
        else
            widget.HandleKeyUp(key);
    });
}

void CHierarchy::DispatchCharacter(int32_t character)
{
    ForEachWidget([&](IWidgetHook& widget) { widget.HandleCharInput(character); });
}

void CHierarchy::DestroyAllObjects()
{
    if (m_Root) {
        // Collected first: each Destroy releases the object's children.
        for (const auto& object : CollectAll()) {
            object->Destroy();
            GetObjectRegistry().Unregister(*object);
        }
    }
    m_RegisteredNames.clear();
    m_Root.reset();
}

void CHierarchy::DestroyObjects()
{
    DestroyAllObjects();
}

void CHierarchy::Clear()
{
    if (!m_Open)
        return;
    m_BeingDestroyed = true;
    DestroyAllObjects();
    m_Self.reset();
    m_BeingDestroyed = false;
    m_Open = false;
}

} // namespace Kelvo
