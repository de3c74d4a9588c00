#include "resources/build/SoundSettings.h"

#include "core/engine/NameTables.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "resources/build/BuildSettingsTree.h"

#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings_Sounds, 0)
KELVO_REGISTER_CLASS(CBuildSettings_Videos, 0)
KELVO_REGISTER_CLASS(CBuildSettings_ResourcesSet, 0)

namespace {

// Set while a preset's values are copied into a kind, so that those changes
// do not turn the preset off again. One for every object: the build settings
// are edited on the main thread only.
bool g_ApplyingPreset = false;

template <size_t I, auto Member>
auto* AudioMember(CRttiClass* object)
{
    return &(CBuildSettings_Sounds::AudioOf<I>(object)->*Member);
}

template <auto Member>
auto* VideoMember(CRttiClass* object)
{
    return &(CBuildSettings_Videos::VideoOf(object)->*Member);
}

// The six fields of one sound kind, in the kind's sub-group.
template <size_t I>
void DeclareSoundKind(CClassDeclaration<CBuildSettings_Sounds>& c)
{
    using A = SAudioSettings;
    c.Group(SoundKindName(static_cast<int>(I)));
    DeclareValueListField(c.Field<&CBuildSettings_Sounds::PresetOf<I>>("Preset"), "Predefined audio settings");
    DeclareValueListField(c.Field<&AudioMember<I, &A::m_Container>>("Container Type"),
                          "Target audio file container format");
    DeclareValueListField(c.Field<&AudioMember<I, &A::m_Codec>>("Codec"),
                          "Audio codec which will be used for encoding a sound");
    DeclareValueListField(c.Field<&AudioMember<I, &A::m_SampleRate>>("Sample rate"),
                          "Sample rate of target audio file in Hz");
    DeclarePlainField(c.Field<&AudioMember<I, &A::m_Mono>>("Mono"),
                      "If checked multichannel sound will be converted to mono");
    DeclareValueListField(c.Field<&AudioMember<I, &A::m_BitRate>>("Bit rate"),
                          "Bitrate of audio file in formats which support bitrate");
}

template <size_t... I>
void DeclareSoundKinds(CClassDeclaration<CBuildSettings_Sounds>& c, std::index_sequence<I...>)
{
    (DeclareSoundKind<I>(c), ...);
}

bool IsSoundKind(int kind)
{
    return kind >= 0 && static_cast<size_t>(kind) < kSoundKindCount;
}

// What a changed field is to the audio settings: a kind's preset, one of a
// kind's values, or neither (kind -1).
struct SKindField
{
    int kind = -1;
    bool preset = false;
};

template <size_t I>
void MatchKindField(const std::shared_ptr<CClassField>& field, SKindField& match)
{
    using A = SAudioSettings;
    if (IsField<&CBuildSettings_Sounds::PresetOf<I>>(field))
        match = {static_cast<int>(I), true};
    else if (IsField<&AudioMember<I, &A::m_Container>>(field) || IsField<&AudioMember<I, &A::m_Codec>>(field) ||
             IsField<&AudioMember<I, &A::m_SampleRate>>(field) || IsField<&AudioMember<I, &A::m_Mono>>(field) ||
             IsField<&AudioMember<I, &A::m_BitRate>>(field))
        match = {static_cast<int>(I), false};
}

template <size_t... I>
SKindField KindFieldOf(const std::shared_ptr<CClassField>& field, std::index_sequence<I...>)
{
    SKindField match;
    (MatchKindField<I>(field, match), ...);
    return match;
}

} // namespace

bool CBuildSettings_Sounds::DeclareClass(CClassDeclaration<CBuildSettings_Sounds>& c)
{
    c.DefaultCategory("Audio");
    DeclareSoundKinds(c, std::make_index_sequence<kSoundKindCount>());
    c.Group("");
    c.DefaultCategory("");
    return true;
}

CBuildSettings_Sounds::CBuildSettings_Sounds()
{
    m_Presets.fill(0);
    m_Audio.fill(GetAudioPreset(0));
}

void CBuildSettings_Sounds::SetKindInt(int kind, const char* name, int32_t value)
{
    if (std::shared_ptr<IProperty> property = FindProperty(name, SoundKindName(kind)))
        property->SetInt(value);
}

void CBuildSettings_Sounds::SetPreset(int kind, int32_t preset)
{
    if (!IsSoundKind(kind))
        return;
    // Held for the whole copy: a preset number that did not change reports
    // nothing, and the values copied after it must not count as hand edits.
    const bool outer = std::exchange(g_ApplyingPreset, true);
    SetKindInt(kind, "Preset", preset);
    const SAudioSettings values = GetAudioPreset(preset);
    SetKindInt(kind, "Container Type", values.m_Container);
    SetKindInt(kind, "Codec", values.m_Codec);
    SetKindInt(kind, "Sample rate", values.m_SampleRate);
    if (std::shared_ptr<IProperty> mono = FindProperty("Mono", SoundKindName(kind)))
        mono->SetBool(values.m_Mono);
    SetKindInt(kind, "Bit rate", values.m_BitRate);
    g_ApplyingPreset = outer;
}

void CBuildSettings_Sounds::SetPresetByName(int kind, const std::string& name)
{
    SetPreset(kind, FindAudioPreset(name));
}

void CBuildSettings_Sounds::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBuildSettings_Texts::OnPropertyChanged(field);
    if (g_ApplyingPreset)
        return;
    const SKindField changed = KindFieldOf(field, std::make_index_sequence<kSoundKindCount>());
    if (changed.kind < 0)
        return;
    const size_t kind = static_cast<size_t>(changed.kind);
    if (changed.preset) {
        if (m_Presets[kind] != kNoAudioPreset)
            SetPreset(changed.kind, m_Presets[kind]);
        return;
    }
    // Reports the preset's change, which the branch above then ignores.
    SetKindInt(changed.kind, "Preset", kNoAudioPreset);
}

void CBuildSettings_Sounds::ApplyDefaults()
{
    CBuildSettings_Texts::ApplyDefaults();
    InitAudioPresets();
    const char* sound = "PC Sound - High Quality";
    const char* music = "PC Music - High Quality";
    switch (GetTargetPlatform()) {
    case TARGET_PLATFORM_IOS:
        sound = "iOS Sound - High Quality";
        music = "iOS Music - High Quality";
        break;
    case TARGET_PLATFORM_ANDROID:
        sound = "Android Sound - Medium Quality";
        music = "Android Music - Medium Quality";
        break;
    case TARGET_PLATFORM_METRO:
        sound = "Metro Sound - wav";
        music = "Metro Music - High Quality";
        break;
    default:
        break;
    }
    SetPresetByName(0, sound);
    SetPresetByName(1, sound);
    SetPresetByName(2, music);
}

bool CBuildSettings_Videos::DeclareClass(CClassDeclaration<CBuildSettings_Videos>& c)
{
    using V = SVideoSettings;
    c.DefaultCategory("Videos");
    DeclarePlainField(c.Field<&VideoMember<&V::m_SourceFormat>>("Source fromat"),
                      "If checked no conversion is performed and repository files will be copied to package");
    c.Group("Target format");
    DeclareValueListField(c.Field<&VideoMember<&V::m_Container>>("Container"), "Target video file format");
    DeclareValueListField(c.Field<&VideoMember<&V::m_Codec>>("Codec"), "Codec which will be used for encoding a movie");
    DeclarePlainField(c.Field<&VideoMember<&V::m_ReferenceBitrate>>("Reference bitrate"),
                      "Bitrate which would be used for movie with 1 megapixel area");
    DeclarePlainField(c.Field<&VideoMember<&V::m_MinBitrate>>("Min bitrate"), "Minimal bitrate for movie");
    DeclarePlainField(c.Field<&VideoMember<&V::m_Scale>>("Scale from original"),
                      "Scale of a target movies in reference to its originals");
    c.Group("");
    c.DefaultCategory("");
    return true;
}

void CBuildSettings_Videos::ApplyDefaults()
{
    CBuildSettings_Sounds::ApplyDefaults();
    // Set directly: no change reports.
    m_Video.m_Container = VIDEO_CONTAINER_WEBM;
    m_Video.m_Codec = VIDEO_CODEC_VP8;
    m_Video.m_ReferenceBitrate = 4000;
    m_Video.m_MinBitrate = 1000;
    switch (GetTargetPlatform()) {
    case TARGET_PLATFORM_WINDOWS:
    case TARGET_PLATFORM_MACOSX:
        m_Video.m_Scale = 0.67f;
        break;
    case TARGET_PLATFORM_IOS:
    case TARGET_PLATFORM_ANDROID:
    case TARGET_PLATFORM_METRO:
        m_Video.m_Scale = 0.375f;
        break;
    default:
        m_Video.m_Scale = 0.5f;
        break;
    }
}

bool CBuildSettings_ResourcesSet::DeclareClass(CClassDeclaration<CBuildSettings_ResourcesSet>&)
{
    return true;
}

} // namespace Kelvo
