// A font of the project, keyed by its lower-cased name, with the texts drawn
// in it. An empty font name is gathered under "empty_font_name" and fails
// the check once per object that used it.
#pragma once

#include "resources/info/ResourceInfo.h"

#include <set>

namespace Kelvo {

class CFontResourceInfo : public CResourceInfo
{
public:
    CFontResourceInfo();

    bool Check(const std::shared_ptr<IResourceBuildContext>& context) override;
    std::string GetNodeClassName() const override;
    std::string GetGroupName() const override;

    // Byte-wise order.
    const std::set<std::string>& GetTexts() const { return m_Texts; }
    void AddText(const std::string& text) { m_Texts.insert(text); }

private:
    std::set<std::string> m_Texts;
};

} // namespace Kelvo
