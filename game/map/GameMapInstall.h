// Adds the small scene objects of the game's maps to the engine's class list:
// clip windows, eyes, the grabbed-item icon, sudden zooms, subtitles, wavers
// with their elements, hierarchy pointers, highlights with their spots and
// the tutorial steps, the travel map with its locations, its refresh action
// and the location-group indicator. The list-held waver, the progress
// controllers, the map's pointer and paths and its other actions are
// registered classes outside that list.
#pragma once

namespace Kelvo {

void InstallGameMap();

} // namespace Kelvo
