// Adds the small scene objects of the game's maps to the engine's class list:
// clip windows, eyes, the grabbed-item icon, sudden zooms, subtitles, wavers
// with their elements, hierarchy pointers, highlights with their spots and
// the tutorial steps. The list-held waver and the progress controllers are
// registered classes outside that list.
#pragma once

namespace Kelvo {

void InstallGameMap();

} // namespace Kelvo
