#include "effects/interface/IEffectManager.h"
#include "resources/interface/MeskImageParser.h"
#include "sound/interface/ISoundManager.h"
#include "tests/core/engine/CoreWithFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::Return;
using Files = std::vector<std::string>;

// Knows one description, "hero.meskimage", with two textures.
class FakeImageParser : public CMeskImageParser
{
public:
    explicit FakeImageParser(std::vector<std::string>* parsed) : m_Parsed(parsed) {}
    bool Parse(const std::string& fileName) override
    {
        m_Parsed->push_back(fileName);
        m_Textures.clear();
        if (fileName.find("hero.meskimage") == std::string::npos)
            return false;
        m_Textures = {"Hero_0.png", "hero_1.png"};
        return true;
    }
    const std::vector<std::string>& GetSources() override { return m_Textures; }

private:
    std::vector<std::string>* m_Parsed;
    std::vector<std::string> m_Textures;
};

class FakeEffect : public IParticleEffect
{
public:
    explicit FakeEffect(std::vector<std::string> emitters) : m_Emitters(std::move(emitters)) {}
    int GetEmitterCount() const override { return static_cast<int>(m_Emitters.size()); }
    std::string GetEmitterFileName(int index) const override { return m_Emitters.at(static_cast<size_t>(index)); }

private:
    std::vector<std::string> m_Emitters;
};

class MockEffectManager : public IEffectManager
{
public:
    MOCK_METHOD(std::shared_ptr<IParticleEffect>, LoadEffect, (const std::string&, bool), (override));
};

class MockSoundManager : public ISoundManager
{
public:
    MOCK_METHOD(void, SetActive, (bool), (override));
    MOCK_METHOD(bool, CollectScriptFileNames, (const std::string&, std::vector<std::string>&), (override));
};

class ResourceFilesTest : public Test::CoreWithFiles
{
protected:
    ResourceFilesTest()
    {
        MeskFactories().m_CreateImageParser = [this] { return std::make_shared<FakeImageParser>(&m_Parsed); };
    }
    ~ResourceFilesTest() override { EffectManagerInstance().reset(); }

    std::vector<std::string> m_Parsed;
};

TEST_F(ResourceFilesTest, MovieNames)
{
    Data("scenes/intro.kelvomovie", R"(<movie source="Movies/Intro_HD.webm"/>)");
    Start();
    Files files{"kept"};
    EXPECT_TRUE(m_Core.ResolveResourcePath("Intro.KELVOMOVIE", files));
    EXPECT_TRUE(m_Core.ResolveResourcePath("clip.OGV", files));
    EXPECT_TRUE(m_Core.ResolveResourcePath("Clip.WebM", files));
    EXPECT_THAT(files, ElementsAre("kept", "Movies/Intro_HD.webm", "clip.ogv", "clip.webm"));

    EXPECT_FALSE(m_Core.ResolveResourcePath("missing.kelvomovie", files));
    EXPECT_FALSE(m_Core.ResolveResourcePath("image.png", files));
    EXPECT_EQ(files.size(), 4u);
}

TEST_F(ResourceFilesTest, ImageDescriptionsComeFirstAndAreParsedLowerCased)
{
    Start();
    Files files;
    EXPECT_TRUE(m_Core.ResolveResourcePath("Hero.MeskImage", files));
    EXPECT_THAT(files, ElementsAre("Hero_0.png", "hero_1.png"));
    // Both an image description and a movie by its name: the description decides.
    EXPECT_FALSE(m_Core.ResolveResourcePath("clip.ogv.meskimage", files));
    EXPECT_THAT(m_Parsed, ElementsAre("hero.meskimage", "clip.ogv.meskimage"));
    EXPECT_EQ(files.size(), 2u);

    MeskFactories().m_CreateImageParser = nullptr;
    EXPECT_FALSE(m_Core.ResolveResourcePath("hero.meskimage", files));
}

TEST_F(ResourceFilesTest, EffectsListTheirEmittersFiles)
{
    Files files;
    EXPECT_FALSE(m_Core.ResolveResourcePath("fire.kelvoeffect", files));

    auto effects = std::make_shared<MockEffectManager>();
    EffectManagerInstance() = effects;
    EXPECT_CALL(*effects, LoadEffect("fx/fire.kelvoeffect", true))
        .WillOnce(Return(std::make_shared<FakeEffect>(Files{"spark.png", "smoke.png"})));
    EXPECT_CALL(*effects, LoadEffect("empty.mesk_effect", true)).WillOnce(Return(std::make_shared<FakeEffect>(Files{})));
    EXPECT_CALL(*effects, LoadEffect("gone.mesk_effect", true)).WillOnce(Return(nullptr));
    EXPECT_TRUE(m_Core.ResolveResourcePath("FX/Fire.KelvoEffect", files));
    EXPECT_TRUE(m_Core.ResolveResourcePath("empty.mesk_effect", files));
    EXPECT_FALSE(m_Core.ResolveResourcePath("gone.mesk_effect", files));
    EXPECT_THAT(files, ElementsAre("spark.png", "smoke.png"));
}

TEST_F(ResourceFilesTest, SoundScripts)
{
    Files files{"first"};
    EXPECT_FALSE(m_Core.IsSoundScriptFile("sfx.snd", files));

    auto sounds = std::make_shared<MockSoundManager>();
    MeskServices().m_SoundManager = sounds;
    EXPECT_CALL(*sounds, CollectScriptFileNames("sfx.snd", _))
        .WillOnce([](const std::string&, std::vector<std::string>& out) {
            out.push_back("boom.ogg");
            return true;
        });
    EXPECT_CALL(*sounds, CollectScriptFileNames("gone.snd", _)).WillOnce(Return(false));
    EXPECT_TRUE(m_Core.IsSoundScriptFile("sfx.snd", files));
    EXPECT_FALSE(m_Core.IsSoundScriptFile("gone.snd", files)) << "a script the manager cannot list is no success";
    EXPECT_FALSE(m_Core.IsSoundScriptFile("sfx.SND", files));
    EXPECT_FALSE(m_Core.IsSoundScriptFile("sfx.snd.ogg", files));
    EXPECT_THAT(files, ElementsAre("first", "boom.ogg"));
}

} // namespace
} // namespace Kelvo
