#include "widgets/LabelEffect.h"

#include "core/base/Utf8.h"
#include "graphics/interface/IGfxObject.h"
#include "widgets/BaseLabel.h"
#include "widgets/LineBreaking.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

CLabelTypingEffect::CLabelTypingEffect(std::string key, float typingTime, float displayTime)
    : m_Key(std::move(key)), m_TypingTime(typingTime), m_DisplayTime(displayTime), m_TimeLeft(displayTime)
{
}

void CLabelTypingEffect::Start(CBaseLabel& label)
{
    m_LineTexts.clear();
    for (const auto& line : label.GetLines())
        m_LineTexts.push_back(line->GetText());
    Step(label, 0.0f);
}

void CLabelTypingEffect::Step(CBaseLabel& label, float seconds)
{
    if (!m_Typing)
        return;
    // The count follows the dictionary text, which may hold more characters
    // (newlines) than the lines show: the lines fill a little early.
    const int total = Utf8Length(DictionaryText(m_Key));
    m_Elapsed += seconds;
    int visible = total;
    if (m_TypingTime > 0.0f)
        visible = std::min(total, static_cast<int>(std::trunc(static_cast<float>(total) * m_Elapsed / m_TypingTime)));
    if (visible >= total) {
        m_Typing = false;
        return;
    }
    const auto& lines = label.GetLines();
    for (size_t k = 0; k < m_LineTexts.size(); ++k) {
        const int length = Utf8Length(m_LineTexts[k]);
        std::string shown;
        if (visible >= length) {
            shown = m_LineTexts[k];
            visible -= length;
        } else if (visible > 0) {
            shown = Utf8Substr(m_LineTexts[k], 0, visible);
            visible = 0;
        }
        if (k < lines.size())
            lines[k]->SetText(shown);
    }
}

void CLabelTypingEffect::Update(CBaseLabel& label, float seconds)
{
    Step(label, seconds);
    if (m_TimeLeft <= 0.0f)
        return;
    m_TimeLeft -= seconds;
    if (m_TimeLeft <= 0.0f) {
        m_TimeLeft = 0.0f;
        label.Hide();
        m_Typing = false;
    }
}

bool CLabelTypingEffect::IsFinished(CBaseLabel&)
{
    return !m_Typing && m_TimeLeft <= 0.0f;
}

void CLabelTypingEffect::Finish(CBaseLabel& label)
{
    const auto& lines = label.GetLines();
    for (size_t k = 0; k < m_LineTexts.size() && k < lines.size(); ++k)
        lines[k]->SetText(m_LineTexts[k]);
    m_TimeLeft = 0.0f;
    m_Typing = false;
}

} // namespace Kelvo
