#include "widgets/input/CursorObject.h"

#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/IInputPositionsTransformer.h"
#include "platform/input/InputServiceAccess.h"
#include "resources/interface/IMeskAtlasManager.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCursorObject, 0)

bool CCursorObject::DeclareClass(CClassDeclaration<CCursorObject>&)
{
    return true;
}

namespace {

std::shared_ptr<IGfxRenderer> CoreRenderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

bool IsKnownImage(const std::string& name)
{
    IMesk* core = GetMeskInstance();
    if (!core)
        return false;
    std::shared_ptr<IFileSystem> files = core->GetFileSystem();
    if (files && files->FileExists(name))
        return true;
    std::shared_ptr<IMeskAtlasManager> atlases = core->GetAtlasManager();
    return atlases && atlases->Contains(name);
}

} // namespace

bool CCursorObject::ShowImage(const std::string& imageName, const vec2& hotSpot, const vec2& scale, float rotation,
                              const color& tint)
{
    std::shared_ptr<IGfxRenderer> renderer = CoreRenderer();
    if (imageName.empty()) {
        if (renderer)
            renderer->SetBorderObject(nullptr);
        return false;
    }
    if (m_Drawable) {
        m_Drawable->SetVisible(false);
        m_Drawable.reset();
    }
    std::shared_ptr<IGfxImage2D> drawable;
    auto cached = m_Drawables.find(imageName);
    if (cached != m_Drawables.end()) {
        drawable = cached->second;
    } else if (IsKnownImage(imageName) && (drawable = CreateImage2D())) {
        drawable->Activate();
        m_Drawables[imageName] = drawable;
        drawable->SetImage(imageName);
        drawable->SetBlendMode(1);
        drawable->SetVisible(false);
    }
    if (!drawable)
        return false;
    m_Drawable = drawable;
    if (renderer)
        renderer->SetBorderObject(drawable);
    m_ImageWidth = drawable->GetSourceWidth();
    m_ImageHeight = drawable->GetSourceHeight();
    drawable->SetScale(m_ImageWidth, m_ImageHeight);
    drawable->SetVisible(m_Shown);
    drawable->PlayAnimation(true);
    drawable->SetColor(tint);
    SetPivot(vec2{static_cast<float>(static_cast<int32_t>(hotSpot.x + m_ImageWidth / 2.0f + 0.5f)),
                  static_cast<float>(static_cast<int32_t>(hotSpot.y + m_ImageHeight / 2.0f + 0.5f))});
    SetScale(scale);
    SetGlobalRotation(rotation);
    return true;
}

void CCursorObject::SetCursorVisible(bool visible)
{
    m_Shown = visible;
    if (m_Drawable)
        m_Drawable->SetVisible(visible);
    if (visible)
        FollowPointer();
}

void CCursorObject::Update(float seconds)
{
    CHierarchyObject2D::Update(seconds);
    if (std::shared_ptr<IGfxRenderer> renderer = CoreRenderer())
        renderer->SetBorderOffset(GetPivot());
}

void CCursorObject::PrepareRender()
{
    CHierarchyObject2D::PrepareRender();
    if (m_Shown)
        if (std::shared_ptr<IGfxRenderer> renderer = CoreRenderer())
            renderer->SetBorderObject(m_Drawable);
    FollowPointer();
}

void CCursorObject::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CHierarchyObject2D::SetHierarchy(hierarchy);
    if (!hierarchy || hierarchy->IsEditorHierarchy())
        return;
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(-1, "Default");
}

void CCursorObject::FollowPointer()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IInput> input = core ? core->GetInput() : nullptr;
    if (!input)
        return;
    IInputPositionsTransformer& transformer = input->GetPositionsTransformer();
    const vec2 pointer = input->GetPointerPosition();
    const vec2& scale = transformer.GetScale();
    const vec2& offset = transformer.GetOffset();
    // Game coordinates back to window pixels; a zero scale leaves the point unscaled.
    const vec2 window{offset.x + (scale.x != 0.0f ? pointer.x / scale.x : pointer.x),
                      offset.y + (scale.y != 0.0f ? pointer.y / scale.y : pointer.y)};
    SetGlobalPosition(window);
}

} // namespace Kelvo
