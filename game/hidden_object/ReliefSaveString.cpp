#include "game/hidden_object/ReliefSaveString.h"

#include "core/base/NumberParsing.h"
#include "core/base/TextConversions.h"

#include <algorithm>

namespace Kelvo {

std::string FormatReliefSaveString(const std::vector<SReliefCell>& cells)
{
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += ':';
        text += std::to_string(((cells[i].Row & 0xFF) << 8) | (cells[i].Column & 0xFF));
    }
    return text;
}

bool ParseReliefSaveString(const std::string& text, int32_t columns, int32_t rows, std::vector<SReliefCell>& cells)
{
    if (columns < 1 || rows < 1 || columns > 256 || rows > 256)
        return false;
    const size_t pieces = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    // Counted before splitting, so a long text makes no long list.
    if (static_cast<size_t>(std::count(text.begin(), text.end(), ':')) + 1 != pieces)
        return false;
    std::vector<std::string> parts;
    SplitByChar(text, ':', parts);
    if (parts.size() != pieces)
        return false;
    std::vector<SReliefCell> read;
    read.reserve(pieces);
    std::vector<bool> taken(pieces, false);
    int value = 0;
    for (const std::string& part : parts) {
        int parsed = 0;
        if (!part.empty() && ParseInt(part.c_str(), static_cast<int>(part.size()), parsed))
            value = parsed;
        const SReliefCell cell{value & 0xFF, (value >> 8) & 0xFF};
        if (cell.Column >= columns || cell.Row >= rows)
            return false;
        const size_t index = static_cast<size_t>(cell.Row) * static_cast<size_t>(columns) + static_cast<size_t>(cell.Column);
        if (taken[index])
            return false;
        taken[index] = true;
        read.push_back(cell);
    }
    cells = std::move(read);
    return true;
}

} // namespace Kelvo
