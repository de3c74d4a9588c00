// Memo gate: gems dealt onto the slot widgets of a root, released to fall
// and bounce in a boundary, dropped back onto slots; the commands of the
// map and the timed queue that shows, hides and finishes.
#include "minigames/library/collection_a/MemoGateMinigame.h"

#include "core/base/Random.h"
#include "logic/actions/CallActions.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kGateFrame = 1.0f / 60.0f;

class MemoGate : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Gate = Make<CMemoGateMinigame>("Gate", m_Scene);
        ASSERT_TRUE(m_Gate);
        ListActions(m_Gate, {"OnFinished", "GemsReady", "InCodeReset"});
        m_Root = Make<CPanel>("Slots", m_Scene);
        for (int i = 0; i < 2; ++i) {
            auto slot = Make<CPanel>("Slot" + std::to_string(i), m_Root);
            slot->SetPosition(vec2(300.0f + 200.0f * static_cast<float>(i), 300.0f));
            m_Slots.push_back(slot);
        }
        Refer(m_Gate, "Objects Root", m_Root);
        SetLibraryTexts(m_Gate, "Textures", {"red.png", "blue.png"});
        SetLibraryField(m_Gate, "Num Of Gems", "2");
        SetLibraryField(m_Gate, "Gem Radius", "20");
        SetLibraryField(m_Gate, "Appear Effect Time", "0.5");
        SeedRandom(31);
    }
    void TearDown() override
    {
        MeskServices().m_SoundManager.reset();
        MinigamePlayTest::TearDown();
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kGateFrame)
            m_Map->Update(kGateFrame);
    }
    // The room wired, the map read back from its stored form and entered:
    // the gate started as a player meets it.
    void EnterStoredRoom()
    {
        WireRoom(m_Gate);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Gate = Find<CMemoGateMinigame>("Scene.Gate");
        ASSERT_TRUE(m_Gate && m_Gate->IsActive());
    }
    // Started, shown and released.
    void StartAndRelease()
    {
        m_Gate->StartMinigame();
        Run(kGateFrame);
        m_Gate->ReceiveCustomValue("release");
    }
    static void DropOn(const std::shared_ptr<CMemoGem>& gem, const std::shared_ptr<CWidget>& slot)
    {
        SDragGestureEventInfo info;
        info.position = gem->GetGlobalPosition();
        gem->OnDragStart(info);
        info.position = slot->GetGlobalPosition();
        gem->OnDragUpdate(info);
        info.dropTarget = slot;
        gem->OnDragEnd(info);
    }
    // A free gem with physics on, the given boundary and no owner.
    std::shared_ptr<CMemoGem> MakeLooseGem(const vec2& at, const vec2& velocity)
    {
        auto gem = Make<CMemoGem>("Loose", m_Scene);
        gem->SetPosition(at);
        gem->SetUseSimplePhysics(true);
        gem->AddVelocity(velocity);
        return gem;
    }

    std::shared_ptr<CMemoGateMinigame> m_Gate;
    std::shared_ptr<CPanel> m_Root;
    std::vector<std::shared_ptr<CWidget>> m_Slots;
};

// Played as a player meets it: the room starts the gate, a click on the
// map's release button sends the value that lets the gems fall, and the
// mouse drags each fallen gem through the input queue back onto its home
// slot, the drop finding the slot under it.
TEST_F(MemoGate, FallenGemsDraggedHomeThroughTheInputQueueWinOnce)
{
    for (const auto& slot : m_Slots) {
        slot->SetWidth(60.0f);
        slot->SetHeight(60.0f);
    }
    // The button's click list runs its send, as a map's buttons do.
    auto button = Make<CPanel>("Release", m_Scene);
    ASSERT_TRUE(button);
    button->SetPosition(vec2(700.0f, 100.0f));
    button->SetWidth(60.0f);
    button->SetHeight(40.0f);
    auto release = std::dynamic_pointer_cast<CSendValueAction>(MakeNamed("CSendValueAction", "OnClick_Send", button));
    ASSERT_TRUE(release);
    Refer(release, "Target", m_Gate);
    release->FindProperty("Value", "")->SetString("release");
    ASSERT_NO_FATAL_FAILURE(EnterStoredRoom());
    Frames(40);
    const auto gems = m_Gate->GetGems();
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(MinigameLogOf("GemsReady"), Log{"GemsReady"});
    for (const auto& gem : gems)
        ASSERT_TRUE(gem->IsNoInput()) << "dealt gems wait for the release";
    Click(vec2(730.0f, 120.0f));
    Frames(60);
    for (const auto& gem : gems)
        ASSERT_GT(gem->GetGlobalPosition().y, 400.0f) << "released gems fall";

    const auto middle = [](const std::shared_ptr<CWidget>& slot) {
        return slot->LocalToGlobal(vec2(slot->GetWidth() * 0.5f, slot->GetHeight() * 0.5f), true);
    };
    for (const auto& gem : gems) {
        MouseDrag(Line(gem->GetGlobalPosition(), middle(gem->GetHomeSlot()), 10));
        Frames(2);
        EXPECT_TRUE(gem->IsInHomeSlot()) << gem->GetName();
    }
    Frames(60);
    EXPECT_TRUE(m_Gate->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(MemoGate, HeadlessGemsReadyAfterTheStartAndDroppingEachHomeWinsOnce)
{
    m_Gate->StartMinigame();
    const auto gems = m_Gate->GetGems();
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_NE(gems[0]->GetHomeSlot(), gems[1]->GetHomeSlot());
    for (const auto& gem : gems) {
        EXPECT_EQ(gem->GetParent(), m_Root);
        EXPECT_EQ(gem->GetWidth(), 40.0f);
        EXPECT_EQ(gem->GetGlobalPosition(), gem->GetHomeSlot()->GetGlobalPosition());
        EXPECT_TRUE(gem->IsNoInput()) << "a dealt gem waits for the release";
    }
    EXPECT_TRUE(MinigameLogOf("GemsReady").empty());
    Run(kGateFrame);
    EXPECT_EQ(MinigameLogOf("GemsReady"), Log{"GemsReady"});
    m_Gate->ReceiveCustomValue("release");
    EXPECT_FALSE(gems[0]->IsNoInput());
    EXPECT_TRUE(gems[0]->UsesSimplePhysics());
    Run(0.2f);
    EXPECT_GT(gems[0]->GetGlobalPosition().y, 300.0f) << "released gems fall";

    DropOn(gems[0], gems[0]->GetHomeSlot());
    EXPECT_TRUE(gems[0]->IsInHomeSlot());
    EXPECT_EQ(gems[0]->GetPosition(), gems[0]->GetHomeSlot()->GetPosition());
    EXPECT_TRUE(m_Gate->GetCommandQueue().empty());
    DropOn(gems[1], gems[1]->GetHomeSlot());
    ASSERT_EQ(m_Gate->GetCommandQueue().size(), 4u);
    EXPECT_EQ(m_Gate->GetCommandQueue()[2].m_Text, "hide");
    Run(0.45f);
    EXPECT_FALSE(m_Gate->IsFinished());
    Run(0.1f);
    EXPECT_TRUE(m_Gate->IsFinished());
    Run(0.2f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(MemoGate, ValuesSentWhileASequenceIsQueuedAreLost)
{
    m_Gate->StartMinigame();
    m_Gate->ReceiveCustomValue("release");
    EXPECT_TRUE(m_Gate->GetGems()[0]->IsNoInput());
    Run(kGateFrame);
    EXPECT_TRUE(m_Gate->GetCommandQueue().empty());
    m_Gate->ReceiveCustomValue("Release");
    EXPECT_TRUE(m_Gate->GetGems()[0]->IsNoInput()) << "compared exactly";
    m_Gate->ReceiveCustomValue("release");
    EXPECT_FALSE(m_Gate->GetGems()[0]->IsNoInput());
}

TEST_F(MemoGate, CheckWithEveryLivingGemHomeFinishesAfterTheAppearTime)
{
    StartAndRelease();
    auto gems = m_Gate->GetGems();
    DropOn(gems[0], gems[0]->GetHomeSlot());
    m_Map->RemoveObject(gems[1]);
    gems.clear();
    m_Gate->ReceiveCustomValue("check");
    ASSERT_EQ(m_Gate->GetCommandQueue().size(), 1u);
    EXPECT_EQ(m_Gate->GetCommandQueue()[0].m_Text, "FinishGame");
    EXPECT_TRUE(m_Gate->GetGems()[0]->IsNoInput()) << "the gems are disabled";
    Run(0.45f);
    EXPECT_FALSE(m_Gate->IsFinished());
    Run(0.1f);
    EXPECT_TRUE(m_Gate->IsFinished());
}

TEST_F(MemoGate, CheckWithAGemAwayQueuesNothingAndKeepsTheInput)
{
    StartAndRelease();
    const auto gems = m_Gate->GetGems();
    DropOn(gems[0], gems[1]->GetHomeSlot());
    EXPECT_FALSE(gems[0]->IsInHomeSlot());
    EXPECT_FALSE(gems[0]->IsFree()) << "seated on the other slot";
    m_Gate->ReceiveCustomValue("check");
    EXPECT_TRUE(m_Gate->GetCommandQueue().empty());
    EXPECT_FALSE(gems[1]->IsNoInput());
    m_Gate->StopMinigame();
    m_Gate->ReceiveCustomValue("check");
    EXPECT_TRUE(m_Gate->GetCommandQueue().empty());
}

TEST_F(MemoGate, ASpeedHitMultiplierOfZeroStopsABouncingGemDead)
{
    auto gem = MakeLooseGem(vec2(500.0f, 630.0f), vec2(0.0f, 1200.0f));
    SetLibraryField(gem, "Speed Hit Multipler", "0");
    gem->UpdatePhysics(kGateFrame);
    EXPECT_EQ(gem->GetVelocity(), vec2());
    EXPECT_LE(gem->GetGlobalPosition().y, 640.0f);
    SetLibraryField(gem, "Speed Hit Multipler", "5");
    gem->AddVelocity(vec2(0.0f, 1200.0f));
    gem->UpdatePhysics(kGateFrame);
    EXPECT_LT(gem->GetVelocity().y, 0.0f) << "bounced back";
    EXPECT_LE(gem->GetVelocity().Length(), 1200.0f + 2000.0f * kGateFrame + 1e-2f) << "above 1 acts as 1";
}

TEST_F(MemoGate, WithoutABoundaryAGemStaysInTheDefaultQuadAndAZeroAreaBoundaryCountsAsNone)
{
    auto gem = MakeLooseGem(vec2(500.0f, 300.0f), vec2(900.0f, -700.0f));
    Run(3.0f);
    const vec2 at = gem->GetGlobalPosition();
    EXPECT_GE(at.x, 128.0f);
    EXPECT_LE(at.x, 896.0f);
    EXPECT_GE(at.y, 128.0f);
    EXPECT_LE(at.y, 640.0f);
    EXPECT_EQ(gem->ClampToBoundary(vec2(0.0f, 1000.0f)), vec2(128.0f, 640.0f));
    EXPECT_EQ(gem->ClampToBoundary(vec2(300.0f, 200.0f)), vec2(300.0f, 200.0f));
    auto flat = Make<CPanel>("Flat", m_Scene);
    flat->SetPosition(vec2(10.0f, 10.0f));
    flat->SetWidth(100.0f);
    flat->SetHeight(0.0f);
    Refer(gem, "Boundry", flat);
    EXPECT_EQ(gem->GetBoundaryQuad(), CMemoGem::kDefaultBoundary);
    flat->SetHeight(50.0f);
    EXPECT_EQ(gem->GetBoundaryQuad()[2], vec2(110.0f, 60.0f)) << "bottom-right third";
}

TEST_F(MemoGate, NoHitSoundComesWithinAThirdOfASecondOfTheLast)
{
    auto sounds = std::make_shared<Kelvo::Test::CFakeSoundManager>();
    MeskServices().m_SoundManager = sounds;
    auto box = Make<CPanel>("Box", m_Scene);
    box->SetPosition(vec2(100.0f, 100.0f));
    box->SetWidth(400.0f);
    box->SetHeight(30.0f);
    auto gem = MakeLooseGem(vec2(300.0f, 115.0f), vec2(0.0f, 3000.0f));
    Refer(gem, "Boundry", box);
    SetLibraryField(gem, "Hit Sound", "hit.wav");
    SetLibraryField(gem, "Speed Hit Multipler", "1");
    SetLibraryField(gem, "Gravity Acceleration", "0:0");
    std::vector<int> frames;
    size_t heard = 0;
    for (int frame = 0; frame < 120; ++frame) {
        gem->UpdatePhysics(kGateFrame);
        if (sounds->m_Calls.size() > heard) {
            heard = sounds->m_Calls.size();
            frames.push_back(frame);
        }
    }
    ASSERT_GE(frames.size(), 3u);
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GT(static_cast<float>(frames[i] - frames[i - 1]) * kGateFrame, CMemoGem::kHitSoundGap - 1e-4f);
}

TEST_F(MemoGate, ALaterStartGoesOnWithTheGemsOfTheFirstDeal)
{
    m_Gate->StartMinigame();
    Run(kGateFrame);
    const auto dealt = m_Gate->GetGems();
    ASSERT_EQ(dealt.size(), 2u);
    const std::vector<std::shared_ptr<CWidget>> homes{dealt[0]->GetHomeSlot(), dealt[1]->GetHomeSlot()};
    float key = 0.0f;
    EXPECT_FALSE(m_Gate->IsBusy(key)) << "gems out, nothing queued";
    m_Gate->FinishAnimations();
    EXPECT_EQ(m_Gate->GetGems(), dealt) << "finishing the animations keeps the gems";
    EXPECT_TRUE(MinigameLogOf("InCodeReset").empty()) << "nothing was reset";
    m_Gate->OnMinigameStart();
    EXPECT_EQ(m_Gate->GetSlotCount(), 2u) << "collected once, not twice";
    const auto gems = m_Gate->GetGems();
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(gems, dealt) << "not dealt anew";
    EXPECT_NE(gems[0]->GetHomeSlot(), gems[1]->GetHomeSlot());
    EXPECT_EQ(gems[0]->GetHomeSlot(), homes[0]);
    EXPECT_EQ(gems[1]->GetHomeSlot(), homes[1]);
    EXPECT_TRUE(m_Gate->GetCommandQueue().empty()) << "nothing shown again";
}

// Leaving the location settles the map; coming back finds the gems as the
// player left them: one seated home, the other free, both taking input.
TEST_F(MemoGate, ALocationLeftAndEnteredAgainKeepsThePlayersBoard)
{
    ASSERT_NO_FATAL_FAILURE(EnterStoredRoom());
    Frames(40);
    m_Gate->ReceiveCustomValue("release");
    Frames(30);
    const auto gems = m_Gate->GetGems();
    ASSERT_EQ(gems.size(), 2u);
    const std::vector<std::shared_ptr<CWidget>> homes{gems[0]->GetHomeSlot(), gems[1]->GetHomeSlot()};
    DropOn(gems[0], homes[0]);
    ASSERT_TRUE(gems[0]->IsInHomeSlot());

    LeaveToSave();
    Enter();
    EXPECT_EQ(m_Gate->GetGems(), gems) << "not dealt anew";
    for (size_t i = 0; i < gems.size(); ++i) {
        EXPECT_EQ(gems[i]->GetHomeSlot(), homes[i]) << i;
        EXPECT_FALSE(gems[i]->IsNoInput()) << i;
    }
    EXPECT_TRUE(gems[0]->IsInHomeSlot());
    EXPECT_FALSE(gems[0]->IsFree());
    EXPECT_EQ(gems[0]->GetGlobalPosition(), homes[0]->GetGlobalPosition());
    EXPECT_TRUE(gems[1]->IsFree());
    EXPECT_EQ(MinigameLogOf("GemsReady"), Log{"GemsReady"}) << "not shown again";
    EXPECT_FALSE(m_Gate->IsFinished());
}

// A map written while the closing fade runs, without settling first, comes
// back with its two gems and the rest of the queue, and finishes once.
TEST_F(MemoGate, AMapWrittenInTheClosingFadeComesBackWithTheRestOfTheQueue)
{
    ASSERT_NO_FATAL_FAILURE(EnterStoredRoom());
    Frames(2);
    m_Gate->ReceiveCustomValue("release");
    for (const auto& gem : m_Gate->GetGems())
        DropOn(gem, gem->GetHomeSlot());
    Frames(10);
    ASSERT_EQ(m_Gate->GetCommandQueue().size(), 2u);
    const float left = m_Gate->GetCommandQueue()[0].m_Delay;

    SaveAndLoad();
    m_Gate = Find<CMemoGateMinigame>("Scene.Gate");
    ASSERT_TRUE(m_Gate);
    ASSERT_EQ(m_Gate->GetCommandQueue().size(), 2u);
    EXPECT_EQ(m_Gate->GetCommandQueue()[0].m_Text, "hide");
    EXPECT_EQ(m_Gate->GetCommandQueue()[0].m_Delay, left);
    EXPECT_EQ(m_Gate->GetCommandQueue()[1].m_Text, "FinishGame");
    EXPECT_EQ(m_Gate->GetGems().size(), 2u);
    EXPECT_EQ(Find<CPanel>("Scene.Slots")->GetChildCount(), 4) << "two slots and two gems, none dealt again";
    for (const auto& gem : m_Gate->GetGems())
        EXPECT_TRUE(gem->IsInHomeSlot()) << gem->GetName();
    Enter();
    Frames(40);
    EXPECT_TRUE(m_Gate->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(MemoGate, MoreGemsThanSlotsMakeOneGemPerSlotAndAMissingRootMakesNone)
{
    SetLibraryField(m_Gate, "Num Of Gems", "-1");
    m_Gate->StartMinigame();
    EXPECT_EQ(m_Gate->GetGems().size(), 2u) << "a negative count does not limit";
    float key = 0.0f;
    EXPECT_TRUE(m_Gate->IsBusy(key));
    EXPECT_EQ(key, CMemoGateMinigame::kBusyKey);

    StartOver();
    auto gate = Make<CMemoGateMinigame>("Rootless", m_Scene);
    SetLibraryTexts(gate, "Textures", {"red.png"});
    gate->StartMinigame();
    EXPECT_TRUE(gate->GetGems().empty());
    EXPECT_TRUE(gate->GetCommandQueue().empty()) << "nothing shown, no GemsReady";
}

TEST_F(MemoGate, ASkipSeatsEveryGemHomeAndFinishesAfterTheFade)
{
    SetLibraryField(m_Gate, "Clear Gems On End", "true");
    StartAndRelease();
    Run(0.3f);
    m_Gate->SkipMinigame();
    for (const auto& gem : m_Gate->GetGems()) {
        EXPECT_EQ(gem->GetGlobalPosition(), gem->GetHomeSlot()->GetGlobalPosition());
        EXPECT_TRUE(gem->IsNoInput());
        EXPECT_FALSE(gem->UsesSimplePhysics());
    }
    EXPECT_FALSE(m_Gate->IsFinished());
    Run(0.6f);
    EXPECT_TRUE(m_Gate->IsFinished());
    EXPECT_TRUE(m_Gate->GetGems().empty()) << "cleared on the end";
}

// The project ends every animation of a map it leaves: a skip (true) or a
// win whose closing fade is still queued ends there, its gems home and kept.
class MemoGateEnding : public MemoGate, public ::testing::WithParamInterface<bool>
{
};

TEST_P(MemoGateEnding, CutShortByFinishingTheAnimationsStillFinishes)
{
    StartAndRelease();
    Run(0.3f);
    if (GetParam()) {
        m_Gate->SkipMinigame();
    } else {
        for (const auto& gem : m_Gate->GetGems())
            DropOn(gem, gem->GetHomeSlot());
    }
    Run(kGateFrame);
    ASSERT_FALSE(m_Gate->IsFinished());
    const auto gems = m_Gate->GetGems();
    m_Map->FinishAnimations(2);
    EXPECT_TRUE(m_Gate->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_TRUE(m_Gate->GetCommandQueue().empty());
    EXPECT_EQ(m_Gate->GetGems(), gems) << "the gems stay";
    for (const auto& gem : gems) {
        EXPECT_EQ(gem->GetGlobalPosition(), gem->GetHomeSlot()->GetGlobalPosition()) << gem->GetName();
        EXPECT_TRUE(gem->IsNoInput()) << gem->GetName();
    }
}

INSTANTIATE_TEST_SUITE_P(SkipOrWin, MemoGateEnding, ::testing::Bool());

TEST_F(MemoGate, AResetHidesDealsAnewAndShowsTheGemsAgain)
{
    StartAndRelease();
    Run(0.2f);
    m_Gate->ReceiveCustomValue("reset");
    ASSERT_EQ(m_Gate->GetCommandQueue().size(), 8u);
    Run(0.55f);
    EXPECT_TRUE(m_Gate->GetCommandQueue().empty());
    EXPECT_EQ(MinigameLogOf("GemsReady"), (Log{"GemsReady", "GemsReady"}));
    std::set<std::shared_ptr<CWidget>> homes;
    for (const auto& gem : m_Gate->GetGems()) {
        EXPECT_EQ(gem->GetGlobalPosition(), gem->GetHomeSlot()->GetGlobalPosition());
        EXPECT_TRUE(gem->IsNoInput());
        homes.insert(gem->GetHomeSlot());
    }
    EXPECT_EQ(homes.size(), 2u);
}

TEST_F(MemoGate, AGemLetGoAwayFromTheSlotsFliesOnWithThePointerSpeedOrFallsFromRest)
{
    StartAndRelease();
    const auto gems = m_Gate->GetGems();
    for (int mouseSpeed = 1; mouseSpeed >= 0; --mouseSpeed) {
        const auto& gem = gems[static_cast<size_t>(mouseSpeed)];
        SetLibraryField(gem, "Add Mouse Speed", mouseSpeed ? "true" : "false");
        SGrabGestureEventInfo info;
        info.position = vec2(400.0f, 400.0f);
        gem->OnGrabStart(info);
        EXPECT_TRUE(gem->IsHeld());
        EXPECT_FALSE(gem->IsFree());
        for (int frame = 0; frame < 3; ++frame) {
            info.position = info.position + vec2(10.0f, 0.0f);
            gem->OnGrabUpdate(info);
            m_Map->Update(kGateFrame);
        }
        EXPECT_EQ(gem->GetGlobalPosition(), vec2(430.0f, 400.0f));
        gem->OnGrabEnd(info);
        EXPECT_FALSE(gem->IsHeld());
        EXPECT_TRUE(gem->IsFree());
        if (mouseSpeed) {
            EXPECT_GT(gem->GetVelocity().x, 0.0f) << "the pointer's speed goes with it";
        } else {
            EXPECT_EQ(gem->GetVelocity(), vec2());
            Run(0.2f);
            EXPECT_EQ(gem->GetGlobalPosition().x, 430.0f) << "straight down";
            EXPECT_GT(gem->GetGlobalPosition().y, 400.0f);
        }
    }
}

// Two slots in a frame with a release button beside them: the gems are
// dealt and shown, the button lets them fall, and each is dragged back onto
// its home slot, which wins once the closing fade has run.
const bool kMemoGatePlayed = AddBoardPlay({
    "MemoGate",
    [](BoardPlayTest& t) {
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {100.0f, 60.0f}, {700.0f, 500.0f});
        auto gate = t.Placed<CMemoGateMinigame>("Gate", frame, {0.0f, 0.0f}, {700.0f, 500.0f});
        auto root = t.Placed<CPanel>("Slots", frame, {100.0f, 200.0f}, {260.0f, 60.0f});
        for (int i = 0; i < 2; ++i)
            t.Placed<CPanel>("Slot" + std::to_string(i), root, {200.0f * static_cast<float>(i), 0.0f}, {60.0f, 60.0f});
        t.Refer(gate, "Objects Root", root);
        SetLibraryTexts(gate, "Textures", {"red.png", "blue.png"});
        SetLibraryField(gate, "Num Of Gems", "2");
        SetLibraryField(gate, "Gem Radius", "20");
        SetLibraryField(gate, "Appear Effect Time", "0.5");
        t.SendButton("Release", frame, {560.0f, 20.0f}, {60.0f, 40.0f}, gate, "release");
        t.ListActions(gate, {"OnFinished", "GemsReady"});
        t.WireRoom(gate);
    },
    {"Scene.Frame", "Scene.Frame.Gate", "Scene.Frame.Slots"},
    [](BoardPlayTest& t) {
        // The gem dragged from where it is drawn onto the middle of its home slot.
        auto home = [&t](const std::string& gem) {
            return Kelvo::Test::SPlayStep{"drag " + gem + " home", [&t, gem] {
                                              const std::string path = "Scene.Frame.Slots." + gem;
                                              auto slot = t.At<CMemoGem>(path)->GetHomeSlot();
                                              ASSERT_TRUE(slot) << gem;
                                              t.DragFromTo(path, "Scene.Frame.Slots." + slot->GetName());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            Kelvo::Test::Wait(40, "the gems are dealt and shown"),
            BoardPlayTest::ClickStep(t, "Scene.Frame.Release"),
            Kelvo::Test::Wait(60, "the gems fall"),
            {"released and away from home",
             [&t] {
                 for (const auto& gem : t.At<CMemoGateMinigame>("Scene.Frame.Gate")->GetGems()) {
                     EXPECT_FALSE(gem->IsNoInput()) << gem->GetName();
                     EXPECT_FALSE(gem->IsInHomeSlot()) << gem->GetName();
                 }
             }},
            home("Gem 0"),
            Kelvo::Test::Wait(2),
            {"the first gem home, not won",
             [&t] {
                 EXPECT_TRUE(t.At<CMemoGem>("Scene.Frame.Slots.Gem 0")->IsInHomeSlot());
                 EXPECT_FALSE(t.At<CMemoGateMinigame>("Scene.Frame.Gate")->IsFinished());
             }},
            home("Gem 1"),
            Kelvo::Test::Wait(60, "the closing fade"),
        };
    },
    [](BoardPlayTest& t) {
        auto gate = t.At<CMemoGateMinigame>("Scene.Frame.Gate");
        ASSERT_EQ(gate->GetGems().size(), 2u);
        for (const auto& gem : gate->GetGems())
            EXPECT_TRUE(gem->IsInHomeSlot()) << gem->GetName();
        EXPECT_TRUE(gate->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
    31,
});

} // namespace
} // namespace Kelvo::test
