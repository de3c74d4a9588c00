// Picks the animated element for a picture's file name.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class CGfxAnimatedElement;

// A stop-motion element for a ".meskimage" name, else a movie element for an
// ".ogv" or ".webm" name, else empty (a still image, or a source that does not load).
std::shared_ptr<CGfxAnimatedElement> CreateAnimatedElement(const std::string& fileName);

} // namespace Kelvo
