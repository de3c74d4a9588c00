// Every minigame played as a player meets it, from one table: each class's
// tests add their plays to it; a play builds its board in the fixture's map,
// and its steps go through the input queue with real frames. Each play runs
// straight, with a save and a load after every step, with a leave and an
// entry of its location after every step, and with its boards' pivots in
// their centres; the breaking runs run on both roads of the room (one that
// stops the minigame on leave, one that only starts it); the variants must
// end as the straight play does, and every run passes the play's own checks
// of the won board.
#pragma once

#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/PlayScript.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Kelvo::test {

class BoardPlayTest;

struct SBoardPlay
{
    // The test's name: the minigame's class, and what differs when one class has two plays.
    std::string name;
    // The board under the fixture's scene, with its room wired (WireRoom).
    std::function<void(BoardPlayTest&)> build;
    // What the pivoted run centres: the board, its pieces' parent and that
    // parent's parent, as paths below the map's root.
    std::vector<std::string> pivots;
    // The player's steps; they find what they touch by path when they run.
    std::function<std::vector<Kelvo::Test::SPlayStep>(BoardPlayTest&)> steps;
    // Checks of the end of the play, after every run.
    std::function<void(BoardPlayTest&)> won;
    uint32_t seed = 1;
    // For a long play: a save after every few steps, chosen so that every
    // kind of step still has a save after it.
    int stepsPerSave = 1;
    // Services the board needs beyond the fixture's (a dictionary, say):
    // set before the first entry and again after every load, which brings
    // fresh ones.
    std::function<void()> services = nullptr;
    // Why a leave and an entry of the location begin the board anew, for a
    // class that starts a new game at every start; such a play has no
    // re-entered run.
    std::string startsAnew = {};
};

// The play, marked as one whose board begins anew at every entry.
SBoardPlay StartsAnewOnEntry(SBoardPlay play, std::string why);

using BoardPlayParam = std::tuple<const SBoardPlay*, Kelvo::Test::EPlayRun, ERoomRoad>;

// Adds the play to the program's table; called from a static initialiser
// (`const bool kXPlayed = AddBoardPlay({...});`), before the tests are listed.
bool AddBoardPlay(SBoardPlay play);
// The plays of the table, for the test's parameters.
std::vector<const SBoardPlay*> BoardPlays();
// "<name>_<run>", and the road where the room only starts the minigame.
std::string BoardPlayName(const ::testing::TestParamInfo<BoardPlayParam>& info);

class BoardPlayTest : public MinigamePlayTest,
                      public Kelvo::Test::IPlayHost,
                      public ::testing::WithParamInterface<BoardPlayParam>
{
public:
    // The play of the test's parameter in its run; the variants are checked
    // against the straight play.
    void RunPlay();

    // For the plays' builders and steps.
    using MinigameTest::Make;
    using MinigameTest::MakeNamed;
    using MinigameTest::ListActions;
    using MinigameTest::Refer;
    using MinigameTest::MakeTimedScenario;
    using MinigameTest::MakeHud;
    using MinigamePlayTest::WireRoom;
    using MinigamePlayTest::Frames;
    using MinigamePlayTest::MouseMove;
    using MinigamePlayTest::MouseDown;
    using MinigamePlayTest::MouseUp;
    using MinigamePlayTest::MouseDrag;
    using MinigamePlayTest::TouchDrag;
    using MinigamePlayTest::Line;
    using MinigamePlayTest::Queue;
    std::shared_ptr<CHierarchy> Map() const { return m_Map; }
    std::shared_ptr<CNonWideScene2D> Scene() const { return m_Scene; }
    std::shared_ptr<CTestMinigame> TestGame() const { return m_Game; }
    CMinigameInventory& Inventory() const { return *m_Inventory; }
    CMinigameInput& Input() const { return *m_Input; }
    std::shared_ptr<CHierarchyObject> At(const std::string& path) const;
    template <class T>
    std::shared_ptr<T> At(const std::string& path) const
    {
        return Find<T>(path);
    }
    // Made under the parent, placed and sized.
    template <class T>
    std::shared_ptr<T> Placed(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent,
                              const vec2& at, const vec2& size)
    {
        return Kelvo::Test::LaidAt(Make<T>(name, parent), at, size);
    }
    // A button whose click sends the value to the target, as a map's buttons do.
    std::shared_ptr<CPanel> SendButton(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent,
                                       const vec2& at, const vec2& size,
                                       const std::shared_ptr<CHierarchyObject>& target, const std::string& value);
    // Where the object at the path is drawn: its middle, or a point given as
    // fractions of its size.
    vec2 Centre(const std::string& path) const;
    vec2 Point(const std::string& path, const vec2& fraction) const;
    // Where a point of the object's local space is drawn: measured from its
    // pivot, as its children's positions are (under a centred pivot that is
    // not the point of its rectangle that Point names).
    vec2 PointOfLocal(const std::string& path, const vec2& local) const;
    // The pointer at what the path names.
    void ClickOn(const std::string& path, uint32_t button = 0);
    void DragFromTo(const std::string& from, const std::string& to, int steps = 10);
    void Click(const vec2& at, uint32_t button = 0) { MinigamePlayTest::Click(at, button); }
    void Frame(float seconds = kPlayFrame) { MinigamePlayTest::Frame(seconds); }
    // Steps: a click on what the path names, a drag between two, a wait.
    static Kelvo::Test::SPlayStep ClickStep(BoardPlayTest& play, const std::string& path);
    static Kelvo::Test::SPlayStep DragStep(BoardPlayTest& play, const std::string& from, const std::string& to);

    // The play's host.
    void PlayFrame() override { Frame(); }
    void SaveAndResume() override;
    CHierarchy& PlayMap() override { return *m_Map; }
    bool CanReenter() const override { return true; }
    void LeaveAndEnter() override;
    Kelvo::Test::CPlayedFrames* PlayedFrames() override { return &m_PlayedFrames; }

protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh map for the next run, as the fixture's set-up makes it.
    void Restart();
    // The built map as a player meets it: read back from its source form
    // with fresh services, the random numbers seeded, the room entered.
    void EnterAsStored(uint32_t seed);

private:
    // One run of the play from a fresh map; the state it ends in.
    Kelvo::Test::SPlayTrace Run(const SBoardPlay& play, Kelvo::Test::EPlayRun run);

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    // The play of the run under way.
    const SBoardPlay* m_Play = nullptr;
};

} // namespace Kelvo::test
