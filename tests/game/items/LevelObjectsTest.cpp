#include "game/items/ItemLogicSettings.h"
#include "game/items/LevelActions.h"
#include "tests/game/items/ItemTestSupport.h"
#include "tests/support/MapForms.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

class LevelActionsTest : public ItemFixture
{
protected:
    std::shared_ptr<CLevelActions> MakeLevelActions(bool onlyOnce, bool invoked)
    {
        auto actions = Make<CLevelActions>("Level", "CLevelActions");
        Field(actions, "On enter only once")->SetBool(onlyOnce);
        Field(actions, "OnEnterAlreadyInvoked")->SetBool(invoked);
        auto listener = Make<CItemsTestHolder>("Listener", "CItemsTestHolder");
        EXPECT_TRUE(actions->ConnectTrigger("On level enter", listener, "ItemFlightEnd"));
        return actions;
    }
    // The map entered the times given; answers how often the level actions fired.
    int Enter(int times)
    {
        ItemsJournal().clear();
        for (int i = 0; i < times; ++i) {
            m_Map->Activate();
            m_Map->Deactivate();
        }
        return static_cast<int>(std::count(ItemsJournal().begin(), ItemsJournal().end(), "Listener:ItemFlightEnd"));
    }
};

TEST_F(LevelActionsTest, OnLevelEnterFiresOnEveryEntryOrOnlyOnTheFirst)
{
    const struct
    {
        bool onlyOnce;
        bool invoked;
        int fired;
    } cases[] = {{true, false, 1}, {false, false, 2}, {true, true, 0}, {false, true, 2}};
    for (const auto& c : cases) {
        auto actions = MakeLevelActions(c.onlyOnce, c.invoked);
        EXPECT_EQ(Enter(2), c.fired) << c.onlyOnce << c.invoked;
        EXPECT_TRUE(actions->IsAlreadyInvoked());
        m_Map->RemoveObject(actions);
        m_Map->RemoveObject(m_Map->FindObjectByPath("Listener"));
    }
}

TEST_F(LevelActionsTest, SwitchedToEveryEntryAfterFiringItFiresAgain)
{
    auto actions = MakeLevelActions(true, false);
    EXPECT_EQ(Enter(1), 1);
    EXPECT_EQ(Enter(1), 0);
    Field(actions, "On enter only once")->SetBool(false);
    EXPECT_EQ(Enter(1), 1);
}

TEST_F(LevelActionsTest, TheFirstEntryIsRememberedWithTheSavedMap)
{
    MakeLevelActions(true, false);
    EXPECT_EQ(Enter(1), 1);
    const EMapForm forms[] = {EMapForm::Source, EMapForm::Compiled};
    std::vector<std::vector<uint8_t>> saved;
    for (EMapForm form : forms)
        saved.push_back(WriteMapForm(*m_Map, form));
    m_Map->Clear();
    for (size_t i = 0; i < saved.size(); ++i) {
        ASSERT_FALSE(saved[i].empty());
        m_Map = ReadMapForm(saved[i], forms[i]);
        auto loaded = std::dynamic_pointer_cast<CLevelActions>(m_Map->FindObjectByPath("Level"));
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(loaded->IsAlreadyInvoked());
        EXPECT_EQ(Enter(1), 0);
        // Its connection came along: it fires once it may.
        Field(loaded, "On enter only once")->SetBool(false);
        EXPECT_EQ(Enter(1), 1);
        m_Map->Clear();
    }
}

class ItemLogicSettingsTest : public ItemFixture
{
protected:
    void TearDown() override
    {
        m_OtherMap->Clear();
        ItemFixture::TearDown();
    }

    static std::shared_ptr<CItemLogicSettings> MakeSettings(CHierarchy& map, bool drop)
    {
        auto settings = std::dynamic_pointer_cast<CItemLogicSettings>(
            map.CreateObjectEx("Settings", "CItemLogicSettings", nullptr));
        EXPECT_TRUE(settings);
        if (settings)
            settings->FindProperty("Drop Item On Wrong Move", "")->SetBool(drop);
        return settings;
    }

    std::shared_ptr<CHierarchy> m_OtherMap = CHierarchy::Create(false);
};

TEST_F(ItemLogicSettingsTest, TheLastPreparedSettingsDecideUntilTheyAreDestroyed)
{
    EXPECT_FALSE(CItemLogicSettings::IsDropItemOnWrongMove());
    auto first = MakeSettings(*m_Map, true);
    EXPECT_TRUE(CItemLogicSettings::IsDropItemOnWrongMove());
    auto second = MakeSettings(*m_OtherMap, false);
    EXPECT_FALSE(CItemLogicSettings::IsDropItemOnWrongMove());

    // Preparing again makes the first current again.
    first->PreloadResources(false);
    EXPECT_TRUE(CItemLogicSettings::IsDropItemOnWrongMove());
    second->PreloadResources(false);

    // Destroying the other leaves the current one; destroying the current
    // one leaves none, even while something still holds it.
    m_Map->RemoveObject(first);
    second->FindProperty("Drop Item On Wrong Move", "")->SetBool(true);
    EXPECT_TRUE(CItemLogicSettings::IsDropItemOnWrongMove());
    m_OtherMap->RemoveObject(second);
    EXPECT_FALSE(CItemLogicSettings::IsDropItemOnWrongMove());
}

} // namespace
} // namespace Kelvo::Test
