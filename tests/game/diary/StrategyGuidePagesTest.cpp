#include "tests/game/diary/StrategyGuideTestSupport.h"

#include "game/zoom/ZoomContent.h"
#include "tests/support/FieldSetters.h"

namespace Kelvo::test {
namespace {

class StrategyGuidePagesTest : public StrategyGuideTest
{
protected:
    // Three slots; page 0 holds pictures 0 to 2, page 1 pictures 3 and 4.
    void MakePictureBook()
    {
        MakeGuide(3);
        for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
            m_Files->File(name);
        AddChapter("One", {"a", "b", "c"});
        AddChapter("Two", {"d", "e"});
        m_Guide->BuildPages();
    }
    std::string SlotState(size_t k) const
    {
        const auto& slot = m_Slots[k];
        if (!slot->IsVisibleFlagSet())
            return "hidden";
        return slot->GetTextureName() + " " + slot->GetPopupTextureName();
    }
};

TEST_F(StrategyGuidePagesTest, SlotsShowTheThumbnailsOfTheEntrysPicturesAndTheRestAreHidden)
{
    MakePictureBook();
    m_Guide->FillPage(m_Template, 1);
    EXPECT_EQ(SlotState(0), "d_thumb.png d.png");
    EXPECT_EQ(SlotState(1), "e_thumb.png e.png");
    EXPECT_EQ(SlotState(2), "hidden");
    EXPECT_EQ(LabelText(m_Template, "Title"), "Two");
    EXPECT_EQ(LabelText(m_Template, "Content"), "d\\ne");

    // A hidden slot keeps its names until it is filled again.
    m_Guide->FillPage(m_Template, 0);
    m_Slots[0]->SetVisible(true);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NE(SlotState(k), "hidden");
}

TEST_F(StrategyGuidePagesTest, AnEntryWithoutPicturesHidesEverySlot)
{
    MakeGuide(2);
    AddChapter("T", {"plain"});
    m_Guide->BuildPages();
    m_Guide->FillPage(m_Template, 0);
    EXPECT_EQ(SlotState(0), "hidden");
    EXPECT_EQ(SlotState(1), "hidden");
}

TEST_F(StrategyGuidePagesTest, AnIndexPastThePageListChangesNothing)
{
    MakePictureBook();
    m_Guide->FillPage(m_Template, 1);
    m_Guide->FillPage(m_Template, 2);
    m_Guide->FillPage(nullptr, 0);
    EXPECT_EQ(LabelText(m_Template, "Content"), "d\\ne");
    EXPECT_EQ(SlotState(0), "d_thumb.png d.png");
}

TEST_F(StrategyGuidePagesTest, ASlotThatDoesNotResolveStillTakesItsPicture)
{
    MakePictureBook();
    m_Map->RemoveObject(m_Slots[0]);
    m_Guide->FillPage(m_Template, 1);
    EXPECT_EQ(SlotState(1), "e_thumb.png e.png");
    EXPECT_EQ(SlotState(2), "hidden");
    EXPECT_FALSE(m_Template->SetPopupImage(0, "x_thumb.png", "x.png"));
    EXPECT_FALSE(m_Template->SetPopupImage(3, "x_thumb.png", "x.png"));
}

TEST_F(StrategyGuidePagesTest, ALabelThatDoesNotResolveLeavesTheRestOfThePage)
{
    MakePictureBook();
    Refer(m_Template, "Title Label", m_Guide);
    m_Guide->FillPage(m_Template, 1);
    EXPECT_EQ(LabelText(m_Template, "Content"), "d\\ne");
    EXPECT_EQ(SlotState(0), "d_thumb.png d.png");
    std::string font = "kept";
    EXPECT_FALSE(m_Template->GetTitleFontName(font));
    EXPECT_EQ(font, "kept");
    EXPECT_FALSE(m_Template->SetTitleText("x"));
}

TEST_F(StrategyGuidePagesTest, EverySlotOpensItsOwnPictureInASharedPopup)
{
    MakeGuide(1);
    MakeNavigation();
    m_Files->File("a.png");
    m_Files->File("b.png");
    auto popup = Make<CZoomContent>("Popup");
    Refer(m_Slots[0], "Target", popup);
    AddChapter("One", {"a"});
    AddChapter("Two", {"b"});
    Activate();
    // The clone's slot is its own, and targets the same pop-up.
    std::shared_ptr<CStrategyGuidePage> clone = m_Guide->GetPageInstance(1);
    ASSERT_TRUE(clone);
    auto cloneSlot = std::dynamic_pointer_cast<CStrategyGuidePopupSwitcher>(clone->FindChild("Slot0"));
    ASSERT_TRUE(cloneSlot);
    EXPECT_NE(cloneSlot, m_Slots[0]);
    m_Guide->OnNextWidgetClick();
    ASSERT_EQ(cloneSlot->GetPopupTextureName(), "a.png");
    ASSERT_EQ(m_Slots[0]->GetPopupTextureName(), "b.png");

    cloneSlot->OpenZoomContent();
    EXPECT_EQ(popup->GetTextureName(), "a.png");
    m_Slots[0]->OpenZoomContent();
    EXPECT_EQ(popup->GetTextureName(), "b.png");
}

// A pick fades its thumbnail out for good; filled again, the slot is shown
// whole, not as an invisible place that still opens its picture.
TEST_F(StrategyGuidePagesTest, AThumbnailFadedByItsPickIsShownWholeWhenItsPageIsFilledAgain)
{
    MakeGuide(1);
    MakeNavigation();
    m_Files->File("a.png");
    m_Files->File("b.png");
    Refer(m_Slots[0], "Target", Make<CZoomContent>("Popup"));
    AddChapter("One", {"a"});
    AddChapter("Two", {"b"});
    Activate();
    std::shared_ptr<CStrategyGuidePage> clone = m_Guide->GetPageInstance(1);
    ASSERT_TRUE(clone);
    ASSERT_EQ(m_Guide->GetShownPage(), clone);
    auto slot = std::dynamic_pointer_cast<CStrategyGuidePopupSwitcher>(clone->FindChild("Slot0"));
    ASSERT_TRUE(slot);
    slot->OpenZoomContent();
    for (int frame = 0; frame < 100 && slot->IsFading(); ++frame)
        slot->Update(0.1f);
    ASSERT_FALSE(slot->IsVisibleFlagSet()) << "the pick faded the thumbnail out";

    m_Guide->OnNextWidgetClick();
    m_Guide->OnPrevWidgetClick();
    ASSERT_EQ(m_Guide->GetShownPage(), clone);
    EXPECT_TRUE(slot->IsVisibleFlagSet());
    EXPECT_EQ(slot->GetColor().a, 1.0f);
    EXPECT_EQ(slot->GetTextureName(), "a_thumb.png");
}

TEST_F(StrategyGuidePagesTest, APopupSlotDerivesNothingFromItsThumbnailOnLoad)
{
    auto slot = Make<CStrategyGuidePopupSwitcher>("Slot");
    SetLibraryField(slot, "Texture Name", "a_thumb.png");
    slot->OnLoad();
    EXPECT_EQ(slot->GetPopupTextureName(), "");
}

} // namespace
} // namespace Kelvo::test
