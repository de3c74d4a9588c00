// "usedtextures.dump": the used-textures list a texture scan leaves behind,
// read by the build tools that want to know which textures a game uses.
#pragma once

#include <functional>
#include <string>

namespace Kelvo {

inline constexpr const char* kUsedTexturesDump = "usedtextures.dump";

// Hands the "name" of every entry of the dump to the function, in file order
// (the empty name when absent). False when the file system has no dump; a
// dump that does not parse hands nothing and still counts as present.
bool ReadUsedTexturesDump(const std::function<void(const std::string& name)>& add);

} // namespace Kelvo
