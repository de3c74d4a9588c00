// The named audio conversion presets a resources set chooses from, one table
// for the whole process.
#pragma once

#include <cstdint>
#include <string>

namespace Kelvo {

enum EAudioContainer : int32_t
{
    AUDIO_CONTAINER_WAV = 0,
    AUDIO_CONTAINER_OGG = 1,
    AUDIO_CONTAINER_CAF = 2,
    AUDIO_CONTAINER_M4A = 3,
};

enum EAudioCodec : int32_t
{
    AUDIO_CODEC_PCM = 0,
    AUDIO_CODEC_VORBIS = 1,
    AUDIO_CODEC_AAC = 2,
    AUDIO_CODEC_IMA4 = 3,
    AUDIO_CODEC_ALAC = 4,
};

// Indexes into 8000, 11025, 16000, 22050, 32000, 44100, 48000 Hz.
constexpr int32_t kSampleRate44100 = 5;
// Indexes into "Irrelevant", "64k", "80k", "96k", "128k", "160k", "192k", "224k", "256k", "320k".
constexpr int32_t kBitRateIrrelevant = 0;
constexpr int32_t kBitRate96k = 3;
constexpr int32_t kBitRate160k = 5;

struct SAudioSettings
{
    int32_t m_Container = AUDIO_CONTAINER_WAV;
    int32_t m_Codec = AUDIO_CODEC_PCM;
    int32_t m_SampleRate = kSampleRate44100;
    bool m_Mono = false;
    int32_t m_BitRate = kBitRateIrrelevant;

    bool operator==(const SAudioSettings&) const = default;
};

struct SAudioPreset
{
    std::string m_Name;
    SAudioSettings m_Settings;
};

// A preset number of -1 chooses none.
constexpr int32_t kNoAudioPreset = -1;

// Fills the table when it is empty.
void InitAudioPresets();
// The first preset of exactly that name; kNoAudioPreset when none has it.
int32_t FindAudioPreset(const std::string& name);
// The preset's values; outside the table, uncompressed 44100 Hz wave.
SAudioSettings GetAudioPreset(int32_t preset);
// The number of presets in the table (after filling it).
int32_t GetAudioPresetCount();

} // namespace Kelvo
