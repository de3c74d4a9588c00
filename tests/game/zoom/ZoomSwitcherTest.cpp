#include "game/zoom/ZoomSwitcher.h"

#include "game/objects/ObjectHighlightSettings.h"
#include "game/zoom/PopupSwitchers.h"
#include "game/zoom/ZoomScenes.h"
#include "tests/game/zoom/CloseUpTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

class ZoomSwitcher : public test::CloseUpTest
{
protected:
    void SetUp() override
    {
        test::CloseUpTest::SetUp();
        m_Desk = MakeContent("Desk", "CZoomContent");
        m_Switcher = MakeSwitcher("DeskSwitcher", "CZoomSwitcher", m_Desk);
        AddAction(m_Switcher, "OnCloseUp", "CloseUp");
    }
    // Highlight settings with the zoom switchers' glow on.
    void EnableGlow(float intensity, float fadeIn)
    {
        auto settings = Make<CObjectHighlightSettings>("Highlights", "CObjectHighlightSettings");
        ASSERT_TRUE(settings);
        Property(settings, "Enabled", "ZoomSwitcher")->SetBool(true);
        Property(settings, "Intensity", "ZoomSwitcher")->SetFloat(intensity);
        Property(settings, "FadeIn Time", "ZoomSwitcher")->SetFloat(fadeIn);
    }

    std::shared_ptr<CZoomContent> m_Desk;
    std::shared_ptr<CZoomSwitcher> m_Switcher;
};

TEST_F(ZoomSwitcher, OnlyLeftAndTouchClicksOpenTheContent)
{
    for (int32_t kind : {CLICK_RIGHT, CLICK_MIDDLE}) {
        m_Switcher->OnClick(kind, {});
        EXPECT_FALSE(m_Desk->IsVisibleFlagSet()) << kind;
    }
    EXPECT_EQ(TakeJournal(), "");
    m_Switcher->OnClick(CLICK_TOUCH, {});
    EXPECT_EQ(TakeJournal(), "OnShowFirst OnShow CloseUp");
    EXPECT_EQ(m_Desk->GetOpenParams().Opener.lock(), m_Switcher);
    // Open already: no second opening.
    m_Switcher->OpenZoomContent();
    EXPECT_EQ(TakeJournal(), "");
}

TEST_F(ZoomSwitcher, WithACloseUpOpenOnlySwitchersInsideItWork)
{
    auto drawer = MakeContent("Drawer", "CZoomContent");
    auto outside = MakeSwitcher("Outside", "CZoomSwitcher", drawer);
    auto inside = MakeSwitcher("Inside", "CZoomSwitcher", drawer, m_Desk);
    m_Switcher->OnClick(CLICK_LEFT, {});
    m_Scene->AfterShow();
    ASSERT_TRUE(IsZoomOpen());
    TakeJournal();

    auto item = Make<CHierarchyObject>("Key", "CHierarchyObject");
    outside->OnClick(CLICK_LEFT, {});
    EXPECT_FALSE(outside->UseItem(item));
    outside->UseOnObject(item);
    EXPECT_EQ(TakeJournal(), "");
    EXPECT_FALSE(inside->UseItem(nullptr)) << "no item, no opening";
    EXPECT_TRUE(inside->UseItem(item));
    EXPECT_EQ(TakeJournal(), "OnShowNext OnShow");
    EXPECT_EQ(m_Scene->GetShownContent(), drawer);
}

TEST_F(ZoomSwitcher, ActivityNeedsTheConditionsAndAContentThatHasNotRunOut)
{
    EXPECT_TRUE(m_Switcher->IsActive());
    m_Switcher->OnMouseEnter(nullptr, {});
    m_Switcher->OnMouseLeave(nullptr, {});
    EXPECT_EQ(TakeJournal(), "cursor 3 7 cursor 3 clear");

    Property(m_Desk, "Expired Counter")->SetInt(0);
    EXPECT_FALSE(m_Switcher->IsActive());
    m_Switcher->OnMouseEnter(nullptr, {});
    EXPECT_EQ(TakeJournal(), "");
    m_Switcher->Update(0.01f);
    EXPECT_TRUE(m_Switcher->IsNoInput()) << "it deactivated itself";

    auto empty = MakeSwitcher("Empty", "CZoomSwitcher", nullptr);
    EXPECT_FALSE(empty->IsActive());
    empty->OpenZoomContent();
    EXPECT_EQ(TakeJournal(), "");
}

TEST_F(ZoomSwitcher, TheGlowFadesToTheIntensityTimesTheSwitchersAlpha)
{
    EnableGlow(0.5f, 0.0f);
    m_Switcher->SetTextureName("desk.png");
    m_Switcher->OnMouseEnter(nullptr, {});
    auto glow = std::dynamic_pointer_cast<test::CRecordedDrawable>(m_Switcher->GetGlowImage());
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->m_Image, "desk.png");
    EXPECT_EQ(glow->m_BlendMode, 2);
    EXPECT_EQ(glow->m_Scale, vec2(100.0f, 50.0f));
    // A fade-in time of 0 is done within one short frame.
    m_Switcher->Update(0.0001f);
    EXPECT_EQ(m_Switcher->GetGlowLevel(), 1.0f);
    EXPECT_EQ(m_Switcher->GetGlowState(), CZoomSwitcher::GLOW_STEADY);
    EXPECT_FLOAT_EQ(glow->m_Color.a, 0.5f);

    m_Switcher->OnMouseLeave(nullptr, {});
    m_Switcher->Update(0.125f);
    EXPECT_FLOAT_EQ(m_Switcher->GetGlowLevel(), 0.5f);
    EXPECT_FLOAT_EQ(glow->m_Color.a, 0.25f);
    m_Switcher->Update(1.0f);
    EXPECT_EQ(m_Switcher->GetGlowLevel(), 0.0f);
    EXPECT_EQ(m_Switcher->GetGlowImage(), glow) << "the glow image stays";

    m_Switcher->SetWidth(60.0f);
    Property(m_Switcher, "Width")->SetFloat(60.0f);
    EXPECT_EQ(glow->m_Scale, vec2(60.0f, 50.0f));
}

TEST_F(ZoomSwitcher, NoGlowWithoutSettingsOrAPicture)
{
    m_Switcher->SetTextureName("desk.png");
    m_Switcher->OnMouseEnter(nullptr, {});
    EXPECT_FALSE(m_Switcher->GetGlowImage());
    EnableGlow(0.5f, 0.25f);
    m_Switcher->SetTextureName("");
    m_Switcher->OnMouseEnter(nullptr, {});
    EXPECT_FALSE(m_Switcher->GetGlowImage());
}

TEST_F(ZoomSwitcher, APopUpSwitcherFillsThePopUpsOpeningAndFadesOutEvenWithNothingOpened)
{
    auto letter = MakeContent("Letter", "CPopUpContent");
    auto popUp = std::dynamic_pointer_cast<CPopupSwitcher>(MakeSwitcher("Envelope", "CPopupSwitcher", letter));
    ASSERT_TRUE(popUp);
    auto target = Make<CWidget>("Bag", "CWidget", m_Location);
    target->SetPosition({700.0f, 600.0f});
    Aim(popUp, "Hide Target", target, "Zoom Params");
    Property(popUp, "Start Rotation", "Zoom Params")->SetFloat(30.0f);
    Property(popUp, "Start Width", "Zoom Params")->SetFloat(40.0f);
    Property(popUp, "Start Height", "Zoom Params")->SetFloat(20.0f);
    popUp->OnClick(CLICK_LEFT, {});
    const SZoomOpenParams& params = letter->GetOpenParams();
    EXPECT_TRUE(params.HasEndPosition);
    EXPECT_TRUE(params.ScaleFromOpener && params.ScaleToOpener && params.ShowPopUpParticles);
    EXPECT_TRUE(params.HasOpenerSize);
    EXPECT_EQ(params.OpenerSize, vec2(40.0f, 20.0f));
    EXPECT_TRUE(params.HasRotation);
    EXPECT_EQ(params.Rotation, 30.0f);
    EXPECT_TRUE(m_Particles->IsVisibleFlagSet());
    EXPECT_TRUE(popUp->IsFading());

    auto empty = std::dynamic_pointer_cast<CPopupSwitcher>(MakeSwitcher("Empty", "CPopupSwitcher", nullptr));
    empty->OpenZoomContent();
    EXPECT_TRUE(empty->IsFading());
    empty->UpdateFade(0.35f);
    EXPECT_FALSE(empty->IsFading());
    EXPECT_EQ(empty->GetHoverCursor(), 7);
}

TEST_F(ZoomSwitcher, AStrategyGuideSwitcherDerivesThePopUpPictureFromItsThumbnail)
{
    const std::pair<const char*, const char*> names[] = {
        {"a_thumb_thumb.png", "a_thumb.png"},
        {"a_thumb.png", "a.png"},
        {"plain.png", "plain.png"},
    };
    for (const auto& [texture, popUp] : names)
        EXPECT_EQ(CSGPopupSwitcher::DerivePopupTextureName(texture), popUp) << texture;

    auto letter = MakeContent("Letter", "CPopUpContent");
    auto page = std::dynamic_pointer_cast<CSGPopupSwitcher>(MakeSwitcher("Page", "CSGPopupSwitcher", letter));
    ASSERT_TRUE(page);
    page->SetTextureName("map_thumb.png");
    page->OnLoad();
    EXPECT_EQ(page->GetPopupTextureName(), "map.png");
    page->OpenZoomContent();
    EXPECT_EQ(letter->GetTextureName(), "map.png");
}

} // namespace
} // namespace Kelvo
