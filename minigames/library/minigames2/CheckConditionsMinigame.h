// Check conditions: a minigame with no board of its own. The map builds the
// puzzle from other objects and states the solution as script conditions;
// the minigame finishes in the first active frame in which they hold, all of
// them or any one, as its flag says.
#pragma once

#include "minigames/framework/BaseMinigame.h"

#include <cstdint>

namespace Kelvo {

enum : uint32_t
{
    // "All conditions must be true": every condition must hold, else one is enough.
    CHECK_CONDITIONS_FLAG_ALL = 0x20000000,
};

class CCheckConditionsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CCheckConditionsMinigame, CBaseMinigame)

public:
    // Never animates: the map's own objects show the play.
    virtual bool IsAnimating(float& key);

    bool AllConditionsMustHold() const { return (m_ObjectFlags & CHECK_CONDITIONS_FLAG_ALL) != 0; }

    void Update(float seconds) override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    // Only while active.
    void FinishMinigame() override;
    void OnMinigameStart() override {}
    // A skip finishes nothing by itself: the map's actions on "OnSkipped"
    // are to make the conditions hold.
    void PerformSkip() override {}
    // Nothing to reset, and nothing to say about it.
    void ResetMinigame() override {}
};

} // namespace Kelvo
