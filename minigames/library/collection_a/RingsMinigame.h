// Concentric rings turned by dragging around their centre; coupled rings
// ("partners") turn along by their own ratio. The rings start scrambled;
// once every ring is within a tolerance of its target they glide the rest of
// the way and the minigame finishes.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CMinigameObject;
class CWidget;
struct SEventCallInfo;

// One coupling read from a partner list: turning ring `from` by an angle
// turns ring `to` by ratio times that angle (rings counted from 0).
struct SRingCoupling
{
    size_t from = 0;
    size_t to = 0;
    float ratio = 0.0f;
};

// Reads "a;b;r" entries separated by a backslash and the character after
// it, ring numbers counted from 1, for a board of the given number of rings.
// The couplings read before a fault stay in the list; true when the whole
// text was read.
bool ParseRingPartners(const std::string& text, size_t ringCount, std::vector<SRingCoupling>& couplings);

class CRingsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CRingsMinigame, CBaseMinigame)

public:
    struct SPartner
    {
        std::weak_ptr<CMinigameObject> ring;
        float ratio = 0.0f;
    };
    struct SRing
    {
        std::weak_ptr<CMinigameObject> ring;
        std::vector<SPartner> partners;
    };

    // Connected to each ring's "OnDragStart".
    void OnRingClick(const SEventCallInfo& call);
    bool ParsePartners();
    // Every ring within the tolerance (degrees) of its target, whole turns aside.
    bool AreRingsInPlace(float toleranceDegrees) const;
    void RotateRingsToSolution();
    // The ring, then its partners by their ratios; at once for a duration of 0.
    void RotateRing(const std::shared_ptr<CMinigameObject>& ring, float angle, float duration);
    void Randomize(float duration);

    const std::vector<SRing>& GetRings() const { return m_Rings; }
    std::shared_ptr<CMinigameObject> GetHeldRing() const { return m_HeldRing; }
    bool IsSolving() const { return m_Solving; }

    void Update(float seconds) override;
    void Destroy() override;
    void DropHoldObject() override;
    void FinishMinigame() override;
    void InitMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    void TurnObject(const std::shared_ptr<CMinigameObject>& object, float angle, float duration);
    void FadeHighlight(const std::shared_ptr<CMinigameObject>& ring, bool in);
    std::vector<std::shared_ptr<CMinigameObject>> LockRings() const;
    float TargetOf(size_t index) const;

    // Reflected.
    reference_ptr<IHierarchyObject> m_RingsParent;
    std::string m_PartnersDescription;
    float m_RingAngleTolerance = 10.0f;
    std::vector<float> m_DesiredDegrees;
    std::vector<reference_ptr<CWidget>> m_HighlightWidgets;
    float m_HighlightFadeTime = 0.5f;
    std::string m_RotateSound;
    float m_SoundInterval = 0.0f;
    float m_RandomizationTimeout = 0.0f;
    bool m_PerformSkip = false;

    // Run-time state.
    std::vector<SRing> m_Rings;
    std::shared_ptr<CMinigameObject> m_HeldRing;
    vec2 m_PreviousPoint;
    float m_SoundTimer = 0.0f;
    bool m_Solving = false;
};

} // namespace Kelvo
