#include "widgets/Text.h"

#include "core/base/MathUtils.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "graphics/interface/IGfxFont.h"
#include "widgets/LineBreaking.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CText, 0)

bool CText::DeclareClass(CClassDeclaration<CText>& c)
{
    c.Field<&CText::m_ParagraphSpacing>("Paragraph Spacing")
        .Describe("This property specifies the distance between paragraphs.");
    return true;
}

void CText::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CLabel::OnPropertyChanged(field);
    if (IsField<&CText::m_ParagraphSpacing>(field))
        MarkPositionsDirty();
}

void CText::RebuildLines()
{
    std::shared_ptr<IGfxFont> font = FindFont();
    if (!font)
        return;
    m_LineParagraphs.clear();
    std::vector<std::string> paragraphs;
    SplitParagraphs(ResolvedText(), paragraphs);
    std::vector<std::string> texts;
    std::vector<std::string> wrapped;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        WrapText(paragraphs[p], m_Width, font.get(), wrapped);
        for (std::string& line : wrapped) {
            texts.push_back(std::move(line));
            m_LineParagraphs.push_back(static_cast<int32_t>(p));
        }
    }
    TakeLines(texts);
}

float CText::GetLineY(unsigned index)
{
    const int32_t spacing = RoundHalfUp(m_ParagraphSpacing);
    const int32_t lastParagraph = m_LineParagraphs.empty() ? 0 : m_LineParagraphs.back();
    const int32_t paragraph = index < m_LineParagraphs.size() ? m_LineParagraphs[index] : lastParagraph;
    return PlaceLine(index, spacing * paragraph, spacing * lastParagraph);
}

} // namespace Kelvo
