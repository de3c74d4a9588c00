// The switcher into a hidden-object map. It follows the scenes behind it
// (the classic and inventory scenes of its target map and those inside its
// mini close-up, collected once): it takes input, with its particle effect
// playing, only while one of them is under way. On expert difficulty the
// effect never plays. A click also opens the mini close-up.
#pragma once

#include "core/reflection/Reference.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/zoom/HOSceneWrapper.h"
#include "game/zoom/ZoomContent.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CHOSwitcher : public CHierarchySwitcher
{
    KELVO_DECLARE_CLASS(CHOSwitcher, CHierarchySwitcher)

public:
    CHOSwitcher();
    ~CHOSwitcher() override;

    // Appended as it is; the list is not sorted again. The object must
    // answer IHOSwitchScene.
    void AddHOInstance(const std::shared_ptr<CHierarchyObject>& instance);
    const std::vector<std::shared_ptr<cHoInstanceWrapper>>& GetScenes() const { return m_Scenes; }
    bool IsCollected() const { return m_Collected; }
    // Collects once, then follows the scenes: activation and the particle.
    void Refresh();

    void Update(float seconds) override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnClick(int32_t kind, const vec2& position) override;
    bool IsActive() override;
    bool CanSwitch() override { return false; }
    bool CheckConditions() override { return true; }

private:
    void CollectScenes();
    void AddScenesOf(const std::shared_ptr<IHierarchyObjectCollection>& found);
    void SwitchParticle(bool on);

    reference_ptr<CParticleEffect2D> m_Particle;
    reference_ptr<CZoomContent> m_MiniHoZoom;

    std::vector<std::shared_ptr<cHoInstanceWrapper>> m_Scenes;
    bool m_Collected = false;
    bool m_Refreshing = false;
};

} // namespace Kelvo
