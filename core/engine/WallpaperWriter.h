// Desktop wallpapers: one of the game's pictures scaled to cover a screen
// size, with decorations in its corners, saved as a JPEG into the player's
// desktop or documents folder.
#pragma once

#include "resources/interface/ImageData.h"

#include <string>

namespace Kelvo {

// Images are data file names; an empty or missing one leaves its corner
// bare. False when the picture does not load, no corner image loads, or the
// file cannot be written.
bool WriteWallpaper(const std::string& picture, const std::string& topLeft, const std::string& topRight,
                    const std::string& bottomLeft, const std::string& bottomRight, bool toDesktop, int width,
                    int height);

// "OB_" + the picture's file title + "_" + width + "x" + height + ".jpg".
std::string WallpaperFileName(const std::string& picture, int width, int height);

// Blends an alpha-first 4-byte image onto a 3-byte picture with its top-left
// corner at (x, y); nothing unless it fits wholly inside.
void BlendImage(SImageData& picture, const SImageData& image, int x, int y);

} // namespace Kelvo
