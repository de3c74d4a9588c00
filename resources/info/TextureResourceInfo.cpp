#include "resources/info/TextureResourceInfo.h"

#include "core/base/PathUtils.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "resources/images/ImageReaders.h"
#include "resources/info/ProjectNodes.h"
#include "resources/info/ResourceBuildContext.h"
#include "resources/info/ResourceNodeValues.h"
#include "resources/info/SceneType.h"

namespace Kelvo {

namespace {

constexpr float kDefaultDpi = 100.0f;

void Report(const std::shared_ptr<IResourceBuildContext>& context, const char* category, const std::string& key)
{
    if (context)
        context->ReportProblem(category, key, 0);
}

} // namespace

CTextureResourceInfo::CTextureResourceInfo() : CResourceInfo(RESOURCE_KIND_TEXTURE) {}

bool CTextureResourceInfo::Check(const std::shared_ptr<IResourceBuildContext>& context)
{
    const std::string extension = GetFileExtension(GetKey());
    if (extension == "png")
        return CheckPng(context);
    if ((extension == "jpg" || extension == "jpeg") && !m_ExcludeFromAtlas) {
        Report(context, "JPG not excluded from atlas", GetKey());
        return false;
    }
    return true;
}

bool CTextureResourceInfo::CheckPng(const std::shared_ptr<IResourceBuildContext>& context)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    // A file that does not open is as unreadable as a header that does not parse.
    std::shared_ptr<IStreamReader> stream = files ? files->OpenFileEx(GetKey(), false) : nullptr;
    const std::shared_ptr<SImageHeader> header = stream ? LoadImageHeader(stream) : nullptr;
    if (!header || header->width == 0 || header->height == 0) {
        Report(context, "Textures with unsupported format - Probably 64bit PNG", GetKey());
        return false;
    }
    m_Width = header->width;
    m_Height = header->height;
    m_Dpi = header->dpi > 1.0f ? header->dpi : kDefaultDpi;
    if (m_UsedByCursor && !m_ExcludeFromAtlas) {
        Report(context, "Cursor texture not excluded from atlas", GetKey());
        return false;
    }
    return true;
}

std::string CTextureResourceInfo::AtlasGroupOf(const ProjectNodePtr& node)
{
    if (!node)
        return "common";
    const ProjectNodePtr parent = node->GetParent();
    const std::string& className = node->GetClassName();
    if (!IsKindOfClass(parent.get(), "CProject_Hierarchy")) {
        if (className == "CProject_HUD" || className == "CProject_InGameMenu")
            return "hud";
        if (className == "CProject_CutScene")
            return "cutscene." + node->GetFullName();
        return node->GetFullName();
    }
    // A close-up shares the atlases of the map it opens from, unless it has its own.
    if (!GetZoomOption(node) && className == "CProject_Zoom")
        return parent->GetFullName();
    return node->GetFullName();
}

void CTextureResourceInfo::AddUsage(const ProjectNodePtr& project, const ProjectNodePtr& node,
                                    const std::shared_ptr<IHierarchy>& map, const ProjectNodePtr& object,
                                    const std::shared_ptr<IProperty>& property)
{
    CResourceInfo::AddUsage(project, node, map, object, property);
    AppendUnique(m_Groups, AtlasGroupOf(node));
    if (object) {
        const ProjectNodePtr scene = object->GetParentScene();
        if (const auto* sceneType = dynamic_cast<const ISceneType*>(scene.get()))
            AppendUnique(m_SceneTypes, sceneType->GetSceneType());
        if (IsKindOfClass(object.get(), "CCursorPreset"))
            m_UsedByCursor = true;
    }
    if (property && (property->GetFlags() & FIELD_FLAG_TEXTURE) != 0)
        m_UsedByTextureField = true;
    else
        m_UsedByOtherField = true;
}

void CTextureResourceInfo::SetNode(const ProjectNodePtr& node)
{
    CResourceInfo::SetNode(node);
    if (!IsKindOfClass(node.get(), "CProject_TextureResource"))
        return;
    if (const std::optional<int32_t> category = ReadIntField(*node, "Atlas category"))
        m_AtlasCategory = *category;
    if (const std::optional<bool> common = ReadBoolField(*node, "Force common group"))
        m_ForceCommonGroup = *common;
    if (const std::optional<bool> excluded = ReadBoolField(*node, "Exclude from atlas"))
        m_ExcludeFromAtlas = *excluded;
    m_Scale = 1.0f / AtlasDownscaleFactor(ReadIntField(*node, "Atlas downscale factor").value_or(0));
    if (m_Scale > 0.99f && m_Scale < 1.01f)
        m_Scale = 1.0f;
    m_SharpenIfScaled = ReadBoolField(*node, "Sharpen if scaled").value_or(m_SharpenIfScaled);
}

void CTextureResourceInfo::WriteBack(const ProjectNodePtr& node)
{
    if (!IsKindOfClass(node.get(), "CProject_TextureResource"))
        return;
    WriteIntField(*node, "Atlas category", m_AtlasCategory);
    WriteBoolField(*node, "Force common group", m_ForceCommonGroup);
    WriteBoolField(*node, "Exclude from atlas", m_ExcludeFromAtlas);
}

std::string CTextureResourceInfo::GetNodeClassName() const
{
    return "CProject_TextureResource";
}

std::string CTextureResourceInfo::GetGroupName() const
{
    return "textures";
}

std::string CTextureResourceInfo::GetGroupClassName() const
{
    return "CProject_TextureResources";
}

void CTextureResourceInfo::Build(const std::shared_ptr<IResourceBuildContext>& context, const std::string& folder,
                                 const std::string& variant)
{
    if (m_ExcludeFromAtlas)
        BuildLocatedFile(context, folder, variant);
}

} // namespace Kelvo
