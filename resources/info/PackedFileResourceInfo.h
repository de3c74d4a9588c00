// Resources whose files go into the build as they are: hit maps, image
// descriptions and effects (containers), and extras files.
#pragma once

#include "resources/info/ResourceInfo.h"

namespace Kelvo {

// Adds the file where the file system maps the key.
class CPackedFileResourceInfo : public CResourceInfo
{
public:
    void Build(const std::shared_ptr<IResourceBuildContext>& context, const std::string& folder,
               const std::string& variant) override;

protected:
    using CResourceInfo::CResourceInfo;
};

class CHitmapResourceInfo : public CPackedFileResourceInfo
{
public:
    CHitmapResourceInfo();
    std::string GetGroupName() const override;
};

class CImageContainerResourceInfo : public CPackedFileResourceInfo
{
public:
    CImageContainerResourceInfo();
    std::string GetGroupName() const override;
    // The files an image description or an effect loads.
    bool GetDependencies(std::vector<std::string>& paths) override;
    // An old effect file that is not there stands for the new effect file of
    // its title (no folder part).
    std::string GetRedirectPath() override;
};

class CExtrasResourceInfo : public CPackedFileResourceInfo
{
public:
    CExtrasResourceInfo();
    std::string GetGroupName() const override;
};

} // namespace Kelvo
