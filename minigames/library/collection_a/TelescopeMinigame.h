// A look through a telescope: a panorama pans behind a clip window away from
// the pointer (mouse) or the drag (touch) while two scales on the rim follow
// it; three zoom levels are switched by reflected functions; a border can
// push the view back; six control points raise their events when they come
// into the control area. The map decides the outcome: the minigame never
// finishes itself and its skip only does the framework's bookkeeping.
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Kelvo {

class CHierarchySwitcher;
class CMinigameObject;
class CWidget;

class CTelescopeMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CTelescopeMinigame, CBaseMinigame)

public:
    static constexpr int kViews = 3;
    static constexpr int kControlPoints = 6;

    void SwitchToView(uint32_t view);
    void SwitchToCloseView() { SwitchToView(0); }
    void SwitchToMiddleView() { SwitchToView(1); }
    void SwitchToFarView() { SwitchToView(2); }
    void StartMove();
    void StopMove();
    // Nothing in touch mode.
    void StartStopMove();
    void ViewDragStart();
    void ViewDragEnd();
    // A touch on the moving panel inside the control area clicks the control point under it.
    void OnMovePanelTap(vec2 point);
    void RemoveTelescopeBorder();
    // Index 0 to 5; the view jumps so the control point sits in the area's centre.
    void SkipToControlPoint(int index);
    void SkipToControlPoint1() { SkipToControlPoint(0); }
    void SkipToControlPoint2() { SkipToControlPoint(1); }
    void SkipToControlPoint3() { SkipToControlPoint(2); }
    void SkipToControlPoint4() { SkipToControlPoint(3); }
    void SkipToControlPoint5() { SkipToControlPoint(4); }
    void SkipToControlPoint6() { SkipToControlPoint(5); }
    // The framework's own stop and start, whatever a derived class makes of them.
    void PauseGame() { CBaseMinigame::StopMinigame(); }
    void ResumeGame() { CBaseMinigame::StartMinigame(); }

    bool IsMoving() const { return m_Moving; }
    uint32_t GetCurrentFocus() const { return m_CurrentFocus; }
    bool IsDragMode() const { return m_DragTelMov; }

    // Units per pixel of the map's 2D scene, kept once found; (1, 1) without one.
    vec2 GetViewScale();
    vec2 GetTelescopeCenter();
    rect GetPanoramaRect();
    // From the object's global position (its top-left whatever its pivot) by its scaled size.
    rect GetObjectRect(const std::shared_ptr<CHierarchyObject2D>& object);

    void Update(float seconds) override;
    void Destroy() override;
    void FinishMinigame() override;
    void InitMinigame() override;
    // The skip only does the framework's bookkeeping: the map ends the game.
    void PerformSkip() override {}

private:
    void SetMoveMode(bool on);
    void SetPanelsInput(bool movingPanel, bool stopPanel);
    void ShowViewPart(const std::shared_ptr<CWidget>& part, bool instant);
    void HideViewPart(const std::shared_ptr<CWidget>& part, bool instant);
    void MoveTelescope(float seconds);
    void MovePanorama(const vec2& delta, float seconds);
    void ClampPanorama();
    void CenterPanorama();
    void SetPanoramaPosition(const vec2& position);
    void UpdateScales();
    void DetectControlPoints();
    bool IsPointerOverControlPoint();
    // The first control point that shows and contains the point.
    std::shared_ptr<CWidget> ControlPointAt(const vec2& point);
    vec2 GetPanoramaPosition();

    template <size_t I>
    static reference_ptr<CWidget>* ViewGroupField(CRttiClass* object);
    template <size_t I>
    static reference_ptr<CWidget>* ClipWindowField(CRttiClass* object);
    template <size_t I>
    static reference_ptr<CWidget>* ControlPointField(CRttiClass* object);

    // Reflected.
    std::array<reference_ptr<CWidget>, kViews> m_ViewGroups;
    std::array<reference_ptr<CWidget>, kViews> m_ClipWindows;
    reference_ptr<CWidget> m_PanoramaGroup;
    reference_ptr<CHierarchyObject2D> m_CenterOfTelescope;
    vec2 m_PanoramaSize;
    float m_MaxSpeed = 500.0f;
    reference_ptr<CWidget> m_InclinationScale;
    reference_ptr<CWidget> m_DirectionScale;
    std::array<reference_ptr<CWidget>, kControlPoints> m_ControlPoints;
    reference_ptr<CWidget> m_ControlArea;
    reference_ptr<CHierarchyObject2D> m_BorderWidget;
    float m_ActiveCursorAreaRadius = 350.0f;
    std::string m_OverCursor = "telescope_cursor.png";
    std::string m_MoveSound;
    float m_SoundStepDistance = 150.0f;
    reference_ptr<CHierarchySwitcher> m_BackSwitcher;
    reference_ptr<CMinigameObject> m_MovingPanel;
    reference_ptr<CWidget> m_StopMovingPanel;
    uint32_t m_CurrentFocus = 1;
    vec2 m_DirectionScalePos;
    vec2 m_InclinationScalePos;
    bool m_DragTelMov = false;
    // Stored with the game: a save does not stop the panning.
    bool m_Moving = false;

    // Run-time state.
    vec2 m_DragStart;
    float m_SoundDistance = 0.0f;
    float m_BorderLock = 0.0f;
    bool m_ControlPointInArea = false;
    int m_LastControlPoint = -1;
    vec2 m_ViewScale;
    // The move mode last applied: the cursor changes, and the filter's
    // level is cleared, only when the mode changes.
    std::optional<bool> m_MoveModeApplied;
};

} // namespace Kelvo
