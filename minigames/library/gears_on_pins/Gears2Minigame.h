// The gears-on-pins puzzle: loose gears dropped on pins mesh where their
// circles overlap; locked motor gears turn every gear connected to them,
// each by the ratio of the radii, and a group with a conflict stands still.
// The puzzle is won when every gear of "Finish Gears" turns. The drops
// (pins, put-down areas, the selection marker) live in Gears2MinigameDrops.cpp.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CBaseScene2D;
class CGear2Object;
class CGear2Pin;
class CGear2PutDownArea;
class CParticleEffect2D;
class CWidget;
struct SGrabGestureEventInfo;

class CGears2Minigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CGears2Minigame, CBaseMinigame)

public:
    // Gears lying this close to a pin at load are put on it.
    static constexpr float kSnapDistance = 5.0f;

    CGears2Minigame();
    ~CGears2Minigame() override;

    void RebuildMeshing();
    void ClearComponent(int32_t id);
    void CollectGears(std::vector<std::shared_ptr<CGear2Object>>& out);
    void CollectPins(std::vector<std::shared_ptr<CGear2Pin>>& out);
    void CollectPutDownAreas(std::vector<std::shared_ptr<CGear2PutDownArea>>& out);

    // A record is given when a gear already on the target pin may be pushed off.
    bool TryAttachGear(const std::shared_ptr<CGear2Object>& gear, const vec2& point, SGrabGestureEventInfo* record);
    bool PutDownGear(const std::shared_ptr<CGear2Object>& gear, const vec2& point, bool force);
    void ShowSelection(const std::shared_ptr<CGear2Object>& gear);
    void HideSelection();
    std::shared_ptr<CGear2Object> GetSelectedGear() const { return m_SelectedGear; }
    void SetSelectedGear(const std::shared_ptr<CGear2Object>& gear) { m_SelectedGear = gear; }

    const std::vector<std::shared_ptr<CGear2Object>>& GetGears() const { return m_Gears; }
    const std::vector<std::shared_ptr<CGear2Object>>& GetDrivers() const { return m_Drivers; }
    std::shared_ptr<CBaseScene2D> FindScene() const;
    // A gear's radius where the drops and the meshing measure: on the screen,
    // as the gear is drawn there.
    static float ScreenRadius(CBaseScene2D& scene, CGear2Object& gear);

    void Update(float seconds) override;
    void Destroy() override;
    void OnLoad() override;
    void FinishMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override {}

private:
    bool IsFinishReached() const;
    // Every gear in the hand back where it was taken from, the marker hidden.
    void LetGoHeldGears();

    std::vector<std::shared_ptr<CGear2Object>> m_Drivers;
    std::vector<std::shared_ptr<CGear2Object>> m_Gears;
    std::vector<std::shared_ptr<CGear2Pin>> m_Pins;
    std::vector<reference_ptr<CGear2Object>> m_FinishGears;
    std::vector<std::shared_ptr<CGear2PutDownArea>> m_PutDownAreas;
    reference_ptr<CWidget> m_Selection;
    bool m_UsePins = true;
    bool m_ScaleSelection = true;
    reference_ptr<CParticleEffect2D> m_SelectedGearHighlight;
    std::shared_ptr<CGear2Object> m_SelectedGear;
};

} // namespace Kelvo
