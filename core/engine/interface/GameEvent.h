// One game event: what the player did, posted by scene objects to the
// project's achievements, which test their rules against it. The codes
// travel and are what achievements compare; their names are in
// core/engine/FilterAndGameEventNames.h.
#pragma once

#include <cstdint>
#include <memory>

namespace Kelvo {

class CHierarchyObject;

// What an event is about.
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

// What happened; 10 to 15 are not used.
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

// How it ended, in steps of 256.
enum EGameEventOutcome : int32_t
{
    GAME_EVENT_OUTCOME_NONE = 0,
    GAME_EVENT_OUTCOME_SKIP = 512,
    GAME_EVENT_OUTCOME_CANCEL = 768,
    GAME_EVENT_OUTCOME_GOOD = 1024,
    GAME_EVENT_OUTCOME_WRONG = 1280,
};

// The time of an event posted without one: the achievements stamp it with
// the play time.
constexpr float kGameEventNoTime = -1.0f;

struct SGameEvent
{
    int32_t ObjectKind = GAME_EVENT_OBJECT_UNKNOWN;
    // The location, item, minigame or achievement concerned; may be empty.
    std::shared_ptr<CHierarchyObject> Subject;
    // Seconds of play time.
    float Time = 0.0f;
    // Clear: the achievements node stamps the time when it takes the event.
    bool TimeGiven = false;
    int32_t Action = GAME_EVENT_NONE;
    int32_t Outcome = GAME_EVENT_OUTCOME_NONE;
};

} // namespace Kelvo
