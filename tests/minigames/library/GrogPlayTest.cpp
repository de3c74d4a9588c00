// Symbol tracing played through the input queue: traced by a mouse drag,
// left and saved as the project saves, read back and played on.
#include "minigames/library/minigames_xi/GrogMinigame.h"

#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/library/LibraryPlayTest.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class GrogPlay : public LibraryPlayTest
{
protected:
    // Two symbols of three pieces in a row at y 100, 60 apart from x 100.
    std::shared_ptr<CGrogMinigame> MakeBoard(int toGenerate)
    {
        auto grog = Make<CGrogMinigame>("Grog", m_Scene);
        grog->SetWidth(600.0f);
        grog->SetHeight(400.0f);
        ListActions(grog, {"OnFinished", "OnFirstSymbolSet", "OnSymbolComplete"});
        auto symbols = Make<CPanel>("Symbols", grog);
        Refer(grog, "Symbols parent", symbols);
        SetLibraryField(grog, "Symbols to generate", std::to_string(toGenerate));
        for (int s = 0; s < 2; ++s) {
            auto group = Make<CPanel>("S" + std::to_string(s), symbols);
            // Only the active symbol is shown.
            group->SetVisible(false);
            for (int i = 0; i < 3; ++i) {
                auto piece = Make<CGrogFocusObject>("P" + std::to_string(i), group);
                SetLibraryField(piece, "Order number", std::to_string(i));
                SetLibraryField(piece, "Type", "1");
                piece->SetPosition(vec2(100.0f + 60.0f * static_cast<float>(i), 100.0f));
                piece->SetWidth(40.0f);
                piece->SetHeight(40.0f);
            }
        }
        WireRoom(grog);
        return grog;
    }
    std::shared_ptr<CGrogMinigame> Board() const { return Find<CGrogMinigame>("Scene.Grog"); }
    void TraceAll()
    {
        // The stroke starts on the board beside the pieces: a press on a
        // piece is the piece's own.
        MouseDrag({{60.0f, 120.0f}, {120.0f, 120.0f}, {180.0f, 120.0f}, {240.0f, 120.0f}});
        Frames(2);
    }
};

TEST_F(GrogPlay, ASymbolTracedJustBeforeASaveCountsAndTheNextWins)
{
    MakeBoard(2);
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    ASSERT_TRUE(Board()->IsActive());
    TakeMinigameLog();
    TraceAll();
    ASSERT_EQ(Board()->GetPhase(), CGrogMinigame::PHASE_WAITING);
    LeaveToSave();
    SaveAndReadBack();
    Enter();
    EXPECT_EQ(Board()->GetSymbolCount(), 2u);
    Frames(200);
    EXPECT_EQ(Board()->GetCompleted(), 1);
    EXPECT_EQ(Board()->GetPhase(), CGrogMinigame::PHASE_TRACING);
    TraceAll();
    Frames(200);
    EXPECT_TRUE(Board()->IsFinished());
    const Log log = TakeMinigameLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnSymbolComplete"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnFinished"), 1);
}

TEST_F(GrogPlay, LeavingAndEnteringAgainKeepsTheSymbols)
{
    MakeBoard(1);
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    Leave();
    Enter();
    EXPECT_EQ(Board()->GetSymbolCount(), 2u);
    LeaveToSave();
    SaveAndReadBack();
    Enter();
    EXPECT_EQ(Board()->GetSymbolCount(), 2u);
    TakeMinigameLog();
    TraceAll();
    Frames(200);
    EXPECT_TRUE(Board()->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    LeaveToSave();
    SaveAndReadBack();
    Enter();
    Frames(200);
    EXPECT_TRUE(Board()->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{});
}


// Two symbols traced one after the other; the saved run saves in the pause
// and the fades between them too.
const bool kGrogPlayed = AddBoardPlay({
    "Grog",
    [](BoardPlayTest& t) {
        auto grog = t.Placed<CGrogMinigame>("Grog", t.Scene(), {0.0f, 0.0f}, {600.0f, 400.0f});
        t.ListActions(grog, {"OnFinished", "OnFirstSymbolSet", "OnSymbolComplete"});
        auto symbols = t.Make<CPanel>("Symbols", grog);
        t.Refer(grog, "Symbols parent", symbols);
        SetLibraryField(grog, "Symbols to generate", "2");
        for (int s = 0; s < 2; ++s) {
            auto group = t.Make<CPanel>("S" + std::to_string(s), symbols);
            group->SetVisible(false);
            for (int i = 0; i < 3; ++i) {
                auto piece = t.Placed<CGrogFocusObject>("P" + std::to_string(i), group,
                                                        {100.0f + 60.0f * static_cast<float>(i), 100.0f}, {40.0f, 40.0f});
                SetLibraryField(piece, "Order number", std::to_string(i));
                SetLibraryField(piece, "Type", "1");
            }
        }
        t.WireRoom(grog);
    },
    {"Scene.Grog", "Scene.Grog.Symbols"},
    [](BoardPlayTest& t) {
        auto trace = [&t](const char* what) {
            return Kelvo::Test::SPlayStep{what, [&t] {
                                              auto grog = t.At<CGrogMinigame>("Scene.Grog");
                                              ASSERT_EQ(grog->GetPhase(), CGrogMinigame::PHASE_TRACING);
                                              const std::string symbol =
                                                  "Scene.Grog.Symbols.S" + std::to_string(grog->GetActiveSymbol());
                                              // From the board beside the first piece, over all three in order.
                                              const vec2 first = t.Centre(symbol + ".P0");
                                              std::vector<vec2> stroke{first - vec2(60.0f, 0.0f)};
                                              for (int i = 0; i < 3; ++i)
                                                  stroke.push_back(t.Centre(symbol + ".P" + std::to_string(i)));
                                              t.MouseDrag(stroke);
                                              t.Frames(2);
                                              EXPECT_EQ(grog->GetPhase(), CGrogMinigame::PHASE_WAITING);
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            trace("the first symbol traced"),
            Kelvo::Test::Wait(200, "the pause and the fades to the next symbol"),
            {"the next symbol shown",
             [&t] {
                 auto grog = t.At<CGrogMinigame>("Scene.Grog");
                 EXPECT_EQ(grog->GetCompleted(), 1);
                 EXPECT_EQ(grog->GetPhase(), CGrogMinigame::PHASE_TRACING);
             }},
            trace("the second symbol traced"),
            Kelvo::Test::Wait(200, "the pause and the fade out"),
        };
    },
    [](BoardPlayTest& t) {
        auto grog = t.At<CGrogMinigame>("Scene.Grog");
        EXPECT_TRUE(grog->IsFinished());
        EXPECT_EQ(grog->GetCompleted(), 2);
        EXPECT_EQ(MinigameLogOf("OnSymbolComplete"), Log{"OnSymbolComplete"});
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
