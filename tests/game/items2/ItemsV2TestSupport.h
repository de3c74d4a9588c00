// A map for the second item model's tests: its project stands for the game
// project (it collects objects handed on for removal and answers the native
// resolution), the cursor and cursor-context services note what they are
// asked, an inventory notes what it receives, and an owner and a
// game object note drops and item uses.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "game/items2/ItemV2Def.h"
#include "game/items2/ItemV2Instance.h"
#include "game/items2/ItemV2Inventory.h"
#include "game/items2/ItemV2Owner.h"
#include "game/items2/ItemV2Widget.h"
#include "game/objects/GameObject.h"
#include "scenario/IScene2DProject.h"
#include "tests/support/CursorStub.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/QueuedPointer.h"
#include "widgets/CursorContextDisplay.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// What the doubles below were asked, in order.
std::vector<std::string>& ItemsV2Journal();
std::vector<std::string> TakeItemsV2Journal();

class CItemsV2Project : public CHierarchyObject, public IProjectHook, public IScene2DProject
{
public:
    bool IsGamePaused() override { return false; }
    std::shared_ptr<IProjectMessageQueue> GetMessageQueue() override { return {}; }
    std::shared_ptr<CHierarchyObject> FindTemplate(const std::string&) override { return {}; }
    std::shared_ptr<CHierarchyObject> FindTemplateForContent(const std::string&, int32_t) override { return {}; }
    void AddPendingObject(const std::shared_ptr<CHierarchyObject>& object) override { m_Pending.push_back(object); }
    void OnModalPushed(bool) override {}
    void OnModalStackChanged(bool) override {}
    const vec2& GetSceneSize() const override { return m_Native; }
    vec2 GetNativeResolution() const override { return m_Native; }
    float GetNativeWidth() const override { return m_Native.x; }
    bool IsWidescreenActive() const override { return false; }
    bool IsSceneDeformationOverridden() const override { return false; }
    bool IsSwitchingMap() const override { return false; }

    // The project's next update: the objects handed on leave their maps.
    void RemovePending();

    std::vector<std::shared_ptr<CHierarchyObject>> m_Pending;
    vec2 m_Native{1024.0f, 768.0f};
};

class CItemsV2Cursor : public test::CCursorStub
{
public:
    bool SetCursor(int32_t priority, const std::string& name) override;
    void SetRequestVisible(int32_t priority, bool visible) override;
};

class CItemsV2Context : public ICursorContextDisplay
{
public:
    void ShowCursorContext(const std::string& textKey, const color& tint, const std::string& background) override;
    void HideCursorContext() override;
    std::string GetCursorContextFont() override { return {}; }
};

// An inventory that notes "inventory <instance name> fly" and answers m_Accepts.
class CItemsV2NotingInventory : public CItemV2Inventory
{
    KELVO_DECLARE_CLASS(CItemsV2NotingInventory, CItemV2Inventory)

public:
    using CItemV2Inventory::SetLayout;
    bool AddInstance(const std::shared_ptr<CItemV2Instance>& instance, bool fly) override;
    // Notes "arrived <instance name>".
    void OnItemArrived(const std::shared_ptr<CItemV2Instance>& instance) override;
    bool m_Accepts = true;
};

// Notes "Name:dropped <instance>" and "Name:destroyed <instance>"; takes a
// dropped instance from its owner when m_TakesDrops.
class CItemsV2NotingOwner : public CItemV2Slot
{
    KELVO_DECLARE_CLASS(CItemsV2NotingOwner, CItemV2Slot)

public:
    bool DropInstance(const std::shared_ptr<CItemV2Instance>& instance) override;
    void OnInstanceDestroyed(const std::shared_ptr<CItemV2Instance>& instance) override;
    bool m_TakesDrops = false;
};

// A game object with the "OnUseItem" list.
class CItemsV2UsableObject : public CGameObject
{
    KELVO_DECLARE_CLASS(CItemsV2UsableObject, CGameObject)
};

// An action that notes "use <active instance>" ("use -" for none).
class CItemsV2NoteActive : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CItemsV2NoteActive, CHierarchyObject)

public:
    bool Fire() override;
};

void EnsureItemsV2TestClasses();

class ItemsV2Fixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className,
                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto made = std::dynamic_pointer_cast<T>(m_Map->CreateObjectEx(name, className, parent));
        EXPECT_TRUE(made) << name << " of " << className;
        return made;
    }
    std::shared_ptr<CItemV2Def> MakeDef(const std::string& name, const std::string& itemName = "Key");
    // An owner of the class at the position, 80 by 60 unless told.
    std::shared_ptr<CItemV2Owner> MakeOwner(const std::string& name, const vec2& position,
                                           const std::string& className = "CItemV2Slot");
    // An instance of the definition held by the owner, its widget snapped in.
    std::shared_ptr<CItemV2Instance> Held(const std::shared_ptr<CItemV2Def>& definition,
                                          const std::shared_ptr<CItemV2Owner>& owner);
    // The list's action under the object's list of that name.
    template <class T>
    std::shared_ptr<T> AddToList(const std::shared_ptr<CHierarchyObject>& object, const std::string& list,
                                 const std::string& name, const std::string& className)
    {
        std::shared_ptr<CHierarchyObject> holder = object->FindChild(list);
        if (!holder)
            holder = m_Map->CreateObjectEx(list, "CHierarchyObject", object);
        return Make<T>(name, className, holder);
    }
    void Step(float seconds, int frames = 1);
    // The real input service with its queue, the map active; torn down with the fixture.
    void PlayThroughInput();
    // The queued input and the map's update.
    void PlayFrame();
    // The pointer through the queue with the frame (PlayFrame unless told) after each event.
    test::CQueuedPointer Pointer(std::function<void()> frame = {});
    static void SetInt(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, int32_t value);
    static void SetText(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                        const std::string& value);
    static void Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                      const std::shared_ptr<CHierarchyObject>& target);

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CItemsV2Project> m_Project = std::make_shared<CItemsV2Project>();
    std::shared_ptr<CItemsV2Cursor> m_Cursor = std::make_shared<CItemsV2Cursor>();
    std::shared_ptr<CItemsV2Context> m_Context = std::make_shared<CItemsV2Context>();
    std::shared_ptr<IInput> m_PlayInput;
    std::shared_ptr<test::FakeSource> m_PlaySource = std::make_shared<test::FakeSource>();
};

} // namespace Kelvo::Test
