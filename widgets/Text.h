// A captioned label laid out in paragraphs: each paragraph is wrapped on its
// own, and "Paragraph Spacing" is added below every paragraph end, empty
// paragraphs included. "Clamp text" does not apply.
#pragma once

#include "widgets/Label.h"

#include <vector>

namespace Kelvo {

class CText : public CLabel
{
    KELVO_DECLARE_CLASS(CText, CLabel)

public:
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void RebuildLines() override;
    float GetLineY(unsigned index) override;

    float GetParagraphSpacing() const { return m_ParagraphSpacing; }
    // The paragraph of every line, in line order.
    const std::vector<int32_t>& GetLineParagraphs() const { return m_LineParagraphs; }

private:
    float m_ParagraphSpacing = 0.0f;
    std::vector<int32_t> m_LineParagraphs;
};

} // namespace Kelvo
