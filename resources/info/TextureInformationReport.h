// The texture report: a small HTML page listing the missing, the unused and
// the used textures of the last scan, for a person to read.
#pragma once

#include "resources/info/TextureInformationManager.h"

namespace Kelvo {

class IFileSystem;

// Writes "dumps/texturesDump.html"; an unused texture is left out when the
// file system does not know it or holds it in an atlas folder. Keys go out
// as stored, unescaped. Nothing is written without a file system or when the
// file does not open.
void WriteTextureReport(const std::shared_ptr<IFileSystem>& files, const TextureMap& missing,
                        const TextureMap& unused, const TextureMap& used);

} // namespace Kelvo
