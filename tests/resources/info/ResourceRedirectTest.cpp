// The paths a record depends on and the path it stands for.
#include "tests/resources/info/ResourceInfoTestSupport.h"

#include "resources/info/LipsyncResourceInfo.h"
#include "resources/info/LocalizedTextResourceInfo.h"
#include "resources/info/PackedFileResourceInfo.h"
#include "resources/info/SoundResourceInfo.h"
#include "resources/info/VideoResourceInfo.h"

namespace Kelvo::Test {
namespace {

using Names = std::vector<std::string>;

template <class T>
std::string RedirectOf(const std::string& key)
{
    T record;
    record.SetKey(key);
    return record.GetRedirectPath();
}

TEST_F(ResourceInfoTest, ASoundScriptDependsOnItsSamples)
{
    m_Sounds->m_Scripts["sfx/door.snd"] = {"sfx/door1.ogg", "sfx/door2.ogg"};
    m_Sounds->m_Scripts["sfx/door.SND"] = {"never.ogg"};
    struct SCase
    {
        const char* m_Key;
        bool m_Found;
        Names m_Paths;
    };
    const SCase cases[] = {
        {"sfx/door.snd", true, {"old.ogg", "sfx/door1.ogg", "sfx/door2.ogg"}},
        {"sfx/door.SND", false, {"old.ogg"}},
        {"sfx/door.ogg", false, {"old.ogg"}},
    };
    for (const SCase& c : cases) {
        CSoundResourceInfo record;
        record.SetKey(c.m_Key);
        Names paths = {"old.ogg"};
        EXPECT_EQ(record.GetDependencies(paths), c.m_Found) << c.m_Key;
        EXPECT_EQ(paths, c.m_Paths) << c.m_Key;
    }
}

TEST_F(ResourceInfoTest, ATextKeyDependsOnItsVoiceScriptAndLipsyncText)
{
    m_Files->File("HELLO.snd");
    m_Files->File("HELLO.liptext");
    m_Files->File("BYE.liptext");
    m_Files->File("NOD.snd");
    const std::pair<const char*, Names> cases[] = {
        {"HELLO", {"HELLO.snd", "HELLO.liptext"}},
        {"BYE", {"BYE.liptext"}},
        {"NOD", {"NOD.snd"}},
        {"QUIET", {}},
    };
    for (const auto& [key, expected] : cases) {
        CLocalizedTextResourceInfo record;
        record.SetKey(key);
        Names paths;
        EXPECT_EQ(record.GetDependencies(paths), !expected.empty()) << key;
        EXPECT_EQ(paths, expected) << key;
    }
}

TEST_F(ResourceInfoTest, AnImageContainerDependsOnWhatTheCoreResolves)
{
    CImageContainerResourceInfo movie;
    movie.SetKey("fx/Glow.WEBM");
    Names paths;
    EXPECT_TRUE(movie.GetDependencies(paths));
    EXPECT_EQ(paths, Names{"fx/glow.webm"});

    CImageContainerResourceInfo unknown;
    unknown.SetKey("fx/readme.txt");
    EXPECT_FALSE(unknown.GetDependencies(paths));
    EXPECT_EQ(paths, Names{"fx/glow.webm"});
}

TEST_F(ResourceInfoTest, ALipsyncCharacterIsReplacedByItsImagesWhenItLoads)
{
    m_Lipsync->m_Characters["chars/anna.lipchar"] = {"chars/a.png", "chars/b.png"};
    CLipCharacterResourceInfo anna;
    anna.SetKey("chars/anna.lipchar");
    Names paths = {"earlier.png"};
    EXPECT_TRUE(anna.GetDependencies(paths));
    EXPECT_EQ(paths, (Names{"chars/a.png", "chars/b.png"}));

    CLipCharacterResourceInfo broken;
    broken.SetKey("chars/broken.lipchar");
    paths = {"earlier.png"};
    EXPECT_FALSE(broken.GetDependencies(paths));
    EXPECT_EQ(paths, Names{"earlier.png"});

    LipsyncFiles() = nullptr;
    EXPECT_FALSE(anna.GetDependencies(paths)) << "without the lip-sync code";
    EXPECT_EQ(paths, Names{"earlier.png"});
}

TEST_F(ResourceInfoTest, OtherKindsHaveNoDependenciesOrRedirects)
{
    m_Files->File("a.png");
    CResourceInfo record;
    record.SetKey("a.png");
    Names paths;
    EXPECT_FALSE(record.GetDependencies(paths));
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(record.GetRedirectPath(), "");
    EXPECT_EQ(RedirectOf<CSoundResourceInfo>("a/b"), "");
    EXPECT_EQ(RedirectOf<CHitmapResourceInfo>("old.mesk_effect"), "");
}

TEST_F(ResourceInfoTest, ATextKeyTheDictionaryCannotHoldStandsForItsCorrectedForm)
{
    const std::string letters150(150, 'k');
    const std::string nonAscii = "caf\xC3\xA9_menu";  // ten characters, one outside ASCII
    struct SCase
    {
        const char* m_What;
        std::string m_Key;
        std::string m_Redirect;
    };
    const SCase cases[] = {
        {"slash", "a/b", "a_b"},
        {"every reserved character", ",:;/\\<>'\"|[]{}~`+=", std::string(18, '_')},
        {"151 letters", letters150 + "z", letters150},
        {"150 letters", letters150, ""},
        {"short key outside ASCII", nonAscii, ""},
        {"plain key", "MENU_START", ""},
        {"reserved and outside ASCII", "caf\xC3\xA9:menu", "caf_menu"},
        {"long and outside ASCII", "\xC3\xA9" + letters150, letters150},
        {"long with a reserved character late", letters150 + "+", letters150},
        {"long with a reserved character early", "+" + letters150, "_" + letters150.substr(1)},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(RedirectOf<CLocalizedTextResourceInfo>(c.m_Key), c.m_Redirect) << c.m_What;
}

TEST_F(ResourceInfoTest, AMovieStandsForTheWebmOrOggFileOfItsTitle)
{
    struct SCase
    {
        const char* m_What;
        Names m_Files;
        std::string m_Key;
        std::string m_Redirect;
    };
    const SCase cases[] = {
        {"both", {"intro.webm", "intro.ogv"}, "movies/intro.kelvomovie", "intro.webm"},
        {"only Ogg", {"intro.ogv"}, "movies/intro.kelvomovie", "intro.ogv"},
        {"neither", {"movies/intro.webm"}, "movies/intro.kelvomovie", ""},
        {"extension in capitals", {"intro.webm", "intro.ogv"}, "movies/intro.KELVOMOVIE", ""},
        {"Ogg with WebM", {"intro.webm"}, "movies/intro.ogv", "intro.webm"},
        {"Ogg alone", {"intro.ogv"}, "movies/intro.ogv", ""},
        {"WebM", {"intro.webm"}, "intro.webm", ""},
    };
    for (const SCase& c : cases) {
        m_Files->m_Files.clear();
        for (const std::string& file : c.m_Files)
            m_Files->File(file);
        EXPECT_EQ(RedirectOf<CVideoResourceInfo>(c.m_Key), c.m_Redirect) << c.m_What;
    }
}

TEST_F(ResourceInfoTest, AMissingOldEffectStandsForTheNewEffectOfItsTitle)
{
    m_Files->File("fx/here.mesk_effect");
    const std::pair<const char*, const char*> cases[] = {
        {"fx/gone.mesk_effect", "gone.kelvoeffect"},
        {"fx/here.mesk_effect", ""},
        {"fx/gone.MESK_EFFECT", ""},
        {"fx/gone.kelvoeffect", ""},
    };
    for (const auto& [key, redirect] : cases)
        EXPECT_EQ(RedirectOf<CImageContainerResourceInfo>(key), redirect) << key;
}

} // namespace
} // namespace Kelvo::Test
