// The checks of the records and the lines they give a build.
#include "tests/resources/info/ResourceInfoTestSupport.h"

#include "resources/info/FontResourceInfo.h"
#include "resources/info/PackedFileResourceInfo.h"
#include "resources/info/TextureResourceInfo.h"
#include "tests/resources/images/PngFiles.h"

namespace Kelvo::Test {
namespace {

using Lines = std::vector<CRecordingBuildContext::Line>;

constexpr const char* kUnreadable = "Textures with unsupported format - Probably 64bit PNG";

// A PNG of that size whose resolution is given in pixels per metre.
std::string Png(uint32_t width, uint32_t height, uint32_t perMetre)
{
    std::string phys = BigEndian32(perMetre) + BigEndian32(perMetre) + "\1";
    const std::string pixels = Chunk("IDAT", StoredZlib(std::string((width * 3 + 1) * height, '\0')));
    return PngFile(Ihdr(width, height, 8, 2), Chunk("pHYs", phys) + pixels);
}

class TextureCheck : public ResourceInfoTest
{
protected:
    void Store(const std::string& name, const std::string& bytes)
    {
        m_Files->File(name).assign(bytes.begin(), bytes.end());
    }

    // A record of the key, used by a cursor preset when asked.
    std::unique_ptr<CTextureResourceInfo> Record(const std::string& key, bool excluded, bool cursor = false)
    {
        auto record = std::make_unique<CTextureResourceInfo>();
        record->SetKey(key);
        record->SetExcludedFromAtlas(excluded);
        if (cursor) {
            std::shared_ptr<CHierarchyObject> preset = m_SceneMap->CreateObjectEx(
                "Cursor" + std::to_string(m_SceneRoot->GetChildCount()), "CCursorPreset", m_SceneRoot);
            EXPECT_TRUE(preset);
            record->AddUsage(nullptr, nullptr, nullptr, preset, nullptr);
        }
        return record;
    }
};

TEST_F(TextureCheck, APngIsReadForItsSizeAndResolution)
{
    Store("a.png", Png(30, 20, 2835));
    const auto record = Record("a.png", false);
    EXPECT_TRUE(record->Check(m_Context));
    EXPECT_EQ(record->GetWidth(), 30);
    EXPECT_EQ(record->GetHeight(), 20);
    EXPECT_NEAR(record->GetDpi(), 72.0f, 0.01f);
    EXPECT_EQ(m_Context->m_Problems, Lines{});
}

TEST_F(TextureCheck, AResolutionOfAtMostOneDotPerInchStoresTheDefault)
{
    // Pixels per metre: 39 is 0.99 dots per inch, 40 is 1.016.
    const std::pair<uint32_t, float> cases[] = {{0, 100.0f}, {39, 100.0f}, {40, 1.016f}, {11811, 300.0f}};
    for (const auto& [perMetre, dpi] : cases) {
        Store("a.png", Png(4, 4, perMetre));
        const auto record = Record("a.png", false);
        EXPECT_TRUE(record->Check(m_Context));
        EXPECT_NEAR(record->GetDpi(), dpi, 0.01f) << perMetre;
    }
}

TEST_F(TextureCheck, AnUnreadablePngFailsAndKeepsItsSize)
{
    Store("bad.png", "not an image");
    Store("empty.png", "");
    for (const char* key : {"bad.png", "empty.png", "absent.png"}) {
        m_Context->m_Problems.clear();
        const auto record = Record(key, true);
        EXPECT_FALSE(record->Check(m_Context)) << key;
        EXPECT_EQ(m_Context->m_Problems, (Lines{{kUnreadable, key}}));
        EXPECT_EQ(record->GetWidth(), 100);
        EXPECT_EQ(record->GetHeight(), 100);
        EXPECT_EQ(record->GetDpi(), 100.0f);
    }
}

TEST_F(TextureCheck, OnlyExtensionsInLowerCaseAreChecked)
{
    Store("bad.png", "not an image");
    Store("bad.PNG", "not an image");
    struct SCase
    {
        const char* m_Key;
        bool m_Excluded;
        bool m_Cursor;
        bool m_Passes;
        Lines m_Problems;
    };
    const SCase cases[] = {
        {"bad.PNG", false, true, true, {}},
        {"bad.png", false, false, false, {{kUnreadable, "bad.png"}}},
        {"photo.jpg", false, false, false, {{"JPG not excluded from atlas", "photo.jpg"}}},
        {"photo.jpeg", false, true, false, {{"JPG not excluded from atlas", "photo.jpeg"}}},
        {"photo.jpg", true, true, true, {}},
        {"photo.JPG", false, false, true, {}},
        {"sheet.dds", false, true, true, {}},
        {"noextension", false, false, true, {}},
    };
    for (const SCase& c : cases) {
        m_Context->m_Problems.clear();
        EXPECT_EQ(Record(c.m_Key, c.m_Excluded, c.m_Cursor)->Check(m_Context), c.m_Passes) << c.m_Key;
        EXPECT_EQ(m_Context->m_Problems, c.m_Problems) << c.m_Key;
    }
}

TEST_F(TextureCheck, ACursorsPngMustStayOutOfAtlases)
{
    Store("arrow.png", Png(32, 32, 0));
    const auto inAtlas = Record("arrow.png", false, true);
    EXPECT_FALSE(inAtlas->Check(m_Context));
    EXPECT_EQ(m_Context->m_Problems, (Lines{{"Cursor texture not excluded from atlas", "arrow.png"}}));
    EXPECT_EQ(inAtlas->GetWidth(), 32) << "the header is read first";

    m_Context->m_Problems.clear();
    EXPECT_TRUE(Record("arrow.png", true, true)->Check(m_Context));
    EXPECT_TRUE(Record("arrow.png", false, false)->Check(m_Context));
    EXPECT_EQ(m_Context->m_Problems, Lines{});
}

TEST_F(ResourceInfoTest, AnEmptyFontNameFailsOncePerUse)
{
    const auto a = User("A");
    const auto b = User("B");
    struct SCase
    {
        const char* m_Key;
        std::vector<std::shared_ptr<CHierarchyObject>> m_Users;
        bool m_Passes;
        Lines m_Problems;
    };
    const SCase cases[] = {
        {"empty_font_name",
         {a, b, a},
         false,
         {{"Empty font name used", "in object: Map.A"},
          {"Empty font name used", "in object: Map.B"},
          {"Empty font name used", "in object: Map.A"}}},
        {"empty_font_name", {}, false, {{"Empty font name used", "in unknown object"}}},
        {"arial", {a}, true, {}},
        {"EMPTY_FONT_NAME", {a}, true, {}},
    };
    for (const SCase& c : cases) {
        m_Context->m_Problems.clear();
        CFontResourceInfo record;
        record.SetKey(c.m_Key);
        for (const auto& user : c.m_Users)
            record.AddUsage(nullptr, nullptr, nullptr, user, nullptr);
        EXPECT_EQ(record.Check(m_Context), c.m_Passes) << c.m_Key;
        EXPECT_EQ(m_Context->m_Problems, c.m_Problems) << c.m_Key;
    }
}

TEST_F(ResourceInfoTest, OtherKindsPassTheirCheck)
{
    CExtrasResourceInfo extras;
    extras.SetKey("bad.png");
    CResourceInfo other;
    other.SetKey("empty_font_name");
    EXPECT_TRUE(extras.Check(m_Context));
    EXPECT_TRUE(other.Check(m_Context));
    EXPECT_EQ(m_Context->m_Problems, Lines{});
}

TEST_F(ResourceInfoTest, AMissingResourceIsReportedUnderItsGroup)
{
    CTextureResourceInfo texture;
    texture.SetKey("gone.png");
    CExtrasResourceInfo extras;
    extras.SetKey("extras/wallpaper.jpg");
    CResourceInfo other;
    other.SetKey("misc.bin");
    for (CResourceInfo* record : std::vector<CResourceInfo*>{&texture, &extras, &other, &texture})
        record->ReportMissing(m_Context);
    EXPECT_EQ(m_Context->m_Problems, (Lines{{"Missing textures", "gone.png"},
                                            {"Missing exrtas", "extras/wallpaper.jpg"},
                                            {"Missing others", "misc.bin"},
                                            {"Missing textures", "gone.png"}}));
}

} // namespace
} // namespace Kelvo::Test
