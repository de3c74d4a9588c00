#include "resources/info/PackedFileResourceInfo.h"

#include "core/base/PathUtils.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"

namespace Kelvo {

void CPackedFileResourceInfo::Build(const std::shared_ptr<IResourceBuildContext>& context, const std::string& folder,
                                    const std::string& variant)
{
    BuildLocatedFile(context, folder, variant);
}

CHitmapResourceInfo::CHitmapResourceInfo() : CPackedFileResourceInfo(RESOURCE_KIND_HITMAP) {}

std::string CHitmapResourceInfo::GetGroupName() const
{
    return "hitmaps";
}

CImageContainerResourceInfo::CImageContainerResourceInfo() : CPackedFileResourceInfo(RESOURCE_KIND_IMAGE_CONTAINER) {}

std::string CImageContainerResourceInfo::GetGroupName() const
{
    return "containers";
}

bool CImageContainerResourceInfo::GetDependencies(std::vector<std::string>& paths)
{
    IMesk* core = GetMeskInstance();
    return core && core->ResolveResourcePath(GetKey(), paths);
}

std::string CImageContainerResourceInfo::GetRedirectPath()
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (GetFileExtension(GetKey()) != "mesk_effect" || (files && files->FileExists(GetKey())))
        return {};
    return GetFileTitle(GetKey()) + ".kelvoeffect";
}

CExtrasResourceInfo::CExtrasResourceInfo() : CPackedFileResourceInfo(RESOURCE_KIND_EXTRAS) {}

std::string CExtrasResourceInfo::GetGroupName() const
{
    // The group's name as the project files have always spelled it.
    return "exrtas";
}

} // namespace Kelvo
