#include "core/engine/NameTables.h"

#include <iterator>

namespace Kelvo {

namespace {

template <size_t N>
const char* NameAt(const char* const (&names)[N], int index, const char* fallback)
{
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : fallback;
}

template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name, int fallback)
{
    for (size_t i = 0; i < N; ++i)
        if (name == names[i])
            return static_cast<int>(i);
    return fallback;
}

const char* const kPlatforms[] = {"Windows", "Mac OS X", "iOS", "Android", "Metro", "Phone8"};
const char* const kSceneTypes[] = {"Location", "HO",       "Cutscene", "Minigame",   "Diary",
                                   "Zoom",     "Mainmenu", "Dialog",   "Unspecified"};
const char* const kTextureCompressions[] = {"Compressed", "Optimize For Size", "Optimize For Size (gradients)",
                                            "Best Quality"};
const char* const kSoundKinds[] = {"Sound", "VoiceOver", "Music"};
const char* const kMovieExtensions[] = {"ogv", "webm"};
const char* const kQualityLevels[] = {"VeryLow", "Low", "Default", "High", "VeryHigh"};
const char* const kResourceUsages[] = {"used", "unused", "missing"};
const char* const kTextureContainers[] = {"DDS", "PVR", "PKM"};
const char* const kPixelFormats[] = {"DXT5", "A8R8G8B8", "OGLPVRTC4", "OGL4444", "OGL8888", "ETC1"};

} // namespace

const char* PlatformName(int index)
{
    return NameAt(kPlatforms, index, "UNKNOWN");
}

const char* SceneTypeName(int index)
{
    return NameAt(kSceneTypes, index, "Unspecified");
}

const char* TextureCompressionName(int index)
{
    return NameAt(kTextureCompressions, index, "Unknown");
}

const char* SoundKindName(int index)
{
    return NameAt(kSoundKinds, index, "Unknown");
}

const char* MovieExtensionName(int index)
{
    return NameAt(kMovieExtensions, index, "Unknown");
}

const char* QualityLevelName(int index)
{
    return NameAt(kQualityLevels, index, "Unknown");
}

const char* ResourceUsageName(int index)
{
    return NameAt(kResourceUsages, index, "Unknown");
}

int SceneTypeFromName(const std::string& name)
{
    return IndexOf(kSceneTypes, name, 8);
}

int TextureContainerFromName(const std::string& name)
{
    return IndexOf(kTextureContainers, name, 4);
}

int PixelFormatFromName(const std::string& name)
{
    return IndexOf(kPixelFormats, name, 7);
}

int SoundKindFromName(const std::string& name)
{
    return IndexOf(kSoundKinds, name, 4);
}

int TextureCompressionLevel(int index)
{
    return index >= 0 && index <= 3 ? index + 1 : 1;
}

} // namespace Kelvo
