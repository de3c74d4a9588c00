// The achievements as the project's achievements node drives them: the
// container of the game's achievements takes the game events one by one, and
// registers with the node through the project of its map.
#pragma once

#include "core/engine/interface/GameEvent.h"

#include <memory>

namespace Kelvo {

class IAchievementContainer
{
public:
    virtual ~IAchievementContainer() = default;
    // Offers the event to every achievement; true when one of them changed.
    // Achievements may post further events meanwhile.
    virtual bool HandleEvent(const SGameEvent& event) = 0;
    // Every achievement tells the achievement back end its progress.
    virtual void PushAllProgress() = 0;
    // Every achievement not completed starts again for a new game.
    virtual void ResetUncompletedForNewGame() = 0;
    // Completes every achievement not completed yet.
    virtual void CompleteAll() = 0;
};

// CProject: hands the container on to its achievements node; nothing happens
// without a node.
class IAchievementsNode
{
public:
    virtual ~IAchievementsNode() = default;
    // The container calls it when it starts, and with empty when it goes.
    virtual void SetContainer(const std::shared_ptr<IAchievementContainer>& container) = 0;
};

} // namespace Kelvo
