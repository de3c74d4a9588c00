// Four concentric rings, each with its own number of equally spaced
// positions and direction, turned one position at a time by the map through
// the minigame's reflected functions. Every start puts the rings away from
// home; the puzzle is solved when every ring stands on a whole turn.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CWidget;

class CFishMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CFishMinigame, CBaseMinigame)

public:
    // What the ring operations take: the ring, its direction and its positions.
    struct SRing
    {
        reference_ptr<CWidget> ring;
        bool clockwise = true;
        int32_t steps = 0;
    };

    // A quotient this near a whole number counts as it, so that float end
    // angles of the turns land on their position.
    static constexpr float kWholeTolerance = 0.001f;

    CFishMinigame();
    ~CFishMinigame() override;

    // Reflected; each turns its ring one position.
    void RotateOutmost();
    void RotateOuter();
    void RotateInner();
    void RotateInmost();

    // The four rings, outmost first.
    SRing GetRing(int index) const;
    // A ring that does not resolve, or has under 2 positions, is not played.
    static std::shared_ptr<CWidget> PlayedRing(const SRing& ring);
    void RotateRing(const SRing& ring);

    virtual bool IsSolved();
    virtual bool IsRingAligned(const SRing& ring);
    virtual void ShowRingSolution(const SRing& ring);

    float GetRotationTimer() const { return m_RotationTimer; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void FinishMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;

private:
    // Starts a turn by the angle at the ring's speed and marks the rings untested.
    void StartTurn(const std::shared_ptr<CWidget>& ring, float delta);
    // Once after the turns: finishes when every ring is home.
    void TestRings();

    reference_ptr<CWidget> m_OutmostRing;
    reference_ptr<CWidget> m_OuterRing;
    reference_ptr<CWidget> m_InnerRing;
    reference_ptr<CWidget> m_InmostRing;
    bool m_OutmostClockwise = true;
    bool m_OuterClockwise = false;
    bool m_InnerClockwise = true;
    bool m_InmostClockwise = false;
    int32_t m_OutmostSteps = 8;
    int32_t m_OuterSteps = 6;
    int32_t m_InnerSteps = 6;
    int32_t m_InmostSteps = 4;
    float m_RotationSpeed = 0.2f;

    // Run-time.
    float m_RotationTimer = 0.0f;
    bool m_Tested = true;
    std::vector<std::shared_ptr<CForwarder>> m_Turns;
};

} // namespace Kelvo
