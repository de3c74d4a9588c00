// What the records hand to a build: files as they are, and lip-sync files
// converted below the build's output folder.
#include "tests/resources/info/ResourceInfoTestSupport.h"

#include "core/reflection/Property.h"
#include "resources/info/FontResourceInfo.h"
#include "resources/info/LipsyncResourceInfo.h"
#include "resources/info/PackedFileResourceInfo.h"
#include "resources/info/SoundResourceInfo.h"
#include "resources/info/TextureResourceInfo.h"

#include <functional>

namespace Kelvo::Test {
namespace {

using Lines = std::vector<CRecordingBuildContext::Line>;
using Files = std::vector<CRecordingBuildContext::SFile>;
using Calls = std::vector<CRecordingLipsyncFiles::SCall>;

constexpr uint32_t kOutputFlags = 24;

template <class T>
std::unique_ptr<T> Keyed(const std::string& key)
{
    auto record = std::make_unique<T>();
    record->SetKey(key);
    return record;
}

TEST_F(ResourceInfoTest, FilesGoIntoTheBuildAsTheyAre)
{
    m_Files->File("hit/door.hitmap");
    m_Files->File("img/door.meskimage");
    m_Files->File("extras/art.jpg");
    m_Files->File("tex/a.png");
    m_Files->File("snd/a.ogg");
    m_Files->File("fonts/arial");
    struct SCase
    {
        const char* m_What;
        std::function<std::unique_ptr<CResourceInfo>()> m_Make;
        Files m_Files;
    };
    const SCase cases[] = {
        {"hit map", [] { return Keyed<CHitmapResourceInfo>("hit/door.hitmap"); },
         {{"pack", "en", "data/hit/door.hitmap"}}},
        {"image container", [] { return Keyed<CImageContainerResourceInfo>("img/door.meskimage"); },
         {{"pack", "en", "data/img/door.meskimage"}}},
        {"extras", [] { return Keyed<CExtrasResourceInfo>("extras/art.jpg"); },
         {{"pack", "en", "data/extras/art.jpg"}}},
        {"texture kept out of atlases",
         [] {
             auto texture = Keyed<CTextureResourceInfo>("tex/a.png");
             texture->SetExcludedFromAtlas(true);
             return texture;
         },
         {{"pack", "en", "data/tex/a.png"}}},
        {"texture in an atlas", [] { return Keyed<CTextureResourceInfo>("tex/a.png"); }, {}},
        {"file the file system does not map", [] { return Keyed<CExtrasResourceInfo>("extras/gone.jpg"); }, {}},
        {"key leaving the output folder", [] { return Keyed<CHitmapResourceInfo>("../hit/door.hitmap"); }, {}},
        {"sound", [] { return Keyed<CSoundResourceInfo>("snd/a.ogg"); }, {}},
        {"font", [] { return Keyed<CFontResourceInfo>("fonts/arial"); }, {}},
        {"other", [] { return Keyed<CResourceInfo>("tex/a.png"); }, {}},
    };
    for (const SCase& c : cases) {
        m_Context->m_Files.clear();
        c.m_Make()->Build(m_Context, "pack", "en");
        EXPECT_EQ(m_Context->m_Files, c.m_Files) << c.m_What;
    }
    EXPECT_EQ(m_Context->m_Problems, Lines{});
}

TEST_F(ResourceInfoTest, ALipsyncTextIsConvertedBelowTheFolderOfItsVariant)
{
    const std::pair<const char*, const char*> cases[] = {
        {"en", "out/pack_en"},
        {"", "out/pack"},
    };
    for (const auto& [variant, folder] : cases) {
        m_Context->m_Files.clear();
        m_Lipsync->m_Calls.clear();
        auto record = Keyed<CLipTextResourceInfo>("lipsync/a.liptext");
        const auto widget = m_SceneMap->CreateObjectEx(std::string("Widget") + variant, "CLipsync", m_SceneRoot);
        Property(*widget, "Character File")->SetString("chars/anna.lipchar");
        const auto speaker = User(std::string("Speaker") + variant);
        Property(*speaker, "Lipsync")->SetId(widget->GetGUID());
        record->AddUsage(nullptr, nullptr, nullptr, speaker, nullptr);

        record->Build(m_Context, "pack", variant);
        EXPECT_EQ(m_Lipsync->m_Calls, (Calls{{"lipsync/a.liptext", folder, kOutputFlags}}));
        EXPECT_EQ(m_Context->m_Files,
                  (Files{{"pack", variant, std::string(folder) + "/lipsync/a.lipbtex"}}));
    }
    EXPECT_EQ(m_Context->m_Problems, Lines{});
}

TEST_F(ResourceInfoTest, ALipsyncTextWithoutACharacterIsConvertedAfterItsLine)
{
    Keyed<CLipTextResourceInfo>("lipsync/a.liptext")->Build(m_Context, "pack", "en");
    EXPECT_EQ(m_Context->m_Problems,
              (Lines{{"Lipsync resources errors", "Character definition not found for lipsync/a.liptext"}}));
    EXPECT_EQ(m_Context->m_Files, (Files{{"pack", "en", "out/pack_en/lipsync/a.lipbtex"}}));
}

TEST_F(ResourceInfoTest, ALipsyncCharacterIsConvertedToItsCompactForm)
{
    Keyed<CLipCharacterResourceInfo>("chars/anna.lipchar")->Build(m_Context, "pack", "de");
    EXPECT_EQ(m_Lipsync->m_Calls, (Calls{{"chars/anna.lipchar", "out/pack_de", kOutputFlags}}));
    EXPECT_EQ(m_Context->m_Files, (Files{{"pack", "de", "out/pack_de/chars/anna.lipbcha"}}));
    EXPECT_EQ(m_Context->m_Problems, Lines{});
}

TEST_F(ResourceInfoTest, AFailedConversionAddsItsLineAndNoFile)
{
    const std::string text = "lipsync/a.liptext";
    const std::string character = "chars/anna.lipchar";
    const std::string textFailure = "Fail to save lipsync animation " + text + " to binary format";
    const std::string characterFailure = "Failed to save lisync character definition " + character + " to binary format";
    struct SCase
    {
        const char* m_What;
        std::function<void()> m_Arrange;
        std::function<std::unique_ptr<CResourceInfo>()> m_Make;
        std::string m_Line;
    };
    const SCase cases[] = {
        {"text", [&] { m_Lipsync->m_Failing = {text}; }, [&] { return Keyed<CLipTextResourceInfo>(text); },
         textFailure},
        {"character", [&] { m_Lipsync->m_Failing = {character}; },
         [&] { return Keyed<CLipCharacterResourceInfo>(character); }, characterFailure},
        {"text without the lip-sync code", [] { LipsyncFiles() = nullptr; },
         [&] { return Keyed<CLipTextResourceInfo>(text); }, textFailure},
        {"character without the lip-sync code", [] { LipsyncFiles() = nullptr; },
         [&] { return Keyed<CLipCharacterResourceInfo>(character); }, characterFailure},
    };
    for (const SCase& c : cases) {
        m_Context->m_Problems.clear();
        m_Context->m_Files.clear();
        LipsyncFiles() = m_Lipsync;
        c.m_Arrange();
        c.m_Make()->Build(m_Context, "pack", "en");
        ASSERT_FALSE(m_Context->m_Problems.empty()) << c.m_What;
        EXPECT_EQ(m_Context->m_Problems.back(), (CRecordingBuildContext::Line{"Lipsync resources errors", c.m_Line}))
            << c.m_What;
        EXPECT_EQ(m_Context->m_Files, Files{}) << c.m_What;
    }
}

TEST_F(ResourceInfoTest, AKeyLeavingTheOutputFolderIsNeverConverted)
{
    const char* const keys[] = {"../secret.liptext", "lipsync/../../up.liptext", "lipsync\\..\\..\\up.liptext",
                                "/etc/lip.liptext", "\\share\\lip.liptext", "C:/lip.liptext"};
    for (const char* key : keys) {
        m_Context->m_Problems.clear();
        m_Context->m_Files.clear();
        m_Lipsync->m_Calls.clear();
        Keyed<CLipCharacterResourceInfo>(key)->Build(m_Context, "pack", "en");
        EXPECT_EQ(m_Lipsync->m_Calls, Calls{}) << key;
        EXPECT_EQ(m_Context->m_Files, Files{}) << key;
        EXPECT_EQ(m_Context->m_Problems,
                  (Lines{{"Lipsync resources errors",
                          "Failed to save lisync character definition " + std::string(key) + " to binary format"}}))
            << key;
    }
    // Dots inside a name are no way out.
    Keyed<CLipTextResourceInfo>("lipsync/a..b.liptext")->Build(m_Context, "pack", "en");
    EXPECT_EQ(m_Context->m_Files, (Files{{"pack", "en", "out/pack_en/lipsync/a..b.lipbtex"}}));
}

} // namespace
} // namespace Kelvo::Test
