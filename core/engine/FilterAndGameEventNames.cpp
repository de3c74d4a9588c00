#include "core/engine/FilterAndGameEventNames.h"

#include <array>

namespace Kelvo {

namespace {

template <size_t N>
std::string NameAt(const std::array<const char*, N>& names, int64_t index, const char* fallback)
{
    if (index < 0 || index >= static_cast<int64_t>(N) || !names[static_cast<size_t>(index)])
        return fallback;
    return names[static_cast<size_t>(index)];
}

} // namespace

std::string FilterKindName(uint32_t kind)
{
    static constexpr std::array<const char*, 12> names = {
        "EVIDENCE", "MINIGAME", "HO_PUNISH", "INV_ITEM", nullptr, "MATCHMANY",
        "CUTSCENE", "CURSOR_ANIMATION", "SUDDEN_ZOOM", "MAPSWITCH", "TUTORIAL", "INGAMEDIALOG"};
    return NameAt(names, kind, "UNKNOWN");
}

std::string GameEventCategoryName(int32_t category)
{
    static constexpr std::array<const char*, 11> names = {
        "Unknown", "Achievement", "Action", "Friend", "Game", "HiddenObject",
        "Hint", "Item", "Level", "Minigame", "Difficulty"};
    return NameAt(names, category, "");
}

std::string GameEventActionName(int32_t action)
{
    static constexpr std::array<const char*, 17> names = {
        "None", "Enter", "Leave", "Start", "Finish", "Collect", "Use", "Invite", "Move", "Retry",
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Change"};
    return NameAt(names, action, "");
}

std::string GameEventResultName(int32_t result)
{
    // Results come in steps of 256.
    static constexpr std::array<const char*, 6> names = {"None", nullptr, "Skip", "Cancel", "Good", "Wrong"};
    if (result % 256 != 0)
        return "";
    return NameAt(names, result / 256, "");
}

const std::string& MovementDirectionName(uint32_t index)
{
    static const std::array<std::string, 12> names = {
        "Forward", "Backward", "Left", "Right", "Forward Left", "Forward Right",
        "Backward Left", "Backward Right", "None", "Idle", "Auto", "Custom"};
    static const std::string empty;
    return index < names.size() ? names[index] : empty;
}

} // namespace Kelvo
