#include "widgets/LineBreaking.h"

#include "core/base/Utf8.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IMesk.h"
#include "graphics/interface/IGfxFont.h"

#include <linebreak.h>

#include <algorithm>
#include <cstddef>
#include <mutex>

namespace Kelvo {

namespace {

// One character of the text: its bytes and the break value after it.
struct SCharacter
{
    size_t m_Begin = 0;
    size_t m_End = 0;
    char m_Break = LINEBREAK_NOBREAK;
};

std::string CurrentLanguage()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetLanguage() : std::string();
}

// The characters in the engine's UTF-8 rule, each with the value libunibreak
// gives its last byte; the end of the text is a mandatory break.
std::vector<SCharacter> BreakOpportunities(const std::string& text)
{
    static std::once_flag s_Initialised;
    std::call_once(s_Initialised, [] { init_linebreak(); });

    std::vector<char> values(text.size(), LINEBREAK_NOBREAK);
    const std::string language = CurrentLanguage();
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(),
                        language.empty() ? nullptr : language.c_str(), values.data());

    std::vector<SCharacter> characters;
    for (size_t at = 0; at < text.size();) {
        const size_t length = static_cast<size_t>(Utf8SequenceLength(static_cast<unsigned char>(text[at])));
        const size_t end = std::min(at + length, text.size());
        characters.push_back({at, end, values[end - 1]});
        at = end;
    }
    if (!characters.empty())
        characters.back().m_Break = LINEBREAK_MUSTBREAK;
    return characters;
}

void DropTrailingNewline(std::string& line)
{
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
}

} // namespace

std::string DictionaryText(const std::string& key)
{
    std::string text;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ILocaleSystem> locale = core ? core->GetLocaleSystem() : nullptr;
    if (locale && locale->GetText(key.c_str(), text))
        return text;
    return key;
}

std::string ResolveLabelText(const std::string& stored, bool translate)
{
    const std::string text = translate ? DictionaryText(stored) : stored;
    // A backslash followed by "n" stands for a line break. Built afresh: an
    // in-place replace draws a false overlap warning from g++ 12 at -O2.
    std::string resolved;
    resolved.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n') {
            resolved += '\n';
            ++at;
        } else {
            resolved += text[at];
        }
    }
    return resolved;
}

void WrapText(const std::string& text, float maxWidth, IGfxFont* font, std::vector<std::string>& lines)
{
    lines.clear();
    if (!font || text.empty())
        return;
    const std::vector<SCharacter> characters = BreakOpportunities(text);
    const size_t count = characters.size();
    if (count == 0)
        return;
    std::vector<float> offsets(count);
    std::vector<float> advances(count);
    font->GetCharAdvances(text, static_cast<std::int32_t>(count), offsets.data(), advances.data());

    auto emit = [&](size_t first, size_t last) {
        lines.push_back(text.substr(characters[first].m_Begin, characters[last].m_End - characters[first].m_Begin));
    };
    size_t first = 0;
    size_t opportunity = 0;
    float lineStart = offsets[0];
    for (size_t i = 0; i < count; ++i) {
        const float end = offsets[i] + advances[i];
        const char value = characters[i].m_Break;
        if (end - lineStart <= maxWidth || i == 0) {
            if (value == LINEBREAK_MUSTBREAK) {
                emit(first, i);
                first = i + 1;
                lineStart = end;
                opportunity = i;
            } else if (value == LINEBREAK_ALLOWBREAK) {
                opportunity = i;
            }
            continue;
        }
        // Too wide: end the line at the remembered opportunity, unless that
        // would leave the line with its first character alone or none.
        if (opportunity > first) {
            emit(first, opportunity);
            lineStart = offsets[opportunity] + advances[opportunity];
            first = opportunity + 1;
        }
        if (value == LINEBREAK_MUSTBREAK) {
            if (first <= i) {
                emit(first, i);
                lineStart = end;
                first = i + 1;
            }
            opportunity = i;
        } else if (value == LINEBREAK_ALLOWBREAK) {
            opportunity = i;
        }
    }
    if (first < count)
        emit(first, count - 1);
    if (text.back() == '\n')
        lines.emplace_back();
    for (std::string& line : lines)
        DropTrailingNewline(line);
}

void SplitParagraphs(const std::string& text, std::vector<std::string>& paragraphs)
{
    paragraphs.clear();
    size_t begin = 0;
    for (const SCharacter& character : BreakOpportunities(text)) {
        if (character.m_Break != LINEBREAK_MUSTBREAK)
            continue;
        paragraphs.push_back(text.substr(begin, character.m_End - begin));
        DropTrailingNewline(paragraphs.back());
        begin = character.m_End;
    }
}

} // namespace Kelvo
