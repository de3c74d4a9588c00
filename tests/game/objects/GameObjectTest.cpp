#include "game/objects/GameObject.h"
#include "game/items2/ItemV2Instance.h"
#include "game/objects/GameObjectServices.h"
#include "logic/actions/ActionProbe.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "tests/game/objects/GameObjectsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Names = std::vector<std::string>;

// A stand-in for the first item system's item class.
class CItem : public CHierarchyObject
{
};

// Records the calls of the later subsystems into the journal.
class CRecordingServices : public ICommentHider, public IDroppedItemUser, public IItemInUse, public IHintRefresher
{
public:
    void HideAllComments() override { test::ObjectsJournal().push_back("hide comments"); }
    void UseItemOnObject(const std::shared_ptr<CHierarchyObject>& object,
                         const std::shared_ptr<CHierarchyObject>& item) override
    {
        m_Object = object;
        m_Item = item;
        test::ObjectsJournal().push_back("use item on object");
    }
    void MakeCurrent(const std::shared_ptr<CHierarchyObject>& instance) override
    {
        m_Current = instance;
        test::ObjectsJournal().push_back("make current");
    }
    void ClearCurrent() override
    {
        m_Current.reset();
        test::ObjectsJournal().push_back("clear current");
    }
    void RefreshHintLogic() override { test::ObjectsJournal().push_back("refresh hints"); }

    std::shared_ptr<CHierarchyObject> m_Object;
    std::shared_ptr<CHierarchyObject> m_Item;
    std::shared_ptr<CHierarchyObject> m_Current;
};

// A game object with the active elements' "OnUseItem" list, which notes the
// item in use while its actions run.
class CUsableObject : public CGameObject
{
    KELVO_DECLARE_CLASS(CUsableObject, CGameObject)
};

KELVO_REGISTER_CLASS(CUsableObject, 0)

bool CUsableObject::DeclareClass(CClassDeclaration<CUsableObject>& c)
{
    c.EventField("OnUseItem");
    return true;
}

// Journals the fields it is told of.
class CNotedGameObject : public CGameObject
{
    KELVO_DECLARE_CLASS(CNotedGameObject, CGameObject)

public:
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override
    {
        CGameObject::OnPropertyChanged(field);
        test::ObjectsJournal().push_back("changed " + field->GetName());
    }
};

KELVO_REGISTER_CLASS(CNotedGameObject, 0)

bool CNotedGameObject::DeclareClass(CClassDeclaration<CNotedGameObject>&)
{
    return true;
}

class GameObjectTest : public test::GameObjectsFixture
{
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        m_Object = Make<CGameObject>("Door", "CGameObject");
        ASSERT_NE(m_Object, nullptr);
    }
    void TearDown() override
    {
        SetCommentHider({});
        SetDroppedItemUser({});
        SetItemInUse({});
        SetHintRefresher({});
        GameObjectsFixture::TearDown();
    }
    void InstallServices()
    {
        SetCommentHider(m_Services);
        SetDroppedItemUser(m_Services);
        SetItemInUse(m_Services);
        SetHintRefresher(m_Services);
    }
    std::shared_ptr<CGameObject> m_Object;
    std::shared_ptr<CRecordingServices> m_Services = std::make_shared<CRecordingServices>();
};

TEST_F(GameObjectTest, StartsActiveGlimmerableWithItsFirstFlagAndFadeTime)
{
    EXPECT_TRUE(m_Object->IsActive());
    EXPECT_TRUE(m_Object->CanGlimmer());
    EXPECT_TRUE(m_Object->IsFirstEnterLeave());
    EXPECT_FLOAT_EQ(m_Object->GetFadeTime(), 0.35f);
    EXPECT_TRUE(m_Object->AllowsHintIndicator());
    EXPECT_FALSE(m_Object->HasOwnHint());
    EXPECT_FALSE(m_Object->IsItemUseAvailable());
    EXPECT_FALSE(m_Object->IsUseAvailable());
    EXPECT_FALSE(m_Object->CanPickUp());
    EXPECT_TRUE(m_Object->GetActionHintText().empty());
    EXPECT_TRUE(m_Object->GetSwitcherHintText().empty());
    EXPECT_TRUE(m_Object->GetPickUpHintText().empty());
}

TEST_F(GameObjectTest, ActiveNeedsVisibleInputAndEnabledWhateverGlimmeringSays)
{
    struct Case
    {
        uint32_t cleared;
        uint32_t set;
        bool active;
    };
    for (const Case& c : {Case{0, 0, true}, Case{0, OBJECT_FLAG_NO_INPUT, false}, Case{OBJECT_FLAG_VISIBLE, 0, false},
                          Case{OBJECT_FLAG_ENABLED, 0, false}, Case{0, OBJECT_FLAG_NO_GLIMMERING, true}}) {
        const uint32_t saved = m_Object->GetObjectFlags();
        m_Object->SetObjectFlags((saved & ~c.cleared) | c.set);
        EXPECT_EQ(m_Object->IsActive(), c.active) << std::hex << c.cleared << " " << c.set;
        // Glimmering needs the active object and "No glimmering" clear.
        EXPECT_EQ(m_Object->CanGlimmer(), c.active && (c.set & OBJECT_FLAG_NO_GLIMMERING) == 0);
        m_Object->SetObjectFlags(saved);
    }
}

TEST_F(GameObjectTest, AVisibleObjectWithNoInputCannotGlimmer)
{
    m_Object->SetGlimmeringEnabled(true);
    m_Object->Deactivate();
    EXPECT_TRUE(m_Object->IsVisibleInTree());
    EXPECT_FALSE(m_Object->IsActive());
    EXPECT_FALSE(m_Object->CanGlimmer());
}

TEST_F(GameObjectTest, SetGlimmeringEnabledWritesBit31Only)
{
    m_Object->SetObjectFlags(0x12345678u);
    m_Object->SetGlimmeringEnabled(false);
    EXPECT_EQ(m_Object->GetObjectFlags(), 0x92345678u);
    bool noGlimmering = false;
    m_Object->FindProperty("No glimmering", "")->GetBool(noGlimmering);
    EXPECT_TRUE(noGlimmering);
    m_Object->SetGlimmeringEnabled(true);
    EXPECT_EQ(m_Object->GetObjectFlags(), 0x12345678u);
}

TEST_F(GameObjectTest, SetActiveMovesOnlyNoInputAndNotifiesOnChangeOnly)
{
    auto object = std::dynamic_pointer_cast<CNotedGameObject>(
        m_Map->CreateObject("Noted", CNotedGameObject::GetStaticTypeInfo(), nullptr));
    ASSERT_NE(object, nullptr);
    object->SetActive(false);
    EXPECT_TRUE(object->IsNoInput());
    EXPECT_FALSE(object->IsActive());
    EXPECT_EQ(TakeJournal(), (Names{"changed No Input"}));

    const uint32_t others = object->GetObjectFlags() & ~OBJECT_FLAG_NO_INPUT;
    object->SetActive(true);
    EXPECT_FALSE(object->IsNoInput());
    EXPECT_TRUE(object->IsActive());
    EXPECT_EQ(object->GetObjectFlags(), others);
    EXPECT_EQ(TakeJournal(), (Names{"changed No Input"}));
    object->SetActive(true);
    EXPECT_TRUE(TakeJournal().empty());

    // A hidden object stays inactive after activation.
    object->SetObjectFlags(object->GetObjectFlags() & ~OBJECT_FLAG_VISIBLE);
    object->Activate();
    EXPECT_FALSE(object->IsActive());
}

TEST_F(GameObjectTest, UseItemRunsOnUseItemWithTheItemInUseForTheCallOnly)
{
    InstallServices();
    auto usable = std::dynamic_pointer_cast<CUsableObject>(
        m_Map->CreateObject("Box", CUsableObject::GetStaticTypeInfo(), nullptr));
    AddAction(usable, "OnUseItem", "Open");
    auto item = std::make_shared<CItemV2Instance>();

    EXPECT_TRUE(usable->UseItem(item));
    EXPECT_EQ(TakeJournal(), (Names{"hide comments", "make current", "Open", "clear current"}));
    EXPECT_EQ(m_Services->m_Current, nullptr);

    // By value the answer is dropped; nothing without an item.
    usable->UseItemByValue(item);
    EXPECT_EQ(TakeJournal(), (Names{"hide comments", "make current", "Open", "clear current"}));
    EXPECT_FALSE(usable->UseItem(nullptr));
    usable->UseItemByValue(nullptr);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(GameObjectTest, UseItemWithoutTheEventAnswersFalseAndClearsTheItemInUse)
{
    InstallServices();
    EXPECT_FALSE(m_Object->UseItem(std::make_shared<CItemV2Instance>()));
    EXPECT_EQ(TakeJournal(), (Names{"hide comments", "make current", "clear current"}));
    EXPECT_EQ(m_Services->m_Current, nullptr);

    // An empty list fires nothing either.
    auto usable = std::dynamic_pointer_cast<CUsableObject>(
        m_Map->CreateObject("Box", CUsableObject::GetStaticTypeInfo(), nullptr));
    EXPECT_FALSE(usable->UseItem(std::make_shared<CItemV2Instance>()));
}

TEST_F(GameObjectTest, UseItemWorksWithoutTheLaterSubsystems)
{
    auto usable = std::dynamic_pointer_cast<CUsableObject>(
        m_Map->CreateObject("Box", CUsableObject::GetStaticTypeInfo(), nullptr));
    AddAction(usable, "OnUseItem", "Open");
    EXPECT_TRUE(usable->UseItem(std::make_shared<CItemV2Instance>()));
    EXPECT_EQ(TakeJournal(), (Names{"Open"}));
}

// Probes, not runs, the list while the probe mode is on.
class CProbedAction : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CProbedAction, CHierarchyObject)

public:
    bool Fire() override
    {
        if (IsActionProbeMode()) {
            SetActionProbeResult();
            test::ObjectsJournal().push_back("probed");
            return true;
        }
        test::ObjectsJournal().push_back("ran");
        return true;
    }
};

KELVO_REGISTER_CLASS(CProbedAction, 0)

bool CProbedAction::DeclareClass(CClassDeclaration<CProbedAction>&)
{
    return true;
}

TEST_F(GameObjectTest, InProbeModeUseItemOnlyProbesTheActions)
{
    auto usable = std::dynamic_pointer_cast<CUsableObject>(
        m_Map->CreateObject("Box", CUsableObject::GetStaticTypeInfo(), nullptr));
    auto list = m_Map->CreateObject("OnUseItem", CHierarchyObject::GetStaticTypeInfo(), usable);
    m_Map->CreateObject("Probe", CProbedAction::GetStaticTypeInfo(), list);
    ResetActionProbe();
    SetActionProbeMode(true);
    const bool accepted = usable->UseItem(std::make_shared<CItemV2Instance>());
    SetActionProbeMode(false);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(GetActionProbeResult());
    ResetActionProbe();
    EXPECT_EQ(TakeJournal(), (Names{"probed"}));
}

TEST_F(GameObjectTest, DroppingNothingClicksAtTheOrigin)
{
    for (const char* event : {"OnMouseClick", "OnMouseLeftClick"}) {
        auto note = m_Map->CreateObject(event, test::CObjectsJournalAction::GetStaticTypeInfo(), nullptr);
        ASSERT_TRUE(m_Object->ConnectTrigger(event, note, "Note")) << event;
    }
    AddAction(m_Object, "OnClick", "Clicked");
    InstallServices();
    m_Object->OnItemDropped(nullptr);
    EXPECT_EQ(TakeJournal(), (Names{"note:OnMouseClick", "note:OnMouseLeftClick", "Clicked"}));
    EXPECT_EQ(m_Services->m_Item, nullptr);
}

TEST_F(GameObjectTest, ADroppedItemGoesToTheInventoryWithTheObject)
{
    auto item = std::make_shared<CItem>();
    // No inventory: nothing happens.
    m_Object->OnItemDropped(item);
    EXPECT_TRUE(TakeJournal().empty());

    InstallServices();
    m_Object->OnItemDropped(item);
    EXPECT_EQ(TakeJournal(), (Names{"use item on object"}));
    EXPECT_EQ(m_Services->m_Object, m_Object);
    EXPECT_EQ(m_Services->m_Item, item);
}

TEST_F(GameObjectTest, HintRefreshReachesTheHintSystemWhenThereIsOne)
{
    m_Object->RequestHintRefresh();
    EXPECT_TRUE(TakeJournal().empty());
    InstallServices();
    m_Object->RequestHintRefresh();
    EXPECT_EQ(TakeJournal(), (Names{"refresh hints"}));
}

TEST_F(GameObjectTest, TheDefaultFadesRunOverTheFadeTime)
{
    m_Object->FadeOutDefault();
    EXPECT_TRUE(m_Object->IsFading());
    m_Object->Update(0.175f);
    EXPECT_NEAR(m_Object->GetColor().a, 0.5f, 1e-4f);
    m_Object->Update(0.2f);
    EXPECT_FALSE(m_Object->IsFading());
    EXPECT_FLOAT_EQ(m_Object->GetColor().a, 0.0f);

    m_Object->FadeInDefault();
    m_Object->Update(0.175f);
    EXPECT_NEAR(m_Object->GetColor().a, 0.5f, 1e-4f);
    m_Object->Update(0.2f);
    EXPECT_FLOAT_EQ(m_Object->GetColor().a, 1.0f);
}

TEST_F(GameObjectTest, TheLogicActionsCanDeactivateIt)
{
    IDeactivatable* target = m_Object.get();
    target->Deactivate();
    EXPECT_TRUE(m_Object->IsNoInput());
}

} // namespace
} // namespace Kelvo
