#include "core/engine/interface/ILoadInfo.h"
#include "core/engine/MovieDescription.h"
#include "tests/core/engine/CoreWithFiles.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

// A build's load information: read, with its movie extension.
class BuildLoadInfo : public ILoadInfo
{
public:
    bool ReadBinary(std::shared_ptr<IStreamReader>) override { return false; }
    bool ParseXml(std::shared_ptr<IXMLNode>) override { return false; }
    void ApplyBuild(const SBuildLoadValues&) override {}
    bool IsLoaded() override { return m_Loaded; }
    const LanguagePacks& GetLanguagePacks() override { return m_Packs; }
    const std::vector<std::string>& GetPackages() override { return m_None; }
    const std::vector<std::string>& GetLocalizedPackages() override { return m_None; }
    const std::vector<std::string>& GetAtlases() override { return m_None; }
    const std::vector<std::string>& GetTextFiles() override { return m_None; }
    const std::vector<std::string>& GetMultivalueGroups() override { return m_None; }
    const std::string& GetFontDescription() override { return m_Empty; }
    float GetMaxZoomFactor(unsigned) override { return 1.0f; }
    const std::string& GetVideoExtension() override { return m_VideoExtension; }
    int GetAtlasFormat() override { return 7; }

    bool m_Loaded = true;
    std::string m_VideoExtension = "webm";

private:
    LanguagePacks m_Packs;
    std::vector<std::string> m_None;
    std::string m_Empty;
};

constexpr const char* kIntro = R"(<movie source="Intro_Main.webm">)"
                               R"(<override source="no_device.ogv"/>)"
                               R"(<override device="iPhone4" source="intro_phone.ogv"/>)"
                               R"(<override device="iphone4" source="second.ogv"/>)"
                               R"(<OVERRIDE device="ipad" source="intro_pad.webm"/>)"
                               R"(</movie>)";

class MovieDescriptionTest : public Test::CoreWithFiles
{
protected:
    // The result, and the output (which starts as "<unchanged>").
    std::pair<bool, std::string> Resolve(const std::string& name)
    {
        std::string movie = "<unchanged>";
        const bool resolved = ResolveMoviePath(name, movie);
        return {resolved, movie};
    }

    struct Case
    {
        const char* name;
        bool resolved;
        const char* movie;
    };
    void Expect(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(Resolve(c.name), std::make_pair(c.resolved, std::string(c.movie))) << c.name;
    }
};

TEST_F(MovieDescriptionTest, TheDescriptionBesideTheNameChoosesTheFile)
{
    Data("intro.kelvomovie", kIntro);
    Data("intro.ogv", "movie");
    Data("lonely.ogv", "movie");
    Start();
    // The extension tests are exact: upper case is no movie name at all.
    Expect({{"intro.kelvomovie", true, "Intro_Main.webm"},
            {"intro.ogv", true, "Intro_Main.webm"},
            {"intro.webm", true, "Intro_Main.webm"},
            {"lonely.ogv", false, "<unchanged>"},
            {"intro.png", false, "<unchanged>"},
            {"INTRO.KELVOMOVIE", false, "<unchanged>"}});
}

TEST_F(MovieDescriptionTest, TheFirstOverrideOfTheDeviceWins)
{
    Data("intro.kelvomovie", kIntro);
    Start();
    const std::pair<const char*, const char*> cases[] = {
        {"iphone4", "intro_phone.ogv"},
        {"IPAD", "intro_pad.webm"},
        {"windows", "Intro_Main.webm"},
    };
    for (const auto& [device, movie] : cases) {
        SCOPED_TRACE(device);
        Device(device);
        Expect({{"intro.kelvomovie", true, movie}});
    }
}

TEST_F(MovieDescriptionTest, DescriptionsThatFail)
{
    Data("plural.kelvomovie", R"(<movies source="a.webm"/>)");
    Data("upper.kelvomovie", R"(<Movie source="a.webm"/>)");
    Data("nosource.kelvomovie", R"(<movie/>)");
    Data("garbage.kelvomovie", "\x01\x02 not xml");
    Start();
    Expect({{"plural.kelvomovie", false, "<unchanged>"},
            {"garbage.kelvomovie", false, "<unchanged>"},
            {"upper.kelvomovie", true, "a.webm"},
            {"nosource.kelvomovie", true, ""}});
}

TEST_F(MovieDescriptionTest, ABuildWithoutTheDescriptionUsesItsMovieExtension)
{
    Data("intro.webm", "movie");
    Data("kept.kelvomovie", R"(<movie source="kept.ogv"/>)");
    Start();
    auto loadInfo = std::make_shared<BuildLoadInfo>();
    m_Core.SetLoadInfo(loadInfo);
    // The formed name is stored even when that file is missing too; a
    // description that shipped is read as usual.
    Expect({{"intro.kelvomovie", true, "intro.webm"},
            {"outro.kelvomovie", false, "outro.webm"},
            {"kept.kelvomovie", true, "kept.ogv"}});
    // Load information that was not read is no build.
    loadInfo->m_Loaded = false;
    Expect({{"intro.kelvomovie", false, "<unchanged>"}});
}

TEST_F(MovieDescriptionTest, WithoutAFileSystemNothingResolves)
{
    std::string movie = "x";
    EXPECT_FALSE(ResolveMoviePath("intro.kelvomovie", movie));
    EXPECT_EQ(movie, "x");
}

} // namespace
} // namespace Kelvo
