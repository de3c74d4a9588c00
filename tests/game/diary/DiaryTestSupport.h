// A play map (and a tools map) for the diary tests: scenarios that play until
// a test ends them, actions that note their names, an inventory and a hint
// system that note what they are asked. Everything goes to one journal.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "game/diary/Diary.h"
#include "game/diary/DiaryButton.h"
#include "game/diary/DiaryPage.h"
#include "game/diary/DiaryPageNumber.h"
#include "game/diary/DiaryTab.h"
#include "game/objects/GameObjectServices.h"
#include "scenario/Scenario.h"
#include "tests/support/PlayerInventoryStub.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

std::vector<std::string>& DiaryJournal();

// Plays until the test ends it; notes "Name:play".
class CDiaryTestScenario : public CScenario
{
    KELVO_DECLARE_CLASS(CDiaryTestScenario, CScenario)

public:
    void Play() override;
    bool IsPlaying() const override { return m_Playing; }
    void End() { m_Playing = false; }

private:
    bool m_Playing = false;
};

// An action noting its name.
class CDiaryNote : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CDiaryNote, CHierarchyObject)

public:
    bool Fire() override;
    // The reflected "Hear", for events that call functions.
    void Hear();
};

// Notes "block", "unblock" and "close"; holds the item a test gives it.
class CDiaryTestInventory : public CPlayerInventoryStub
{
public:
    std::shared_ptr<CHierarchyObject> GetSelectedItem() override { return m_Held.lock(); }
    void Block(const std::shared_ptr<CHierarchyObject>& blocker) override;
    void Unblock(const std::shared_ptr<CHierarchyObject>& blocker) override;
    void Close() override;

    std::weak_ptr<CHierarchyObject> m_Held;
};

class CDiaryTestHints : public IHintRefresher
{
public:
    void RefreshHintLogic() override;
};

class DiaryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent = nullptr,
                            const std::shared_ptr<CHierarchy>& map = nullptr)
    {
        auto made = std::dynamic_pointer_cast<T>((map ? map : m_Map)->CreateObject(name, T::GetStaticTypeInfo(), parent));
        EXPECT_TRUE(made) << name;
        return made;
    }
    // A noting action in the object's event list.
    void AddAction(const std::shared_ptr<CHierarchyObject>& object, const std::string& list, const std::string& name);
    // The object's trigger calls a note of the object's and the trigger's name.
    void HearTrigger(const std::shared_ptr<CHierarchyObject>& object, const std::string& trigger);
    void SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name, const std::string& value);
    void Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
               const std::shared_ptr<CHierarchyObject>& target);
    bool BoolField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name);
    // A page (unlocked or not, with its stored number) under the parent, loaded.
    std::shared_ptr<CDiaryPage> MakePage(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent,
                                         bool unlocked, int32_t number = -1);
    // A diary with its button, which notes "OnDiaryShow" and "OnDiaryHide".
    void MakeDiaryWithButton();
    // The journal so far, space-separated, and cleared.
    static std::string TakeJournal();

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CHierarchy> m_ToolsMap = CHierarchy::Create(true);
    std::shared_ptr<CDiaryTestInventory> m_Inventory = std::make_shared<CDiaryTestInventory>();
    std::shared_ptr<CDiaryTestHints> m_Hints = std::make_shared<CDiaryTestHints>();
    std::shared_ptr<CDiary> m_Diary;
    std::shared_ptr<CDiaryButton> m_Button;
};

} // namespace Kelvo::test
