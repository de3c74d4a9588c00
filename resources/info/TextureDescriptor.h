// What the texture scan learnt about one texture or movie file: whether the
// data folders hold it, which parts of the game and which objects name it,
// and the atlas settings that apply to it. Held through shared pointers, one
// record may sit in several of the manager's sets at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

struct TextureDescriptor
{
    TextureDescriptor(const std::string& name, bool fromTextureField)
        : m_NameCopy(name), m_Name(name), m_FromTextureField(fromTextureField)
    {
    }

    // The tree node's "Atlas category" index plus one.
    int32_t m_AtlasCategory = 1;
    bool m_ExcludeFromAtlas = false;
    bool m_ForceCommonGroup = false;
    std::string m_Reserved;
    // Owner keys of the references, each once, in order of first addition.
    std::vector<std::string> m_Owners;
    // The data folder under which the file lies.
    std::string m_Location;
    // Full dotted names of the objects naming the file, each once.
    std::vector<std::string> m_Users;
    int32_t m_ReservedNumbers[4] = {};
    int32_t m_FileSize = 0;
    std::string m_NameCopy;
    std::string m_Name;
    float m_ReservedRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    bool m_ReservedFlag = false;
    // The last reference through a plain file field came from a texture field.
    bool m_FromTextureField = false;
    bool m_ReservedFlags[2] = {};
    bool m_OnDisk = false;
    bool m_ReservedDiskFlag = false;
    // Named through a "Hitmap file" field.
    bool m_IsHitmap = false;
    float m_AtlasDownscale = 1.0f;
    // The atlas downscale factor of the 2D scene using the file.
    float m_SceneDownscale = 1.0f;
};

} // namespace Kelvo
