// The label that shows the build: prefix, edition, the project's version and
// the date the program was built. It makes its text at every rebuild; the
// editor sees a placeholder.
#pragma once

#include "widgets/BaseLabel.h"

#include <string>

namespace Kelvo {

class CVersionLabel : public CBaseLabel
{
    KELVO_DECLARE_CLASS(CVersionLabel, CBaseLabel)

public:
    void BuildVersionText(std::string& out);
    // The compiler's date text ("Mar  8 2013") unless set otherwise.
    void SetBuildDate(const std::string& date) { m_BuildDate = date; }
    const std::string& GetPrefix() const { return m_Prefix; }

    void RebuildLines() override;
    void RefreshAppearance() override;
    void CollectFontTexts(FontTextList& texts) override;

private:
    std::string m_Prefix;
    std::string m_BuildDate = __DATE__;
};

} // namespace Kelvo
