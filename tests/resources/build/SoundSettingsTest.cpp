#include "core/engine/NameTables.h"
#include "core/reflection/Property.h"
#include "resources/build/AudioPresets.h"
#include "tests/resources/build/BuildSettingsTestSupport.h"

namespace Kelvo::Test {
namespace {

constexpr int kSound = 0;
constexpr int kVoiceOver = 1;
constexpr int kMusic = 2;

const SAudioSettings kPcm{AUDIO_CONTAINER_WAV, AUDIO_CODEC_PCM, 5, false, 0};
const SAudioSettings kVorbis{AUDIO_CONTAINER_OGG, AUDIO_CODEC_VORBIS, 5, false, 5};
const SAudioSettings kIma4{AUDIO_CONTAINER_CAF, AUDIO_CODEC_IMA4, 5, false, 0};
const SAudioSettings kAac{AUDIO_CONTAINER_CAF, AUDIO_CODEC_AAC, 5, false, 5};
const SAudioSettings kMonoIma4{AUDIO_CONTAINER_CAF, AUDIO_CODEC_IMA4, 5, true, 0};
const SAudioSettings kMonoVorbis{AUDIO_CONTAINER_OGG, AUDIO_CODEC_VORBIS, 5, true, 3};

// A value set as the editor sets it: through the property, with a change report.
void EditNumber(CRttiClass& object, const std::string& group, const std::string& name, int32_t value)
{
    std::shared_ptr<IProperty> property = object.FindProperty(name, group);
    ASSERT_TRUE(property) << group << "." << name;
    property->SetInt(value);
}

void EditFlag(CRttiClass& object, const std::string& group, const std::string& name, bool value)
{
    std::shared_ptr<IProperty> property = object.FindProperty(name, group);
    ASSERT_TRUE(property) << group << "." << name;
    property->SetBool(value);
}

std::string AudioText(const SAudioSettings& v)
{
    return std::to_string(v.m_Container) + "/" + std::to_string(v.m_Codec) + "/" + std::to_string(v.m_SampleRate) +
           "/" + (v.m_Mono ? "mono" : "stereo") + "/" + std::to_string(v.m_BitRate);
}

// The kind's preset and values as the fields read them.
std::string KindFields(CRttiClass& set, int kind)
{
    const std::string group = SoundKindName(kind);
    std::string text = GetField(set, group, "Preset");
    for (const char* name : {"Container Type", "Codec", "Sample rate", "Mono", "Bit rate"})
        text += "/" + GetField(set, group, name);
    return text;
}

TEST(AudioPresets, TheTableHoldsNineNamedPresetsInOrder)
{
    const struct
    {
        const char* m_Name;
        SAudioSettings m_Values;
    } presets[] = {
        {"PC Sound - High Quality", kPcm},
        {"PC Music - High Quality", kVorbis},
        {"iOS Sound - High Quality", kIma4},
        {"iOS Music - High Quality", kAac},
        {"Metro Sound - wav", kPcm},
        {"Metro Sound - ima", kIma4},
        {"Metro Music - High Quality", kVorbis},
        {"Android Sound - Medium Quality", kMonoIma4},
        {"Android Music - Medium Quality", kMonoVorbis},
    };
    InitAudioPresets();
    InitAudioPresets();
    ASSERT_EQ(GetAudioPresetCount(), 9);
    for (int32_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(presets[i].m_Name);
        EXPECT_EQ(FindAudioPreset(presets[i].m_Name), i);
        EXPECT_EQ(AudioText(GetAudioPreset(i)), AudioText(presets[i].m_Values));
    }
}

TEST(AudioPresets, NamesCompareExactlyAndNumbersOutsideTheTableGivePlainWave)
{
    for (const char* name : {"pc sound - high quality", "PC Sound - High Quality ", "", "PC Sound"})
        EXPECT_EQ(FindAudioPreset(name), kNoAudioPreset) << name;
    for (int32_t number : {-1, -100, 9, 1000})
        EXPECT_EQ(AudioText(GetAudioPreset(number)), AudioText(kPcm)) << number;
}

TEST_F(BuildSettingsTest, ANewSetHasTheFirstPresetInEveryKind)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_ANDROID);
    for (int kind : {kSound, kVoiceOver, kMusic}) {
        EXPECT_EQ(set->GetPreset(size_t(kind)), 0);
        EXPECT_EQ(AudioText(set->GetAudioSettings(size_t(kind))), AudioText(kPcm));
        EXPECT_EQ(KindFields(*set, kind), "0/0/0/5/0/0");
    }
    const SVideoSettings& video = set->GetVideoSettings();
    EXPECT_FALSE(video.m_SourceFormat);
    EXPECT_EQ(video.m_Container, VIDEO_CONTAINER_OGG);
    EXPECT_EQ(video.m_Codec, VIDEO_CODEC_THEORA);
    EXPECT_EQ(video.m_ReferenceBitrate, 4000);
    EXPECT_EQ(video.m_MinBitrate, 1000);
    EXPECT_EQ(video.m_Scale, 1.0f);
    EXPECT_EQ(video.m_SpareA, -1);
    EXPECT_EQ(video.m_SpareB, -1);
    EXPECT_EQ(video.m_SpareC, -1);
    EXPECT_TRUE(video.m_SpareFlag);
}

TEST_F(BuildSettingsTest, TheDefaultsChooseThePlatformsPresetsAndMovieScale)
{
    const struct
    {
        int32_t m_Platform;
        int32_t m_Sound;
        int32_t m_Music;
        float m_Scale;
    } cases[] = {
        {TARGET_PLATFORM_WINDOWS, 0, 1, 0.67f}, {TARGET_PLATFORM_MACOSX, 0, 1, 0.67f},
        {TARGET_PLATFORM_IOS, 2, 3, 0.375f},    {TARGET_PLATFORM_ANDROID, 7, 8, 0.375f},
        {TARGET_PLATFORM_METRO, 4, 6, 0.375f},  {TARGET_PLATFORM_PHONE8, 0, 1, 0.5f},
        {17, 0, 1, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Platform);
        auto set = SetOfPlatform(c.m_Platform);
        set->ApplyDefaults();
        const int32_t expected[] = {c.m_Sound, c.m_Sound, c.m_Music};
        for (int kind : {kSound, kVoiceOver, kMusic}) {
            EXPECT_EQ(set->GetPreset(size_t(kind)), expected[kind]) << kind;
            EXPECT_EQ(AudioText(set->GetAudioSettings(size_t(kind))), AudioText(GetAudioPreset(expected[kind])));
        }
        const SVideoSettings& video = set->GetVideoSettings();
        EXPECT_EQ(video.m_Container, VIDEO_CONTAINER_WEBM);
        EXPECT_EQ(video.m_Codec, VIDEO_CODEC_VP8);
        EXPECT_EQ(video.m_ReferenceBitrate, 4000);
        EXPECT_EQ(video.m_MinBitrate, 1000);
        EXPECT_EQ(video.m_Scale, c.m_Scale);
    }
}

TEST_F(BuildSettingsTest, TheDefaultsOverwriteEditedVideoValuesButKeepSourceFormatAndSpares)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_WINDOWS);
    SetField(*set, "", "Source fromat", "1");
    SetField(*set, "Target format", "Container", "0");
    SetField(*set, "Target format", "Reference bitrate", "123");
    SetField(*set, "Target format", "Min bitrate", "45");
    SetField(*set, "Target format", "Scale from original", "2");
    set->ApplyDefaults();
    EXPECT_EQ(GetField(*set, "", "Source fromat"), "1");
    EXPECT_EQ(GetField(*set, "Target format", "Container"), "1");
    EXPECT_EQ(GetField(*set, "Target format", "Codec"), "1");
    EXPECT_EQ(GetField(*set, "Target format", "Reference bitrate"), "4000");
    EXPECT_EQ(GetField(*set, "Target format", "Min bitrate"), "1000");
    EXPECT_EQ(set->GetVideoSettings().m_Scale, 0.67f);
    EXPECT_EQ(set->GetVideoSettings().m_SpareA, -1);
    EXPECT_TRUE(set->GetVideoSettings().m_SpareFlag);
}

TEST_F(BuildSettingsTest, EditingAKindsValueByHandTurnsOnlyThatKindsPresetOff)
{
    const struct
    {
        int m_Kind;
        const char* m_Field;
        int32_t m_Value;
    } edits[] = {
        {kMusic, "Codec", AUDIO_CODEC_AAC},   {kMusic, "Container Type", AUDIO_CONTAINER_M4A},
        {kSound, "Sample rate", 6},           {kVoiceOver, "Bit rate", 9},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(std::string(SoundKindName(e.m_Kind)) + "." + e.m_Field);
        auto set = SetOfPlatform(TARGET_PLATFORM_WINDOWS);
        set->ApplyDefaults();
        EditNumber(*set, SoundKindName(e.m_Kind), e.m_Field, e.m_Value);
        const int32_t before[] = {0, 0, 1};
        for (int kind : {kSound, kVoiceOver, kMusic})
            EXPECT_EQ(set->GetPreset(size_t(kind)), kind == e.m_Kind ? kNoAudioPreset : before[kind]) << kind;
        // The edited value stays.
        EXPECT_EQ(GetField(*set, SoundKindName(e.m_Kind), e.m_Field), std::to_string(e.m_Value));
    }

    auto set = SetOfPlatform(TARGET_PLATFORM_WINDOWS);
    set->ApplyDefaults();
    EditFlag(*set, "VoiceOver", "Mono", true);
    EXPECT_EQ(set->GetPreset(kVoiceOver), kNoAudioPreset);
    EXPECT_TRUE(set->GetAudioSettings(kVoiceOver).m_Mono);
    EXPECT_EQ(set->GetPreset(kSound), 0);
}

TEST_F(BuildSettingsTest, SettingAValueToWhatItHoldsKeepsThePreset)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_WINDOWS);
    set->ApplyDefaults();
    EditNumber(*set, "Music", "Codec", AUDIO_CODEC_VORBIS);
    EXPECT_EQ(set->GetPreset(kMusic), 1);
}

TEST_F(BuildSettingsTest, ChoosingAPresetCopiesItsValuesAndKeepsIt)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_WINDOWS);
    set->ApplyDefaults();
    EditNumber(*set, "Sound", "Preset", 3);
    EXPECT_EQ(KindFields(*set, kSound), "3/2/2/5/0/5");
    EXPECT_EQ(AudioText(set->GetAudioSettings(kSound)), AudioText(kAac));
    // The other kinds are untouched.
    EXPECT_EQ(KindFields(*set, kVoiceOver), "0/0/0/5/0/0");
    EXPECT_EQ(KindFields(*set, kMusic), "1/1/1/5/0/5");

    // Choosing none keeps the values.
    EditNumber(*set, "Sound", "Preset", kNoAudioPreset);
    EXPECT_EQ(KindFields(*set, kSound), "-1/2/2/5/0/5");

    // A hand edit after a chosen preset turns it off again.
    EditNumber(*set, "Sound", "Preset", 8);
    EXPECT_EQ(KindFields(*set, kSound), "8/1/1/5/1/3");
    EditFlag(*set, "Sound", "Mono", false);
    EXPECT_EQ(KindFields(*set, kSound), "-1/1/1/5/0/3");
}

TEST_F(BuildSettingsTest, ANumberPastTheTableCopiesPlainWaveAndKeepsTheNumber)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_ANDROID);
    set->ApplyDefaults();
    EditNumber(*set, "Music", "Preset", 42);
    EXPECT_EQ(KindFields(*set, kMusic), "42/0/0/5/0/0");
}

TEST_F(BuildSettingsTest, AnUnknownPresetNameGivesNoPresetAndPlainWave)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_ANDROID);
    set->ApplyDefaults();
    ASSERT_EQ(set->GetPreset(kMusic), 8);
    set->SetPresetByName(kMusic, "Studio Master");
    EXPECT_EQ(set->GetPreset(kMusic), kNoAudioPreset);
    EXPECT_EQ(AudioText(set->GetAudioSettings(kMusic)), AudioText(kPcm));
    EXPECT_EQ(set->GetPreset(kSound), 7);

    // No kind outside the three.
    set->SetPreset(3, 1);
    set->SetPreset(-1, 1);
    EXPECT_EQ(set->GetPreset(kSound), 7);
    EXPECT_EQ(set->GetPreset(kVoiceOver), 7);
    EXPECT_EQ(set->GetPreset(kMusic), kNoAudioPreset);
}

TEST_F(BuildSettingsTest, VideoFieldsTouchNoPreset)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_IOS);
    set->ApplyDefaults();
    EditNumber(*set, "Target format", "Reference bitrate", 9000);
    EditNumber(*set, "Target format", "Codec", VIDEO_CODEC_THEORA);
    EditNumber(*set, "Target format", "Container", VIDEO_CONTAINER_OGG);
    EditFlag(*set, "", "Source fromat", true);
    EditNumber(*set, "Compressed", "Max Size", 64);
    EXPECT_EQ(set->GetPreset(kSound), 2);
    EXPECT_EQ(set->GetPreset(kVoiceOver), 2);
    EXPECT_EQ(set->GetPreset(kMusic), 3);
    EXPECT_EQ(set->GetVideoSettings().m_ReferenceBitrate, 9000);
    EXPECT_EQ(set->GetVideoSettings().m_Codec, VIDEO_CODEC_THEORA);
}

// Values that differ from their preset without a hand edit (a file written
// elsewhere): running the defaults again gives the preset's values and keeps
// the preset, whether or not its number changes.
TEST_F(BuildSettingsTest, TheDefaultsRestoreAPresetsValuesWhenOnlyTheValuesDiffer)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_WINDOWS);
    set->ApplyDefaults();
    SetField(*set, "Music", "Codec", "3");
    SetField(*set, "Sound", "Mono", "1");
    ASSERT_EQ(set->GetPreset(kMusic), 1);
    set->ApplyDefaults();
    EXPECT_EQ(KindFields(*set, kMusic), "1/1/1/5/0/5");
    EXPECT_EQ(KindFields(*set, kSound), "0/0/0/5/0/0");
}

TEST_F(BuildSettingsTest, ARecordingSetSeesEachChangedSoundValueOnce)
{
    auto set = std::make_shared<CRecording<CBuildSettings_Sounds>>();
    set->SetPreset(kSound, 7);
    EXPECT_EQ(set->m_Reported,
              (std::vector<std::string>{"Sound.Preset", "Sound.Container Type", "Sound.Codec", "Sound.Mono"}));
    EXPECT_EQ(AudioText(set->GetAudioSettings(kSound)), AudioText(kMonoIma4));
}

} // namespace
} // namespace Kelvo::Test
