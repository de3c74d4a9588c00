#include "game/objects/PassiveElement.h"
#include "tests/game/objects/ElementTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using PassiveEntries = std::vector<std::string>;

class PassiveElementTest : public ElementFixture
{
protected:
    std::shared_ptr<CPassiveElement> MakeShelf()
    {
        auto shelf = Make<CPassiveElement>("Shelf", "CPassiveElement");
        if (shelf)
            SetText(shelf, "Cursor Context", "SHELF");
        ItemsJournal().clear();
        return shelf;
    }
};

TEST_F(PassiveElementTest, ALeftClickOrTouchRunsOnCloseUpAndPlaysTheSoundEvenWithoutActions)
{
    auto shelf = MakeShelf();
    ASSERT_TRUE(shelf);
    shelf->OnClick(CLICK_TOUCH, {0.0f, 0.0f});
    EXPECT_EQ(TakeItemsJournal(), (PassiveEntries{"comments hidden", "comments hidden", "sound Close_up"}));
    AddListAction(shelf, "OnCloseUp", "Open");
    ItemsJournal().clear();
    shelf->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    EXPECT_EQ(TakeItemsJournal(),
              (PassiveEntries{"comments hidden", "comments hidden", "OnCloseUp_Open", "sound Close_up"}));
    shelf->OnClick(CLICK_RIGHT, {0.0f, 0.0f});
    EXPECT_EQ(TakeItemsJournal(), PassiveEntries{});
}

TEST_F(PassiveElementTest, AnItemUsedOnItOnlyHidesTheComments)
{
    auto shelf = MakeShelf();
    ASSERT_TRUE(shelf);
    AddListAction(shelf, "OnCloseUp", "Open");
    auto key = Hold("Key", true);
    ItemsJournal().clear();
    ASSERT_TRUE(UseByName(shelf, key));
    EXPECT_EQ(TakeItemsJournal(), PassiveEntries{"comments hidden"});
}

TEST_F(PassiveElementTest, TheCloseUpCursorIsRequestedByIdOnlyWhenTheFlagIsSet)
{
    auto shelf = MakeShelf();
    ASSERT_TRUE(shelf);
    shelf->OnMouseEnter(shelf, {0.0f, 0.0f});
    shelf->OnMouseLeave(shelf, {0.0f, 0.0f});
    EXPECT_EQ(TakeItemsJournal(), (PassiveEntries{"context show SHELF", "context hide"}));

    Field(shelf, "Close up cursor")->SetBool(true);
    shelf->OnMouseEnter(shelf, {0.0f, 0.0f});
    shelf->OnMouseLeave(shelf, {0.0f, 0.0f});
    EXPECT_EQ(TakeItemsJournal(),
              (PassiveEntries{"cursor 4 id 7", "context show SHELF", "cursor 4 ", "context hide"}));
}

TEST_F(PassiveElementTest, ItNeverGlimmersButGlowsByItsOwnSettings)
{
    EnableGlow(CObjectHighlightSettings::PASSIVE_ELEMENT, 0.5f, 0.5f, 1.0f);
    auto shelf = MakeShelf();
    ASSERT_TRUE(shelf);
    EXPECT_TRUE(shelf->IsActive());
    EXPECT_FALSE(shelf->CanGlimmer());
    SetText(shelf, "Texture Name", "door.png");
    shelf->OnMouseEnter(shelf, {0.0f, 0.0f});
    ASSERT_TRUE(shelf->GetGlow().GetImage());
    shelf->Update(0.25f);
    EXPECT_FLOAT_EQ(shelf->GetGlow().GetLevel(), 0.5f);
    EXPECT_EQ(shelf->GetGlow().GetFade(), GLOW_FADING_IN);
}

TEST_F(PassiveElementTest, TheActiveElementsGlowSettingsLeaveItDark)
{
    EnableGlow(CObjectHighlightSettings::ACTIVE_ELEMENT, 0.5f, 0.5f, 1.0f);
    auto shelf = MakeShelf();
    ASSERT_TRUE(shelf);
    SetText(shelf, "Texture Name", "door.png");
    shelf->OnMouseEnter(shelf, {0.0f, 0.0f});
    EXPECT_FALSE(shelf->GetGlow().GetImage());
}

} // namespace
} // namespace Kelvo::Test
