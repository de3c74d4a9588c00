// Minigames played as a player meets them: the map the test builds is
// written in a stored form and read back, entering it starts the minigame
// through its room's start action, and the pointer goes through the real
// input service's queue with a frame (input, update, render preparation)
// after each event. A save is the map's compiled form read into fresh
// services. Until a test turns the play on, the fixture is the plain
// minigame fixture.
#pragma once

#include "platform/input/LowLevelInput.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FrameBreaks.h"
#include "tests/support/MapForms.h"
#include "tests/support/QueuedPointer.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// How the fixture's room wires its minigame.
enum class ERoomRoad
{
    // Entering the room starts the minigame and leaving it stops it: a save
    // keeps the minigame stopped and the load's entry starts it again.
    StopsOnLeave,
    // The room only starts it, as a close-up starts its minigame each time
    // it is shown; nothing stops it, so a save keeps it active and the
    // load's entry starts nothing.
    OnlyStarts,
};

const char* RoomRoadName(ERoomRoad road);

class MinigamePlayTest : public MinigameTest
{
protected:
    static constexpr float kPlayFrame = 1.0f / 60.0f;

    static void SetUpTestSuite();
    void TearDown() override;

    // The real input service with its queue and a recording renderer.
    void PlayThroughInput();

    // A room in the scene whose entering starts the minigame, and on the
    // fixture's road (m_Road) whose leaving stops it.
    void WireRoom(const std::shared_ptr<CBaseMinigame>& minigame);
    // The map written in the form and read back in place of the built one,
    // with fresh services; the fixture's project, scene and test minigame
    // are the read ones. Objects the test holds are found again by name.
    void Reload(Kelvo::Test::EMapForm form);
    // Saved in the middle of play and loaded: the compiled form.
    void SaveAndLoad() { Reload(Kelvo::Test::EMapForm::Compiled); }
    void Enter();
    void Leave();
    // What the project does to the map before every save: busy objects end
    // their animations, the map is deactivated and its objects stopped. A
    // save straight after SaveAndLoad's write skips this.
    void LeaveToSave();
    // The object at the dotted path of names below the map's root.
    template <class T>
    std::shared_ptr<T> Find(const std::string& path) const
    {
        auto found = std::dynamic_pointer_cast<T>(m_Map->FindObjectByPath(path));
        EXPECT_TRUE(found) << path;
        return found;
    }

    // The queued input, the map's update and its render preparation.
    void Frame(float seconds = kPlayFrame);
    void Frames(int count, float seconds = kPlayFrame);
    // Each event is followed by a frame.
    void MouseMove(const vec2& at);
    void MouseDown(const vec2& at, uint32_t button = 0);
    void MouseUp(const vec2& at, uint32_t button = 0);
    void Click(const vec2& at, uint32_t button = 0);
    // Down at the first point, a move to each of the others, up at the last.
    void MouseDrag(const std::vector<vec2>& points);
    void TouchDrag(const std::vector<vec2>& points);
    static std::vector<vec2> Line(const vec2& from, const vec2& to, int steps)
    {
        return CQueuedPointer::Line(from, to, steps);
    }
    CLowLevelInput& Queue() const;

    std::shared_ptr<IInput> m_PlayInput;
    // It hands the input service nothing by itself: the tests fill the queue.
    std::shared_ptr<FakeSource> m_PlaySource = std::make_shared<FakeSource>();
    std::shared_ptr<CRecordingRenderer> m_PlayRenderer = std::make_shared<CRecordingRenderer>();
    std::unique_ptr<CQueuedPointer> m_Pointer;
    // What WireRoom builds.
    ERoomRoad m_Road = ERoomRoad::StopsOnLeave;
    // Every frame played, for a play broken off at one of them.
    Kelvo::Test::CPlayedFrames m_PlayedFrames;

private:
    bool m_Playing = false;
};

} // namespace Kelvo::test
