#include "logic/actions/ImageActions.h"

#include "core/engine/WallpaperWriter.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "logic/actions/ImageActionTargets.h"
#include "logic/actions/ItemTargets.h"
#include "scenario/BaseScene2D.h"
#include "scenario/WideScene2D.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CSwapBackgroundAction, 0)
KELVO_REGISTER_CLASS(CSwapStaticAction, 0)
KELVO_REGISTER_CLASS(CRenderToTextureAction, 0)
KELVO_REGISTER_CLASS(CSaveWallpaperAction, 0)

namespace {

std::string RenderTextureNameOf(CHierarchyObject& scene)
{
    std::string name;
    if (std::shared_ptr<IProperty> property = scene.FindProperty("Render Texture Name", ""))
        property->GetString(name);
    return name;
}

} // namespace

bool CSwapBackgroundAction::DeclareClass(CClassDeclaration<CSwapBackgroundAction>& c)
{
    c.Field<&CSwapBackgroundAction::m_Target>("Target");
    return true;
}

bool CSwapBackgroundAction::Execute()
{
    std::shared_ptr<CWideScene2D> scene = m_Target.Get();
    if (!scene)
        return false;
    scene->ToggleBackground();
    return true;
}

bool CSwapStaticAction::DeclareClass(CClassDeclaration<CSwapStaticAction>& c)
{
    c.Field<&CSwapStaticAction::m_Target>("Target");
    return true;
}

bool CSwapStaticAction::Execute()
{
    std::shared_ptr<CHierarchyObject> target = m_Target.Get();
    std::shared_ptr<CHierarchyObject> item;
    if (target && IsOfClassNamed(*target, "CItem"))
        item = target;
    else if (auto source = TargetAs<IItemSource>(target, "CItemObject"))
        item = source->GetItem();
    std::shared_ptr<IInventoryExchange> inventory = GetInventoryExchange();
    return item && inventory && inventory->InsertItem(item);
}

bool CSwapStaticAction::ProbeConditions()
{
    return ResolveOfClass(m_Target, "CGameObject") != nullptr;
}

bool CRenderToTextureAction::DeclareClass(CClassDeclaration<CRenderToTextureAction>& c)
{
    using C = CRenderToTextureAction;
    c.Field<&C::m_RenderTextureDownscale>("Render Texture Downscale").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_TextureName>("Texture Name");
    return true;
}

bool CRenderToTextureAction::Execute()
{
    for (const std::shared_ptr<CHierarchyObject>& object : ObjectsOfClassInMap(GetHierarchy(), "CBaseScene2D")) {
        auto scene = std::dynamic_pointer_cast<CBaseScene2D>(object);
        if (scene && RenderTextureNameOf(*scene) == m_TextureName) {
            scene->RequestRenderTexture(m_RenderTextureDownscale);
            break;
        }
    }
    return true;
}

bool CSaveWallpaperAction::DeclareClass(CClassDeclaration<CSaveWallpaperAction>& c)
{
    using C = CSaveWallpaperAction;
    c.Field<&C::m_WallpaperFile>("Wallpaper file").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Group("Logo file");
    c.Field<&C::m_TopLeft>("Top Left").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_TopRight>("Top Right").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_BottomLeft>("Bottom Left").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_BottomRight>("Bottom Right").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Group("");
    c.Field<&C::m_Resolution>("Resolution").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_SaveToDesktop>("Save to desktop")
        .Describe("By default wallpaper is being saved to MyDocuments folder.");
    return true;
}

CSaveWallpaperAction::SSize CSaveWallpaperAction::SizeOfResolution(int32_t code)
{
    switch (code) {
    case 1:
        return {1400, 1050};
    case 2:
        return {1366, 768};
    case 3:
        return {1024, 768};
    case 4:
        return {1024, 600};
    default:
        return {1920, 1080};
    }
}

bool CSaveWallpaperAction::Execute()
{
    if (!m_TopLeft.empty() || !m_TopRight.empty() || !m_BottomLeft.empty() || !m_BottomRight.empty()) {
        const SSize size = SizeOfResolution(m_Resolution);
        return WriteWallpaper(m_WallpaperFile, m_TopLeft, m_TopRight, m_BottomLeft, m_BottomRight, m_SaveToDesktop,
                              size.width, size.height);
    }
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!files)
        return false;
    return m_SaveToDesktop ? files->CopyToDesktop(m_WallpaperFile, "") : files->CopyToDocuments(m_WallpaperFile, "");
}

} // namespace Kelvo
