// The text link of the resources set chain: the localised text dictionaries
// a resources set uses.
#pragma once

#include "resources/build/FontSettings.h"

#include <string>
#include <vector>

namespace Kelvo {

class CBuildSettings_Texts : public CBuildSettings_Fonts
{
    KELVO_DECLARE_CLASS(CBuildSettings_Texts, CBuildSettings_Fonts)

public:
    // The font defaults, then "text.xml" alone, with "text_ios.xml" after it on iOS.
    void ApplyDefaults() override;

    const std::vector<std::string>& GetTextFiles() const { return m_TextFiles; }

private:
    std::vector<std::string> m_TextFiles;
};

} // namespace Kelvo
