// A lantern of the lamps puzzle: transparent over its compartment picture,
// opaque in the hand and on the board, where it stands on a cell and plays
// its light scenarios. Its gestures go to its minigame.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/MinigameObject.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Kelvo {

class CLampsMinigame;
class CScenario;

class CLampsLantern : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CLampsLantern, CMinigameObject)

public:
    CLampsLantern();
    ~CLampsLantern() override;

    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void HandleGrabStart(SGrabGestureEventInfo& info) override;
    void HandleGrabEnd(SGrabGestureEventInfo& info) override;
    void HandleGrabCancel(SGrabGestureEventInfo& info) override;
    // Visible in the tree; the piece's own enabled state is not asked.
    bool CanInteract() override;

    virtual std::shared_ptr<CLampsMinigame> GetMinigame();
    virtual void SetMinigame(const std::shared_ptr<CLampsMinigame>& minigame) { m_Minigame = minigame; }
    virtual void SetStartPosition(float x, float y) { m_StartPosition = vec2(x, y); }

    // Plays "Light On" or "Light Off"; silent while its minigame is not
    // playing or is loading.
    void SetLit(bool on);
    void ReturnToCompartment();
    // Stands on the cell; answers the previous cell.
    std::pair<int32_t, int32_t> PlaceAt(const vec2& position, int32_t column, int32_t row);

    bool IsOnMap() const { return m_OnMap; }
    int32_t GetColumn() const { return m_Column; }
    int32_t GetRow() const { return m_Row; }
    vec2 GetStartPosition() const { return m_StartPosition; }

    static constexpr color kInHand{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr color kInCompartment{1.0f, 1.0f, 1.0f, 0.0f};

private:
    // Reflected.
    reference_ptr<CScenario> m_LightOff;
    reference_ptr<CScenario> m_LightOn;
    int32_t m_Column = 0;
    int32_t m_Row = 0;
    bool m_OnMap = false;

    // Run-time.
    vec2 m_StartPosition;
    std::weak_ptr<CLampsMinigame> m_Minigame;
};

} // namespace Kelvo
