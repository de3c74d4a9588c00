// The root of everything a map shows: a 2D scene keeps the visible rectangle
// in scene units and maps it onto the screen through one matrix its children
// inherit, animates and clamps zooms inside its zoom rectangle, lets the
// player drag, pinch and edge-scroll, owns the graphic scene its objects draw
// into, queues that scene's render passes each frame and, on request, draws
// itself once into a shared render texture.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/Reference.h"
#include "graphics/interface/IGfxObject.h"
#include "resources/info/SceneType.h"
#include "scenario/ZoomRectangle.h"
#include "scenario/ZoomingRectangle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IDeviceTypeInfo;
class IGfxRenderTexture;
class IGfxScene;
class IScene2DProject;
class ISceneHighlight;

// Edge-scroll zones.
enum EEdgeScrollZone : int32_t
{
    EDGE_SCROLL_NONE = 0,
    EDGE_SCROLL_TOP = 1,
    EDGE_SCROLL_BOTTOM = 2,
    EDGE_SCROLL_LEFT = 3,
    EDGE_SCROLL_RIGHT = 4,
};

// Drawables parented to the scene take its matrix.
class CBaseScene2D : public CHierarchyObject, public IScene2DHook, public ISceneType, public IGfxTransformParent
{
    KELVO_DECLARE_CLASS(CBaseScene2D, CHierarchyObject)

public:
    static constexpr int32_t kMaxRenderTextureDownscale = 16;
    // Scene units per second of edge scrolling at full strength.
    static constexpr float kEdgeScrollSpeed = 300.0f;

    CBaseScene2D();
    ~CBaseScene2D() override;

    // The design size: the project's native resolution, 1024 x 768 without a project.
    virtual vec2 GetSceneSize();
    // The project's display size; the design size without a project or while it is unknown.
    vec2 GetSceneSizeOrProject();

    // The visible rectangle.
    virtual vec2 GetViewportOffset() const { return m_ViewportOffset; }
    virtual void SetViewportOffset(const vec2& offset);
    virtual vec2 GetViewportSize() const { return m_ViewportSize; }
    virtual void SetViewportSize(const vec2& size);
    SViewRect GetViewRect() const { return SViewRect::FromPlacement(m_ViewportOffset, m_ViewportSize); }
    // Screen units per scene unit, per axis; setting keeps the top-left.
    virtual vec2 GetZoomScale();
    virtual void SetZoomScale(const vec2& scale);

    // The scene's own zoom rectangle, and the one in force: the external
    // zooming rectangle's while it resolves.
    virtual const SZoomRectangle& GetDefaultZoomRect() const { return DefaultZoomRectangle(); }
    const SZoomRectangle& ResolveZoomRect() const;
    const SZoomRectangle& GetZoomRect() const { return ResolveZoomRect(); }
    virtual bool IsDeformationAllowed();

    // Conversions between screen and scene units.
    vec2 ScreenToScene(const vec2& point);
    vec2 SceneToScreen(const vec2& point);
    vec2 SceneToScreenVector(const vec2& vector);
    vec2 ScreenToSceneVector(const vec2& vector);

    int32_t GetSceneType() const override { return m_SceneType; }
    float GetAtlasDownscaleFactor() override;
    float GetMaxZoomFactor();
    // "Max zoom factor" of the zoom rectangle in force when its "Max zoom" is 1, else the device's.
    float GetMaximumZoom();

    // Draws the scene once into the render texture named by "Render Texture
    // Name", at the screen size over the divisor (kept to 1 to 16).
    void RequestRenderTexture(int32_t divisor);
    int32_t GetRenderTextureDownscale() const { return m_RenderTextureDownscale; }
    bool IsRenderTextureRequested() const { return m_RenderTextureRequested; }
    // The texture all scenes share; empty until one was made.
    static std::shared_ptr<IGfxRenderTexture> GetSharedRenderTexture();

    // Zooms; each moves the view over the time (at once for 0 or less).
    void ZoomTo(const vec2& centre, float time, const vec2& zoom, bool clamp);
    void ZoomToUniform(const vec2& centre, float time, float zoom, bool clamp);
    void ZoomToMax(const vec2& centre, float time);
    // Keeps the scene point where it is on the screen.
    void ZoomAround(const vec2& point, float time, const vec2& zoom, bool clamp);
    void ResetZoom(float time);
    void MoveViewportTo(const SViewRect& rect, float time, bool clamp);
    // A null rectangle returns the scene to its own zoom rectangle.
    void SetZoomingRectangle(const std::shared_ptr<CZoomingRectangle>& rectangle, float time);
    // Fits the rectangle into the zoom rectangle in force; the anchor, in
    // fractions of the rectangle, stays in place when the size changes.
    void ClampVisibleRect(SViewRect& rect, const vec2& anchor);
    void AnimateViewport(const vec2& topLeft, const vec2& size, float time);
    void UpdateViewportAnimation(float seconds);
    bool IsViewportAnimating() const { return m_Animating; }

    // The player's part.
    bool CanUserDrag();
    bool CanUserZoom();
    bool BeginPinchZoom(const std::shared_ptr<CHierarchyObject>& carried, const vec2& position);
    // In edge mode the scene scrolls while the carried object's box, or
    // without one the pointer, nears the screen's edge; otherwise the view
    // follows the drag's movement.
    void DragViewport(bool edgeMode, const std::shared_ptr<CHierarchyObject>& carried, const vec2& pointer,
                      const vec2& delta);
    void SetEdgeScrollFromPoint(const vec2& screenPoint);
    void SetEdgeScrollFromBox(const SViewRect& screenBox);
    void ClearEdgeScroll();
    void UpdateEdgeScroll(float seconds);
    int32_t GetEdgeScrollZone() const { return m_EdgeScrollZone; }
    float GetEdgeScrollFactor() const { return m_EdgeScrollFactor; }
    // While set the player can neither drag nor zoom.
    void SetUserInputLocked(bool locked) { m_UserInputLocked = locked; }
    bool IsUserInputLocked() const { return m_UserInputLocked; }
    void AddHighlight(const std::shared_ptr<ISceneHighlight>& highlight);
    void RemoveHighlight(const std::shared_ptr<ISceneHighlight>& highlight);

    // Scene-object hooks.
    std::shared_ptr<IGfxScene2D> GetGfxScene() override { return m_GfxScene; }
    const matrix4& GetWorldMatrix() override;
    void Update(float seconds) override;
    void PrepareRender() override;
    void OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth) override;
    using CHierarchyObject::SetParent;
    void SetParent(const std::shared_ptr<CHierarchyObject>& parent) override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void Destroy() override;
    void OnLoad() override;
    void OnDragStart(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void OnDragUpdate(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void OnDragEnd(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void OnDragCancel(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;

protected:
    // The project of the scene's map, when it answers for scenes.
    IScene2DProject* GetScene2DProject() const;
    bool IsForTools() const;
    bool IsZoomOpen() const;
    bool AreUserGesturesBlocked();

private:
    void RecomputeMatrix();
    void MarkMatrixDirty();
    // Clamped with the centre as anchor and set at once.
    void ShowClamped(SViewRect rect);
    void AttachToParentScene();
    void RenderToTexture();
    // The graphic scene followed by every scene nested in it, at any depth.
    std::vector<std::shared_ptr<IGfxScene>> CollectGfxScenes() const;
    void QueueRenderPasses();
    bool IsHighlightShown();

    // Reflected.
    int32_t m_SceneType = 0;
    int32_t m_TextureDownscalePolicy = 0;
    std::string m_RenderTextureName;
    int32_t m_RenderTextureDownscale = 1;
    reference_ptr<CZoomingRectangle> m_ExternalZoomingRectangle;

    std::shared_ptr<IGfxScene2D> m_GfxScene;
    vec2 m_ViewportOffset;
    vec2 m_ViewportSize{1024.0f, 768.0f};
    matrix4 m_Matrix;
    bool m_MatrixDirty = true;

    bool m_Animating = false;
    float m_AnimationDuration = 0.0f;
    float m_AnimationElapsed = 0.0f;
    vec2 m_StartOffset;
    vec2 m_StartSize;
    vec2 m_TargetOffset;
    vec2 m_TargetSize;

    int32_t m_EdgeScrollZone = EDGE_SCROLL_NONE;
    float m_EdgeScrollFactor = 0.0f;
    bool m_DragActive = false;
    bool m_PinchActive = false;
    vec2 m_PinchAnchor;
    vec2 m_PinchBaseScale;
    bool m_UserInputLocked = false;
    std::vector<std::weak_ptr<ISceneHighlight>> m_Highlights;
    std::weak_ptr<CBaseScene2D> m_ParentScene;
    bool m_RenderTextureRequested = false;

    // The device description each factor was read from, and the value.
    std::shared_ptr<IDeviceTypeInfo> m_AtlasFactorDevice;
    float m_AtlasFactor = -1.0f;
    std::shared_ptr<IDeviceTypeInfo> m_MaxZoomDevice;
    float m_MaxZoomFactor = 1.0f;
};

} // namespace Kelvo
