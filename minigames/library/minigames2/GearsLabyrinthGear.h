// A gear of the gears labyrinth: it carries three path points and turns in
// steps of 90 or 45 degrees over half a second, blocking the way while it
// turns. A handle crossing it makes it turn; the map may ask for turns too.
// Every finished turn raises an event named after the new angle.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class CGLPathpoint;

class CGearsLabyrinthGear : public CPanel
{
    KELVO_DECLARE_CLASS(CGearsLabyrinthGear, CPanel)

public:
    ~CGearsLabyrinthGear() override;

    // Turn requests; ignored while a turn runs. With the direction flag set
    // they clear it and ask for the opposite turn instead.
    virtual void RotateLeft90();
    virtual void RotateRight90();
    virtual void RotateLeft45();
    virtual void RotateRight45();
    void ChangeDirectionOfNextRotation() { m_ChangeDirection = true; }

    // A handle's current path point changed from previous to current.
    void OnHandlePassed(const std::shared_ptr<CGLPathpoint>& previous, const std::shared_ptr<CGLPathpoint>& current);
    // The angle's event, then the armed pairs are freed.
    void FireAngleEvents();
    // The skip's angle, when the gear has one; no event, nothing freed.
    void ApplySkipRotation();

    int32_t GetSetting() const { return m_Setting; }
    bool IsRotating() const { return m_Rotating; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;

private:
    // Step in degrees, delta in radians; the start event's name.
    void RequestTurn(int32_t step, float delta, const char* startEvent);
    void SetBlocked(const reference_ptr<CGLPathpoint>& a, const reference_ptr<CGLPathpoint>& b, bool blocked);
    void BlockPair(const reference_ptr<CGLPathpoint>& a, const reference_ptr<CGLPathpoint>& b)
    {
        SetBlocked(a, b, true);
    }
    void UnblockPair(const reference_ptr<CGLPathpoint>& a, const reference_ptr<CGLPathpoint>& b)
    {
        SetBlocked(a, b, false);
    }
    void FreeArmedPairs();
    void FreePathpointToBlock();

    reference_ptr<CGLPathpoint> m_PathpointToBlock;
    int32_t m_Setting = 0;
    reference_ptr<CGLPathpoint> m_Pathpoint1;
    reference_ptr<CGLPathpoint> m_Pathpoint2;
    reference_ptr<CGLPathpoint> m_Pathpoint3;
    bool m_UnblockAutomatically = true;
    bool m_Unblock1AfterRotation = false;
    bool m_Unblock3AfterRotation = false;
    bool m_ChangeDirection = false;
    bool m_SetSkipRotation = false;
    int32_t m_SkipRotation = 0;

    // The running turn; not saved.
    bool m_Rotating = false;
    float m_RotationTime = 0.0f;
    float m_RotationDuration = 0.5f;
    float m_RotationDelta = 0.0f;
    float m_StartRotation = 0.0f;
};

} // namespace Kelvo
