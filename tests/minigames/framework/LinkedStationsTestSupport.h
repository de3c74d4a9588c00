// What the tests of the boards of stations and movers (harbors and ships,
// slots and tokens) share: the sounds they log, and a mover driven as they
// drive it (a drag, its frames until it stops, the gestures it offers).
#pragma once

#include "core/base/MathTypes.h"
#include "platform/input/GestureEventInfo.h"
#include "sound/interface/ISoundManager.h"
#include "tests/minigames/framework/MinigameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// The engine's sound manager for the test: "play <name>" in the minigame
// log for every sound played.
class CStationSoundLog : public ISoundManager
{
public:
    void SetActive(bool) override {}
    bool CollectScriptFileNames(const std::string&, std::vector<std::string>&) override { return false; }
    std::shared_ptr<ISoundInstance> PlaySound(const std::string& name) override
    {
        MinigameLog().push_back("play " + name);
        return {};
    }
};

// Picks the mover up, drags the pointer to the point and, when asked, lets go.
template <class Mover>
void DragMoverTo(const std::shared_ptr<Mover>& mover, const vec2& to, bool release = true)
{
    SDragGestureEventInfo info;
    info.position = mover->GetGlobalPosition();
    mover->HandleDragStart(info);
    info.position = to;
    mover->HandleDragUpdate(info);
    if (release)
        mover->HandleDragEnd(info);
}

// Frames of 0.1 seconds until the mover stands still.
template <class Mover>
void RunMoverToRest(const std::shared_ptr<Mover>& mover)
{
    for (int frame = 0; frame < 100 && mover->IsMoving(); ++frame)
        mover->Update(0.1f);
    ASSERT_FALSE(mover->IsMoving());
}

template <class Mover>
GestureKindSet GesturesOfMover(const std::shared_ptr<Mover>& mover)
{
    GestureKindSet kinds;
    mover->GetExpectedGestures(kinds);
    return kinds;
}

} // namespace Kelvo::test
