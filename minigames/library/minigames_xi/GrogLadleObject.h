// The ladle of the symbol-tracing minigame: a piece the player moves over
// the symbol instead of the bare pointer. Taken up by a click (or always
// movable in gesture mode), it reports each change of the focus object under
// the pointer and flies back to where each gesture began.
#pragma once

#include "minigames/framework/MinigameObject.h"

#include <memory>
#include <string>

namespace Kelvo {

class CGrogFocusObject;
class CGrogMinigame;

class CGrogLadleObject : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CGrogLadleObject, CMinigameObject)

public:
    static constexpr int32_t kHoverCursorPriority = 3;
    static constexpr const char* kNoCursor = "Default";

    CGrogLadleObject();
    ~CGrogLadleObject() override;

    void Update(float seconds) override;
    void OnHierarchyDeactivated() override;
    void OnLoad() override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void HandleGrabStart(SGrabGestureEventInfo& info) override;
    void HandleGrabUpdate(SGrabGestureEventInfo& info) override;
    void HandleGrabEnd(SGrabGestureEventInfo& info) override;
    void HandleGrabCancel(SGrabGestureEventInfo& info) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;

    virtual bool IsTaken() { return m_Taken; }
    // Resets the minigame's attempt when asked to and the minigame exists.
    virtual void CancelPattern(bool cancel);
    virtual void TrackFocus(const std::shared_ptr<CHierarchyObject>& object);

    // Reflected. Both do nothing for a ladle outside a symbol-tracing minigame.
    void TakeUp();
    void PutDown();

    std::shared_ptr<CGrogMinigame> GetMinigame();

private:
    // The flight back, the end of a grab, then the reset.
    void ReturnToStart(bool endsGrab);
    // Drag and grab expected in click mode only once taken up.
    void ApplyGestureSwitches(bool taken);

    // Reflected.
    std::string m_CursorTexture;
    vec2 m_CursorHotspot;
    std::string m_Cursor = kNoCursor;
    float m_FlightTime = 0.33f;
    bool m_CancelWhenOutOfBounds = true;
    bool m_UseDrag = true;
    bool m_OverrideOnClick = false;

    // Run-time.
    bool m_Taken = false;
    bool m_Held = false;
    std::weak_ptr<CGrogMinigame> m_Minigame;
    std::shared_ptr<CGrogFocusObject> m_CurrentFocus;
    vec2 m_StartPosition;
};

} // namespace Kelvo
