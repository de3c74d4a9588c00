// The invitation: gears wait in the slots of two containers; the player
// drags them onto the pins of a left and a right pin group, where a gear may
// overlap the other pins' gears only by "Tolerance". When every pin holds
// its required gear all pins turn together, and then the minigame finishes.
// A skip flies each required gear to its pin and every wrong gear back to a
// free slot of its side, then plays the same ending.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CForwarder;
class CInvitationPin;
class CItem;

class CInvitationMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CInvitationMinigame, CBaseMinigame)

public:
    using PinList = std::vector<std::shared_ptr<CInvitationPin>>;

    CInvitationMinigame();
    ~CInvitationMinigame() override;

    // The gear's half width reaches no other pin's gear by more than
    // "Tolerance", nor the centre of an empty pin; equality fits.
    bool FitsWithoutOverlap(const CInvitationPin& pin, const CItem& gear) const;
    // Solved when every pin but the one taking a gear holds its required gear.
    void CheckSolved(const CInvitationPin& pin);
    void SkipSide(const PinList& pins, const std::shared_ptr<CHierarchyObject>& container);
    // Once every skip flight has ended: the valid gears hide and the puzzle is solved.
    void CompleteSkipFlights(bool finishNow);

    bool IsSolved() const { return m_Solved; }
    float GetLargestGearWidth() const { return m_LargestGearWidth; }
    const PinList& GetLeftPins() const { return m_LeftPins; }
    const PinList& GetRightPins() const { return m_RightPins; }
    size_t GetSkipFlightCount() const { return m_SkipFlights.size(); }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void Destroy() override;
    void InitMinigame() override;
    void OnMinigameStart() override;
    void OnMapEnteredInPlay() override;
    void PerformSkip() override;

private:
    void CollectPins(const reference_ptr<CHierarchyObject>& group, PinList& pins);
    // Every pin of both sides, left first.
    template <class Visit>
    void ForEachPin(Visit visit) const;

    reference_ptr<CHierarchyObject> m_LeftPinGroup;
    reference_ptr<CHierarchyObject> m_RightPinGroup;
    reference_ptr<CHierarchyObject> m_LeftContainer;
    reference_ptr<CHierarchyObject> m_RightContainer;
    PinList m_LeftPins;
    PinList m_RightPins;
    // A flight made at once is kept empty: it counts as ended.
    std::vector<std::shared_ptr<CForwarder>> m_SkipFlights;
    float m_Tolerance = 0.0f;
    float m_RotationTime = 2.0f;
    float m_RotationLength = 1.0f;
    float m_SkipFlightTime = 1.0f;
    float m_TimeSinceSolved = 0.0f;
    bool m_Solved = false;
    bool m_RotationStarted = false;
    float m_LargestGearWidth = 0.0f;
};

} // namespace Kelvo
