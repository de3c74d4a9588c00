#include "resources/info/VideoResourceInfo.h"

#include "core/base/PathUtils.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/HierarchyObject.h"
#include "resources/info/ProjectNodes.h"
#include "resources/info/ResourceNodeValues.h"

namespace Kelvo {

CVideoResourceInfo::CVideoResourceInfo() : CResourceInfo(RESOURCE_KIND_VIDEO) {}

void CVideoResourceInfo::SetNode(const ProjectNodePtr& node)
{
    CResourceInfo::SetNode(node);
    if (!IsKindOfClass(node.get(), "CProject_VideoResource"))
        return;
    m_ForceSourceFormat = ReadBoolField(*node, "Force source format").value_or(m_ForceSourceFormat);
    m_SizeScale = ClampVideoScale(ReadFloatField(*node, "Size scale").value_or(m_SizeScale));
    m_BitrateScale = ClampVideoScale(ReadFloatField(*node, "Bitrate scale").value_or(m_BitrateScale));
}

std::string CVideoResourceInfo::GetNodeClassName() const
{
    return "CProject_VideoResource";
}

std::string CVideoResourceInfo::GetGroupName() const
{
    return "videos";
}

std::string CVideoResourceInfo::GetRedirectPath()
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!files)
        return {};
    const std::string extension = GetFileExtension(GetKey());
    const std::string title = GetFileTitle(GetKey());
    std::vector<std::string> candidates;
    if (extension == "kelvomovie")
        candidates = {title + ".webm", title + ".ogv"};
    else if (extension == "ogv")
        candidates = {title + ".webm"};
    for (const std::string& candidate : candidates)
        if (files->FileExists(candidate))
            return candidate;
    return {};
}

} // namespace Kelvo
