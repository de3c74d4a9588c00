// The label the comment system speaks through. It remembers the font and
// colour it was loaded with, which comments fall back to when the speaker
// has none of their own.
#pragma once

#include "widgets/Label.h"

#include <string>

namespace Kelvo {

class CCommentLabel : public CLabel
{
    KELVO_DECLARE_CLASS(CCommentLabel, CLabel)

public:
    CCommentLabel();

    void OnLoad() override;

    const std::string& GetDefaultFont() const { return m_DefaultFont; }
    const color& GetDefaultColor() const { return m_DefaultColor; }

private:
    std::string m_DefaultFont;
    color m_DefaultColor;
};

} // namespace Kelvo
