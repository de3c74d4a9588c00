// A gear of the gear-and-ball puzzle: the map turns it in 45 and 90 degree
// steps through its reflected functions. Each turn takes half a second,
// holds its path point blocked meanwhile and ends by running "On solved" or
// "On not solved" for the setting it reached.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

#include <cstdint>

namespace Kelvo {

class CPathpoint;

class CGear : public CPanel
{
    KELVO_DECLARE_CLASS(CGear, CPanel)

public:
    static constexpr float kTurnSeconds = 0.5f;

    CGear();
    ~CGear() override;

    // A request while a turn runs is dropped with its event and blocking.
    virtual void RotateLeft90();
    virtual void RotateLeft45();
    virtual void RotateRight90();
    virtual void RotateRight45();

    void Update(float seconds) override;
    void FinishAnimations() override;
    bool IsBusy(float& key) override;

    void CheckSolution();
    // Jumps to "Solution 1" and reports it solved.
    void ShowSolution();

    int32_t GetSetting() const { return m_Setting; }
    bool IsTurning() const { return m_Turning; }

private:
    // degrees: the setting's change; the setting wraps back into 0 to 359
    // once when it leaves that range on the side it moved to.
    void StartTurn(int32_t degrees, float rotationStep);
    void UnblockPathpoint();

    int32_t m_Solution1 = 0;
    int32_t m_Solution2 = 0;
    int32_t m_Setting = 0;
    bool m_Turning = false;
    float m_Elapsed = 0.0f;
    float m_Duration = kTurnSeconds;
    float m_Step = 0.0f;
    float m_StartRotation = 0.0f;
    reference_ptr<CPathpoint> m_PathpointToBlock;
};

} // namespace Kelvo
