// A test's hold on the project's start-up job.
#pragma once

#include <functional>

namespace Kelvo {

// Runs on the job's thread while it hands the achievements node over, once
// the node has its map and before the frames can see the node; set it before
// the job starts and clear it after. Empty in the game.
void SetAchievementsHandOverHook(std::function<void()> hook);

} // namespace Kelvo
