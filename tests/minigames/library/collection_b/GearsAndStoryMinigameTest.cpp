// Gears and story pictures: a turn of one second per click passed through the
// chain once per gear, disengaged gears, the gear buttons, the pictures'
// roll with its wrap from the last image, the win in the frame the last roll
// ends, the skip, the hover look and the pictures' number bounds.
#include "minigames/library/collection_b/GearsAndStoryMinigame.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/Property.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/widgets/input/RecordingRenderer.h"
#include "widgets/input/Cursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// The pieces lie on a board made before the minigame, so that they move
// first in every frame.
class GearsBoard : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_Renderer = m_Renderer;
        m_Board = Make<CWidget>("Board", m_Scene);
        m_Gears = Make<CGearsAndStoryMinigame>("Gears", m_Scene);
        ASSERT_TRUE(m_Board && m_Gears);
        ListActions(m_Gears, {"OnFinished"});
    }
    void TearDown() override
    {
        MinigameTest::TearDown();
        MeskServices().m_Renderer.reset();
    }
    std::shared_ptr<CGearGAS> MakeGear(const std::string& name)
    {
        auto gear = Make<CGearGAS>(name, m_Board);
        gear->SetTextures(name + "_on.png", name + "_over.png", name + "_off.png");
        return gear;
    }
    std::shared_ptr<CStoryPartGAS> MakePicture(const std::string& name, int32_t start, int32_t correct,
                                               int32_t textures = 4)
    {
        auto part = Make<CStoryPartGAS>(name, m_Board);
        part->SetWidth(100.0f);
        part->SetHeight(80.0f);
        for (int32_t i = 0; i < textures; ++i)
            part->SetTexture(i, name + std::to_string(i) + ".png");
        part->SetNumbers(start, correct);
        return part;
    }
    static void Link(const std::shared_ptr<CGearGAS>& from, const std::shared_ptr<CGearGAS>& to)
    {
        from->ConnectedGears().emplace_back(to);
    }
    static void Click(const std::shared_ptr<CGearGAS>& gear, int32_t kind = CLICK_LEFT)
    {
        gear->OnClick(kind, vec2());
    }
    size_t FinishedCount() const
    {
        size_t count = 0;
        for (const std::string& entry : MinigameLog())
            count += entry == "OnFinished" ? 1 : 0;
        return count;
    }
    static float Degrees(float radians) { return radians * 180.0f / 3.1415927f; }

    // The image drawables as the renderer made them.
    static CCornerDrawable& Drawable(const std::shared_ptr<IGfxImage2D>& image)
    {
        return dynamic_cast<CCornerDrawable&>(*image);
    }

    std::shared_ptr<CCornerRenderer> m_Renderer = std::make_shared<CCornerRenderer>();
    std::shared_ptr<CWidget> m_Board;
    std::shared_ptr<CGearsAndStoryMinigame> m_Gears;
};

TEST_F(GearsBoard, AClickTurnsTheRotationAngleInOneSecondAndAClickWhileTurningDoesNothing)
{
    auto gear = MakeGear("G");
    auto picture = MakePicture("P", 0, 1);
    gear->SetStoryPart(picture);
    Click(gear);
    EXPECT_TRUE(gear->IsTurning());
    EXPECT_FLOAT_EQ(picture->GetRollProgress(), 1.0f);
    gear->Update(0.5f);
    picture->Update(0.5f);
    EXPECT_NEAR(Degrees(gear->GetRotation()), 60.0f, 1e-3f);
    Click(gear);
    EXPECT_FLOAT_EQ(picture->GetRollProgress(), 0.5f) << "no second roll";
    gear->Update(0.7f);
    EXPECT_NEAR(Degrees(gear->GetRotation()), 120.0f, 1e-3f) << "never beyond one turn";
    EXPECT_FALSE(gear->IsTurning());

    Click(gear, CLICK_RIGHT);
    EXPECT_FALSE(gear->IsTurning());
    Click(gear, CLICK_TOUCH);
    EXPECT_TRUE(gear->IsTurning());
}

TEST_F(GearsBoard, TheTurnPassesAlongTheChainOnceAndStopsAtADisengagedGear)
{
    auto a = MakeGear("A");
    auto b = MakeGear("B");
    auto c = MakeGear("C");
    Link(a, b);
    Link(b, c);
    b->SetEngaged(false);
    Click(a);
    EXPECT_TRUE(a->IsTurning());
    EXPECT_FALSE(b->IsTurning());
    EXPECT_FALSE(c->IsTurning());
    Click(b);
    EXPECT_FALSE(b->IsTurning()) << "a disengaged gear ignores clicks";
}

TEST_F(GearsBoard, GearsInACycleTurnOnceEvenWithAnAngleOfZeroOrLess)
{
    for (float angle : {120.0f, 0.0f, -30.0f}) {
        StartOver();
        auto a = MakeGear("A");
        auto b = MakeGear("B");
        auto c = MakeGear("C");
        Link(a, b);
        Link(b, c);
        Link(c, a);
        b->ConnectedGears().emplace_back();
        std::vector<std::shared_ptr<CStoryPartGAS>> pictures;
        for (const auto& gear : {a, b, c}) {
            gear->SetRotationAngle(angle);
            pictures.push_back(MakePicture(gear->GetName() + "P", 0, 0));
            gear->SetStoryPart(pictures.back());
        }
        Click(a);
        for (const auto& picture : pictures)
            EXPECT_FLOAT_EQ(picture->GetRollProgress(), 1.0f) << angle;
        EXPECT_EQ(a->IsTurning(), angle > 0.0f) << angle;
        for (const auto& gear : {a, b, c})
            gear->Update(0.25f);
        EXPECT_NEAR(Degrees(c->GetRotation()), angle > 0.0f ? angle / 4.0f : 0.0f, 1e-3f) << angle;
    }
}

TEST_F(GearsBoard, AButtonDisengagesItsGearEngagesTheOthersAndEngagesItAgain)
{
    auto a = MakeGear("A");
    auto b = MakeGear("B");
    auto buttonA = Make<CGearButtonGAS>("ButtonA", m_Board);
    auto buttonB = Make<CGearButtonGAS>("ButtonB", m_Board);
    buttonA->SetGear(a);
    buttonB->SetGear(b);
    buttonA->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(a->IsEngaged());
    EXPECT_EQ(a->GetTextureName(), "A_off.png");
    buttonB->OnClick(CLICK_LEFT, vec2());
    EXPECT_TRUE(a->IsEngaged()) << "every other gear is engaged";
    EXPECT_EQ(a->GetTextureName(), "A_on.png");
    EXPECT_FALSE(b->IsEngaged());
    buttonB->OnClick(CLICK_RIGHT, vec2());
    EXPECT_FALSE(b->IsEngaged()) << "only left clicks";
    buttonB->OnClick(CLICK_LEFT, vec2());
    EXPECT_TRUE(b->IsEngaged());
    EXPECT_EQ(b->GetTextureName(), "B_on.png");
}

TEST_F(GearsBoard, APictureRollsOnFromItsLastImageToTheFirstAndWaitsWithoutAnImage)
{
    auto last = MakePicture("P", 3, 0);
    last->StartRoll();
    last->Update(0.25f);
    ASSERT_TRUE(last->GetCurrentImage() && last->GetNextImage());
    EXPECT_EQ(Drawable(last->GetCurrentImage()).m_Scale, vec2(100.0f, 60.0f)) << "3/4 of the roll to go";
    EXPECT_EQ(Drawable(last->GetCurrentImage()).m_Image, "P3.png");
    EXPECT_EQ(Drawable(last->GetNextImage()).m_Scale, vec2(100.0f, 20.0f));
    EXPECT_EQ(Drawable(last->GetNextImage()).m_Image, "P0.png");
    EXPECT_EQ(Drawable(last->GetNextImage()).m_Corners[2], vec2(0.0f, 0.25f)) << "the upper part rolls in";
    last->Update(1.0f);
    EXPECT_EQ(last->GetStartNumber(), 0);
    EXPECT_FLOAT_EQ(last->GetRollProgress(), 0.0f);

    auto gap = MakePicture("Q", 1, 2, 2);
    gap->StartRoll();
    gap->Update(2.0f);
    EXPECT_EQ(gap->GetStartNumber(), 1) << "no second image to roll to";
    EXPECT_FLOAT_EQ(gap->GetRollProgress(), 1.0f);
}

TEST_F(GearsBoard, HeadlessOneClickWinsOnceInTheFrameTheRollEnds)
{
    auto gear = MakeGear("G");
    auto picture = MakePicture("P", 0, 1);
    gear->SetStoryPart(picture);
    m_Gears->StartMinigame();
    ASSERT_TRUE(m_Gears->IsActive());
    Click(gear);
    for (int frame = 0; frame < 3; ++frame)
        m_Map->Update(0.25f);
    EXPECT_FALSE(m_Gears->IsFinished()) << "not when the click starts the roll";
    m_Map->Update(0.25f);
    EXPECT_TRUE(m_Gears->IsFinished());
    m_Map->Update(0.25f);
    EXPECT_EQ(FinishedCount(), 1u);
}

TEST_F(GearsBoard, WithoutPicturesNothingWinsButASkipDuringARollShowsTheCorrectImages)
{
    m_Gears->StartMinigame();
    m_Map->Update(0.1f);
    EXPECT_FALSE(m_Gears->IsFinished()) << "no pictures";

    StartOver();
    auto gear = MakeGear("G");
    auto picture = MakePicture("P", 0, 2);
    gear->SetStoryPart(picture);
    m_Gears->StartMinigame();
    Click(gear);
    m_Map->Update(0.5f);
    m_Gears->SkipMinigame();
    EXPECT_TRUE(m_Gears->IsFinished());
    EXPECT_EQ(picture->GetStartNumber(), 2);
    EXPECT_FLOAT_EQ(picture->GetRollProgress(), 0.0f);
    ASSERT_TRUE(picture->GetCurrentImage() && picture->GetNextImage());
    EXPECT_EQ(Drawable(picture->GetCurrentImage()).m_Image, "P2.png");
    EXPECT_EQ(Drawable(picture->GetNextImage()).m_Image, "P2.png");
}

TEST_F(GearsBoard, TheHoverLookAndCursorFollowTheEngagementAndLeavingAlwaysClears)
{
    auto gear = MakeGear("G");
    gear->OnMouseEnter(gear, vec2());
    EXPECT_EQ(gear->GetTextureName(), "") << "without a cursor no hover texture";
    gear->SetCursorId(2);
    gear->OnMouseEnter(gear, vec2());
    EXPECT_EQ(gear->GetTextureName(), "G_over.png");
    gear->OnMouseLeave(gear, vec2());
    EXPECT_EQ(gear->GetTextureName(), "G_on.png");
    gear->SetEngaged(false);
    gear->OnMouseEnter(gear, vec2());
    gear->OnMouseLeave(gear, vec2());
    EXPECT_EQ(MinigameLogOf("cursor"), (Log{"cursor 8 " + CursorNameById(2), "cursor 8 cleared", "cursor 8 cleared"}));
    EXPECT_EQ(gear->GetTextureName(), "G_off.png");
}

TEST_F(GearsBoard, PictureNumbersAreKeptWithinTheFourImages)
{
    auto picture = MakePicture("P", 7, -2);
    picture->OnLoad();
    EXPECT_EQ(picture->GetStartNumber(), 0);
    EXPECT_EQ(picture->GetCorrectNumber(), 0);
    struct SNumberCase
    {
        const char* field;
        int32_t value;
        int32_t kept;
    };
    const SNumberCase cases[] = {{"Start texture number", 9, 3},
                                 {"Start texture number", -1, 0},
                                 {"Correct texture number", 5, 3},
                                 {"Correct texture number", 2, 2}};
    for (const SNumberCase& c : cases) {
        std::shared_ptr<IProperty> property = picture->FindProperty(c.field, "");
        ASSERT_TRUE(property);
        property->SetText(std::to_string(c.value));
        picture->OnPropertyChanged(CStoryPartGAS::GetStaticTypeInfo()->FindField(c.field));
        EXPECT_EQ(property->GetText(), std::to_string(c.kept)) << c.field << " " << c.value;
    }
    ASSERT_TRUE(picture->GetCurrentImage());
    EXPECT_EQ(Drawable(picture->GetCurrentImage()).m_Image, "P0.png");
}

// Played as the player meets it: a gear clicked through the input queue, and
// the room left while its turn and its picture's roll still run, as the
// project leaves a map (its animations finished first), then a save and a load.
class GearsPlay : public MinigamePlayTest
{
protected:
    static float Degrees(float radians) { return radians * 180.0f / 3.1415927f; }

    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto gears = Make<CGearsAndStoryMinigame>("Gears", m_Scene);
        auto gear = Make<CGearGAS>("Gear", m_Scene);
        auto part = Make<CStoryPartGAS>("Picture", m_Scene);
        ASSERT_TRUE(gears && gear && part);
        ListActions(gears, {"OnFinished"});
        gear->SetTextures("gear_on.png", "gear_over.png", "gear_off.png");
        gear->SetPosition(kGearAt - vec2(50.0f, 50.0f));
        gear->SetWidth(100.0f);
        gear->SetHeight(100.0f);
        part->SetPosition({400.0f, 100.0f});
        part->SetWidth(100.0f);
        part->SetHeight(80.0f);
        for (int32_t i = 0; i < 4; ++i)
            part->SetTexture(i, "story" + std::to_string(i) + ".png");
        part->SetNumbers(0, 1);
        Refer(gear, "Connected Story Part", part);
        WireRoom(gears);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        ASSERT_TRUE(Find<CGearsAndStoryMinigame>("Scene.Gears")->IsActive());
    }
    static constexpr vec2 kGearAt{200.0f, 200.0f};
};

TEST_F(GearsPlay, ATurnAndARollUnderWayWhenTheRoomIsLeftEndBeforeTheSave)
{
    Click(kGearAt);
    Frames(20);
    ASSERT_TRUE(Find<CGearGAS>("Scene.Gear")->IsTurning());

    m_Map->FinishAnimations(2);
    Leave();
    SaveAndLoad();
    Enter();
    auto part = Find<CStoryPartGAS>("Scene.Picture");
    EXPECT_EQ(part->GetStartNumber(), 1) << "the roll ended on the next image";
    EXPECT_NEAR(Degrees(Find<CGearGAS>("Scene.Gear")->GetRotation()), 120.0f, 1e-3f) << "a whole turn";
    Frames(2);
    EXPECT_TRUE(Find<CGearsAndStoryMinigame>("Scene.Gears")->IsFinished());
}

// Two meshed gears in a machine, each rolling a picture: G1 turns both
// pictures on; G1's button takes it out, so a click on it does nothing and
// G2 then turns alone, which shows both correct images and wins once.
const bool kGearsAndStoryPlayed = AddBoardPlay({
    "GearsAndStory",
    [](BoardPlayTest& t) {
        auto gears = t.Make<CGearsAndStoryMinigame>("Gears", t.Scene());
        auto box = t.Placed<CWidget>("Case", t.Scene(), {50.0f, 50.0f}, {300.0f, 200.0f});
        ASSERT_TRUE(gears && box);
        auto machine = t.Placed<CWidget>("Machine", box, {20.0f, 20.0f}, {260.0f, 160.0f});
        std::shared_ptr<CGearGAS> made[2];
        for (int i = 0; i < 2; ++i) {
            const std::string number = std::to_string(i + 1);
            made[i] = t.Make<CGearGAS>("G" + number, machine);
            auto part = t.Make<CStoryPartGAS>("Picture" + number, t.Scene());
            ASSERT_TRUE(made[i] && part);
            made[i]->SetTextures("gear_on.png", "gear_over.png", "gear_off.png");
            made[i]->SetWidth(80.0f);
            made[i]->SetHeight(80.0f);
            made[i]->SetPivotInCenter(true);
            made[i]->SetPosition({60.0f + 100.0f * static_cast<float>(i), 60.0f});
            part->SetPosition({500.0f + 120.0f * static_cast<float>(i), 500.0f});
            part->SetWidth(100.0f);
            part->SetHeight(80.0f);
            for (int32_t image = 0; image < 4; ++image)
                part->SetTexture(image, "story" + std::to_string(image) + ".png");
            part->SetNumbers(0, i + 1);
            t.Refer(made[i], "Connected Story Part", part);
        }
        made[0]->ConnectedGears().emplace_back(made[1]);
        made[1]->ConnectedGears().emplace_back(made[0]);
        auto button = t.Make<CGearButtonGAS>("G1Button", machine);
        ASSERT_TRUE(button);
        button->SetPosition({200.0f, 120.0f});
        button->SetWidth(40.0f);
        button->SetHeight(30.0f);
        button->SetGear(made[0]);
        t.ListActions(gears, {"OnFinished"});
        t.WireRoom(gears);
    },
    {"Scene.Case", "Scene.Case.Machine"},
    [](BoardPlayTest& t) {
        auto pictures = [&t](const char* what, int first, int second) {
            return Kelvo::Test::SPlayStep{what, [&t, first, second] {
                                              auto one = t.At<CStoryPartGAS>("Scene.Picture1");
                                              auto two = t.At<CStoryPartGAS>("Scene.Picture2");
                                              EXPECT_EQ(one->GetStartNumber(), first);
                                              EXPECT_EQ(two->GetStartNumber(), second);
                                              EXPECT_FALSE(t.At<CGearsAndStoryMinigame>("Scene.Gears")->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Case.Machine.G1"),
            Kelvo::Test::Wait(70, "both gears turn and both pictures roll"),
            pictures("both pictures on by one", 1, 1),
            BoardPlayTest::ClickStep(t, "Scene.Case.Machine.G1Button"),
            BoardPlayTest::ClickStep(t, "Scene.Case.Machine.G1"),
            Kelvo::Test::Wait(20, "a disengaged gear stands still"),
            pictures("nothing turned", 1, 1),
            BoardPlayTest::ClickStep(t, "Scene.Case.Machine.G2"),
            Kelvo::Test::Wait(70, "G2 turns alone"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CStoryPartGAS>("Scene.Picture1")->GetStartNumber(), 1);
        EXPECT_EQ(t.At<CStoryPartGAS>("Scene.Picture2")->GetStartNumber(), 2);
        EXPECT_FALSE(t.At<CGearGAS>("Scene.Case.Machine.G1")->IsEngaged());
        EXPECT_TRUE(t.At<CGearsAndStoryMinigame>("Scene.Gears")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
