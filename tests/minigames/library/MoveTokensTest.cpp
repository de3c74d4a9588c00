// Move tokens: clicks and drags along links, travel at constant speed, the
// events of leaving and arriving, the win, skip, reset and link editing.
#include "minigames/library/minigames1/MoveTokensMinigame.h"

#include "core/engine/interface/MeskServices.h"
#include "tests/minigames/framework/LinkedStationsTestSupport.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// S1, S2, S3 100 pixels apart in a row; S1 links S2; S2 links S3, then S1;
// S3 links S2. Token T with [1] in S1; S3 wants [1].
class MoveTokens : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        MeskServices().m_SoundManager = m_SoundLog;
        m_Tokens = Make<CMoveTokensMinigame>("Tokens", m_Scene);
        m_Tokens->SetSounds("Start", "End");
        m_S1 = MakeSlot("S1", 0.0f);
        m_S2 = MakeSlot("S2", 100.0f);
        m_S3 = MakeSlot("S3", 200.0f);
        m_S1->Links().emplace_back(m_S2);
        m_S2->Links().emplace_back(m_S3);
        m_S2->Links().emplace_back(m_S1);
        m_S3->Links().emplace_back(m_S2);
        m_S3->Attributes() = {1};
        m_T = MakeToken("T", m_S1, {1});
    }
    void TearDown() override
    {
        MeskServices().m_SoundManager.reset();
        MinigamePlayTest::TearDown();
    }

    std::shared_ptr<CMoveTokensMGSlot> MakeSlot(const std::string& name, float x)
    {
        auto slot = Make<CMoveTokensMGSlot>(name, m_Tokens);
        slot->SetPosition(vec2(x, 0.0f));
        return slot;
    }
    std::shared_ptr<CMoveTokensMGToken> MakeToken(const std::string& name,
                                                  const std::shared_ptr<CMoveTokensMGSlot>& slot,
                                                  const std::vector<int32_t>& attributes)
    {
        auto token = Make<CMoveTokensMGToken>(name, m_Tokens);
        token->Attributes() = attributes;
        slot->SetStartingToken(token);
        slot->OnHierarchyActivated();
        return token;
    }
    void Start()
    {
        m_Tokens->StartMinigame();
        ASSERT_TRUE(m_Tokens->IsActive());
        TakeMinigameLog();
    }
    // Played through the input queue: the pieces sized to be clicked, the
    // board at (200, 200), won with the token in S2.
    void LayOutForTheRoomWonInS2()
    {
        PlayThroughInput();
        m_S3->Attributes() = {};
        m_S2->Attributes() = {1};
        for (const auto& piece : std::vector<std::shared_ptr<CPanel>>{m_S1, m_S2, m_S3, m_T}) {
            piece->SetWidth(40.0f);
            piece->SetHeight(40.0f);
        }
        m_Tokens->SetPosition(vec2(200.0f, 200.0f));
    }
    using MinigamePlayTest::Click;
    void Click(const std::shared_ptr<CMoveTokensMGToken>& token) { token->OnClick(CLICK_LEFT, vec2()); }

    std::shared_ptr<CStationSoundLog> m_SoundLog = std::make_shared<CStationSoundLog>();
    std::shared_ptr<CMoveTokensMinigame> m_Tokens;
    std::shared_ptr<CMoveTokensMGSlot> m_S1;
    std::shared_ptr<CMoveTokensMGSlot> m_S2;
    std::shared_ptr<CMoveTokensMGSlot> m_S3;
    std::shared_ptr<CMoveTokensMGToken> m_T;
};

TEST_F(MoveTokens, AClickSendsTheTokenToItsOnlyFreeNeighbourAndADragPastHalfWayWins)
{
    Start();
    Click(m_T);
    EXPECT_TRUE(m_T->IsMoving());
    EXPECT_EQ(m_S2->GetToken(), m_T);
    EXPECT_FALSE(m_S1->GetToken());
    EXPECT_EQ(m_T->GetCurrentSlot(), m_S1) << "the slot left behind until the arrival";
    EXPECT_EQ(TakeMinigameLog(), Log{"play Start"});
    m_T->Update(0.1f);
    EXPECT_FLOAT_EQ(m_T->GetGlobalPosition().x, 40.0f) << "400 pixels per second";
    RunMoverToRest(m_T);
    EXPECT_EQ(m_T->GetCurrentSlot(), m_S2);
    EXPECT_EQ(m_T->GetGlobalPosition(), m_S2->GetGlobalPosition());
    EXPECT_EQ(TakeMinigameLog(), Log{"play End"});

    Click(m_T);
    EXPECT_FALSE(m_T->IsMoving()) << "two free neighbours";
    EXPECT_EQ(m_S2->GetToken(), m_T);

    ListActions(m_S2, {"OnTokenMoved", "OnGoodTokenMoved", "OnBadTokenMoved"});
    ListActions(m_S3, {"OnTokenPlaced", "OnGoodTokenPlaced", "OnBadTokenPlaced"});
    ListActions(m_Tokens, {"OnTokenPlaced", "OnGoodTokenPlaced", "OnBadTokenPlaced"});
    WatchTriggers(m_Tokens);
    DragMoverTo(m_T, vec2(160.0f, 30.0f));
    EXPECT_EQ(TakeMinigameLog(), (Log{"play Start", "OnTokenMoved", "OnBadTokenMoved"}));
    RunMoverToRest(m_T);
    EXPECT_TRUE(m_Tokens->IsFinished());
    const Log log = TakeMinigameLog();
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 5),
              (Log{"OnTokenPlaced", "OnGoodTokenPlaced", "OnTokenPlaced", "OnGoodTokenPlaced", "Minigame finished"}));
    EXPECT_EQ(log.back(), "play End") << "the end sound follows the finish";
    EXPECT_TRUE(m_S1->IsLocked() && m_S2->IsLocked() && m_S3->IsLocked());
    EXPECT_TRUE(GesturesOfMover(m_T).empty());
}

// The room left while the winning token travels and entered again: the move
// goes on from where the token stood and its arrival wins.
TEST_F(MoveTokens, LeftWhileTheWinningTokenTravelsTheArrivalAfterTheReturnWins)
{
    LayOutForTheRoomWonInS2();
    WireRoom(m_Tokens);
    Enter();
    ASSERT_TRUE(m_Tokens->IsActive());
    Click(m_T->LocalToGlobal({20.0f, 20.0f}, true));
    ASSERT_TRUE(m_T->IsMoving());
    ASSERT_EQ(m_S2->GetToken(), m_T);
    const float reached = m_T->GetGlobalPosition().x;
    ASSERT_GT(reached, m_S1->GetGlobalPosition().x);
    ASSERT_LT(reached, m_S2->GetGlobalPosition().x);

    Leave();
    Enter();
    ASSERT_TRUE(m_Tokens->IsActive());
    EXPECT_GE(m_T->GetGlobalPosition().x, reached) << "the token goes on from where it stood";
    Frames(30);
    EXPECT_FALSE(m_T->IsMoving());
    EXPECT_EQ(m_T->GetCurrentSlot(), m_S2);
    EXPECT_EQ(m_T->GetGlobalPosition(), m_S2->GetGlobalPosition());
    EXPECT_TRUE(m_Tokens->IsFinished()) << "the solved board is won";
}

// Saved while the token travels: the room left for the save lands it, and its
// arrival is judged there, events and win included, not dropped by the load.
TEST_F(MoveTokens, SavedWhileTheWinningTokenTravelsItsArrivalIsRaisedBeforeTheSave)
{
    LayOutForTheRoomWonInS2();
    ListActions(m_S2, {"OnTokenPlaced", "OnGoodTokenPlaced"});
    ListActions(m_Tokens, {"OnFinished"});
    WireRoom(m_Tokens);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    ASSERT_TRUE(Find<CMoveTokensMinigame>("Scene.Tokens")->IsActive());
    Click(Find<CMoveTokensMGToken>("Scene.Tokens.T")->LocalToGlobal({20.0f, 20.0f}, true));
    ASSERT_TRUE(Find<CMoveTokensMGToken>("Scene.Tokens.T")->IsMoving());
    TakeMinigameLog();

    LeaveToSave();
    const Log log = TakeMinigameLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 3), (Log{"OnTokenPlaced", "OnGoodTokenPlaced", "OnFinished"}));
    SaveAndLoad();
    Enter();
    auto token = Find<CMoveTokensMGToken>("Scene.Tokens.T");
    auto slot = Find<CMoveTokensMGSlot>("Scene.Tokens.S2");
    ASSERT_TRUE(token && slot);
    EXPECT_FALSE(token->IsMoving());
    EXPECT_EQ(token->GetCurrentSlot(), slot);
    EXPECT_EQ(token->GetGlobalPosition(), slot->GetGlobalPosition());
    EXPECT_TRUE(Find<CMoveTokensMinigame>("Scene.Tokens")->IsFinished());
}

TEST_F(MoveTokens, ADragFollowsTheSegmentTowardsTheFirstFreeLinkWhateverThePointerDoes)
{
    Start();
    Click(m_T);
    RunMoverToRest(m_T);
    // From S2 the first free link is S3, even when the pointer pulls to S1.
    DragMoverTo(m_T, vec2(50.0f, 0.0f), false);
    EXPECT_EQ(m_T->GetTargetSlot(), m_S3);
    EXPECT_EQ(m_T->GetGlobalPosition(), m_S2->GetGlobalPosition()) << "held on its own slot";
    SDragGestureEventInfo info;
    info.position = vec2(900.0f, -40.0f);
    m_T->HandleDragUpdate(info);
    EXPECT_EQ(m_T->GetGlobalPosition(), m_S3->GetGlobalPosition()) << "held on the target";
    EXPECT_EQ(info.position, m_S3->GetGlobalPosition());
}

TEST_F(MoveTokens, ReleasedBeforeHalfWayTheTokenGoesBackAndItsOwnSlotRaisesTheArrival)
{
    Start();
    ListActions(m_S1, {"OnTokenPlaced", "OnTokenMoved"});
    ListActions(m_Tokens, {"OnTokenPlaced"});
    DragMoverTo(m_T, vec2(40.0f, 0.0f));
    EXPECT_EQ(TakeMinigameLog(), Log{"play Start"}) << "no leaving events for a move that turns back";
    EXPECT_EQ(m_T->GetTargetSlot(), m_S1);
    EXPECT_EQ(m_S1->GetToken(), m_T);
    EXPECT_FALSE(m_S2->GetToken());
    RunMoverToRest(m_T);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnTokenPlaced", "OnTokenPlaced", "play End"}));
    EXPECT_EQ(m_T->GetCurrentSlot(), m_S1);
    EXPECT_EQ(m_T->GetGlobalPosition(), vec2(0.0f, 0.0f));
}

TEST_F(MoveTokens, ReleasedAtExactlyHalfWayTheMoveGoesOn)
{
    Start();
    DragMoverTo(m_T, vec2(50.0f, 0.0f));
    EXPECT_EQ(m_T->GetTargetSlot(), m_S2);
    RunMoverToRest(m_T);
    EXPECT_EQ(m_T->GetCurrentSlot(), m_S2);
}

TEST_F(MoveTokens, ATokenArrivesInTheFrameWhoseStepExceedsTheDistanceLeft)
{
    struct SCase
    {
        float from;
        int framesToArrive;
    };
    for (const SCase& c : {SCase{70.0f, 1}, SCase{60.0f, 2}}) {
        StartOver();
        Start();
        Click(m_T);
        m_T->SetGlobalPosition(vec2(c.from, 0.0f));
        m_T->Update(0.1f);
        EXPECT_EQ(m_T->GetGlobalPosition(), m_S2->GetGlobalPosition()) << c.from;
        EXPECT_EQ(!m_T->IsMoving(), c.framesToArrive == 1) << c.from;
        m_T->Update(0.1f);
        EXPECT_FALSE(m_T->IsMoving()) << c.from;
        EXPECT_EQ(m_T->GetCurrentSlot(), m_S2) << c.from;
    }
}

TEST_F(MoveTokens, BeforeTheFirstStartEverySlotIsLockedAndTokensOfferNoGestures)
{
    m_Tokens->OnLoad();
    EXPECT_TRUE(m_S1->IsLocked());
    EXPECT_TRUE(GesturesOfMover(m_T).empty());
    Click(m_T);
    DragMoverTo(m_T, vec2(100.0f, 0.0f));
    EXPECT_FALSE(m_T->IsMoving());
    EXPECT_EQ(m_S1->GetToken(), m_T);
    Start();
    EXPECT_EQ(GesturesOfMover(m_T), (GestureKindSet{GESTURE_DRAG, GESTURE_TAP}));
}

TEST_F(MoveTokens, AttributeListsMatchOnlyInTheSameOrder)
{
    EXPECT_TRUE(TokenAttributesMatch({}, {}));
    EXPECT_TRUE(TokenAttributesMatch({1, 2}, {1, 2}));
    EXPECT_FALSE(TokenAttributesMatch({1, 2}, {2, 1}));
    EXPECT_FALSE(TokenAttributesMatch({1}, {1, 1}));

    m_S2->Attributes() = {1, 2};
    m_T->Attributes() = {2, 1};
    Start();
    ListActions(m_S2, {"OnGoodTokenPlaced", "OnBadTokenPlaced"});
    Click(m_T);
    RunMoverToRest(m_T);
    EXPECT_EQ(MinigameLogOf("On"), Log{"OnBadTokenPlaced"});
    EXPECT_FALSE(m_S2->IsSolved());
}

TEST_F(MoveTokens, AnEmptySlotListIsSolvedButJudgesArrivingTokensByTheirOwnList)
{
    EXPECT_TRUE(m_S2->IsSolved()) << "even with nothing in it";
    Start();
    ListActions(m_S2, {"OnGoodTokenPlaced", "OnBadTokenPlaced"});
    Click(m_T);
    RunMoverToRest(m_T);
    EXPECT_EQ(MinigameLogOf("On"), Log{"OnBadTokenPlaced"});
}

TEST_F(MoveTokens, EditingLinksAddsTheReverseLinkAndDropsSelfAndRepeatedLinks)
{
    auto s4 = MakeSlot("S4", 300.0f);
    s4->Links() = {reference_ptr<CMoveTokensMGSlot>(s4), reference_ptr<CMoveTokensMGSlot>(m_S1),
                   reference_ptr<CMoveTokensMGSlot>(m_S1)};
    s4->OnPropertyChanged(CMoveTokensMGSlot::GetStaticTypeInfo()->FindField("Links"));
    ASSERT_EQ(s4->Links().size(), 1u);
    EXPECT_EQ(s4->Links()[0].Get(), m_S1);
    ASSERT_EQ(m_S1->Links().size(), 2u);
    EXPECT_EQ(m_S1->Links()[1].Get(), s4);
}

TEST_F(MoveTokens, ASkipPlacesEachSkipTokenAtOnceAndFinishes)
{
    auto u = MakeToken("U", m_S2, {});
    m_S3->SetSkippedToken(m_T);
    m_S1->SetSkippedToken(u);
    Start();
    WatchTriggers(m_Tokens);
    m_Tokens->SkipMinigame();
    EXPECT_TRUE(m_Tokens->IsFinished());
    EXPECT_EQ(m_S3->GetToken(), m_T);
    EXPECT_EQ(m_S1->GetToken(), u);
    EXPECT_EQ(m_S2->GetToken(), nullptr) << "a slot whose token the skip places elsewhere lets it go";
    EXPECT_EQ(m_T->GetGlobalPosition(), m_S3->GetGlobalPosition());
    EXPECT_EQ(m_T->GetCurrentSlot(), m_S3) << "a placed token stands in its slot, so an entry keeps it there";
    EXPECT_TRUE(m_S1->IsLocked());
}

// Skipped while a token flies: the skip ends the flight, the token stays on
// the slot the skip shows it in and the won board raises nothing after.
TEST_F(MoveTokens, ASkipMidFlightEndsTheFlightAndNothingLandsAfterTheWin)
{
    m_S3->SetSkippedToken(m_T);
    ListActions(m_S2, {"OnTokenPlaced", "OnGoodTokenPlaced", "OnBadTokenPlaced"});
    ListActions(m_Tokens, {"OnTokenPlaced", "OnGoodTokenPlaced", "OnBadTokenPlaced", "OnFinished"});
    Start();
    Click(m_T);
    m_Map->Update(0.1f);
    ASSERT_TRUE(m_T->IsMoving());
    m_Tokens->SkipMinigame();
    ASSERT_TRUE(m_Tokens->IsFinished());
    EXPECT_FALSE(m_T->IsMoving()) << "the skip ends the flight";
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    TakeMinigameLog();
    for (int frame = 0; frame < 60; ++frame)
        m_Map->Update(1.0f / 60.0f);
    EXPECT_EQ(m_T->GetGlobalPosition(), m_S3->GetGlobalPosition()) << "where the skip put it";
    EXPECT_EQ(m_S3->GetToken(), m_T);
    EXPECT_TRUE(TakeMinigameLog().empty()) << "nothing raised after the win";
}

TEST_F(MoveTokens, ResetWhileActiveOnlyShowsTheNotImplementedComment)
{
    m_Tokens->ResetMinigame();
    EXPECT_TRUE(MinigameLogOf("comment").empty());
    Start();
    m_Tokens->ResetMinigame();
    EXPECT_EQ(MinigameLogOf("comment"), Log{"comment Minor Default Reset function not implemented in this minigame 2"});
    EXPECT_EQ(m_S1->GetToken(), m_T);
}

TEST_F(MoveTokens, TheOverCursorIsAskedForWhileThePointerIsOverTheToken)
{
    m_T->SetOverCursor(2);
    m_T->OnMouseEnter(m_T, vec2());
    m_T->OnMouseLeave(m_T, vec2());
    EXPECT_EQ(MinigameLogOf("cursor"), (Log{"cursor 6 id 2", "cursor 6 cleared"}));
}

// Three slots in a row on a board, each linked to its neighbours, a token of
// [1] on the first and the last slot wanting [1]: a click sends the token to
// the middle, a click there is refused (two free ways), a drag to the last
// slot wins.
const bool kMoveTokensPlayed = AddBoardPlay({
    "MoveTokens",
    [](BoardPlayTest& t) {
        auto tokens = t.Make<CMoveTokensMinigame>("Tokens", t.Scene());
        tokens->SetPosition({50.0f, 50.0f});
        tokens->SetWidth(600.0f);
        tokens->SetHeight(400.0f);
        auto board = t.Make<CWidget>("Board", tokens);
        board->SetPosition({100.0f, 100.0f});
        board->SetWidth(300.0f);
        board->SetHeight(100.0f);
        std::shared_ptr<CMoveTokensMGSlot> slots[3];
        for (int i = 0; i < 3; ++i) {
            slots[i] = t.Make<CMoveTokensMGSlot>("S" + std::to_string(i + 1), board);
            slots[i]->SetPosition({20.0f + 100.0f * static_cast<float>(i), 30.0f});
            slots[i]->SetWidth(40.0f);
            slots[i]->SetHeight(40.0f);
        }
        slots[0]->Links().emplace_back(slots[1]);
        slots[1]->Links().emplace_back(slots[2]);
        slots[1]->Links().emplace_back(slots[0]);
        slots[2]->Links().emplace_back(slots[1]);
        slots[2]->Attributes() = {1};
        auto token = t.Make<CMoveTokensMGToken>("T", board);
        token->SetWidth(40.0f);
        token->SetHeight(40.0f);
        token->Attributes() = {1};
        slots[0]->SetStartingToken(token);
        slots[0]->OnHierarchyActivated();
        t.ListActions(tokens, {"OnFinished"});
        t.WireRoom(tokens);
    },
    {"Scene.Tokens", "Scene.Tokens.Board"},
    [](BoardPlayTest& t) {
        auto on = [&t](const char* what, const char* slot) {
            return Kelvo::Test::SPlayStep{what, [&t, slot] {
                                              auto token = t.At<CMoveTokensMGToken>("Scene.Tokens.Board.T");
                                              EXPECT_FALSE(token->IsMoving());
                                              EXPECT_EQ(token->GetCurrentSlot(),
                                                        t.At<CMoveTokensMGSlot>(std::string("Scene.Tokens.Board.") + slot));
                                              EXPECT_FALSE(t.At<CMoveTokensMinigame>("Scene.Tokens")->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Tokens.Board.T"),
            Kelvo::Test::Wait(30, "the token travels"),
            on("in the middle", "S2"),
            BoardPlayTest::ClickStep(t, "Scene.Tokens.Board.T"),
            Kelvo::Test::Wait(5),
            on("a click with two free ways refused", "S2"),
            BoardPlayTest::DragStep(t, "Scene.Tokens.Board.T", "Scene.Tokens.Board.S3"),
            Kelvo::Test::Wait(30, "the token travels"),
        };
    },
    [](BoardPlayTest& t) {
        auto token = t.At<CMoveTokensMGToken>("Scene.Tokens.Board.T");
        auto last = t.At<CMoveTokensMGSlot>("Scene.Tokens.Board.S3");
        EXPECT_EQ(token->GetCurrentSlot(), last);
        EXPECT_EQ(token->GetGlobalPosition(), last->GetGlobalPosition());
        EXPECT_TRUE(t.At<CMoveTokensMinigame>("Scene.Tokens")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
