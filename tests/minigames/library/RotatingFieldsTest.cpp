// Rotating fields: turns through the ring of pictures with their rolling
// images and locked buttons, the check, the skip and a restored game.
#include "minigames/library/minigames1/RotatingFieldsMinigame.h"

#include "core/engine/interface/MeskServices.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/widgets/input/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>

namespace Kelvo::test {
namespace {

CCornerDrawable& Drawn(const std::shared_ptr<IGfxImage2D>& image)
{
    return dynamic_cast<CCornerDrawable&>(*image);
}

class RotatingFields : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_Renderer = m_Renderer;
        m_Fields = Make<CRotatingFieldsMinigame>("Fields", m_Scene);
        SetLibraryField(m_Fields, "Speed multiplier", "2");
        ListActions(m_Fields, {"OnWrongSolution"});
        m_First = MakeField("First", 1);
        m_Second = MakeField("Second", 2);
    }
    void TearDown() override
    {
        MinigameTest::TearDown();
        MeskServices().m_Renderer.reset();
    }

    std::shared_ptr<CRotatingField> MakeField(const std::string& name, int correct)
    {
        auto field = Make<CRotatingField>(name, m_Fields);
        field->SetWidth(60.0f);
        field->SetHeight(40.0f);
        SetLibraryTexts(field, "Textures", {"a", "b", "c"});
        SetLibraryField(field, "Correct texture number", std::to_string(correct));
        auto button = Make<CLockButton>(name + "Lock", m_Fields);
        SetLibraryField(button, "Texture Name (up)", "up");
        SetLibraryField(button, "Texture Name (down)", "down");
        SetLibraryField(button, "Texture Name (over)", "over");
        Refer(field, "Button to lock", button);
        m_Locks[name] = button;
        return field;
    }
    std::shared_ptr<CLockButton> LockOf(const std::shared_ptr<CRotatingField>& field)
    {
        return m_Locks[field->GetName()];
    }
    void Start()
    {
        m_Fields->StartMinigame();
        ASSERT_TRUE(m_Fields->IsActive());
        TakeMinigameLog();
    }

    std::shared_ptr<CCornerRenderer> m_Renderer = std::make_shared<CCornerRenderer>();
    std::shared_ptr<CRotatingFieldsMinigame> m_Fields;
    std::shared_ptr<CRotatingField> m_First;
    std::shared_ptr<CRotatingField> m_Second;
    std::map<std::string, std::shared_ptr<CLockButton>> m_Locks;
};

TEST_F(RotatingFields, TurningEachFieldToItsCorrectPictureWinsTheCheck)
{
    Start();
    m_First->StartRotation();
    m_Second->StartRotation();
    m_First->Update(0.5f);
    m_Second->Update(0.5f);
    EXPECT_FALSE(m_First->IsRotating());
    EXPECT_EQ(m_First->GetCurrentTexture(), 1u);
    EXPECT_EQ(m_Second->GetCurrentTexture(), 1u);

    m_Second->StartRotation();
    m_Fields->CheckSolution();
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnWrongSolution"})) << "a field still turning is wrong";
    EXPECT_TRUE(m_Fields->IsActive());

    m_Second->Update(0.5f);
    EXPECT_EQ(m_Second->GetCurrentTexture(), 2u);
    m_Fields->CheckSolution();
    EXPECT_TRUE(m_Fields->IsFinished());
    EXPECT_TRUE(MinigameLogOf("OnWrongSolution").empty());
}

TEST_F(RotatingFields, AFieldOnAWrongPictureRaisesTheWrongSolution)
{
    Start();
    m_First->StartRotation();
    m_First->Update(1.0f);
    m_Fields->CheckSolution();
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnWrongSolution"}));
    EXPECT_FALSE(m_Fields->IsFinished());
}

TEST_F(RotatingFields, WithoutFieldsTheCheckIsAlwaysWrong)
{
    auto empty = Make<CRotatingFieldsMinigame>("Empty", m_Scene);
    ListActions(empty, {"OnWrongSolution"});
    empty->StartMinigame();
    TakeMinigameLog();
    empty->CheckSolution();
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnWrongSolution"}));
    EXPECT_FALSE(empty->IsFinished());
}

TEST_F(RotatingFields, ThreeTurnsBringAFieldBackToItsFirstPicture)
{
    Start();
    std::vector<uint32_t> seen;
    for (int turn = 0; turn < 3; ++turn) {
        m_First->StartRotation();
        m_First->Update(0.25f);
        EXPECT_TRUE(m_First->IsRotating());
        m_First->Update(0.25f);
        seen.push_back(m_First->GetCurrentTexture());
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 2, 0}));
}

TEST_F(RotatingFields, AFrameLongerThanTheRestOfATurnEndsItExactly)
{
    Start();
    m_First->StartRotation();
    m_First->Update(0.3f);
    m_First->Update(5.0f);
    EXPECT_EQ(m_First->GetRotationProgress(), 0.0f);
    EXPECT_EQ(m_First->GetCurrentTexture(), 1u);
    m_First->Update(5.0f);
    EXPECT_EQ(m_First->GetCurrentTexture(), 1u) << "a field at rest stays";
}

TEST_F(RotatingFields, AMultiplierOfZeroOrLessMakesATurnLastAHundredSeconds)
{
    for (const char* multiplier : {"0", "-3"}) {
        SetLibraryField(m_Fields, "Speed multiplier", multiplier);
        m_Fields->StopMinigame();
        Start();
        m_First->StartRotation();
        m_First->Update(99.0f);
        EXPECT_TRUE(m_First->IsRotating()) << multiplier;
        m_First->Update(1.5f);
        EXPECT_FALSE(m_First->IsRotating()) << multiplier;
    }
}

TEST_F(RotatingFields, AFieldStartsOnlyAtRestInAnActiveMinigame)
{
    m_First->StartRotation();
    EXPECT_FALSE(m_First->IsRotating()) << "not started yet";
    Start();
    m_First->StartRotation();
    m_First->Update(0.25f);
    const float progress = m_First->GetRotationProgress();
    m_First->StartRotation();
    EXPECT_EQ(m_First->GetRotationProgress(), progress) << "a second start during a turn";

    auto lone = Make<CRotatingField>("Lone", m_Scene);
    SetLibraryTexts(lone, "Textures", {"a", "b"});
    lone->StartRotation();
    EXPECT_FALSE(lone->IsRotating()) << "outside any minigame";
}

TEST_F(RotatingFields, TheLockButtonLooksPressedAndTakesNoInputWhileItsFieldTurns)
{
    Start();
    std::shared_ptr<CLockButton> lock = LockOf(m_First);
    ASSERT_TRUE(lock && lock->GetUpImage() && lock->GetOverImage());
    m_First->StartRotation();
    EXPECT_TRUE(lock->IsNoInput());
    EXPECT_EQ(Drawn(lock->GetUpImage()).m_Image, "down");
    EXPECT_EQ(Drawn(lock->GetOverImage()).m_Image, "down");

    m_First->Update(0.5f);
    EXPECT_FALSE(lock->IsNoInput());
    EXPECT_EQ(Drawn(lock->GetUpImage()).m_Image, "up");
    EXPECT_EQ(Drawn(lock->GetOverImage()).m_Image, "over");
}

TEST_F(RotatingFields, TheCurrentPictureRollsUpAndTheNextRollsInBelow)
{
    Start();
    m_First->StartRotation();
    m_First->Update(0.125f);
    ASSERT_TRUE(m_First->GetCurrentImage() && m_First->GetNextImage());
    CCornerDrawable& current = Drawn(m_First->GetCurrentImage());
    CCornerDrawable& next = Drawn(m_First->GetNextImage());
    EXPECT_EQ(current.m_Image, "a");
    EXPECT_EQ(next.m_Image, "b");
    // Three quarters of the turn to go.
    EXPECT_EQ(current.m_Scale, vec2(60.0f, 30.0f));
    EXPECT_EQ(current.m_Corners, (std::array<vec2, 4>{vec2(0, 0.25f), vec2(1, 0.25f), vec2(0, 1), vec2(1, 1)}));
    EXPECT_EQ(next.m_Scale, vec2(60.0f, 10.0f));
    EXPECT_EQ(next.m_Corners, (std::array<vec2, 4>{vec2(0, 0), vec2(1, 0), vec2(0, 0.25f), vec2(1, 0.25f)}));
    EXPECT_FLOAT_EQ(next.GetTransform().m[3][1], 30.0f);
    EXPECT_EQ(next.GetRenderOrder(), m_First->GetRenderIndex() + 1);

    m_First->Update(1.0f);
    EXPECT_EQ(current.m_Scale, vec2(60.0f, 0.0f));
    EXPECT_EQ(next.m_Scale, vec2(60.0f, 40.0f));
    EXPECT_FLOAT_EQ(next.GetTransform().m[3][1], 0.0f);
}

TEST_F(RotatingFields, EditingTheStartPictureShowsItAndDestroyingReleasesTheImages)
{
    SetLibraryField(m_First, "Start texture number", "2");
    ASSERT_TRUE(m_First->GetCurrentImage() && m_First->GetNextImage());
    EXPECT_EQ(Drawn(m_First->GetCurrentImage()).m_Image, "c");
    EXPECT_EQ(Drawn(m_First->GetNextImage()).m_Image, "c");
    SetLibraryField(m_First, "Start texture number", "7");
    EXPECT_EQ(Drawn(m_First->GetCurrentImage()).m_Image, "c") << "an index outside the ring shows nothing new";

    m_First->Destroy();
    EXPECT_FALSE(m_First->GetCurrentImage());
    EXPECT_FALSE(m_First->GetNextImage());
}

TEST_F(RotatingFields, AFieldWithAnEmptyPictureNeverEndsItsTurnAndStaysWrong)
{
    SetLibraryTexts(m_First, "Textures", {"a", ""});
    SetLibraryField(m_First, "Correct texture number", "0");
    SetLibraryField(m_Second, "Correct texture number", "0");
    Start();
    m_First->StartRotation();
    m_First->Update(10.0f);
    EXPECT_EQ(m_First->GetRotationProgress(), 1.0f);
    EXPECT_TRUE(LockOf(m_First)->IsNoInput());
    m_Fields->CheckSolution();
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnWrongSolution"}));
}

TEST_F(RotatingFields, SkipRestsEveryFieldOnItsCorrectPictureAndFinishes)
{
    Start();
    m_First->StartRotation();
    m_First->Update(0.1f);
    m_Fields->SkipMinigame();
    EXPECT_TRUE(m_Fields->IsFinished());
    EXPECT_FALSE(m_First->IsRotating());
    EXPECT_EQ(m_First->GetCurrentTexture(), 1u);
    EXPECT_EQ(m_Second->GetCurrentTexture(), 2u);
    EXPECT_EQ(Drawn(m_Second->GetCurrentImage()).m_Image, "c");
}

// Skipped in the middle of a turn, the field stands whole on its correct
// picture, not split at the point where the roll stopped, and its button
// takes input again.
TEST_F(RotatingFields, ASkipDuringATurnShowsTheWholeCorrectPictureAndUnlocksTheButton)
{
    Start();
    m_First->StartRotation();
    m_First->Update(0.125f);
    ASSERT_TRUE(LockOf(m_First)->IsNoInput());
    m_Fields->SkipMinigame();

    EXPECT_FALSE(LockOf(m_First)->IsNoInput());
    EXPECT_EQ(Drawn(LockOf(m_First)->GetUpImage()).m_Image, "up");
    ASSERT_TRUE(m_First->GetCurrentImage() && m_First->GetNextImage());
    CCornerDrawable& current = Drawn(m_First->GetCurrentImage());
    CCornerDrawable& next = Drawn(m_First->GetNextImage());
    EXPECT_EQ(current.m_Image, "b");
    EXPECT_EQ(next.m_Image, "b");
    EXPECT_EQ(current.m_Scale, vec2(60.0f, 0.0f));
    EXPECT_EQ(next.m_Scale, vec2(60.0f, 40.0f));
    EXPECT_EQ(next.m_Corners, (std::array<vec2, 4>{vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(1, 1)}));
    EXPECT_FLOAT_EQ(next.GetTransform().m[3][1], 0.0f);
}

TEST_F(RotatingFields, ButtonsSwitchTogetherAndARestoredGameUnlocksThem)
{
    auto check = Make<CButton>("Check", m_Fields);
    Refer(m_Fields, "Check Button", check);
    Start();
    m_Fields->DisableAllButtons();
    EXPECT_TRUE(check->IsNoInput() && LockOf(m_First)->IsNoInput() && LockOf(m_Second)->IsNoInput());
    m_Fields->EnableAllButtons();
    EXPECT_FALSE(check->IsNoInput() || LockOf(m_First)->IsNoInput() || LockOf(m_Second)->IsNoInput());

    // Saved while the first field turned and the buttons were off.
    m_First->StartRotation();
    m_Fields->DisableAllButtons();
    bool loaded = false;
    LibraryField(m_Fields, "loadedfromsave")->GetBool(loaded);
    EXPECT_TRUE(loaded);
    auto restored = Make<CRotatingFieldsMinigame>("Restored", m_Scene);
    SetLibraryField(restored, "loadedfromsave", "1");
    Refer(restored, "Check Button", check);
    auto lock = Make<CLockButton>("RestoredLock", restored);
    lock->SetNoInput(true);
    restored->StartMinigame();
    EXPECT_FALSE(lock->IsNoInput());
    EXPECT_FALSE(check->IsNoInput());
}

// Two drums of three pictures, each turned by its lock button, and a check
// button: a check with the second drum on a wrong picture is refused; two
// turns of the second drum, the second saved in the middle, then the check wins.
const bool kRotatingFieldsPlayed = AddBoardPlay({
    "RotatingFields",
    [](BoardPlayTest& t) {
        auto fields = t.Make<CRotatingFieldsMinigame>("Fields", t.Scene());
        fields->SetPosition({200.0f, 150.0f});
        fields->SetWidth(400.0f);
        fields->SetHeight(300.0f);
        SetLibraryField(fields, "Speed multiplier", "2");
        auto drums = t.Make<CWidget>("Drums", fields);
        drums->SetPosition({40.0f, 40.0f});
        drums->SetWidth(300.0f);
        drums->SetHeight(200.0f);
        const char* names[] = {"First", "Second"};
        for (int i = 0; i < 2; ++i) {
            const float x = 150.0f * static_cast<float>(i);
            auto field = t.Make<CRotatingField>(names[i], drums);
            field->SetPosition({x, 0.0f});
            field->SetWidth(60.0f);
            field->SetHeight(40.0f);
            SetLibraryTexts(field, "Textures", {"a", "b", "c"});
            SetLibraryField(field, "Correct texture number", std::to_string(i + 1));
            auto lock = t.Make<CLockButton>(std::string(names[i]) + "Lock", drums);
            lock->SetPosition({x, 100.0f});
            lock->SetWidth(60.0f);
            lock->SetHeight(40.0f);
            t.Refer(field, "Button to lock", lock);
            ASSERT_TRUE(lock->ConnectTrigger("OnClick", field, "StartRotation"));
        }
        auto check = t.Make<CButton>("Check", fields);
        check->SetPosition({300.0f, 250.0f});
        check->SetWidth(80.0f);
        check->SetHeight(40.0f);
        t.Refer(fields, "Check Button", check);
        ASSERT_TRUE(check->ConnectTrigger("OnClick", fields, "CheckSolution"));
        t.ListActions(fields, {"OnWrongSolution", "OnFinished"});
        t.WireRoom(fields);
    },
    {"Scene.Fields", "Scene.Fields.Drums", "Scene.Fields.Drums.First", "Scene.Fields.Drums.SecondLock"},
    [](BoardPlayTest& t) {
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Fields.Drums.FirstLock"),
            Kelvo::Test::Wait(40, "the first drum turns"),
            BoardPlayTest::ClickStep(t, "Scene.Fields.Check"),
            {"the check refused",
             [&t] {
                 EXPECT_EQ(MinigameLogOf("OnWrongSolution"), Log{"OnWrongSolution"});
                 EXPECT_FALSE(t.At<CRotatingFieldsMinigame>("Scene.Fields")->IsFinished());
             }},
            BoardPlayTest::ClickStep(t, "Scene.Fields.Drums.SecondLock"),
            Kelvo::Test::Wait(40, "the second drum turns"),
            BoardPlayTest::ClickStep(t, "Scene.Fields.Drums.SecondLock"),
            Kelvo::Test::Wait(20, "half of its second turn"),
            Kelvo::Test::Wait(20, "the rest of the turn"),
            BoardPlayTest::ClickStep(t, "Scene.Fields.Check"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CRotatingField>("Scene.Fields.Drums.First")->GetCurrentTexture(), 1u);
        EXPECT_EQ(t.At<CRotatingField>("Scene.Fields.Drums.Second")->GetCurrentTexture(), 2u);
        EXPECT_TRUE(t.At<CRotatingFieldsMinigame>("Scene.Fields")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnWrongSolution"), Log{"OnWrongSolution"}) << "one wrong check";
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
