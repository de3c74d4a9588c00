// A highlight draws the player's eye to one place: while it runs it darkens
// the screen around a soft square spot on its target, types a caption into a
// label letter by letter and speaks it, and ends after its show time or on
// clicks, fading in and out. In flashlight mode the spot follows the pointer,
// a drag or a point the hint system names, and tells when it passes over
// the target.
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/Reference.h"
#include "game/map/HighlightMesh.h"
#include "game/objects/LogicObject.h"
#include "logic/actions/GuideTargets.h"
#include "scenario/SceneGameHooks.h"
#include "widgets/Label.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class IGfxCustom2D;

class CHighLight : public CLogicObject, public IHighlight, public ISceneHighlight
{
    KELVO_DECLARE_CLASS(CHighLight, CLogicObject)

public:
    // A typing step this long types whatever is left.
    static constexpr float kCompleteStep = 1000.0f;
    // A spot without a target sits at the centre of the reference screen.
    static constexpr float kReferenceCentreX = 512.0f;
    static constexpr float kReferenceCentreY = 384.0f;

    CHighLight();
    ~CHighLight() override;

    // Nothing while fading in.
    virtual void Start();
    // Ends the show once the caption is complete.
    virtual void Close();
    // Begins the fade-out (at once outside the HUD's map).
    virtual void EndShow();
    virtual bool IsFollowingCursor() { return m_FollowCursor; }
    // Raises "DoFlashlightDrop" while following and active.
    void OnAnyItemSelected();

    // The point every following highlight heads for at its next step.
    static void SetFlashlightTarget(const vec2& globalPoint);

    // IHighlight
    void Invoke() override { Start(); }

    bool IsActive() override { return m_HLActive; }
    bool IsHighlightShown() override { return m_HLActive && m_FollowCursor; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    bool LoadLegacyProperty(const std::string& name, const std::string& group, const std::string& text) override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    using CLogicObject::OnDragCancel;
    using CLogicObject::OnDragEnd;
    using CLogicObject::OnDragUpdate;
    void OnMouseMove(const std::shared_ptr<CHierarchyObject>& target, const vec2& position, int32_t modifiers) override;
    void OnDragUpdate(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void OnDragEnd(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void OnDragCancel(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void ApplyColorToGfxObjects() override;
    void RefreshAppearance() override;
    // The fade-out step of the highlight (not the widget's fade).
    void FadeOut(float seconds) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void HandleKeyDown(int32_t keyCode) override;

    float GetAlpha() const { return m_Alpha; }
    float GetFullAlpha() const;
    bool IsWaiting() const { return m_Waiting; }
    bool IsFadingIn() const { return m_FadingIn; }
    bool IsFadingOut() const { return m_FadingOut; }
    const vec2& GetSpotPosition() const { return m_SpotPosition; }
    const OverlayRect& GetTextureRect() const { return m_TexRect; }
    const std::shared_ptr<IGfxCustom2D>& GetOverlay() const { return m_Overlay; }
    // The spot's centre in global coordinates for this frame.
    vec2 SpotPoint();

private:
    void BeginShow();
    // One step of the caption; true while it typed or waited.
    bool TypeCaption(float seconds);
    void ApplyAlpha();
    void Finish();
    void MoveToHighlightParent();
    void PlaceOnScreen();
    vec2 ScreenOrigin() const;
    vec2 NativeResolution() const;
    void CreateOverlay();
    void SetUpOverlay();
    void RebuildOverlay(bool full);
    void RefreshOverlayColor();
    vec2 FlashlightStartPoint();
    void PlaceFlashlightAtStart();
    void StepFlashlight(float seconds);
    void TestTargetReached(const vec2& globalPoint);
    bool IsMapPaused() const;
    bool IsInHudMap() const;
    std::shared_ptr<CLabel> CaptionLabel() const;

    reference_ptr<CWidget> m_Target;
    vec2 m_Offset{0.0f, 0.0f};
    float m_Radius = 100.0f;
    float m_ShowSpeed = 50.0f;
    float m_TextEnterDelay = 0.0f;
    float m_ShowTime = 7.0f;
    int32_t m_MaxAlpha = 200;
    float m_DelayTime = 0.0f;
    reference_ptr<CLabel> m_Label;
    std::string m_BackgroundTexture;
    std::string m_SpotTexture = "spot.png";
    float m_FadeTime = 0.3f;
    bool m_FollowCursor = false;
    bool m_MoveToHud = true;
    reference_ptr<CHierarchyObject2D> m_FlashlightSpot;
    bool m_CatchInput = true;
    float m_FollowSpeed = 1100.0f;
    bool m_HLActive = false;
    reference_ptr<IHierarchyObject> m_ParentObject;
    // Its name there: a same-named object under the HUD makes it take another.
    std::string m_HomeName;

    // Read from older maps and turned into the caption label at load.
    std::string m_LegacyText;
    std::string m_LegacyFont;
    float m_LegacyLineSpacing = 0.0f;
    vec2 m_LegacyTextPosition{341.0f, 231.0f};
    float m_LegacyTextWidth = 450.0f;

    std::string m_CaptionKey;
    float m_Alpha = 0.0f;
    float m_DelayLeft = 0.0f;
    float m_ShowLeft = 0.0f;
    float m_TextEnterLeft = 0.0f;
    float m_TypedTime = 0.0f;
    bool m_Waiting = false;
    bool m_FadingIn = false;
    bool m_FadingOut = false;

    vec2 m_Goal{0.0f, 0.0f};
    vec2 m_SpotPosition{0.0f, 0.0f};
    vec2 m_PointerOffset{0.0f, 0.0f};
    bool m_Moved = false;
    bool m_Dragging = false;
    bool m_MovingToGoal = false;
    bool m_TargetReached = false;
    float m_ReferenceLength = 100.0f;

    std::shared_ptr<IGfxCustom2D> m_Overlay;
    OverlayRect m_TexRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Kelvo
