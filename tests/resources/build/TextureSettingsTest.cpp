#include "core/engine/NameTables.h"
#include "tests/resources/build/BuildSettingsTestSupport.h"

#include <tuple>

namespace Kelvo::Test {
namespace {

using Names = std::vector<std::string>;

// Every member of an atlas record, spare ones included.
auto Members(const SAtlasFormatSettings& f)
{
    return std::make_tuple(f.m_Container, f.m_TextureFormat, f.m_SpareInteger, f.m_MaxSize, f.m_FrameSize,
                           f.m_Dithering, f.m_SquareOnly, f.m_SpareFlagA, f.m_SpareFlagB, f.m_SpareValue);
}

SAtlasFormatSettings Record(int32_t container, int32_t format, int32_t maxSize, int32_t frameSize, bool dithering,
                            bool squareOnly)
{
    SAtlasFormatSettings f;
    f.m_Container = container;
    f.m_TextureFormat = format;
    f.m_MaxSize = maxSize;
    f.m_FrameSize = frameSize;
    f.m_Dithering = dithering;
    f.m_SquareOnly = squareOnly;
    return f;
}

void ExpectRecord(const CBuildSettings_Textures& set, size_t category, const SAtlasFormatSettings& expected)
{
    EXPECT_EQ(Members(set.GetAtlasFormat(category)), Members(expected)) << TextureCompressionName(int(category));
}

TEST_F(BuildSettingsTest, ANewSetHoldsTheConstructorsDefaults)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_WINDOWS);
    EXPECT_EQ(set->GetDefaultDpi(), 100.0f);
    EXPECT_FALSE(set->UsesKelvoTextureFormat());
    for (size_t i = 0; i < kAtlasCategoryCount; ++i)
        ExpectRecord(*set, i, Record(0, 0, 1024, 1, false, false));
    for (size_t i = 0; i < kSceneTypeCount; ++i) {
        EXPECT_EQ(set->GetSceneZoom(i).m_TexturesDpiFactor, 1.0f);
        EXPECT_EQ(set->GetSceneZoom(i).m_MaxZoomFactor, 1.0f);
    }
    EXPECT_TRUE(set->GetSupportedDevices().empty());
    EXPECT_TRUE(set->GetFontsDefinitionsFile().empty());
    EXPECT_EQ(set->GetDefaultGenSizeFactor(), 1.0f);
    EXPECT_TRUE(set->UsesKelvoFontTextureFormat());
    EXPECT_TRUE(set->GetTextFiles().empty());
}

TEST_F(BuildSettingsTest, AWindowsDeviceWithoutAtlasKeysGivesTheFallbackOfEveryKey)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_WINDOWS);
    // Values that the defaults replace.
    for (size_t i = 0; i < kAtlasCategoryCount; ++i) {
        const std::string category = TextureCompressionName(int(i));
        SetField(*set, category, "Container Format", "2");
        SetField(*set, category, "Texture Format", "5");
        SetField(*set, category, "Max Size", "77");
        SetField(*set, category, "Frame Size", "9");
        SetField(*set, category, "Dithering", "1");
        SetField(*set, category, "Square Only", "1");
    }
    set->ApplyDefaults();
    EXPECT_EQ(set->GetSupportedDevices(), Names{"windows"});
    for (size_t i = 0; i < kAtlasCategoryCount; ++i)
        ExpectRecord(*set, i, Record(0, 0, 1024, 1, false, false));
}

TEST_F(BuildSettingsTest, AndroidSetsGetFixedAtlasFormatsWhateverTheirDevices)
{
    auto porting = std::make_shared<CListedPortingManager>();
    porting->Add("droid", TARGET_PLATFORM_ANDROID,
                 {{"Atlas.Category.1.Configuration.Type", "DDS"}, {"Atlas.Category.1.Configuration.MaxSize", "64"}});
    m_Porting = porting;

    SAtlasFormatSettings etc = Record(2, 5, 1024, 4, false, false);
    SAtlasFormatSettings pvr = Record(1, 4, 1024, 1, false, false);
    auto set = SetOfPlatform(TARGET_PLATFORM_ANDROID);
    set->ApplyDefaults();
    EXPECT_EQ(set->GetSupportedDevices(), Names{"droid"});
    for (size_t i = 0; i < 3; ++i)
        ExpectRecord(*set, i, etc);
    ExpectRecord(*set, 3, pvr);
    EXPECT_EQ(set->GetMaxZoomFactor(1), 1.0f);
}

TEST_F(BuildSettingsTest, OnlyIOSSetsZoomHiddenObjectScenesTwice)
{
    for (int32_t platform = TARGET_PLATFORM_WINDOWS; platform <= TARGET_PLATFORM_PHONE8; ++platform) {
        auto set = SetOfPlatform(platform);
        set->ApplyDefaults();
        for (int type = 0; type < int(kSceneTypeCount); ++type) {
            const float expected = platform == TARGET_PLATFORM_IOS && type == 1 ? 2.0f : 1.0f;
            EXPECT_EQ(set->GetMaxZoomFactor(type), expected) << platform << " " << SceneTypeName(type);
            EXPECT_EQ(set->GetSceneZoom(size_t(type)).m_TexturesDpiFactor, 1.0f);
        }
        EXPECT_EQ(set->GetDefaultDpi(), 100.0f);
        EXPECT_FALSE(set->UsesKelvoTextureFormat());
    }
}

TEST_F(BuildSettingsTest, TheZoomLimitReadsTheFieldAndOneOutsideTheTypes)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_WINDOWS);
    SetField(*set, "Dialog", "Max Zoom Factor", "3.5");
    SetField(*set, "Unspecified", "Max Zoom Factor", "4");
    EXPECT_EQ(set->GetMaxZoomFactor(7), 3.5f);
    EXPECT_EQ(set->GetMaxZoomFactor(8), 4.0f);
    EXPECT_EQ(set->GetMaxZoomFactor(9), 1.0f);
    EXPECT_EQ(set->GetMaxZoomFactor(-1), 1.0f);
}

// Keys of category n (counted from 1) of the porting data.
std::pair<std::string, std::string> Key(int category, const std::string& key, const std::string& value)
{
    return {"Atlas.Category." + std::to_string(category) + ".Configuration." + key, value};
}

TEST_F(BuildSettingsTest, TheFirstDevicesAtlasKeysAreReadWithTheirFallbacks)
{
    auto porting = std::make_shared<CListedPortingManager>();
    porting->Add("first", TARGET_PLATFORM_WINDOWS,
                 {// Every key read.
                  Key(1, "Type", "PVR"), Key(1, "Format", "OGL4444"), Key(1, "MaxSize", "0x800"),
                  Key(1, "FrameSize", "3"), Key(1, "Dithering", "T"), Key(1, "SquareOnly", "1"),
                  // Unknown names, an overflow, no digits, no boolean, and an empty text (a boolean prefix).
                  Key(2, "Type", "ZIP"), Key(2, "Format", "BC7"), Key(2, "MaxSize", "99999999999"),
                  Key(2, "FrameSize", "abc"), Key(2, "Dithering", "maybe"), Key(2, "SquareOnly", ""),
                  // Only the container: the format counts as missing.
                  Key(3, "Type", "PKM"), Key(3, "MaxSize", "2048 px"), Key(3, "Dithering", "FALSE"),
                  // Keys of a category that does not exist are never read.
                  Key(5, "Type", "PVR"), Key(0, "Type", "PVR")});
    porting->Add("second", TARGET_PLATFORM_WINDOWS, {Key(4, "Type", "PVR")});
    m_Porting = porting;

    auto set = SetOfPlatform(TARGET_PLATFORM_WINDOWS);
    set->ApplyDefaults();
    EXPECT_EQ(set->GetSupportedDevices(), (Names{"first", "second"}));
    ExpectRecord(*set, 0, Record(1, 3, 0x800, 3, true, true));
    ExpectRecord(*set, 1, Record(4, 7, 1024, 0, false, true));
    ExpectRecord(*set, 2, Record(2, 0, 2048, 1, false, false));
    ExpectRecord(*set, 3, Record(0, 0, 1024, 1, false, false));
}

TEST_F(BuildSettingsTest, AnEmptyDeviceListReadsTheWindowsDevice)
{
    auto porting = std::make_shared<CListedPortingManager>();
    porting->Add("windows", TARGET_PLATFORM_WINDOWS, {Key(2, "Type", "PKM"), Key(2, "FrameSize", "8")});
    m_Porting = porting;

    // No device of Mac OS X in this porting data.
    auto set = SetOfPlatform(TARGET_PLATFORM_MACOSX);
    set->ApplyDefaults();
    EXPECT_TRUE(set->GetSupportedDevices().empty());
    ExpectRecord(*set, 1, Record(2, 0, 1024, 8, false, false));
}

TEST_F(BuildSettingsTest, ADeviceNameWithoutDescriptionGivesTheFallbackRecord)
{
    auto porting = std::make_shared<CListedPortingManager>();
    porting->Add("windows", TARGET_PLATFORM_WINDOWS, {Key(1, "Type", "PVR"), Key(1, "MaxSize", "64")});
    m_Porting = porting;

    auto set = SetOfPlatform(TARGET_PLATFORM_WINDOWS);
    AddElement(*set, "", "Supported devices", "unknown_device");
    SetField(*set, "Compressed", "Max Size", "77");
    set->ApplyDefaults();
    EXPECT_EQ(set->GetSupportedDevices(), (Names{"unknown_device", "windows"}));
    for (size_t i = 0; i < kAtlasCategoryCount; ++i)
        ExpectRecord(*set, i, Record(0, 0, 1024, 1, false, false));
}

TEST_F(BuildSettingsTest, ChangeReportsNameTheFieldsOfTheObjectsOwnClassOnce)
{
    std::vector<std::string> textures = {"Default DPI"};
    for (int i = 0; i < 4; ++i)
        for (const char* name :
             {"Container Format", "Texture Format", "Max Size", "Frame Size", "Dithering", "Square Only"})
            textures.push_back(std::string(TextureCompressionName(i)) + "." + name);
    textures.push_back("Use Kelvo Texture Format");
    for (int i = 0; i < 9; ++i)
        for (const char* name : {"Textures DPI factor", "Max Zoom Factor"})
            textures.push_back(std::string(SceneTypeName(i)) + "." + name);
    ASSERT_EQ(textures.size(), 44u);

    auto plain = std::make_shared<CRecording<CBuildSettings_Textures>>();
    plain->ApplyDefaults();
    EXPECT_EQ(plain->m_Reported, textures);

    auto fonts = std::make_shared<CRecording<CBuildSettings_Fonts>>();
    fonts->ApplyDefaults();
    EXPECT_EQ(fonts->m_Reported,
              (Names{"Fonts Definitions File", "Dafault GenSize Factor", "Font Atlas Format.Use Kelvo Texture Format"}));

    auto texts = std::make_shared<CRecording<CBuildSettings_Texts>>();
    texts->ApplyDefaults();
    EXPECT_EQ(texts->m_Reported, Names{"Text Files"});

    // A set's texture link reports nothing; the sound link sets the music
    // preset and the values that differ from the first preset's as the
    // editor would.
    auto set = std::make_shared<CRecording<CBuildSettings_ResourcesSet>>();
    set->ApplyDefaults();
    EXPECT_EQ(set->m_Reported, (Names{"Music.Preset", "Music.Container Type", "Music.Codec", "Music.Bit rate"}));
    // The defaults were applied all the same.
    EXPECT_EQ(set->GetSupportedDevices(), Names{"windows"});
    EXPECT_EQ(set->GetFontsDefinitionsFile(), "fonts.meskfont");
}

} // namespace
} // namespace Kelvo::Test
