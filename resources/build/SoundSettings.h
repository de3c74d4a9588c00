// The last links of the resources set chain: the audio and the video
// conversion settings, and the class every resources set is made of.
#pragma once

#include "resources/build/AudioPresets.h"
#include "resources/build/TextSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvo {

// Sound kinds "Sound", "VoiceOver", "Music".
constexpr size_t kSoundKindCount = 3;

class CBuildSettings_Sounds : public CBuildSettings_Texts
{
    KELVO_DECLARE_CLASS(CBuildSettings_Sounds, CBuildSettings_Texts)

public:
    // Every kind starts with preset 0 and its values.
    CBuildSettings_Sounds();

    // The text defaults, then the platform's sound preset for "Sound" and
    // "VoiceOver" and its music preset for "Music".
    void ApplyDefaults() override;
    // Choosing a kind's preset copies its values into the kind; changing one
    // of the kind's values by hand turns its preset off.
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    // Sets the kind's "Preset" and then its values from the preset, each as
    // the editor would; a kind outside 0 to 2 is ignored.
    void SetPreset(int kind, int32_t preset);
    void SetPresetByName(int kind, const std::string& name);

    int32_t GetPreset(size_t kind) const { return m_Presets[kind]; }
    const SAudioSettings& GetAudioSettings(size_t kind) const { return m_Audio[kind]; }

    template <size_t I>
    static int32_t* PresetOf(CRttiClass* object)
    {
        return &static_cast<CBuildSettings_Sounds*>(object)->m_Presets[I];
    }
    template <size_t I>
    static SAudioSettings* AudioOf(CRttiClass* object)
    {
        return &static_cast<CBuildSettings_Sounds*>(object)->m_Audio[I];
    }

private:
    void SetKindInt(int kind, const char* name, int32_t value);

    std::array<int32_t, kSoundKindCount> m_Presets;
    std::array<SAudioSettings, kSoundKindCount> m_Audio;
};

enum EVideoContainer : int32_t
{
    VIDEO_CONTAINER_OGG = 0,
    VIDEO_CONTAINER_WEBM = 1,
};

enum EVideoCodec : int32_t
{
    VIDEO_CODEC_THEORA = 0,
    VIDEO_CODEC_VP8 = 1,
};

struct SVideoSettings
{
    bool m_SourceFormat = false;
    int32_t m_Container = VIDEO_CONTAINER_OGG;
    int32_t m_Codec = VIDEO_CODEC_THEORA;
    // Kilobits per second for a movie of one megapixel.
    int32_t m_ReferenceBitrate = 4000;
    int32_t m_MinBitrate = 1000;
    float m_Scale = 1.0f;
    // Kept and given their first values only.
    int32_t m_SpareA = -1;
    int32_t m_SpareB = -1;
    int32_t m_SpareC = -1;
    bool m_SpareFlag = true;
};

class CBuildSettings_Videos : public CBuildSettings_Sounds
{
    KELVO_DECLARE_CLASS(CBuildSettings_Videos, CBuildSettings_Sounds)

public:
    // The sound defaults, then WebM with VP8 at the reference bitrates and a
    // scale by platform; "Source fromat" stays as it is.
    void ApplyDefaults() override;

    const SVideoSettings& GetVideoSettings() const { return m_Video; }

    static SVideoSettings* VideoOf(CRttiClass* object) { return &static_cast<CBuildSettings_Videos*>(object)->m_Video; }

private:
    SVideoSettings m_Video;
};

// Declares no field of its own: it holds every kind's settings through the chain.
class CBuildSettings_ResourcesSet : public CBuildSettings_Videos
{
    KELVO_DECLARE_CLASS(CBuildSettings_ResourcesSet, CBuildSettings_Videos)

public:
    bool TraitA() const override { return true; }
    bool TraitB() const override { return true; }
};

} // namespace Kelvo
