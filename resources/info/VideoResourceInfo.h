// A movie of the project, with the re-encoding settings of its tree node. A
// movie description or an Ogg movie stands for the WebM file of its title
// when there is one.
#pragma once

#include "resources/info/ResourceInfo.h"

namespace Kelvo {

class CVideoResourceInfo : public CResourceInfo
{
public:
    CVideoResourceInfo();

    void SetNode(const ProjectNodePtr& node) override;
    std::string GetNodeClassName() const override;
    std::string GetGroupName() const override;
    // No folder part: the movie files are found by name.
    std::string GetRedirectPath() override;

    bool IsSourceFormatForced() const { return m_ForceSourceFormat; }
    float GetSizeScale() const { return m_SizeScale; }
    float GetBitrateScale() const { return m_BitrateScale; }

private:
    bool m_ForceSourceFormat = false;
    float m_SizeScale = 1.0f;
    float m_BitrateScale = 1.0f;
};

} // namespace Kelvo
