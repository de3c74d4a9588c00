// Image kinds and the layout of three-part images over a set of atlas
// entries: the rules the atlas manager answers GetImageKind and GetImagePart
// by, kept apart from its storage so that every set of entries follows them.
#pragma once

#include "resources/interface/IMeskAtlasManager.h"

#include <functional>
#include <string>

namespace Kelvo {

// True, with the entry's width and height, when the name has an entry.
using AtlasEntrySize = std::function<bool(const std::string& name, int& width, int& height)>;

// 1 when the name has an entry; else 3 when the name with "_center" before
// its extension has one; else 0.
int FindAtlasImageKind(const std::string& imageName, const AtlasEntrySize& entrySize);

// Kind 1: the image itself. Kind 3: its "_left", "_right" and "_center"
// parts, in that order, laid side by side (left, centre, right) overlapping
// by 2 pixels at each seam; false when an end is narrower than 2 pixels.
// Other kinds: false, nothing written. A missing part stops the lookup with
// false, leaving what the parts before it wrote.
bool LayOutAtlasImageParts(const std::string& imageName, int kind, const AtlasEntrySize& entrySize,
                           std::string (&names)[3], AtlasRect (&rects)[3], int& width, int& height);

} // namespace Kelvo
