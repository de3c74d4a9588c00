#include "resources/build/AudioPresets.h"

#include <vector>

namespace Kelvo {

namespace {

std::vector<SAudioPreset>& PresetTable()
{
    static std::vector<SAudioPreset> s_Presets;
    return s_Presets;
}

} // namespace

void InitAudioPresets()
{
    std::vector<SAudioPreset>& presets = PresetTable();
    if (!presets.empty())
        return;
    const SAudioSettings pcm{AUDIO_CONTAINER_WAV, AUDIO_CODEC_PCM, kSampleRate44100, false, kBitRateIrrelevant};
    const SAudioSettings vorbis{AUDIO_CONTAINER_OGG, AUDIO_CODEC_VORBIS, kSampleRate44100, false, kBitRate160k};
    const SAudioSettings ima4{AUDIO_CONTAINER_CAF, AUDIO_CODEC_IMA4, kSampleRate44100, false, kBitRateIrrelevant};
    const SAudioSettings aac{AUDIO_CONTAINER_CAF, AUDIO_CODEC_AAC, kSampleRate44100, false, kBitRate160k};
    const SAudioSettings monoIma4{AUDIO_CONTAINER_CAF, AUDIO_CODEC_IMA4, kSampleRate44100, true, kBitRateIrrelevant};
    const SAudioSettings monoVorbis{AUDIO_CONTAINER_OGG, AUDIO_CODEC_VORBIS, kSampleRate44100, true, kBitRate96k};
    presets = {
        {"PC Sound - High Quality", pcm},
        {"PC Music - High Quality", vorbis},
        {"iOS Sound - High Quality", ima4},
        {"iOS Music - High Quality", aac},
        {"Metro Sound - wav", pcm},
        {"Metro Sound - ima", ima4},
        {"Metro Music - High Quality", vorbis},
        {"Android Sound - Medium Quality", monoIma4},
        {"Android Music - Medium Quality", monoVorbis},
    };
}

int32_t FindAudioPreset(const std::string& name)
{
    InitAudioPresets();
    const std::vector<SAudioPreset>& presets = PresetTable();
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].m_Name == name)
            return static_cast<int32_t>(i);
    return kNoAudioPreset;
}

SAudioSettings GetAudioPreset(int32_t preset)
{
    InitAudioPresets();
    const std::vector<SAudioPreset>& presets = PresetTable();
    if (preset < 0 || static_cast<size_t>(preset) >= presets.size())
        return SAudioSettings();
    return presets[static_cast<size_t>(preset)].m_Settings;
}

int32_t GetAudioPresetCount()
{
    InitAudioPresets();
    return static_cast<int32_t>(PresetTable().size());
}

} // namespace Kelvo
