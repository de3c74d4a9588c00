// The texture link of the resources set chain: the default DPI, the atlas
// format of each atlas category and the DPI factor and zoom limit of each
// scene type.
#pragma once

#include "resources/build/ResourcesSetBase.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Kelvo {

class IDeviceTypeInfo;

// How the atlases of one category are made.
struct SAtlasFormatSettings
{
    // 0 DDS, 1 PVR, 2 PKM.
    int32_t m_Container = 0;
    // 0 DXT5, 1 A8R8G8B8, 2 OGLPVRTC4, 3 OGL4444, 4 OGL8888, 5 ETC1.
    int32_t m_TextureFormat = 0;
    int32_t m_SpareInteger = 16;
    int32_t m_MaxSize = 1024;
    int32_t m_FrameSize = 1;
    bool m_Dithering = false;
    bool m_SquareOnly = false;
    bool m_SpareFlagA = true;
    bool m_SpareFlagB = true;
    int16_t m_SpareValue = 1;
};

struct SSceneZoomSettings
{
    float m_TexturesDpiFactor = 1.0f;
    float m_MaxZoomFactor = 1.0f;
};

// Atlas categories: "Compressed", "Optimize For Size", "Optimize For Size (gradients)", "Best Quality".
constexpr size_t kAtlasCategoryCount = 4;
// Scene types "Location" to "Unspecified".
constexpr size_t kSceneTypeCount = 9;

class CBuildSettings_Textures : public CBuildSettings_ResourcesSetBase
{
    KELVO_DECLARE_CLASS(CBuildSettings_Textures, CBuildSettings_ResourcesSetBase)

public:
    // The atlas formats from the porting data of the set's first device
    // (fixed ones on Android), the iOS zoom limit of hidden-object scenes,
    // then a change report of every field the object's own class declares.
    void ApplyDefaults() override;

    // 1.0 past the last scene type.
    float GetMaxZoomFactor(int sceneType) const;

    float GetDefaultDpi() const { return m_DefaultDpi; }
    bool UsesKelvoTextureFormat() const { return m_UseKelvoTextureFormat; }
    const SAtlasFormatSettings& GetAtlasFormat(size_t category) const { return m_AtlasFormats[category]; }
    const SSceneZoomSettings& GetSceneZoom(size_t sceneType) const { return m_SceneZooms[sceneType]; }

    template <size_t I>
    static SAtlasFormatSettings* AtlasFormatOf(CRttiClass* object)
    {
        return &static_cast<CBuildSettings_Textures*>(object)->m_AtlasFormats[I];
    }
    template <size_t I>
    static SSceneZoomSettings* SceneZoomOf(CRttiClass* object)
    {
        return &static_cast<CBuildSettings_Textures*>(object)->m_SceneZooms[I];
    }

private:
    void ApplyAndroidAtlasFormats();
    void ApplyDeviceAtlasFormats();
    static void ReadAtlasFormat(const IDeviceTypeInfo& device, size_t category, SAtlasFormatSettings& format);

    float m_DefaultDpi = 100.0f;
    bool m_UseKelvoTextureFormat = false;
    std::array<SAtlasFormatSettings, kAtlasCategoryCount> m_AtlasFormats;
    std::array<SSceneZoomSettings, kSceneTypeCount> m_SceneZooms;
};

} // namespace Kelvo
