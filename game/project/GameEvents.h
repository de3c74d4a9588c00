// The codes of the game events objects post to the project: what an event
// is about and what happened. The codes travel; achievements compare them.
#pragma once

#include <cstdint>

namespace Kelvo {

enum EGameEventObject : int32_t
{
    GAME_EVENT_OBJECT_UNKNOWN = 0,
    GAME_EVENT_OBJECT_ACHIEVEMENT = 1,
    GAME_EVENT_OBJECT_ACTION = 2,
    GAME_EVENT_OBJECT_FRIEND = 3,
    GAME_EVENT_OBJECT_GAME = 4,
    GAME_EVENT_OBJECT_HIDDEN_OBJECT = 5,
    GAME_EVENT_OBJECT_HINT = 6,
    GAME_EVENT_OBJECT_ITEM = 7,
    GAME_EVENT_OBJECT_LEVEL = 8,
    GAME_EVENT_OBJECT_MINIGAME = 9,
    GAME_EVENT_OBJECT_DIFFICULTY = 10,
};

enum EGameEventAction : int32_t
{
    GAME_EVENT_NONE = 0,
    GAME_EVENT_ENTER = 1,
    GAME_EVENT_LEAVE = 2,
    GAME_EVENT_START = 3,
    GAME_EVENT_FINISH = 4,
    GAME_EVENT_COLLECT = 5,
    GAME_EVENT_USE = 6,
    GAME_EVENT_INVITE = 7,
    GAME_EVENT_MOVE = 8,
    GAME_EVENT_RETRY = 9,
    GAME_EVENT_CHANGE = 16,
};

// The time of an event that carries none: the achievements stamp it.
constexpr float kGameEventNoTime = -1.0f;

} // namespace Kelvo
