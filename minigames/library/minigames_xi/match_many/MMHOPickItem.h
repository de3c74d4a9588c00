// A piece that finds one of the hidden-object scene's items when it is
// destroyed, and walls itself in with obstacles now and then.
#pragma once

#include "core/reflection/Reference.h"
#include "effects/particles/ParticleEffect2D.h"
#include "minigames/library/minigames_xi/match_many/MMObject.h"
#include "scenario/Scenario.h"

namespace Kelvo {

class CMMHOPickItem : public CMMObject
{
    KELVO_DECLARE_CLASS(CMMHOPickItem, CMMObject)

public:
    CMMHOPickItem();
    ~CMMHOPickItem() override;

    float GetTimeBetweenBarricades() const { return m_TimeBetweenBarricades; }
    std::shared_ptr<CParticleEffect2D> GetBarricadeEffect() const { return m_BarricadeEffect.Get(); }
    std::shared_ptr<CScenario> GetPickUpScenario() const { return m_PickUpScenario.Get(); }
    void SetBarricadeEffect(const std::shared_ptr<CParticleEffect2D>& effect) { m_BarricadeEffect = reference_ptr<CParticleEffect2D>(effect); }
    // Barricades now, then a new random wait.
    void StartBarricades();
    float GetBarricadeTimer() const { return m_BarricadeTimer; }
    void Update(float seconds) override;
    void OnLoad() override;
    // Besides its own destruction, finds one of the scene's remaining items
    // on every call.
    int32_t StartDestruction(float delay) override;

private:
    void BuildBarricadesAndWait();
    void Wait();

    float m_TimeBetweenBarricades = 5.0f;
    reference_ptr<CParticleEffect2D> m_BarricadeEffect;
    reference_ptr<CScenario> m_PickUpScenario;
    float m_BarricadeTimer = 0.0f;
};

} // namespace Kelvo
