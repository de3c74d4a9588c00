#include "core/base/WeakServiceSlot.h"
#include "game/map/HighLight.h"
#include "game/map/HighLightEx.h"
#include "game/map/HighlightMesh.h"
#include "game/objects/HUD.h"
#include "tests/game/map/HighlightTestSupport.h"
#include "tests/support/MapForms.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Names = std::vector<std::string>;

// The part on a 1024 x 768 screen.
float RectArea(const OverlayRect& rect)
{
    const float width = std::min(rect[2], 1024.0f) - std::max(rect[0], 0.0f);
    const float height = std::min(rect[3], 768.0f) - std::max(rect[1], 0.0f);
    return width > 0.0f && height > 0.0f ? width * height : 0.0f;
}

bool CutsSpot(const OverlayRect& rect, const SSpotSquare& spot)
{
    const float left = std::max(rect[0], spot.m_Centre.x - spot.m_Radius);
    const float right = std::min(rect[2], spot.m_Centre.x + spot.m_Radius);
    const float top = std::max(rect[1], spot.m_Centre.y - spot.m_Radius);
    const float bottom = std::min(rect[3], spot.m_Centre.y + spot.m_Radius);
    return right > left && bottom > top;
}

TEST(HighlightMesh, TheSingleSpotOverlayHasEightVerticesAndFiveQuadsAroundTheSpot)
{
    const SOverlayMesh mesh = BuildSingleSpotOverlay({512.0f, 384.0f}, 100.0f, {1024.0f, 768.0f}, {0.5f, 0.0f, 1.0f, 0.5f});
    ASSERT_EQ(mesh.m_Vertices.size(), 8u);
    const std::vector<vec2> positions = {{0, 0},     {1024, 0},   {412, 284}, {612, 284},
                                         {412, 484}, {612, 484},  {0, 768},   {1024, 768}};
    const std::vector<vec2> masks = {{0.05f, 0.05f}, {0.95f, 0.05f}, {0.1f, 0.1f},   {0.9f, 0.1f},
                                     {0.1f, 0.9f},   {0.9f, 0.9f},   {0.05f, 0.95f}, {0.95f, 0.95f}};
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(mesh.m_Vertices[i].m_Position, positions[i]) << i;
        EXPECT_EQ(mesh.m_Vertices[i].m_Mask, masks[i]) << i;
    }
    // The background rectangle's right half of the upper half: (1024, 768) maps to (1, 0.5).
    EXPECT_EQ(mesh.m_Vertices[7].m_Background, vec2(1.0f, 0.5f));
    EXPECT_EQ(mesh.m_Vertices[0].m_Background, vec2(0.5f, 0.0f));
    EXPECT_EQ(mesh.m_Quads, (std::vector<OverlayQuad>{{0, 1, 3, 2}, {3, 1, 7, 5}, {4, 5, 7, 6}, {0, 2, 4, 6},
                                                      {2, 3, 5, 4}}));
}

struct SDarkCase
{
    const char* name;
    std::vector<SSpotSquare> spots;
};

TEST(HighlightMesh, DarkRectanglesCoverTheScreenOutsideTheSpotsWithoutEmptyOrOverlappingPieces)
{
    const std::vector<SDarkCase> cases = {
        {"no spot", {}},
        {"one spot", {{{300, 300}, 50}}},
        {"two apart", {{{200, 200}, 50}, {{700, 500}, 80}}},
        {"side by side in one band", {{{200, 300}, 50}, {{600, 300}, 50}}},
        {"touching edges", {{{100, 100}, 50}, {{200, 100}, 50}}},
        {"at the screen's corner", {{{0, 0}, 40}}},
    };
    for (const SDarkCase& c : cases) {
        const std::vector<OverlayRect> rects = ComputeDarkRects(c.spots, 1024.0f, 768.0f);
        float dark = 0.0f;
        for (const OverlayRect& rect : rects) {
            EXPECT_GT(rect[2], rect[0]) << c.name;
            EXPECT_GT(rect[3], rect[1]) << c.name;
            // Rectangles only reach past the screen beside a spot that does.
            dark += RectArea(rect);
            for (const SSpotSquare& spot : c.spots)
                EXPECT_FALSE(CutsSpot(rect, spot)) << c.name;
        }
        float clear = 0.0f;
        for (const SSpotSquare& spot : c.spots) {
            const OverlayRect square = {std::max(0.0f, spot.m_Centre.x - spot.m_Radius),
                                        std::max(0.0f, spot.m_Centre.y - spot.m_Radius),
                                        spot.m_Centre.x + spot.m_Radius, spot.m_Centre.y + spot.m_Radius};
            clear += RectArea(square);
        }
        EXPECT_FLOAT_EQ(dark + clear, 1024.0f * 768.0f) << c.name;
    }
}

TEST(HighlightMesh, OverlappingSpotsLeaveNoEmptyRectangleAndDarkenNeitherSpot)
{
    const std::vector<SSpotSquare> spots = {{{300, 300}, 100}, {{350, 320}, 100}, {{320, 310}, 20}};
    const std::vector<OverlayRect> rects = ComputeDarkRects(spots, 1024.0f, 768.0f);
    ASSERT_FALSE(rects.empty());
    for (const OverlayRect& rect : rects) {
        EXPECT_GT(RectArea(rect), 0.0f);
        for (const SSpotSquare& spot : spots)
            EXPECT_FALSE(CutsSpot(rect, spot));
    }
    const SOverlayMesh mesh = BuildMultiSpotOverlay(spots, rects);
    EXPECT_EQ(mesh.m_Vertices.size(), 4 * (spots.size() + rects.size()));
    EXPECT_EQ(mesh.m_Vertices[0].m_Mask, vec2(0.1f, 0.1f));
    EXPECT_EQ(mesh.m_Vertices[4 * spots.size() + 2].m_Mask, vec2(0.95f, 0.1f));
}

class HighlightTest : public GuideFixture
{
protected:
    void MakeHighlight(const std::string& caption = "Hi there")
    {
        m_Holder = Make<CWidget>("Holder", "CWidget");
        m_Highlight = Make<CHighLight>("HL", "CHighLight", m_Holder);
        m_Label = Make<CLabel>("Caption", "CLabel");
        m_Label->SetTextKey(caption);
        SetRef(m_Highlight, "Label", m_Label);
        AddJournalAction(m_Highlight, "OnShow", "ShowAction");
        AddJournalAction(m_Highlight, "OnHLFinished", "FinishedAction");
        m_Highlight->OnLoad();
    }
    void MakeHudMap()
    {
        m_Hud = Make<CHUD>("HUD", "CHUD");
        WeakServiceSlot<CHUD>() = m_Hud;
    }
    void TearDown() override
    {
        WeakServiceSlot<CHUD>().reset();
        GuideFixture::TearDown();
    }
    std::shared_ptr<CRecordedMesh> Overlay() const
    {
        return std::dynamic_pointer_cast<CRecordedMesh>(m_Highlight->GetOverlay());
    }
    std::string LabelText() const { return m_Label->GetText(); }

    std::shared_ptr<CWidget> m_Holder;
    std::shared_ptr<CHighLight> m_Highlight;
    std::shared_ptr<CLabel> m_Label;
    std::shared_ptr<CHUD> m_Hud;
};

TEST_F(HighlightTest, WithoutFadeTimeAndShowSpeedTheCaptionShowsWholeAndOneClickEndsItOutsideTheHudAtOnce)
{
    MakeHighlight();
    Set(m_Highlight, "Fade time", "0");
    Set(m_Highlight, "Show Speed", "0");
    m_Highlight->Start();
    EXPECT_TRUE(m_Highlight->IsActive());
    EXPECT_FALSE(m_Highlight->IsFadingIn());
    EXPECT_FLOAT_EQ(m_Highlight->GetAlpha(), 200.0f / 255.0f);
    EXPECT_EQ(LabelText(), "Hi there");
    EXPECT_TRUE(m_Label->IsTranslated());
    EXPECT_EQ(m_Inventory->m_Blockers, Names{"HL"});
    EXPECT_EQ(TakeMapJournal(), Names{"ShowAction"});

    m_Highlight->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    EXPECT_FALSE(m_Highlight->IsActive());
    EXPECT_FLOAT_EQ(m_Highlight->GetAlpha(), 0.0f);
    EXPECT_TRUE(m_Inventory->m_Blockers.empty());
    EXPECT_EQ(TakeMapJournal(), Names{"FinishedAction"});
}

TEST_F(HighlightTest, InTheHudMapTheFirstClickCompletesTheCaptionAndTheSecondFadesItOut)
{
    MakeHudMap();
    MakeHighlight();
    m_Highlight->Start();
    EXPECT_EQ(m_Highlight->GetParent(), m_Hud);
    m_Highlight->Update(0.3f);
    EXPECT_FALSE(m_Highlight->IsFadingIn());
    EXPECT_EQ(LabelText(), "");

    m_Highlight->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    EXPECT_EQ(LabelText(), "Hi there");
    EXPECT_FALSE(m_Highlight->IsFadingOut());

    m_Highlight->OnClick(CLICK_TOUCH, {0.0f, 0.0f});
    EXPECT_TRUE(m_Highlight->IsFadingOut());
    m_Highlight->Update(0.15f);
    EXPECT_TRUE(m_Highlight->IsActive());
    m_Highlight->Update(0.2f);
    EXPECT_FALSE(m_Highlight->IsActive());
    EXPECT_EQ(m_Highlight->GetParent(), m_Holder);
    EXPECT_EQ(TakeMapJournal(), (Names{"ShowAction", "FinishedAction"}));
}

// A highlight of the same name already under the HUD: this one still goes
// there, and comes home under its own name.
TEST_F(HighlightTest, AnotherOfItsNameUnderTheHudMakesRoomAndItGoesHomeUnderItsOwnName)
{
    MakeHudMap();
    MakeHighlight();
    Make<CWidget>("HL", "CWidget", m_Hud);
    m_Highlight->Start();
    EXPECT_EQ(m_Highlight->GetParent(), m_Hud);
    m_Highlight->Update(0.3f);
    m_Highlight->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    m_Highlight->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    for (int frame = 0; frame < 10 && m_Highlight->IsActive(); ++frame)
        m_Highlight->Update(0.1f);
    EXPECT_FALSE(m_Highlight->IsActive());
    EXPECT_EQ(m_Highlight->GetParent(), m_Holder);
    EXPECT_EQ(m_Highlight->GetName(), "HL");
}

TEST_F(HighlightTest, InvokedAgainWhileShowingItStillGoesBackToItsOwnParentAtTheEnd)
{
    MakeHudMap();
    MakeHighlight();
    Set(m_Highlight, "Show Speed", "0");
    Set(m_Highlight, "Show time", "1");
    auto button = Make<CWidget>("Button", "CWidget", m_Holder);
    auto press = m_Map->CreateObject("OnClick", CHierarchyObject::GetStaticTypeInfo(), button);
    auto invoke = Make<CHierarchyObject>("Invoke", "CInvokeHLAction", press);
    SetRef(invoke, "Highlight", m_Highlight);

    button->FireActionList("OnClick");
    EXPECT_EQ(m_Highlight->GetParent(), m_Hud);
    for (int frame = 0; frame < 5; ++frame)
        m_Map->Update(0.1f);
    ASSERT_TRUE(m_Highlight->IsActive());
    button->FireActionList("OnClick");
    for (int frame = 0; frame < 40 && m_Highlight->IsActive(); ++frame)
        m_Map->Update(0.1f);
    EXPECT_FALSE(m_Highlight->IsActive());
    EXPECT_EQ(m_Highlight->GetParent(), m_Holder);
}

TEST_F(HighlightTest, SavedWhileRunningInTheHudItRunsAgainWhenLoadedAndThenGoesBackToItsOwnParent)
{
    MakeHudMap();
    MakeHighlight();
    Set(m_Highlight, "Show Speed", "0");
    Set(m_Highlight, "Show time", "1");
    m_Highlight->Start();
    for (int frame = 0; frame < 5; ++frame)
        m_Map->Update(0.1f);
    ASSERT_TRUE(m_Highlight->IsActive());
    ASSERT_EQ(m_Highlight->GetParent(), m_Hud);
    const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Source);
    m_Map->Clear();
    m_Inventory->m_Blockers.clear();
    TakeMapJournal();

    m_Map = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Source);
    m_Map->SetProject(m_Project);
    m_Hud = std::dynamic_pointer_cast<CHUD>(m_Map->FindObjectByPath("HUD"));
    WeakServiceSlot<CHUD>() = m_Hud;
    m_Map->Activate();
    std::shared_ptr<IHierarchyObjectCollection> found = m_Map->FindObjectsByType(CHighLight::GetStaticTypeInfo());
    ASSERT_TRUE(found && found->GetCount() == 1);
    auto highlight = std::dynamic_pointer_cast<CHighLight>(found->GetAt(0));
    ASSERT_EQ(highlight->GetParent(), m_Hud);
    EXPECT_TRUE(highlight->IsActive());
    EXPECT_EQ(m_Inventory->m_Blockers, Names{"HL"});
    for (int frame = 0; frame < 40 && highlight->IsActive(); ++frame)
        m_Map->Update(0.1f);
    EXPECT_FALSE(highlight->IsActive());
    EXPECT_EQ(highlight->GetParent(), m_Map->FindObjectByPath("Holder"));
    EXPECT_EQ(TakeMapJournal(), (Names{"ShowAction", "FinishedAction"}));
}

TEST_F(HighlightTest, ABackslashAtTheCutWaitsForTheNextLetter)
{
    MakeHighlight("ab\\c");
    Set(m_Highlight, "Fade time", "0");
    Set(m_Highlight, "Show Speed", "1");
    m_Highlight->Start();
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        m_Highlight->Update(1.0f);
        shown.push_back(LabelText());
    }
    EXPECT_EQ(shown, (Names{"a", "ab", "ab", "ab\\c"}));
}

TEST_F(HighlightTest, TheShowTimeRunsOnceTheCaptionIsComplete)
{
    MakeHighlight();
    Set(m_Highlight, "Fade time", "0");
    Set(m_Highlight, "Show Speed", "0");
    Set(m_Highlight, "Show time", "2");
    m_Highlight->Start();
    m_Highlight->Update(1.5f);
    EXPECT_TRUE(m_Highlight->IsActive());
    m_Highlight->Update(1.0f);
    EXPECT_FALSE(m_Highlight->IsActive());
}

TEST_F(HighlightTest, TheOverlayLeavesTheSpotAtTheReferenceCentreWithoutATarget)
{
    MakeHighlight();
    m_Highlight->Start();
    m_Highlight->Update(0.01f);
    std::shared_ptr<CRecordedMesh> mesh = Overlay();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->m_Positions.size(), 8u);
    EXPECT_EQ(mesh->m_Positions[0], vec2(0.0f, 0.0f));
    EXPECT_EQ(mesh->m_TexCoords[0], vec2(0.05f, 0.05f));
    EXPECT_EQ(mesh->m_Positions[2], vec2(412.0f, 284.0f));
    EXPECT_EQ(mesh->m_Positions[5], vec2(612.0f, 484.0f));
    EXPECT_EQ(mesh->m_Quads.size(), 5u);
    EXPECT_EQ(mesh->m_Texture, "spot.png");
    EXPECT_FALSE(mesh->m_DrawFlagB);
    EXPECT_FLOAT_EQ(mesh->m_Color.a, m_Highlight->GetAlpha());

    auto target = Make<CWidget>("Target", "CWidget");
    target->SetPosition({100.0f, 150.0f});
    SetRef(m_Highlight, "Target", target);
    Set(m_Highlight, "Offset", "10:20");
    m_Highlight->Update(0.01f);
    EXPECT_EQ(mesh->m_Positions[2], vec2(-10.0f, 30.0f));
}

TEST_F(HighlightTest, ABackgroundTextureFadesToFullOpacityWhateverMaxAlpha)
{
    MakeHighlight();
    Set(m_Highlight, "Background texture", "room.png");
    Set(m_Highlight, "Max alpha", "100");
    m_Highlight->OnLoad();
    m_Highlight->Start();
    m_Highlight->Update(0.3f);
    EXPECT_FLOAT_EQ(m_Highlight->GetAlpha(), 1.0f);
    std::shared_ptr<CRecordedMesh> mesh = Overlay();
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->m_DrawFlagB);
    EXPECT_EQ(mesh->m_SecondTexture, "room.png");
}

TEST_F(HighlightTest, TheFlashlightHeadsForAHintPointAtItsSpeedAndReportsReachingTheTarget)
{
    MakeHighlight();
    auto torch = Make<CHierarchyObject2D>("Torch", "CHierarchyObject2D");
    auto door = Make<CWidget>("Door", "CWidget");
    door->SetPosition({290.0f, 390.0f});
    door->SetWidth(40.0f);
    door->SetHeight(40.0f);
    Set(m_Highlight, "Follow the cursor", "true");
    Set(m_Highlight, "Flashlight follow Speed", "100");
    SetRef(m_Highlight, "Flashlight Spot", torch);
    SetRef(m_Highlight, "Target", door);
    AddJournalAction(m_Highlight, "OnFlashlightReachTarget", "ReachedAction");
    m_Highlight->OnHierarchyActivated();
    m_Highlight->Start();
    EXPECT_TRUE(m_Highlight->IsHighlightShown());
    EXPECT_EQ(m_Listeners->m_Kinds["HL"], (GestureKindSet{GESTURE_DRAG, GESTURE_FIRST_TOUCH}));
    EXPECT_TRUE(m_Inventory->m_Blockers.empty());
    TakeMapJournal();

    CHighLight::SetFlashlightTarget({300.0f, 400.0f});
    m_Highlight->Update(1.0f);
    EXPECT_EQ(torch->GetGlobalPosition(), vec2(60.0f, 80.0f));
    EXPECT_TRUE(TakeMapJournal().empty());
    m_Highlight->Update(10.0f);
    EXPECT_EQ(torch->GetGlobalPosition(), vec2(300.0f, 400.0f));
    EXPECT_EQ(TakeMapJournal(), Names{"ReachedAction"});
}

class HighlightExTest : public GuideFixture
{
protected:
    void MakeHighlight()
    {
        m_Highlight = Make<CHighLightEx>("HLEx", "CHighLightEx");
        auto spots = Make<CHierarchyObject>("Spots", "CHierarchyObject", m_Highlight);
        Make<CHighLightSpot>("First", "CHighLightSpot", spots);
        auto second = Make<CHighLightSpot>("Second", "CHighLightSpot", spots);
        auto target = Make<CWidget>("Target", "CWidget");
        target->SetPosition({800.0f, 200.0f});
        SetRef(second, "Target", target);
        Set(second, "Radius", "50");
        Set(m_Highlight, "Max alpha", "255");
        Set(m_Highlight, "Fade time", "0.5");
        AddJournalAction(m_Highlight, "OnShow", "ShowAction");
        AddJournalAction(m_Highlight, "OnStepForward", "StepAction");
        AddJournalAction(m_Highlight, "OnHLFinished", "FinishedAction");
        m_Highlight->OnLoad();
    }
    std::shared_ptr<CHighLightEx> m_Highlight;
};

TEST_F(HighlightExTest, WithoutShowTimeItStaysUntilAClickWithHideOnClick)
{
    MakeHighlight();
    Set(m_Highlight, "Hide on click", "true");
    m_Highlight->Start();
    EXPECT_EQ(m_Inventory->m_Blockers, Names{"HLEx"});
    m_Highlight->Update(0.5f);
    EXPECT_FLOAT_EQ(m_Highlight->GetAlpha(), 1.0f);
    EXPECT_EQ(TakeMapJournal(), Names{"ShowAction"});
    m_Highlight->Update(100.0f);
    EXPECT_TRUE(m_Highlight->IsActive());

    m_Highlight->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    EXPECT_TRUE(m_Highlight->IsFadingOut());
    m_Highlight->Update(0.5f);
    EXPECT_FALSE(m_Highlight->IsActive());
    EXPECT_TRUE(m_Inventory->m_Blockers.empty());
    EXPECT_EQ(TakeMapJournal(), (Names{"StepAction", "FinishedAction"}));
}

TEST_F(HighlightExTest, AClickWithoutHideOnClickOnlyStepsForwardAndTheShowTimeEndsIt)
{
    MakeHighlight();
    Set(m_Highlight, "Show time", "2");
    m_Highlight->Start();
    m_Highlight->Update(0.5f);
    m_Highlight->OnClick(CLICK_TOUCH, {0.0f, 0.0f});
    m_Highlight->OnClick(CLICK_RIGHT, {0.0f, 0.0f});
    EXPECT_FALSE(m_Highlight->IsFadingOut());
    m_Highlight->Update(2.0f);
    EXPECT_TRUE(m_Highlight->IsFadingOut());
    EXPECT_EQ(TakeMapJournal(), (Names{"ShowAction", "StepAction"}));
}

TEST_F(HighlightExTest, TheMeshHasAQuadPerSpotAndPerDarkRectangle)
{
    MakeHighlight();
    m_Highlight->Start();
    m_Highlight->Update(0.25f);
    m_Highlight->PrepareRender();
    auto mesh = std::dynamic_pointer_cast<CRecordedMesh>(m_Highlight->GetOverlay());
    ASSERT_TRUE(mesh);
    const std::vector<SSpotSquare> spots = m_Highlight->SpotSquares();
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_EQ(spots[0].m_Centre, vec2(512.0f, 384.0f));
    EXPECT_EQ(spots[1].m_Centre, vec2(800.0f, 200.0f));
    EXPECT_EQ(mesh->m_Quads.size(), 2 + m_Highlight->DarkRects().size());
    EXPECT_EQ(mesh->m_Positions[4], vec2(750.0f, 150.0f));
    EXPECT_FLOAT_EQ(mesh->m_Color.a, 0.5f);
}

} // namespace
} // namespace Kelvo::test

