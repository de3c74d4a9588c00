// The highlight with any number of spots: each CHighLightSpot child of its
// "Spots" object clears a square around its target in one darkening mesh.
// It has no caption; it fades in, steps forward on clicks ("OnStepForward")
// and fades out after its show time or, with "Hide on click", on a click.
#pragma once

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"
#include "game/map/HighlightMesh.h"
#include "game/objects/LogicObject.h"
#include "logic/actions/GuideTargets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CWidget;
class IGfxCustom2D;

class CHighLightSpot : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CHighLightSpot, CHierarchyObject)

public:
    CHighLightSpot();
    ~CHighLightSpot() override;

    // The target's global position plus "Offset"; the reference screen's
    // centre without a target.
    vec2 GetCentre() const;
    float GetRadius() const { return m_Radius; }

private:
    reference_ptr<CWidget> m_Target;
    vec2 m_Offset{0.0f, 0.0f};
    float m_Radius = 100.0f;
};

class CHighLightEx : public CLogicObject, public IHighlight
{
    KELVO_DECLARE_CLASS(CHighLightEx, CLogicObject)

public:
    CHighLightEx();
    ~CHighLightEx() override;

    // Nothing while fading in or active.
    virtual void Start();
    virtual void BeginFadeOut();

    // IHighlight
    void Invoke() override { Start(); }
    void Close() override { BeginFadeOut(); }

    bool IsActive() override { return m_Active; }
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void RemoveChild(const std::shared_ptr<CHierarchyObject>& child) override;
    void Update(float seconds) override;
    void PrepareRender() override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void AppendChild(const std::shared_ptr<CHierarchyObject>& child) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnVisibilityChanged() override;
    void ApplyColorToGfxObjects() override;
    void OnClick(int32_t kind, const vec2& position) override;

    float GetAlpha() const { return m_Alpha; }
    bool IsFadingIn() const { return m_FadingIn; }
    bool IsFadingOut() const { return m_FadingOut; }
    const std::shared_ptr<IGfxCustom2D>& GetOverlay() const { return m_Overlay; }
    // The dark rectangles around the spots for this frame.
    std::vector<OverlayRect> DarkRects() const;
    std::vector<SSpotSquare> SpotSquares() const;

private:
    float FullAlpha() const { return static_cast<float>(m_MaxAlpha) / 255.0f; }
    vec2 ScreenSize() const;
    bool IsMapPaused() const;
    void CollectSpots();
    void CreateOverlay();
    void RebuildOverlay();
    void RefreshOverlayColor();
    void ApplyAlpha();
    void Finish();

    std::string m_SpotTexture = "spot.png";
    float m_ShowTime = 0.0f;
    int32_t m_MaxAlpha = 200;
    bool m_HideOnClick = false;
    float m_FadeTime = 0.3f;
    reference_ptr<IHierarchyObject> m_ParentObject;
    // Its name there: a same-named object under the HUD makes it take another.
    std::string m_HomeName;

    float m_Alpha = 0.0f;
    bool m_FadingIn = false;
    bool m_FadingOut = false;
    bool m_Active = false;
    float m_ShowLeft = 0.0f;
    std::vector<std::weak_ptr<CHighLightSpot>> m_Spots;
    std::shared_ptr<IGfxCustom2D> m_Overlay;
};

} // namespace Kelvo
