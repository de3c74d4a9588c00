// A play broken off at one of its frames, where a player breaks it off: not
// only between two steps but in the middle of a move, an animation or a
// flight, at any frame where no button and no touch is held. The fixture
// tells its host every frame it plays (a gesture's own frames as well as a
// wait's); a run draws the frame from a straight run's frames, and each frame
// is told as busy (something in the map reported itself busy as it ended) or
// at rest, so a property can show where its draws landed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kelvo {
class CHierarchy;
class CHierarchyObject;
} // namespace Kelvo

namespace Kelvo::Test {

class IPlayHost;

enum class EFrameBreak
{
    None,
    // A save and a load into fresh services, the location entered again.
    Save,
    // The play's holder hidden and shown again through its "Visible" field,
    // as a close-up does when it closes and opens again.
    HideAndShow,
    // The location left through the project's map switch and entered again.
    Reenter,
    // The skip, as the player asks for it.
    Skip,
    // What runs settled first, as a save settles it, then the skip: what a
    // skip in the middle of a move must end as.
    SettleAndSkip,
};

const char* FrameBreakName(EFrameBreak kind);

// A break at the end of the play's frame `frame` (counted from 1), or at the
// first frame after it where no button or touch is held; at 0 before the
// first step, and past the play's last frame after its last step (after the
// win, say).
struct SFrameBreak
{
    EFrameBreak kind = EFrameBreak::None;
    int frame = 0;
};

// What a frame was doing as it ended.
struct SFrameMoment
{
    // The step it belongs to (the count of steps for after the last), and
    // whether it was a frame of the step's wait or of its gesture.
    int step = -1;
    bool inWait = false;
    // A button or a touch was held down, or an item carried: no break
    // lands here.
    bool held = false;
    // Something in the map reported itself busy: a move, an animation, a
    // flight still under way.
    bool busy = false;
    // What the map draws changed in this frame: something moved, turned,
    // faded or showed, whether it reports itself busy or not.
    bool moving = false;
};

// "busy in a gesture", "moving in a wait", "at rest in a wait", "at the
// start", "after the end".
std::string MomentName(const SFrameMoment& moment, int steps);

// The frames (counted from 1) a break may land on: no button or touch held;
// with insideAMove, only those where something was busy or moving.
std::vector<int> BreakableFrames(const std::vector<SFrameMoment>& frames, bool insideAMove);

// Whether the input service in force holds a mouse button or a touch down,
// or the player's hand carries an item.
bool IsInputHeld();
// What else the hand may carry, asked by IsInputHeld (a minigame's piece
// carried as the cursor, say); an empty one asks nothing.
void SetCarriedInHand(std::function<bool()> carried);
// Whether anything in the map reports itself busy.
bool IsMapBusy(CHierarchy& map);
// A digest of what the map draws: where each placed object is drawn, how
// opaque, and which of its drawables show. Two frames with one digest drew
// the same.
uint64_t DrawnDigest(CHierarchy& map);

// The frames a fixture plays, counted. The fixture calls Played at the end
// of every frame it plays; a watcher hears the count after each.
class CPlayedFrames
{
public:
    void Played();
    int Count() const { return m_Count; }
    // The watcher hears every frame counted from now on; an empty one stops.
    void Watch(std::function<void(int)> watcher);

    // While one lives, the frames played are a break's own: neither counted
    // nor heard.
    class CPaused
    {
    public:
        explicit CPaused(CPlayedFrames& frames) : m_Frames(frames) { ++m_Frames.m_Paused; }
        ~CPaused() { --m_Frames.m_Paused; }
        CPaused(const CPaused&) = delete;
        CPaused& operator=(const CPaused&) = delete;

    private:
        CPlayedFrames& m_Frames;
    };

private:
    int m_Count = 0;
    int m_Paused = 0;
    std::function<void(int)> m_Watcher;
};

// The holder hidden through its reflected "Visible" field, a frame, shown
// again the same way, and a frame: what a close-up closed and opened again
// does to what it holds. The frames are the caller's (one that takes none of
// the play's time keeps the clocks where the straight play's are).
void HideAndShowThroughVisible(CHierarchyObject& holder, const std::function<void()>& frame);

// Runs the break on the host, its own frames uncounted.
void RunFrameBreak(IPlayHost& host, EFrameBreak kind);

} // namespace Kelvo::Test
