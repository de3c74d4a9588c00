// Hands the comment list and the comment voice to the subsystems below the
// game objects: the comment actions, the cut-scenes, the maps and the game
// objects that hide comments.
#pragma once

namespace Kelvo {

// Fills their service slots with one program-wide object, and the maps'
// comment-sound interrupter with StopCommentSound.
void InstallCommentServices();

} // namespace Kelvo
