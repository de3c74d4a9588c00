// A track that animates nothing: each key carries an "OnFire" action list,
// which runs when the track's clock passes the key.
#pragma once

#include "scenario/Key.h"
#include "scenario/Track.h"

namespace Kelvo {

class CKeyFireAction : public CKey
{
    KELVO_DECLARE_CLASS(CKeyFireAction, CKey)

public:
    void Fire() { FireActionList("OnFire"); }
};

class CFireActionsTrack : public CTrack
{
    KELVO_DECLARE_CLASS(CFireActionsTrack, CTrack)

public:
    void Update(float seconds) override;
    void OnLoad() override {}
    // Sets the clock and the direction; nothing is applied or fired.
    void Start(float time, bool forward) override;
    void SortKeys() override;
    void SetPaused(bool paused) override;
    float GetDuration() override;
    // Both stop the track and jump to t, firing the keys passed over.
    void SkipToEnd(float t, int mode) override;
    void ApplyEndState(float t) override;
    // A jump: every key passed over fires, in the order of travel.
    void SetTime(float t) override;
    bool CanPackKeys() const override { return false; }

private:
    void FireKey(int index);
    // The highest key index whose time is at or before t; -1 when none.
    int LastKeyAtOrBefore(float t);
};

} // namespace Kelvo
