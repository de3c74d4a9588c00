// Names of a few enumerations of the engine and the build system.
#pragma once

#include <string>

namespace Kelvo {

// Index to name; an index past the table gives the table's fallback name.
const char* PlatformName(int index);
const char* SceneTypeName(int index);
const char* TextureCompressionName(int index);
const char* SoundKindName(int index);
const char* MovieExtensionName(int index);
const char* QualityLevelName(int index);
const char* ResourceUsageName(int index);

// Name to index, exact match; an unknown name gives the table's fallback index.
int SceneTypeFromName(const std::string& name);
int TextureContainerFromName(const std::string& name);
int PixelFormatFromName(const std::string& name);
int SoundKindFromName(const std::string& name);

// 1 to 4 for the compression levels 0 to 3, else 1.
int TextureCompressionLevel(int index);

} // namespace Kelvo
