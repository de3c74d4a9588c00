#include "resources/info/FontResourceInfo.h"

#include "resources/info/ResourceBuildContext.h"

namespace Kelvo {

CFontResourceInfo::CFontResourceInfo() : CResourceInfo(RESOURCE_KIND_FONT) {}

bool CFontResourceInfo::Check(const std::shared_ptr<IResourceBuildContext>& context)
{
    if (GetKey() != "empty_font_name")
        return true;
    if (context) {
        if (GetUsers().empty())
            context->ReportProblem("Empty font name used", "in unknown object", 0);
        for (const std::string& user : GetUsers())
            context->ReportProblem("Empty font name used", "in object: " + user, 0);
    }
    return false;
}

std::string CFontResourceInfo::GetNodeClassName() const
{
    return "CProject_FontResource";
}

std::string CFontResourceInfo::GetGroupName() const
{
    return "fonts";
}

} // namespace Kelvo
