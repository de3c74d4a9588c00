#include "game/items/HeldItemViews.h"
#include "game/map/EyeObject.h"
#include "game/map/GrabbedItemIcon.h"
#include "game/map/HierarchyPointer.h"
#include "game/items/SlotBase.h"
#include "tests/game/map/GameMapTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Names = std::vector<std::string>;

class PointerEyeIconTest : public GameMapFixture
{
};

TEST_F(PointerEyeIconTest, APointerNamesOnlyEntriesOfTheProjectsTree)
{
    auto pointer = Make<CHierarchyPointer>("Pointer", "CHierarchyPointer");
    EXPECT_EQ(pointer->GetTarget(), nullptr);
    auto node = Make<CHierarchyObject>("Hall", "CProject_Hierarchy");
    SetRef(pointer, "Target", node);
    EXPECT_EQ(pointer->GetTarget(), node);
    auto other = Make<CHierarchyObject>("Other", "CHierarchyObject");
    SetRef(pointer, "Target", other);
    EXPECT_EQ(pointer->GetTarget(), nullptr);
}

struct SEyeCase
{
    vec2 m_Pointer;
    vec2 m_Pupil;
};

class EyeObjectTest : public GameMapFixture, public ::testing::WithParamInterface<SEyeCase>
{
};

TEST_P(EyeObjectTest, ThePupilFollowsThePointerWithinTheMoveRadius)
{
    auto eye = Make<CEyeObject>("Eye", "CEyeObject");
    eye->SetPosition({100.0f, 100.0f});
    auto pupil = Make<CPanel>("Pupil", "CPanel");
    SetRef(eye, "Eye Panel", pupil);
    m_Input->pointer = GetParam().m_Pointer;
    eye->Update(0.0f);
    EXPECT_NEAR(pupil->GetGlobalPosition().x, GetParam().m_Pupil.x, 1e-3f);
    EXPECT_NEAR(pupil->GetGlobalPosition().y, GetParam().m_Pupil.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Pointers, EyeObjectTest,
                         ::testing::Values(SEyeCase{{100.0f, 100.0f}, {100.0f, 100.0f}},
                                           SEyeCase{{130.0f, 140.0f}, {130.0f, 140.0f}},
                                           SEyeCase{{400.0f, 500.0f}, {130.0f, 140.0f}},
                                           SEyeCase{{100.0f, -100.0f}, {100.0f, 50.0f}}));

TEST_F(PointerEyeIconTest, WithoutAnEyePanelOrAnInputServiceTheEyeDoesNothing)
{
    auto eye = Make<CEyeObject>("Eye", "CEyeObject");
    eye->Update(0.0f);
    auto pupil = Make<CPanel>("Pupil", "CPanel");
    pupil->SetPosition({7.0f, 8.0f});
    SetRef(eye, "Eye Panel", pupil);
    MeskServices().m_Input.reset();
    eye->Update(0.0f);
    EXPECT_EQ(pupil->GetPosition(), vec2(7.0f, 8.0f));
}

class GrabbedItemIconTest : public GameMapFixture
{
protected:
    void SetUp() override
    {
        GameMapFixture::SetUp();
        m_Icon = Make<CGrabbedItemIcon>("GrabbedIcon", "CGrabbedItemIcon");
        m_Picture = Make<CPanel>("Icon", "CPanel", m_Icon);
        m_Slot = Make<CSlotBase>("Slot", "CSlotBase");
        m_Slot->SetPosition({300.0f, 400.0f});
        AddJournalAction(m_Icon, "OnShowIcon", "Shown");
        AddJournalAction(m_Icon, "OnHideIcon", "Hidden");
        m_Icon->OnLoad();
    }
    void TearDown() override
    {
        SetGrabbedItemIcon({});
        GameMapFixture::TearDown();
    }

    std::shared_ptr<CGrabbedItemIcon> m_Icon;
    std::shared_ptr<CPanel> m_Picture;
    std::shared_ptr<CSlotBase> m_Slot;
};

TEST_F(GrabbedItemIconTest, AttachedToItsMapItIsTheCurrentIconHiddenAndTakingNoInput)
{
    EXPECT_EQ(GetGrabbedItemIcon(), m_Icon);
    EXPECT_FALSE(m_Icon->IsVisibleFlagSet());
    EXPECT_TRUE(m_Icon->IsNoInput());
}

TEST_F(GrabbedItemIconTest, WithMouseInputOnlyShowingDoesNothingAndItIsNeverShown)
{
    m_Icon->ShowItem("key.png", {2.0f, 2.0f}, m_Slot);
    EXPECT_FALSE(m_Icon->IsShown());
    EXPECT_TRUE(m_Picture->GetTextureName().empty());
    m_Icon->ShowDirect();
    EXPECT_FALSE(m_Icon->IsShown());
    EXPECT_TRUE(TakeMapJournal().empty());
}

TEST_F(GrabbedItemIconTest, OnTouchItShowsTheItemFollowsItsSlotAndHidesAgain)
{
    m_Input->m_Touch = true;
    m_Icon->ShowItem("key.png", {2.0f, 3.0f}, m_Slot);
    EXPECT_TRUE(m_Icon->IsShown());
    EXPECT_EQ(m_Icon->GetScale(), vec2(2.0f, 3.0f));
    EXPECT_EQ(m_Picture->GetTextureName(), "key.png");
    EXPECT_EQ(m_Picture->GetPosition(), vec2(0.0f, 0.0f));
    m_Icon->Update(0.0f);
    EXPECT_EQ(m_Icon->GetGlobalPosition(), vec2(300.0f, 400.0f));

    m_Icon->HideItem();
    EXPECT_FALSE(m_Icon->IsShown());
    EXPECT_TRUE(m_Picture->GetTextureName().empty());
    m_Slot->SetPosition({10.0f, 10.0f});
    m_Icon->Update(0.0f);
    EXPECT_EQ(m_Icon->GetGlobalPosition(), vec2(300.0f, 400.0f));
    EXPECT_EQ(TakeMapJournal(), (Names{"Shown", "Hidden"}));
}

TEST_F(GrabbedItemIconTest, WhenTheFollowedSlotIsDestroyedTheIconStaysWhereItWas)
{
    m_Input->m_Touch = true;
    m_Icon->ShowItem("key.png", {1.0f, 1.0f}, m_Slot);
    m_Icon->Update(0.0f);
    m_Slot->Destroy();
    m_Slot.reset();
    m_Icon->Update(0.0f);
    EXPECT_EQ(m_Icon->GetGlobalPosition(), vec2(300.0f, 400.0f));
}

} // namespace
} // namespace Kelvo::test
