// Meter boards drawn at random: a meter of one step to thirty with one
// slider to three, each of none to four notches scrolling the meter one to
// five steps a notch, moved by a left and a right button. The proper values
// are drawn from the steps a drawn play of slides reaches, in its order (none,
// one or several); a meter without proper values is never solved. The
// winning play is that play of slides, up to the slide that solves; the
// random play presses drawn buttons. The oracle plays the rule: a slide is
// refused at the slider's first or last notch and when the meter would go
// below step 0 or past its last; an accepted slide scrolls the meter, and
// when the scroll ends on the next proper value in order that value counts;
// the board finishes once the last one counts. Not drawn: slides pressed
// while a slider or the meter still moves, a meter of no steps or a slider
// that scrolls its meter no steps (a scroll of nothing never ends), the
// proper-step scenarios.
#include "minigames/library/collection_a/MeterMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

// A slide flies and scrolls for one second.
constexpr int kSlideFrames = 64;
constexpr float kMeterButton = 36.0f;

struct SMeterSlider
{
    int notches = 0;
    int meterSteps = 1;
};

// A press: a slider and a side (left when true).
using SMeterPress = std::pair<int, bool>;

struct SMeterBoard
{
    int meterSteps = 1;
    std::vector<SMeterSlider> sliders;
    // The play the proper values are drawn from, and which of its slides give one.
    std::vector<SMeterPress> plan;
    std::vector<bool> proper;
    std::vector<SMeterPress> random;
};

void showValue(const SMeterBoard& board, std::ostream& out)
{
    out << "meter of " << board.meterSteps << " steps; sliders";
    for (const SMeterSlider& slider : board.sliders)
        out << " [" << slider.notches << " notches x " << slider.meterSteps << "]";
    out << "; planned slides";
    for (size_t index = 0; index < board.plan.size(); ++index)
        out << " " << board.plan[index].first << (board.plan[index].second ? "L" : "R")
            << (board.proper[index] ? "*" : "");
    out << "; random presses";
    for (const auto& [slider, left] : board.random)
        out << " " << slider << (left ? "L" : "R");
}

rc::Gen<SMeterBoard> GenMeterBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 4), [](int sliders) {
        const auto press = rc::gen::pair(rc::gen::inRange(0, sliders), rc::gen::arbitrary<bool>());
        return rc::gen::apply(
            [](int meterSteps, std::vector<SMeterSlider> sliders, std::vector<SMeterPress> plan,
               std::vector<bool> proper, std::vector<SMeterPress> random) {
                proper.resize(plan.size(), false);
                return SMeterBoard{meterSteps, std::move(sliders), std::move(plan), std::move(proper),
                                   std::move(random)};
            },
            rc::gen::inRange(1, 31),
            rc::gen::container<std::vector<SMeterSlider>>(
                static_cast<size_t>(sliders),
                rc::gen::apply([](int notches, int steps) { return SMeterSlider{notches, steps}; },
                               rc::gen::inRange(0, 5), rc::gen::inRange(1, 6))),
            rc::gen::resize(5, rc::gen::container<std::vector<SMeterPress>>(press)),
            rc::gen::resize(5, rc::gen::container<std::vector<bool>>(rc::gen::arbitrary<bool>())),
            rc::gen::resize(4, rc::gen::container<std::vector<SMeterPress>>(press)));
    });
}

struct SMeterOracle
{
    std::vector<int> notch;
    int step = 0;
    size_t counted = 0;
    std::vector<int> values;
    bool finished = false;

    // Whether the slide was accepted.
    bool Slide(const SMeterBoard& board, const SMeterPress& press)
    {
        const auto index = static_cast<size_t>(press.first);
        const SMeterSlider& slider = board.sliders[index];
        const int to = step + (press.second ? -slider.meterSteps : slider.meterSteps);
        const int toNotch = notch[index] + (press.second ? -1 : 1);
        if (toNotch < 0 || toNotch > slider.notches || to < 0 || to > board.meterSteps)
            return false;
        notch[index] = toNotch;
        step = to;
        if (counted < values.size() && values[counted] == step)
            ++counted;
        finished = finished || (!values.empty() && counted == values.size());
        return true;
    }
};

SMeterOracle StartMeter(const SMeterBoard& board, std::vector<int> values)
{
    SMeterOracle oracle;
    oracle.notch.assign(board.sliders.size(), 0);
    oracle.values = std::move(values);
    return oracle;
}

// The steps the planned play ends its marked slides on.
std::vector<int> ProperValues(const SMeterBoard& board)
{
    SMeterOracle oracle = StartMeter(board, {});
    std::vector<int> values;
    for (size_t index = 0; index < board.plan.size(); ++index)
        if (oracle.Slide(board, board.plan[index]) && board.proper[index])
            values.push_back(oracle.step);
    return values;
}

std::string MeterButton(const SMeterPress& press)
{
    return std::string(press.second ? "Left" : "Right") + std::to_string(press.first);
}

SDrawnSteps MeterPresses(DrawnBoardTest& t, const SMeterBoard& board, const std::vector<SMeterPress>& presses,
                         bool stopAtFinish)
{
    SMeterOracle oracle = StartMeter(board, ProperValues(board));
    SDrawnSteps play;
    for (const SMeterPress& press : presses) {
        if (stopAtFinish && oracle.finished)
            break;
        Kelvo::Test::SPlayStep step = t.ClickPiece(MeterButton(press));
        step.waitFrames = kSlideFrames;
        play.steps.push_back(step);
        oracle.Slide(board, press);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildMeterBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SMeterBoard& board)
{
    const float rows = static_cast<float>(board.sliders.size());
    auto panel = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, {260.0f, 60.0f + 50.0f * rows});
    RC_ASSERT(panel != nullptr);
    auto minigame = t.Make<CMeterMinigame>("Game", panel);
    RC_ASSERT(minigame != nullptr);
    auto meter = t.Make<CMeter>("Meter", panel);
    RC_ASSERT(meter != nullptr);
    meter->SetPosition({10.0f, 10.0f});
    meter->SetTextureName("strip.png");
    SetLibraryField(meter, "Number of Steps", std::to_string(board.meterSteps));
    std::vector<std::string> values;
    for (int value : ProperValues(board))
        values.push_back(std::to_string(value));
    SetLibraryTexts(meter, "Proper Steps Values", values);
    for (size_t index = 0; index < board.sliders.size(); ++index) {
        const float y = 60.0f + 50.0f * static_cast<float>(index);
        auto slider = t.Placed<CMeterSlider>("Slider" + std::to_string(index), panel, {10.0f, y}, {20.0f, 20.0f});
        RC_ASSERT(slider != nullptr);
        t.Refer(slider, "Connected Meter", meter);
        SetLibraryField(slider, "Number of Steps", std::to_string(board.sliders[index].notches));
        SetLibraryField(slider, "Connected Meter Steps", std::to_string(board.sliders[index].meterSteps));
        for (bool left : {true, false}) {
            auto button = t.Placed<CWidget>(MeterButton({static_cast<int>(index), left}), panel,
                                            {left ? 160.0f : 210.0f, y}, {kMeterButton, kMeterButton});
            RC_ASSERT(button != nullptr);
            button->ConnectTrigger("OnClick", slider, left ? "SlideLeft" : "SlideRight");
        }
    }
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Meter, ())
{
    const SMeterBoard board = *GenMeterBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.minigame = "Game";
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildMeterBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.sliders.size(); ++index)
        for (bool left : {true, false})
            drawn.pieces.push_back(MeterButton({static_cast<int>(index), left}));
    drawn.winning = [board](DrawnBoardTest& t) {
        // Without proper values there is no win to play.
        if (ProperValues(board).empty())
            return SDrawnSteps{};
        return MeterPresses(t, board, board.plan, true);
    };
    drawn.random = [board](DrawnBoardTest& t) { return MeterPresses(t, board, board.random, false); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
