// Fixed names of active-widgets filter kinds, game-event codes and movement
// directions.
#pragma once

#include <cstdint>
#include <string>

namespace Kelvo {

std::string FilterKindName(uint32_t kind);
std::string GameEventCategoryName(int32_t category);
std::string GameEventActionName(int32_t action);
std::string GameEventResultName(int32_t result);
// A reference into a process-wide table; one shared empty string past its end.
const std::string& MovementDirectionName(uint32_t index);

} // namespace Kelvo
