#include "widgets/Lipsync.h"

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "sound/backend/NullDevice.h"
#include "sound/interface/ISoundInstance.h"
#include "sound/interface/ISoundLow.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/SoundInstanceStub.h"
#include "tests/support/StartUpClasses.h"
#include "tests/widgets/LipsyncTestFiles.h"
#include "tests/widgets/input/RecordingRenderer.h"
#include "widgets/LipsyncInstall.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Test::CMemoryFileSystem;
using Test::kLipsyncLine;
using Test::TextBytes;
using test::CRecordedDrawable;

// A voice file whose play position the test sets.
class CVoiceFile : public CNullSound
{
public:
    float GetPosition() override { return m_Position; }

    float m_Position = 0.0f;
};

// A voice line playing the files it is given.
class CVoiceLine : public Test::CSoundInstanceStub
{
public:
    bool IsPlaying() override { return true; }
    void CollectLoadedSounds(std::vector<std::shared_ptr<ISoundLow>>& sounds) override
    {
        sounds.insert(sounds.end(), m_Files.begin(), m_Files.end());
    }

    std::vector<std::shared_ptr<ISoundLow>> m_Files;
};

class LipsyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        m_SavedFiles = MeskServices().m_FileSystem;
        MeskServices().m_FileSystem = m_Files;
        MeskServices().m_Renderer = m_Renderer;
        m_Files->File("chars/anna.lipchar") =
            TextBytes("#bitmaps\nA 1 a.png 1\nE 1 e.png 1\nM 1 m.png 1\nx 1 rest.png 1\n");
        m_Files->File("lines/hello.liptext") = TextBytes(kLipsyncLine);
        m_Mouth = Make(*m_Map, "Mouth");
    }
    void TearDown() override
    {
        m_Map->Clear();
        MeskServices().m_Renderer.reset();
        MeskServices().m_FileSystem = m_SavedFiles;
        SetMeskInstance(nullptr);
    }

    std::shared_ptr<CLipsync> Make(CHierarchy& map, const std::string& name, bool autoHide = false)
    {
        auto mouth = std::dynamic_pointer_cast<CLipsync>(map.CreateObjectEx(name, "CLipsync", nullptr));
        EXPECT_TRUE(mouth);
        if (!mouth)
            return mouth;
        mouth->FindProperty("Character File", "")->SetString("chars/anna.lipchar");
        mouth->FindProperty("Auto Hide If Inactive", "")->SetBool(autoHide);
        mouth->OnLoad();
        return mouth;
    }
    CRecordedDrawable& Image(const CLipsync& mouth) const
    {
        auto image = std::dynamic_pointer_cast<CRecordedDrawable>(mouth.GetMouthImage());
        EXPECT_TRUE(image);
        return *image;
    }
    // Updates until the clock reads the milliseconds, a millisecond a step.
    std::string ShownAt(int32_t ms)
    {
        while (m_Mouth->GetElapsedMilliseconds() < ms && m_Mouth->IsPlaying())
            m_Mouth->Update(0.0015f);
        return Image(*m_Mouth).m_Image;
    }

    CMesk m_Core;
    std::shared_ptr<CMemoryFileSystem> m_Files = std::make_shared<CMemoryFileSystem>();
    std::shared_ptr<test::CRecordingRenderer> m_Renderer = std::make_shared<test::CRecordingRenderer>();
    std::shared_ptr<IFileSystem> m_SavedFiles;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CLipsync> m_Mouth;
};

TEST_F(LipsyncTest, JoinsTheStartUpListOnceAndInstallsTheFileCompiler)
{
    LipsyncFiles() = nullptr;
    InstallLipsync();
    InstallLipsync();
    EXPECT_EQ(Kelvo::Test::CountInStartUpList("CLipsync"), 1);
    std::shared_ptr<CClassTypeInfo> type = FindClassByName("CLipsync");
    ASSERT_TRUE(type && type->GetBaseType());
    EXPECT_EQ(type->GetBaseType()->GetName(), "CWidget");
    EXPECT_TRUE(std::dynamic_pointer_cast<CLipsyncFiles>(LipsyncFiles()));
    LipsyncFiles() = nullptr;

    struct SField
    {
        const char* name;
        uint32_t flags;
    };
    for (const SField& f : {SField{"Alpha Blend Mode", 0x40}, SField{"Auto Hide If Inactive", 0},
                            SField{"Character File", 4}}) {
        std::shared_ptr<IProperty> property = m_Mouth->FindProperty(f.name, "");
        ASSERT_TRUE(property) << f.name;
        EXPECT_EQ(property->GetFlags() & 0xFFF, f.flags) << f.name;
    }
    int32_t blend = 0;
    std::make_shared<CLipsync>()->FindProperty("Alpha Blend Mode", "")->GetInt(blend);
    EXPECT_EQ(blend, 1);
}

TEST_F(LipsyncTest, LoadingReadsTheCharacterAndShowsTheClosedMouthSizedAndBlended)
{
    EXPECT_EQ(m_Mouth->GetPhonemeImages().size(), 4u);
    CRecordedDrawable& image = Image(*m_Mouth);
    EXPECT_EQ(image.m_Image, "rest.png");
    EXPECT_EQ(image.m_BlendMode, 1);
    EXPECT_EQ(image.m_Scale, (vec2{100.0f, 100.0f}));

    m_Mouth->FindProperty("Alpha Blend Mode", "")->SetInt(2);
    m_Mouth->SetWidth(40.0f);
    m_Mouth->SetHeight(30.0f);
    EXPECT_EQ(image.m_BlendMode, 2);
    EXPECT_EQ(image.m_Scale, (vec2{40.0f, 30.0f}));

    // Another character takes effect at the next phoneme shown.
    m_Files->File("chars/bob.lipchar") = TextBytes("#bitmaps\nx 1 bob_rest.png 1\n");
    m_Mouth->FindProperty("Character File", "")->SetString("chars/bob.lipchar");
    EXPECT_EQ(image.m_Image, "rest.png");
    EXPECT_TRUE(m_Mouth->ShowPhoneme(LipsyncPhonemeCode("A")));
    EXPECT_EQ(image.m_Image, "bob_rest.png");

    // No character file: every phoneme shows no image.
    m_Mouth->FindProperty("Character File", "")->SetString("chars/none.lipchar");
    EXPECT_TRUE(m_Mouth->GetPhonemeImages().empty());
    EXPECT_TRUE(m_Mouth->ShowPhoneme(LipsyncPhonemeCode("A")));
    EXPECT_EQ(image.m_Image, "");
}

TEST_F(LipsyncTest, TheMouthShowsThePhonemeThatEndsNextAndClosesAtTheEnd)
{
    m_Mouth->Play("lines/hello", {});
    EXPECT_TRUE(m_Mouth->IsPlaying());
    EXPECT_EQ(m_Mouth->GetTimeline().size(), 4u);
    m_Mouth->Update(0.0f);
    EXPECT_EQ(Image(*m_Mouth).m_Image, "a.png");
    EXPECT_EQ(ShownAt(1), "e.png");
    EXPECT_EQ(ShownAt(50), "e.png");
    EXPECT_EQ(ShownAt(100), "e.png");
    EXPECT_EQ(ShownAt(101), "m.png");
    EXPECT_EQ(ShownAt(250), "m.png");
    EXPECT_EQ(ShownAt(251), "rest.png");
    EXPECT_EQ(ShownAt(399), "rest.png");
    EXPECT_TRUE(m_Mouth->IsPlaying());
    EXPECT_EQ(ShownAt(400), "rest.png");
    EXPECT_FALSE(m_Mouth->IsPlaying());

    // A new line starts from 0.
    m_Mouth->Play("lines/hello", {});
    EXPECT_EQ(m_Mouth->GetElapsedMilliseconds(), 0);
    EXPECT_EQ(ShownAt(120), "m.png");
    EXPECT_EQ(ShownAt(5000), "rest.png");
    EXPECT_FALSE(m_Mouth->IsPlaying());
}

TEST_F(LipsyncTest, WithoutASoundTheClockAdvancesByWholeMilliseconds)
{
    m_Mouth->Play("lines/hello", {});
    m_Mouth->Update(0.0167f);
    EXPECT_EQ(m_Mouth->GetElapsedMilliseconds(), 16);
    m_Mouth->Update(0.0167f);
    EXPECT_EQ(m_Mouth->GetElapsedMilliseconds(), 32);
    m_Mouth->Update(0.0009f);
    EXPECT_EQ(m_Mouth->GetElapsedMilliseconds(), 32);
}

TEST_F(LipsyncTest, TheMouthFollowsTheVoiceAndClosesWhenItGoes)
{
    auto line = std::make_shared<CVoiceLine>();
    auto file = std::make_shared<CVoiceFile>();
    line->m_Files = {file};
    m_Mouth->Play("lines/hello", line);
    file->m_Position = 0.2f;
    m_Mouth->Update(0.001f);
    EXPECT_EQ(m_Mouth->GetElapsedMilliseconds(), 200);
    EXPECT_EQ(Image(*m_Mouth).m_Image, "m.png");

    // With more than one file playing the own clock runs on.
    line->m_Files = {file, std::make_shared<CVoiceFile>()};
    m_Mouth->Update(0.01f);
    EXPECT_EQ(m_Mouth->GetElapsedMilliseconds(), 210);

    line.reset();
    m_Mouth->Update(0.001f);
    EXPECT_FALSE(m_Mouth->IsPlaying());
    EXPECT_EQ(Image(*m_Mouth).m_Image, "rest.png");
}

TEST_F(LipsyncTest, ALineWithoutADocumentKeepsPlayingWithoutChangingTheImage)
{
    m_Mouth->ShowPhoneme(LipsyncPhonemeCode("E"));
    m_Mouth->Play("lines/missing", {});
    m_Mouth->Update(5.0f);
    EXPECT_TRUE(m_Mouth->IsPlaying());
    EXPECT_EQ(m_Mouth->GetElapsedMilliseconds(), 0);
    EXPECT_EQ(Image(*m_Mouth).m_Image, "e.png");
}

TEST_F(LipsyncTest, APhonemeWithoutAnImageShowsTheClosedMouth)
{
    EXPECT_TRUE(m_Mouth->ShowPhoneme(LipsyncPhonemeCode("ZZ")));
    EXPECT_EQ(Image(*m_Mouth).m_Image, "rest.png");
    auto bare = std::make_shared<CLipsync>();
    EXPECT_FALSE(bare->ShowPhoneme(LipsyncPhonemeCode("A")));
}

TEST_F(LipsyncTest, AutoHideShowsTheMouthOnlyWhilePlayingOrInTheTools)
{
    auto shy = Make(*m_Map, "Shy", true);
    EXPECT_FALSE(Image(*shy).m_Visible);
    shy->Play("lines/hello", {});
    EXPECT_TRUE(Image(*shy).m_Visible);
    shy->Update(0.5f);
    EXPECT_FALSE(shy->IsPlaying());
    EXPECT_FALSE(Image(*shy).m_Visible);
    EXPECT_TRUE(Image(*m_Mouth).m_Visible);

    // A hidden widget hides its mouth while playing too.
    shy->Play("lines/hello", {});
    shy->SetVisible(false);
    EXPECT_FALSE(Image(*shy).m_Visible);

    std::shared_ptr<CHierarchy> tools = CHierarchy::Create(true);
    auto edited = Make(*tools, "Edited", true);
    EXPECT_TRUE(Image(*edited).m_Visible);
    tools->Clear();
}

TEST_F(LipsyncTest, CompilingALineWritesItsDocumentAndTheMissingCharacterNextToTheirSources)
{
    m_Mouth->CompileLineFiles("lines/hello");
    ASSERT_TRUE(m_Files->Has("lines/hello.lipbtex"));
    ASSERT_TRUE(m_Files->Has("chars/anna.lipbcha"));
    LipsyncTimeline timeline;
    ASSERT_TRUE(LoadLipsyncDocument("lines/hello", timeline));
    EXPECT_EQ(timeline, (LipsyncTimeline{{0, LipsyncPhonemeCode("A")},
                                         {100, LipsyncPhonemeCode("E")},
                                         {250, LipsyncPhonemeCode("M")},
                                         {400, kLipsyncRestCode}}));
    LipsyncImageMap images;
    ASSERT_TRUE(LoadLipsyncCharacter("chars/anna.lipchar", images));
    EXPECT_EQ(images, m_Mouth->GetPhonemeImages());

    // An existing compiled character file is left alone.
    m_Files->File("chars/anna.lipbcha") = {'k', 'e', 'p', 't'};
    m_Mouth->CompileLineFiles("lines/hello");
    EXPECT_EQ(m_Files->File("chars/anna.lipbcha"), (std::vector<uint8_t>{'k', 'e', 'p', 't'}));

    m_Files->m_Files.clear();
    m_Mouth->CompileLineFiles("");
    EXPECT_TRUE(m_Files->m_Files.empty());
}

} // namespace
} // namespace Kelvo
