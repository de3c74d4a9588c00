// One object or array of "game.json" as the engine's own lenient reader keeps it:
// string values, nested objects and arrays of objects; nothing else.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvo {

class CJSONNode
{
public:
    // Parses the bytes between an object's braces (the opening brace excluded).
    // Brackets are counted inside strings too, so a stray brace in a value
    // upsets the matching just as it does in the games' own data.
    static std::shared_ptr<CJSONNode> ParseObject(std::string_view text);

    std::map<std::string, std::shared_ptr<CJSONNode>> m_Objects;
    std::map<std::string, std::string> m_Values;
    std::vector<std::shared_ptr<CJSONNode>> m_Elements;
};

} // namespace Kelvo
