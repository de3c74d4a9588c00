// Adds the diary's classes to the engine's class list and answers the 2D
// scenes' and the project's questions about the shown diary.
#pragma once

namespace Kelvo {

void InstallDiary();

} // namespace Kelvo
