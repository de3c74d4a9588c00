#include "scenario/BaseScene2D.h"

#include "core/base/Log.h"
#include "core/base/MatrixMath.h"
#include "core/base/NumberParsing.h"
#include "core/engine/NameTables.h"
#include "core/engine/creation/MeskEngine.h"
#include "core/engine/interface/IDeviceTypeInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxRenderTexture.h"
#include "graphics/interface/IGfxRenderer.h"
#include "graphics/interface/IGfxScene2D.h"
#include "platform/input/InputServiceAccess.h"
#include "platform/input/IWidgetsInputManager.h"
#include "scenario/IScene2DProject.h"
#include "scenario/SceneGameHooks.h"
#include "scenario/ZoomingRectangle.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBaseScene2D, CLASS_FLAG_ABSTRACT)

namespace {

constexpr float kMinimumAspect = 1.3333334f;

std::shared_ptr<IGfxRenderTexture>& SharedRenderTexture()
{
    static std::shared_ptr<IGfxRenderTexture> s_Texture;
    return s_Texture;
}

void DropSharedRenderTexture()
{
    if (std::shared_ptr<IGfxRenderTexture> texture = std::exchange(SharedRenderTexture(), nullptr))
        texture->Release();
}

// Teardown empties its callback list, so the texture registers for each
// engine it outlives a scene in.
bool g_ShutdownCallbackPending = false;

void DropSharedRenderTextureAtShutdown()
{
    g_ShutdownCallbackPending = false;
    DropSharedRenderTexture();
}

std::shared_ptr<IGfxRenderer> CurrentRenderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

std::shared_ptr<IDeviceTypeInfo> CurrentDevice()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetDeviceTypeInfo() : nullptr;
}

// The device's value of a per-scene-type key; false when the key is absent.
bool ReadSceneTypeFactor(const IDeviceTypeInfo& device, const char* key, int32_t sceneType, float& out)
{
    const std::string name = std::string(key) + SceneTypeName(sceneType) + ")";
    const char* text = device.GetProperty(name.c_str());
    if (!text)
        return false;
    if (!ParseFloat(text, out))
        out = 1.0f;
    return true;
}

// A zoom of zero or less would make the view endless; it is refused.
bool IsUsableZoom(const vec2& zoom, const std::string& scene)
{
    if (zoom.x > 0.0f && zoom.y > 0.0f)
        return true;
    Log("Scene %s: zoom %g:%g ignored", scene.c_str(), static_cast<double>(zoom.x), static_cast<double>(zoom.y));
    return false;
}

} // namespace

bool CBaseScene2D::DeclareClass(CClassDeclaration<CBaseScene2D>& c)
{
    using C = CBaseScene2D;
    c.Group("Atlas");
    c.Field<&C::m_SceneType>("Scene Type").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_TextureDownscalePolicy>("Texture Downscale Policy").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Group("");
    c.Field<&C::m_RenderTextureName>("Render Texture Name");
    c.Field<&C::m_RenderTextureDownscale>("Render Texture Downscale").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ExternalZoomingRectangle>("ExternalZoomingRectangle").Flags(FIELD_FLAG_MARKED);
    return true;
}

CBaseScene2D::CBaseScene2D() = default;
CBaseScene2D::~CBaseScene2D() = default;

std::shared_ptr<IGfxRenderTexture> CBaseScene2D::GetSharedRenderTexture()
{
    return SharedRenderTexture();
}

IScene2DProject* CBaseScene2D::GetScene2DProject() const
{
    return dynamic_cast<IScene2DProject*>(GetOwnerProject().get());
}

bool CBaseScene2D::IsForTools() const
{
    return m_Hierarchy && m_Hierarchy->IsEditorHierarchy();
}

bool CBaseScene2D::IsZoomOpen() const
{
    std::shared_ptr<ISceneCloseUps> closeUps = FindSceneGameHook<ISceneCloseUps>();
    return closeUps && closeUps->IsZoomOpen();
}

// --- Sizes and the visible rectangle ---

vec2 CBaseScene2D::GetSceneSize()
{
    IScene2DProject* project = GetScene2DProject();
    return project ? project->GetNativeResolution() : vec2{1024.0f, 768.0f};
}

vec2 CBaseScene2D::GetSceneSizeOrProject()
{
    // A project keeps a zero size until the application chose a display mode.
    if (IScene2DProject* project = GetScene2DProject()) {
        const vec2& size = project->GetSceneSize();
        if (size.x > 0.0f && size.y > 0.0f)
            return size;
    }
    return GetSceneSize();
}

void CBaseScene2D::MarkMatrixDirty()
{
    if (m_MatrixDirty)
        return;
    m_MatrixDirty = true;
    InvalidateTransform();
}

void CBaseScene2D::SetViewportOffset(const vec2& offset)
{
    if (offset == m_ViewportOffset)
        return;
    m_ViewportOffset = offset;
    MarkMatrixDirty();
}

void CBaseScene2D::SetViewportSize(const vec2& size)
{
    if (size == m_ViewportSize)
        return;
    m_ViewportSize = size;
    MarkMatrixDirty();
}

vec2 CBaseScene2D::GetZoomScale()
{
    return Div(GetSceneSizeOrProject(), m_ViewportSize);
}

void CBaseScene2D::SetZoomScale(const vec2& scale)
{
    if (!IsUsableZoom(scale, GetName()))
        return;
    SetViewportSize(Div(GetSceneSizeOrProject(), scale));
}

const SZoomRectangle& CBaseScene2D::ResolveZoomRect() const
{
    if (std::shared_ptr<CZoomingRectangle> external = m_ExternalZoomingRectangle.Get())
        return external->GetZoomRect();
    return GetDefaultZoomRect();
}

bool CBaseScene2D::IsDeformationAllowed()
{
    return ResolveZoomRect().m_AllowDeformation;
}

vec2 CBaseScene2D::ScreenToScene(const vec2& point)
{
    return m_ViewportOffset + Div(Mul(m_ViewportSize, point), GetSceneSizeOrProject());
}

vec2 CBaseScene2D::SceneToScreen(const vec2& point)
{
    return Mul(Div(point - m_ViewportOffset, m_ViewportSize), GetSceneSizeOrProject());
}

vec2 CBaseScene2D::SceneToScreenVector(const vec2& vector)
{
    return Mul(Div(vector, m_ViewportSize), GetSceneSizeOrProject());
}

vec2 CBaseScene2D::ScreenToSceneVector(const vec2& vector)
{
    return Div(Mul(m_ViewportSize, vector), GetSceneSizeOrProject());
}

void CBaseScene2D::RecomputeMatrix()
{
    const vec2 scale = GetZoomScale();
    m_Matrix = MatrixTranslation({-m_ViewportOffset.x, -m_ViewportOffset.y, 0.0f}) *
               MatrixScaling({scale.x, scale.y, 1.0f});
    m_MatrixDirty = false;
}

const matrix4& CBaseScene2D::GetWorldMatrix()
{
    if (m_MatrixDirty)
        RecomputeMatrix();
    return m_Matrix;
}

// --- Per-device factors ---

float CBaseScene2D::GetAtlasDownscaleFactor()
{
    if (m_TextureDownscalePolicy == 1)
        return 1.0f;
    if (m_TextureDownscalePolicy == 2)
        return 0.5f;
    std::shared_ptr<IDeviceTypeInfo> device = CurrentDevice();
    if (m_AtlasFactor >= 0.0f && device == m_AtlasFactorDevice)
        return m_AtlasFactor;
    m_AtlasFactorDevice = device;
    float factor = 1.0f;
    if (device && ReadSceneTypeFactor(*device, "AtlasDownscaleFactor.SceneType(", m_SceneType, factor))
        m_AtlasFactor = factor;
    return factor;
}

float CBaseScene2D::GetMaxZoomFactor()
{
    std::shared_ptr<IDeviceTypeInfo> device = CurrentDevice();
    if (m_MaxZoomDevice && device == m_MaxZoomDevice)
        return m_MaxZoomFactor;
    m_MaxZoomDevice = device;
    m_MaxZoomFactor = 1.0f;
    if (device && !ReadSceneTypeFactor(*device, "MaxZoomFactor.SceneType(", m_SceneType, m_MaxZoomFactor))
        m_MaxZoomFactor = 1.0f;
    return m_MaxZoomFactor;
}

float CBaseScene2D::GetMaximumZoom()
{
    const SZoomRectangle& zoom = ResolveZoomRect();
    return zoom.m_MaxZoom == 1 ? zoom.m_MaxZoomFactor : GetMaxZoomFactor();
}

// --- Render texture ---

void CBaseScene2D::RequestRenderTexture(int32_t divisor)
{
    m_RenderTextureRequested = true;
    m_RenderTextureDownscale = std::clamp(divisor, 1, kMaxRenderTextureDownscale);
}

void CBaseScene2D::RenderToTexture()
{
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    std::shared_ptr<IGfxRenderTexture>& shared = SharedRenderTexture();
    if (m_RenderTextureRequested && !m_RenderTextureName.empty() && !IsForTools() && !shared && renderer) {
        const int32_t divisor = std::clamp(m_RenderTextureDownscale, 1, kMaxRenderTextureDownscale);
        // The scene's matrix maps to the screen's units, so a texture of the
        // screen's size holds the whole picture on any display.
        const vec2 size = GetSceneSizeOrProject() * (1.0f / static_cast<float>(divisor));
        shared = renderer->CreateRenderTexture(m_RenderTextureName, static_cast<uint32_t>(size.x),
                                               static_cast<uint32_t>(size.y), true);
        if (shared) {
            if (!std::exchange(g_ShutdownCallbackPending, true))
                AddShutdownCallback(&DropSharedRenderTextureAtShutdown);
            shared->Create();
            const float scale = 1.0f / static_cast<float>(divisor);
            shared->SetViewMatrix(MatrixScaling({scale, scale, 1.0f}));
        }
    }
    if (!shared || !m_RenderTextureRequested)
        return;
    if (renderer)
        for (const auto& scene : CollectGfxScenes())
            renderer->AddRenderPass(shared, nullptr, scene);
    shared->RequestRender();
    m_RenderTextureRequested = false;
}

std::vector<std::shared_ptr<IGfxScene>> CBaseScene2D::CollectGfxScenes() const
{
    std::vector<std::shared_ptr<IGfxScene>> scenes;
    if (!m_GfxScene)
        return scenes;
    scenes.push_back(m_GfxScene);
    m_GfxScene->CollectScenes(scenes);
    return scenes;
}

void CBaseScene2D::QueueRenderPasses()
{
    // A nested scene draws as a member of its enclosing scene's graphic scene.
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    if (!renderer || !m_GfxScene || GetParentScene())
        return;
    std::vector<std::shared_ptr<IGfxRenderTarget>> targets;
    uint32_t listeners = m_Hierarchy ? m_Hierarchy->PurgeListeners() : 0;
    for (uint32_t i = 0; i < listeners; ++i)
        if (std::shared_ptr<IHierarchyListener> listener = m_Hierarchy->GetListener(i))
            if (auto target = std::dynamic_pointer_cast<IGfxRenderTarget>(listener->GetTarget()))
                targets.push_back(target);
    if (listeners == 0)
        targets.push_back(nullptr);
    const std::vector<std::shared_ptr<IGfxScene>> scenes = CollectGfxScenes();
    for (const auto& target : targets)
        for (const auto& scene : scenes)
            renderer->AddRenderPass(target, nullptr, scene);
}

// --- Frame and life cycle ---

void CBaseScene2D::Update(float seconds)
{
    CHierarchyObject::Update(seconds);
    if (!IsZoomOpen()) {
        UpdateViewportAnimation(seconds);
        UpdateEdgeScroll(seconds);
    }
    if (m_MatrixDirty)
        RecomputeMatrix();
}

void CBaseScene2D::PrepareRender()
{
    CHierarchyObject::PrepareRender();
    RenderToTexture();
    QueueRenderPasses();
}

void CBaseScene2D::AttachToParentScene()
{
    std::shared_ptr<CBaseScene2D> parent = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
    std::shared_ptr<CBaseScene2D> previous = m_ParentScene.lock();
    if (m_GfxScene && previous && previous != parent && previous->m_GfxScene)
        previous->m_GfxScene->RemoveScene(m_GfxScene);
    if (m_GfxScene && parent && parent != previous && parent->m_GfxScene)
        parent->m_GfxScene->AddScene(m_GfxScene);
    m_ParentScene = parent;
}

void CBaseScene2D::SetParent(const std::shared_ptr<CHierarchyObject>& parent)
{
    CHierarchyObject::SetParent(parent);
    AttachToParentScene();
    SetOwnerScene(m_GfxScene, true);
}

void CBaseScene2D::OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth)
{
    CHierarchyObject::OnParentChanged(moved, depth);
    AttachToParentScene();
}

void CBaseScene2D::OnHierarchyActivated()
{
    CHierarchyObject::OnHierarchyActivated();
    if (std::shared_ptr<IWidgetsInputManager> input = GetCurrentWidgetsInputManager())
        input->AddListener(GetSelf(), {GESTURE_DRAG, GESTURE_PINCH});
}

void CBaseScene2D::OnHierarchyDeactivated()
{
    CHierarchyObject::OnHierarchyDeactivated();
    if (std::shared_ptr<IWidgetsInputManager> input = GetCurrentWidgetsInputManager())
        input->RemoveListener(GetSelf());
    ResetZoom(0.0f);
    // Nested scenes stay members: they are attached again only when moved.
    if (m_GfxScene)
        m_GfxScene->PurgeObjects();
}

void CBaseScene2D::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CHierarchyObject::SetHierarchy(hierarchy);
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    m_GfxScene = renderer ? renderer->CreateScene2D() : nullptr;
}

void CBaseScene2D::Destroy()
{
    if (std::shared_ptr<IWidgetsInputManager> input = GetCurrentWidgetsInputManager())
        input->RemoveListener(GetSelf());
    DropSharedRenderTexture();
    if (m_GfxScene) {
        if (std::shared_ptr<CBaseScene2D> parent = m_ParentScene.lock(); parent && parent->m_GfxScene)
            parent->m_GfxScene->RemoveScene(m_GfxScene);
        if (m_Hierarchy && m_Hierarchy->IsBeingDestroyed()) {
            m_GfxScene->ClearObjects();
            m_GfxScene->ClearScenes();
        }
    }
    m_ParentScene.reset();
    m_Highlights.clear();
    CHierarchyObject::Destroy();
}

void CBaseScene2D::OnLoad()
{
    CHierarchyObject::OnLoad();
    if (std::shared_ptr<CZoomingRectangle> external = m_ExternalZoomingRectangle.Get())
        external->UpdateRect();
    ResetZoom(0.0f);
    SetOwnerScene(m_GfxScene, true);
}

// --- Zooming ---

void CBaseScene2D::ClampVisibleRect(SViewRect& rect, const vec2& anchor)
{
    const SZoomRectangle& zoom = ResolveZoomRect();
    const vec2 zoomSize = zoom.GetSize();
    const float maximum = GetMaximumZoom();
    if (!IsDeformationAllowed()) {
        const vec2 design = GetSceneSize();
        const vec2 screen = GetSceneSizeOrProject();
        rect.FitAspect(std::max(std::min(design.x / design.y, screen.x / screen.y), kMinimumAspect), false);
    }
    const vec2 size = rect.GetSize();
    const float aspect = size.x / size.y;

    // Each axis: no larger than the zoom rectangle, no smaller than it over the maximum zoom.
    auto fitAxis = [&](float& low, float& high, float limit, float share) {
        const float length = high - low;
        float wanted = length;
        if (limit < length)
            wanted = limit;
        else if (maximum > 0.0f && length < limit / maximum)
            wanted = limit / maximum;
        const float change = wanted - length;
        low -= share * change;
        high += (1.0f - share) * change;
    };
    fitAxis(rect.topLeft.x, rect.bottomRight.x, zoomSize.x, anchor.x);
    fitAxis(rect.topLeft.y, rect.bottomRight.y, zoomSize.y, anchor.y);
    rect.FitAspect(aspect, false);

    auto shiftAxis = [](float& low, float& high, float zoomLow, float zoomHigh) {
        if (low < zoomLow) {
            high += zoomLow - low;
            low = zoomLow;
        } else if (high > zoomHigh) {
            low -= high - zoomHigh;
            high = zoomHigh;
        }
    };
    shiftAxis(rect.topLeft.x, rect.bottomRight.x, zoom.m_TopLeft.x, zoom.m_BottomRight.x);
    shiftAxis(rect.topLeft.y, rect.bottomRight.y, zoom.m_TopLeft.y, zoom.m_BottomRight.y);
}

void CBaseScene2D::AnimateViewport(const vec2& topLeft, const vec2& size, float time)
{
    if (time <= 0.0f) {
        m_Animating = false;
        SetViewportOffset(topLeft);
        SetViewportSize(size);
        return;
    }
    m_StartOffset = m_ViewportOffset;
    m_StartSize = m_ViewportSize;
    m_TargetOffset = topLeft;
    m_TargetSize = size;
    m_AnimationDuration = time;
    m_AnimationElapsed = 0.0f;
    m_Animating = true;
}

void CBaseScene2D::UpdateViewportAnimation(float seconds)
{
    if (!m_Animating)
        return;
    m_AnimationElapsed += seconds;
    float u = m_AnimationElapsed / m_AnimationDuration;
    if (u >= 1.0f) {
        u = 1.0f;
        m_Animating = false;
    }
    // The spline through target, start, target, start eases in and out.
    m_ViewportOffset = vec2::CatmullRom(m_TargetOffset, m_StartOffset, m_TargetOffset, m_StartOffset, u);
    m_ViewportSize = vec2::CatmullRom(m_TargetSize, m_StartSize, m_TargetSize, m_StartSize, u);
    MarkMatrixDirty();
}

void CBaseScene2D::MoveViewportTo(const SViewRect& rect, float time, bool clamp)
{
    SViewRect target = rect;
    if (clamp)
        ClampVisibleRect(target, {0.5f, 0.5f});
    AnimateViewport(target.topLeft, target.GetSize(), time);
}

void CBaseScene2D::ZoomTo(const vec2& centre, float time, const vec2& zoom, bool clamp)
{
    if (!IsUsableZoom(zoom, GetName()))
        return;
    const vec2 half = Div(ResolveZoomRect().GetSize(), zoom * 2.0f);
    MoveViewportTo(SViewRect::FromCorners(centre - half, centre + half), time, clamp);
}

void CBaseScene2D::ZoomToUniform(const vec2& centre, float time, float zoom, bool clamp)
{
    ZoomTo(centre, time, {zoom, zoom}, clamp);
}

void CBaseScene2D::ZoomToMax(const vec2& centre, float time)
{
    const float maximum = GetMaximumZoom();
    ZoomTo(centre, time, {maximum, maximum}, true);
}

void CBaseScene2D::ResetZoom(float time)
{
    const SZoomRectangle& zoom = ResolveZoomRect();
    ZoomTo(zoom.m_TopLeft + Mul(zoom.GetSize(), zoom.m_StartPositionAlign), time, {1.0f, 1.0f}, true);
}

void CBaseScene2D::ZoomAround(const vec2& point, float time, const vec2& zoom, bool clamp)
{
    if (!IsUsableZoom(zoom, GetName()))
        return;
    const vec2 size = Div(ResolveZoomRect().GetSize(), zoom);
    const vec2 relative = Div(point - m_ViewportOffset, m_ViewportSize);
    const vec2 topLeft = point - Mul(relative, size);
    SViewRect rect = SViewRect::FromCorners(topLeft, topLeft + size);
    if (clamp)
        ClampVisibleRect(rect, relative);
    AnimateViewport(rect.topLeft, rect.GetSize(), time);
}

void CBaseScene2D::SetZoomingRectangle(const std::shared_ptr<CZoomingRectangle>& rectangle, float time)
{
    if (rectangle)
        m_ExternalZoomingRectangle = reference_ptr<CZoomingRectangle>(rectangle);
    else
        m_ExternalZoomingRectangle.Reset();
    MoveViewportTo(ResolveZoomRect().GetRect(), time, true);
}

} // namespace Kelvo
