#include "resources/info/ResourceInfo.h"

#include "core/base/Log.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/HierarchyObject.h"
#include "resources/info/ProjectNodes.h"
#include "resources/info/ResourceBuildContext.h"

namespace Kelvo {

CResourceInfo::CResourceInfo() : CResourceInfo(RESOURCE_KIND_OTHER) {}

CResourceInfo::CResourceInfo(int32_t kind) : m_Kind(kind) {}

CResourceInfo::~CResourceInfo() = default;

bool CResourceInfo::Check(const std::shared_ptr<IResourceBuildContext>&)
{
    return true;
}

void CResourceInfo::AddUsage(const ProjectNodePtr&, const ProjectNodePtr& node, const std::shared_ptr<IHierarchy>&,
                             const ProjectNodePtr& object, const std::shared_ptr<IProperty>&)
{
    if (m_State == RESOURCE_STATE_UNUSED)
        m_State = RESOURCE_STATE_USED;
    if (node) {
        AppendUnique(m_ContentTypes, GetNodeContentType(node));
        if (const ProjectNodePtr content = FindGameContent(node)) {
            AppendUnique(m_ContentNames, content->GetName());
            if (const std::optional<int32_t> type = ReadIntField(*content, "Content Type"))
                AppendUnique(m_ContentTypes, *type);
        }
    }
    if (object)
        m_Users.push_back(object->GetFullName());
}

void CResourceInfo::SetNode(const ProjectNodePtr& node)
{
    m_Node = node;
}

void CResourceInfo::WriteBack(const ProjectNodePtr&) {}

std::string CResourceInfo::GetNodeClassName() const
{
    return "CProject_Resource";
}

std::string CResourceInfo::GetGroupName() const
{
    return "others";
}

std::string CResourceInfo::GetGroupClassName() const
{
    return "CProject_Resources";
}

bool CResourceInfo::GetDependencies(std::vector<std::string>&)
{
    return false;
}

std::string CResourceInfo::GetRedirectPath()
{
    return {};
}

void CResourceInfo::ReportMissing(const std::shared_ptr<IResourceBuildContext>& context)
{
    if (context)
        context->ReportProblem("Missing " + GetGroupName(), m_Key, 0);
}

void CResourceInfo::Build(const std::shared_ptr<IResourceBuildContext>&, const std::string&, const std::string&) {}

void CResourceInfo::BuildLocatedFile(const std::shared_ptr<IResourceBuildContext>& context, const std::string& folder,
                                     const std::string& variant) const
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!context || !files)
        return;
    if (!StaysInsideOutput(m_Key)) {
        Log("Resource '%s' is not built: its key leaves the output folder", m_Key.c_str());
        return;
    }
    const std::string location = files->GetFileLocation(m_Key);
    if (!location.empty())
        context->AddFile(folder, variant, location);
}

bool CResourceInfo::StaysInsideOutput(const std::string& key)
{
    if (key.empty() || key[0] == '/' || key[0] == '\\' || (key.size() > 1 && key[1] == ':'))
        return false;
    size_t start = 0;
    while (start <= key.size()) {
        size_t end = key.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = key.size();
        if (key.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace Kelvo
