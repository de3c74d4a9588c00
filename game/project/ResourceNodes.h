// One settings node per resource of the game, named by the resource's key:
// how the build packs it. The build tools create and fill them; the nodes
// only keep their own values consistent when loaded or edited.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <cstdint>

namespace Kelvo {

// A resource without settings.
class CProject_Resource : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CProject_Resource, CHierarchyObject)
};

class CProject_FontResource : public CProject_Resource
{
    KELVO_DECLARE_CLASS(CProject_FontResource, CProject_Resource)
};

// The sound kind of the build settings: 0 sound, 1 voice-over, 2 music.
class CProject_SoundResource : public CProject_Resource
{
    KELVO_DECLARE_CLASS(CProject_SoundResource, CProject_Resource)

public:
    int32_t GetSoundCategory() const { return m_SoundCategory; }
    void SetSoundCategory(int32_t category) { m_SoundCategory = category; }

private:
    int32_t m_SoundCategory = 0;
};

// A movie either keeps its source format or is re-encoded at a size and a
// bitrate scale; setting one side resets the other.
class CProject_VideoResource : public CProject_Resource
{
    KELVO_DECLARE_CLASS(CProject_VideoResource, CProject_Resource)

public:
    bool IsSourceFormatForced() const { return m_ForceSourceFormat; }
    // Both read within 0.05 to 3; the stored value stays as set.
    float GetSizeScale() const;
    float GetBitrateScale() const;

    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    bool m_ForceSourceFormat = false;
    float m_SizeScale = 1.0f;
    float m_BitrateScale = 1.0f;
};

// A texture's atlas settings. A downscaled texture is never sharpened.
class CProject_TextureResource : public CProject_Resource
{
    KELVO_DECLARE_CLASS(CProject_TextureResource, CProject_Resource)

public:
    // "Atlas category" plus 1.
    int32_t GetAtlasCategoryNumber() const { return m_AtlasCategory + 1; }
    bool IsExcludedFromAtlas() const { return m_ExcludeFromAtlas; }
    bool IsForcedToCommonGroup() const { return m_ForceCommonGroup; }
    bool IsSharpenIfScaled() const { return m_SharpenIfScaled; }
    // The factor the texture is divided by.
    float GetScaleFactor() const;

    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    void ClearSharpenWhenDownscaled();

    int32_t m_AtlasCategory = 0;
    bool m_ExcludeFromAtlas = false;
    bool m_ForceCommonGroup = false;
    bool m_SharpenIfScaled = true;
    int32_t m_AtlasDownscale = 0;
};

} // namespace Kelvo
