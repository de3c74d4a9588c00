// The claw machine's on-screen joystick: a knob dragged within a circle of
// the widget, drawn with a stick from the centre to the knob. Let go, the
// knob returns to the centre; near one of the four extreme points it reports
// that direction.
#pragma once

#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class IGfxImage2D;

class CAutomatJoystick : public CWidget
{
    KELVO_DECLARE_CLASS(CAutomatJoystick, CWidget)

public:
    // Pixels a second at which a released knob returns to the centre.
    static constexpr float kReturnSpeed = 200.0f;
    // A direction holds within this share of the reach of its extreme point.
    static constexpr float kDirectionShare = 0.43f;

    // x -1 left, +1 right, else 0; y -1 up, +1 down, else 0.
    virtual vec2 GetDirection() const;

    const vec2& GetKnobPosition() const { return m_KnobPos; }
    bool IsGrabbed() const { return m_Grabbed; }
    const std::shared_ptr<IGfxImage2D>& GetStickImage() const { return m_StickImage; }
    const std::shared_ptr<IGfxImage2D>& GetKnobImage() const { return m_KnobImage; }

    void Update(float seconds) override;
    // Busy while the let-go knob springs back; the finish puts it home, its
    // direction with it: a settled move then starts no other.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void PrepareRender() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;
    void Destroy() override;

private:
    vec2 GetCentre() const;
    // The knob's farthest distance from the centre; 0 or less leaves no room.
    float GetReach() const;
    std::shared_ptr<IGfxImage2D> MakeImage(const std::string& texture, const vec2& size, int32_t order);

    // Reflected.
    std::string m_StickTexture = "pm_drazek.png";
    std::string m_KnobTexture = "pm_galka.png";
    float m_StickWidth = 16.0f;
    float m_KnobRadius = 20.0f;

    // Run-time state: the knob's centre from the widget's upper left corner.
    vec2 m_KnobPos;
    bool m_Grabbed = false;
    bool m_Up = false;
    bool m_Down = false;
    bool m_Left = false;
    bool m_Right = false;
    std::shared_ptr<IGfxImage2D> m_StickImage;
    std::shared_ptr<IGfxImage2D> m_KnobImage;
    int32_t m_DrawOrder = 0;
};

} // namespace Kelvo
