// The pairs game: pieces dealt from the template onto shuffled placeholders,
// two opened at a time, equal tags collected with their effects, others
// closed with the wrong sound; the last pair finishes the game.
#include "minigames/library/collection_a/MemoMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/MeskServices.h"
#include "scenario/Scenario.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kMemoFrame = 1.0f / 60.0f;

class MemoGame : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        SeedRandom(7);
        m_Memo = Make<CMemoMinigame>("Memo", m_Scene);
        ASSERT_TRUE(m_Memo);
        ListActions(m_Memo, {"OnPairCollected", "OnFinished"});
        m_Root = Make<CPanel>("Root", m_Scene);
        auto pieceTemplate = Make<CPanel>("Template", m_Scene);
        Make<CPanel>("GFX", pieceTemplate);
        MakeTimedScenario("Select", 0.1f, pieceTemplate);
        MakeTimedScenario("End", 0.1f, pieceTemplate);
        Refer(m_Memo, "Objects Root", m_Root);
        Refer(m_Memo, "Piece Template", pieceTemplate);
        SetLibraryTexts(m_Memo, "Textures", {"a.png", "b.png"});
        SetLibraryField(m_Memo, "Wrong Select Sound", "Wrong");
        MeskServices().m_SoundManager = m_Sounds;
    }
    void MakePlaceholders(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto placeholder = Make<CPanel>("P" + std::to_string(i), m_Root);
            placeholder->SetPosition(vec2(50.0f * static_cast<float>(i), 10.0f));
            placeholder->SetRotation(0.25f * static_cast<float>(i));
        }
    }
    // The effect copied for collected pieces and where its copies fly.
    void MakeCollectEffect(const vec2& destinationAt)
    {
        auto effect = Make<CPanel>("Effect", m_Scene);
        auto destination = Make<CPanel>("Destination", m_Scene);
        destination->SetPosition(destinationAt);
        Refer(m_Memo, "Collect Effect", effect);
        Refer(m_Memo, "Flight Destination Object", destination);
    }
    void Start()
    {
        m_Memo->StartMinigame();
        ASSERT_TRUE(m_Memo->IsActive());
        TakeMinigameLog();
    }
    // The dealt pieces by tag.
    std::map<std::string, std::vector<std::shared_ptr<CWidget>>> PiecesByTag() const
    {
        std::map<std::string, std::vector<std::shared_ptr<CWidget>>> pieces;
        for (int i = 0; i < m_Root->GetChildCount(); ++i)
            if (auto piece = std::dynamic_pointer_cast<CWidget>(m_Root->GetChild(i)))
                pieces[piece->GetTag()].push_back(piece);
        return pieces;
    }
    static void Click(const std::shared_ptr<CWidget>& piece) { piece->OnClick(CLICK_LEFT, vec2{}); }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kMemoFrame)
            m_Map->Update(kMemoFrame);
    }
    void OpenPair(const std::shared_ptr<CWidget>& a, const std::shared_ptr<CWidget>& b)
    {
        Click(a);
        Run(0.15f);
        Click(b);
        Run(0.15f);
    }
    static std::shared_ptr<CScenario> SelectOf(const std::shared_ptr<CWidget>& piece)
    {
        return std::dynamic_pointer_cast<CScenario>(piece->FindChild("Select"));
    }

    std::shared_ptr<CMemoMinigame> m_Memo;
    std::shared_ptr<CPanel> m_Root;
    std::shared_ptr<Kelvo::Test::CFakeSoundManager> m_Sounds = std::make_shared<Kelvo::Test::CFakeSoundManager>();
};

TEST_F(MemoGame, PiecesTakeThePlaceholdersPlacesAndPairTheirPictures)
{
    MakePlaceholders(4);
    Start();
    EXPECT_EQ(m_Memo->GetPairs(), 2);
    auto pieces = PiecesByTag();
    ASSERT_EQ(pieces.size(), 2u);
    for (const char* tag : {"Type 0", "Type 1"}) {
        ASSERT_EQ(pieces[tag].size(), 2u) << tag;
        for (const auto& piece : pieces[tag]) {
            auto gfx = std::dynamic_pointer_cast<CPanel>(piece->FindChild("GFX"));
            ASSERT_TRUE(gfx);
            EXPECT_EQ(gfx->GetTextureName(), std::string(tag) == "Type 0" ? "a.png" : "b.png");
            const int number = piece->GetName()[1] - '0';
            EXPECT_EQ(piece->GetPosition(), vec2(50.0f * static_cast<float>(number), 10.0f)) << piece->GetName();
            EXPECT_FLOAT_EQ(piece->GetRotation(), 0.25f * static_cast<float>(number));
        }
    }
}

TEST_F(MemoGame, CollectingBothPairsRaisesTheEventTwiceAndFinishesOnce)
{
    MakePlaceholders(4);
    Start();
    auto pieces = PiecesByTag();
    OpenPair(pieces["Type 0"][0], pieces["Type 0"][1]);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnPairCollected"});
    EXPECT_TRUE(pieces["Type 0"][0]->IsTagEmpty());
    EXPECT_FALSE(m_Memo->IsFinished());
    Click(pieces["Type 0"][0]);
    EXPECT_FALSE(m_Memo->GetSelected1()) << "a collected piece is not opened again";

    OpenPair(pieces["Type 1"][1], pieces["Type 1"][0]);
    EXPECT_EQ(m_Memo->GetPairs(), 0);
    EXPECT_TRUE(m_Memo->IsFinished());
    Run(0.5f);
    EXPECT_EQ(MinigameLogOf("OnPairCollected"), Log{"OnPairCollected"});
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(MemoGame, ABoardLeftInPlayIsTakenUpAgainAtTheNextStart)
{
    MakePlaceholders(4);
    Start();
    auto pieces = PiecesByTag();
    OpenPair(pieces["Type 0"][0], pieces["Type 0"][1]);
    ASSERT_EQ(m_Memo->GetPairs(), 1);
    auto tagsByName = [this] {
        std::map<std::string, std::string> tags;
        for (int i = 0; i < m_Root->GetChildCount(); ++i)
            if (auto piece = std::dynamic_pointer_cast<CWidget>(m_Root->GetChild(i)))
                tags[piece->GetName()] = piece->GetTag();
        return tags;
    };
    const auto dealt = tagsByName();
    m_Memo->Deactivate();
    Start();
    EXPECT_EQ(m_Memo->GetPairs(), 1) << "the collected pair stays collected";
    EXPECT_EQ(tagsByName(), dealt) << "the same pieces, no new deal";
    OpenPair(pieces["Type 1"][0], pieces["Type 1"][1]);
    EXPECT_TRUE(m_Memo->IsFinished());
}

TEST_F(MemoGame, AMismatchClosesBothWithTheWrongSound)
{
    MakePlaceholders(4);
    Start();
    auto pieces = PiecesByTag();
    OpenPair(pieces["Type 0"][0], pieces["Type 1"][0]);
    for (const auto& piece : {pieces["Type 0"][0], pieces["Type 1"][0]}) {
        EXPECT_TRUE(SelectOf(piece)->IsPlaying());
        EXPECT_FALSE(SelectOf(piece)->IsForwardDirection());
    }
    EXPECT_EQ(m_Sounds->m_Calls, std::vector<std::string>{"play(Wrong)"});
    EXPECT_FALSE(m_Memo->GetSelected1());
    EXPECT_FALSE(m_Memo->GetSelected2());
    EXPECT_EQ(m_Memo->GetPairs(), 2);
}

TEST_F(MemoGame, AThirdClickWhileTwoAreOpenAndARepeatedClickChangeNothing)
{
    MakePlaceholders(4);
    Start();
    auto pieces = PiecesByTag();
    Click(pieces["Type 0"][0]);
    Run(0.15f);
    Click(pieces["Type 0"][0]);
    EXPECT_FALSE(m_Memo->GetSelected2()) << "the open piece again";
    Click(pieces["Type 1"][0]);
    Click(pieces["Type 1"][1]);
    EXPECT_EQ(m_Memo->GetSelected2(), pieces["Type 1"][0]);
    EXPECT_FALSE(SelectOf(pieces["Type 1"][1])->IsPlaying()) << "the third piece stays closed";
}

TEST_F(MemoGame, AnOddPlaceholderIsLeftAsItIs)
{
    MakePlaceholders(5);
    Start();
    EXPECT_EQ(m_Memo->GetPairs(), 2);
    auto pieces = PiecesByTag();
    EXPECT_EQ(pieces[""].size(), 1u);
    EXPECT_FALSE(pieces[""].front()->FindChild("GFX")) << "the placeholder was not replaced";
}

TEST_F(MemoGame, CollectEffectsFlyFromThePiecesAndGoAfterTenSeconds)
{
    MakePlaceholders(4);
    MakeCollectEffect(vec2(400.0f, 300.0f));
    Start();
    auto pieces = PiecesByTag();
    OpenPair(pieces["Type 0"][0], pieces["Type 0"][1]);
    Run(0.15f);
    EXPECT_EQ(m_Memo->GetFlyingEffectCount(), 2u);
    const int children = m_Memo->GetChildCount();
    Run(9.5f);
    EXPECT_EQ(m_Memo->GetFlyingEffectCount(), 2u);
    Run(0.5f);
    EXPECT_EQ(m_Memo->GetFlyingEffectCount(), 0u);
    EXPECT_EQ(m_Memo->GetChildCount(), children - 2) << "the copies are gone from the map";
}

TEST_F(MemoGame, LeavingTheLocationKeepsTheOpenPieceOpen)
{
    MakePlaceholders(4);
    Start();
    auto piece = PiecesByTag()["Type 0"][0];
    Click(piece);
    m_Map->FinishAnimations(2);
    m_Memo->OnHierarchyDeactivated();
    EXPECT_EQ(m_Memo->GetSelected1(), piece);
    EXPECT_FALSE(SelectOf(piece)->IsPlaying());
    EXPECT_TRUE(SelectOf(piece)->IsForwardDirection()) << "left open, not wound back";
}

// Played as a player meets it: pieces clicked through the input queue, the
// location left while the collected pair's effect copies still fly, the game
// saved and loaded. The copies go with the location: none is stored to stay
// in the map for good once the list that times them is gone.
TEST_F(MemoGame, EffectCopiesStillFlyingWhenTheLocationIsLeftAreNotSaved)
{
    m_Root->SetPosition(vec2(300.0f, 300.0f));
    auto pieceTemplate = Find<CPanel>("Scene.Template");
    pieceTemplate->SetWidth(40.0f);
    pieceTemplate->SetHeight(40.0f);
    // The picture leaves the clicks to its piece, as maps set it.
    Find<CPanel>("Scene.Template.GFX")->SetNoInput(true);
    MakePlaceholders(4);
    MakeCollectEffect(vec2(600.0f, 100.0f));
    WireRoom(m_Memo);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    m_Memo = Find<CMemoMinigame>("Scene.Memo");
    m_Root = Find<CPanel>("Scene.Root");
    ASSERT_TRUE(m_Memo && m_Memo->IsActive());
    const auto middle = [](const std::shared_ptr<CWidget>& piece) {
        return piece->LocalToGlobal(vec2(piece->GetWidth() * 0.5f, piece->GetHeight() * 0.5f), true);
    };
    auto pieces = PiecesByTag();
    ASSERT_EQ(pieces["Type 0"].size(), 2u);
    MinigamePlayTest::Click(middle(pieces["Type 0"][0]));
    MinigamePlayTest::Frames(10);
    MinigamePlayTest::Click(middle(pieces["Type 0"][1]));
    MinigamePlayTest::Frames(20);
    ASSERT_EQ(m_Memo->GetPairs(), 1);
    ASSERT_EQ(m_Memo->GetFlyingEffectCount(), 2u);
    const auto copies = [this] {
        int count = 0;
        for (int i = 0; i < m_Memo->GetChildCount(); ++i)
            count += m_Memo->GetChild(i)->GetName().rfind("Effect", 0) == 0 ? 1 : 0;
        return count;
    };
    ASSERT_EQ(copies(), 2);

    // The project's leave, then its save.
    m_Map->FinishAnimations(2);
    Leave();
    SaveAndLoad();
    m_Memo = Find<CMemoMinigame>("Scene.Memo");
    EXPECT_EQ(copies(), 0);
    Enter();
    MinigamePlayTest::Frames(660);
    EXPECT_EQ(copies(), 0);
}

// The pairs game played with the mouse through the input queue, across a
// save: four placeholders 50 apart in the minigame, away from the room's
// corner, pieces 40 wide copied from a template with its picture panel and
// its two scenarios.
class MemoPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        SeedRandom(7);
        auto memo = Make<CMemoMinigame>("Memo", m_Scene);
        auto root = Make<CPanel>("Root", memo);
        auto pieceTemplate = Make<CPanel>("Template", m_Scene);
        ASSERT_TRUE(memo && root && pieceTemplate);
        // Aside from the board, as a map keeps its template.
        pieceTemplate->SetPosition(vec2(600.0f, 400.0f));
        pieceTemplate->SetWidth(40.0f);
        pieceTemplate->SetHeight(40.0f);
        // The picture covers the piece and lets the pointer through to it.
        auto picture = Make<CPanel>("GFX", pieceTemplate);
        picture->SetWidth(40.0f);
        picture->SetHeight(40.0f);
        picture->SetNoInput(true);
        MakeTimedScenario("Select", 0.1f, pieceTemplate);
        MakeTimedScenario("End", 0.1f, pieceTemplate);
        for (int i = 0; i < 4; ++i) {
            auto placeholder = Make<CPanel>("P" + std::to_string(i), root);
            placeholder->SetPosition(vec2(200.0f + 50.0f * static_cast<float>(i), 200.0f));
            placeholder->SetWidth(40.0f);
            placeholder->SetHeight(40.0f);
        }
        Refer(memo, "Objects Root", root);
        Refer(memo, "Piece Template", pieceTemplate);
        SetLibraryTexts(memo, "Textures", {"a.png", "b.png"});
        ListActions(memo, {"OnFinished"});
        WireRoom(memo);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Memo = Find<CMemoMinigame>("Scene.Memo");
        ASSERT_TRUE(m_Memo && m_Memo->IsActive());
    }
    // The names of the dealt pieces of one type.
    std::vector<std::string> PiecesOf(const std::string& tag) const
    {
        std::vector<std::string> names;
        std::shared_ptr<CHierarchyObject> root = Find<CHierarchyObject>("Scene.Memo.Root");
        for (int i = 0; i < root->GetChildCount(); ++i)
            if (auto piece = std::dynamic_pointer_cast<CWidget>(root->GetChild(i)); piece && piece->GetTag() == tag)
                names.push_back(piece->GetName());
        return names;
    }
    void OpenPair(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            Click(Find<CWidget>("Scene.Memo.Root." + name)->GetGlobalPosition() + vec2(20.0f, 20.0f));
            Frames(12);
        }
    }

    // A card opened, the room left through the project's leave before its
    // mate is clicked, then saved and loaded or entered again.
    void OpenOneAndReturn(const std::string& name, bool saved)
    {
        Click(Find<CWidget>("Scene.Memo.Root." + name)->GetGlobalPosition() + vec2(20.0f, 20.0f));
        Frames(2);
        LeaveToSave();
        if (saved)
            SaveAndLoad();
        else
            m_Map->StartObjects();
        Enter();
        m_Memo = Find<CMemoMinigame>("Scene.Memo");
    }

    std::shared_ptr<CMemoMinigame> m_Memo;
};

// The card is still open after the return, and its mate's click collects
// the pair as it would have without the break.
TEST_F(MemoPlay, ACardOpenWhenTheRoomIsLeftPairsWithItsMateAfterTheReturn)
{
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "left and entered");
        const std::vector<std::string> first = PiecesOf(saved ? "Type 1" : "Type 0");
        ASSERT_EQ(first.size(), 2u);
        OpenOneAndReturn(first[0], saved);
        ASSERT_TRUE(m_Memo->IsActive());
        ASSERT_TRUE(m_Memo->GetSelected1()) << "the card is still open";
        EXPECT_EQ(m_Memo->GetSelected1()->GetName(), first[0]);
        Click(Find<CWidget>("Scene.Memo.Root." + first[1])->GetGlobalPosition() + vec2(20.0f, 20.0f));
        Frames(12);
        EXPECT_EQ(m_Memo->GetPairs(), saved ? 0 : 1) << "the pair is collected";
    }
    EXPECT_TRUE(m_Memo->IsFinished());
}

TEST_F(MemoPlay, APairCollectedBeforeASaveStaysCollectedAndTheOtherFinishesAfterIt)
{
    const std::vector<std::string> first = PiecesOf("Type 0");
    const std::vector<std::string> second = PiecesOf("Type 1");
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    OpenPair(first);
    ASSERT_EQ(m_Memo->GetPairs(), 1);
    Leave();
    SaveAndLoad();
    Enter();
    m_Memo = Find<CMemoMinigame>("Scene.Memo");
    ASSERT_TRUE(m_Memo->IsActive());
    EXPECT_EQ(m_Memo->GetPairs(), 1);
    EXPECT_EQ(PiecesOf("Type 1"), second) << "the same board";
    OpenPair(second);
    EXPECT_TRUE(m_Memo->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Two pairs dealt on four places from a template: a wrong pair closes
// again, then each pair is opened one card at a time and collected.
const bool kMemoPlayed = AddBoardPlay({
    "Memo",
    [](BoardPlayTest& t) {
        auto memo = t.Make<CMemoMinigame>("Memo", t.Scene());
        memo->SetPosition(vec2(150.0f, 150.0f));
        memo->SetWidth(300.0f);
        memo->SetHeight(150.0f);
        auto root = t.Make<CPanel>("Root", memo);
        root->SetPosition(vec2(40.0f, 40.0f));
        root->SetWidth(220.0f);
        root->SetHeight(60.0f);
        auto pieceTemplate = t.Make<CPanel>("Template", t.Scene());
        pieceTemplate->SetPosition(vec2(600.0f, 400.0f));
        pieceTemplate->SetWidth(40.0f);
        pieceTemplate->SetHeight(40.0f);
        auto picture = t.Make<CPanel>("GFX", pieceTemplate);
        picture->SetWidth(40.0f);
        picture->SetHeight(40.0f);
        picture->SetNoInput(true);
        t.MakeTimedScenario("Select", 0.1f, pieceTemplate);
        t.MakeTimedScenario("End", 0.1f, pieceTemplate);
        for (int i = 0; i < 4; ++i) {
            auto placeholder = t.Make<CPanel>("P" + std::to_string(i), root);
            placeholder->SetPosition(vec2(10.0f + 50.0f * static_cast<float>(i), 10.0f));
            placeholder->SetWidth(40.0f);
            placeholder->SetHeight(40.0f);
        }
        t.Refer(memo, "Objects Root", root);
        t.Refer(memo, "Piece Template", pieceTemplate);
        SetLibraryTexts(memo, "Textures", {"a.png", "b.png"});
        t.ListActions(memo, {"OnFinished"});
        t.WireRoom(memo);
    },
    {"Scene.Memo", "Scene.Memo.Root", "Scene.Template"},
    [](BoardPlayTest& t) {
        // The dealt piece of the type, by its place in the root.
        auto piece = [&t](int type, int index) {
            const std::string tag = "Type " + std::to_string(type);
            auto root = t.At("Scene.Memo.Root");
            int seen = 0;
            for (int i = 0; i < root->GetChildCount(); ++i) {
                auto found = std::dynamic_pointer_cast<CWidget>(root->GetChild(i));
                if (found && found->GetTag() == tag && seen++ == index)
                    return "Scene.Memo.Root." + found->GetName();
            }
            ADD_FAILURE() << "no piece " << index << " of " << tag;
            return std::string("Scene.Memo.Root");
        };
        // Two cards opened one after the other.
        auto open = [&t, piece](int first, int second) {
            return Kelvo::Test::SPlayStep{"open Type " + std::to_string(first) + " and Type " + std::to_string(second),
                                          [&t, piece, first, second] {
                                              t.ClickOn(piece(first, 0));
                                              t.Frames(12);
                                              t.ClickOn(piece(second, first == second ? 1 : 0));
                                          }};
        };
        auto pairs = [&t](int count) {
            return Kelvo::Test::SPlayStep{std::to_string(count) + " pairs left", [&t, count] {
                                              EXPECT_EQ(t.At<CMemoMinigame>("Scene.Memo")->GetPairs(), count);
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            open(0, 1),
            Kelvo::Test::Wait(20, "the wrong pair closes"),
            pairs(2),
            open(0, 0),
            Kelvo::Test::Wait(20, "the pair is collected"),
            pairs(1),
            open(1, 1),
            Kelvo::Test::Wait(20, "the pair is collected"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CMemoMinigame>("Scene.Memo")->GetPairs(), 0);
        EXPECT_TRUE(t.At<CMemoMinigame>("Scene.Memo")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
    7,
});

} // namespace
} // namespace Kelvo::test
