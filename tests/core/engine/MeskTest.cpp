#include "core/engine/creation/Mesk.h"

#include "core/reflection/GuidUtils.h"
#include "core/engine/interface/ICoreListener.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ObjectRegistry.h"
#include "tests/core/engine/MeskDoubles.h"
#include "tests/core/reflection/TestClasses.h"
#include "tests/support/InstalledSlots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::Return;
using ::testing::StrictMock;
using namespace ::Kelvo::Test;

// A core installed as the process-wide one, with no services and no makers
// until a test adds some.
class MeskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kelvo::Test::ClearInstalledSlots();
        SetMeskInstance(&m_Core);
    }
    void TearDown() override
    {
        SetMeskInstance(nullptr);
        MeskServices() = SMeskServices();
        Kelvo::Test::ClearInstalledSlots();
    }

    CMesk m_Core;
};

TEST(MeskInstance, NullOutsideTheCoresLife)
{
    EXPECT_EQ(GetMeskInstance(), nullptr);
    {
        CMesk core;
        SetMeskInstance(&core);
        EXPECT_EQ(GetMeskInstance(), &core);
        SetMeskInstance(nullptr);
    }
    EXPECT_EQ(GetMeskInstance(), nullptr);
}

TEST_F(MeskTest, MissingServicesAndFactoriesGiveEmptyPointers)
{
    EXPECT_FALSE(m_Core.GetFileSystem());
    EXPECT_FALSE(m_Core.GetConfig());
    EXPECT_FALSE(m_Core.GetInput());
    EXPECT_FALSE(m_Core.GetCursor());
    EXPECT_FALSE(m_Core.GetRenderer());
    EXPECT_FALSE(m_Core.GetMusicManager());
    EXPECT_FALSE(m_Core.GetHost());
    EXPECT_FALSE(m_Core.CreateHierarchy(false));
    EXPECT_FALSE(m_Core.CreateXMLNode());
    EXPECT_FALSE(m_Core.OpenXMLParser(nullptr));
    EXPECT_FALSE(m_Core.CreateRenderWindow(nullptr));
    EXPECT_FALSE(m_Core.GetPortingManager());
    EXPECT_FALSE(m_Core.GetDeviceTypeInfo());
    EXPECT_FALSE(m_Core.GetPlatformService());
    EXPECT_FALSE(m_Core.IsEditorMode());
    // Nothing to call, nothing breaks.
    m_Core.SetApplicationActive(false);
    m_Core.FreeUnusedRendererResources();
    m_Core.FadeOutAudio(1.0f);
}

TEST_F(MeskTest, GettersHandOutTheInstalledServices)
{
    auto cursor = std::make_shared<MockCursor>();
    auto sound = std::make_shared<MockSoundManager>();
    MeskServices().m_Cursor = cursor;
    MeskServices().m_SoundManager = sound;
    EXPECT_EQ(m_Core.GetCursor(), cursor);
    EXPECT_EQ(m_Core.GetSoundManager(), sound);
    EXPECT_EQ(cursor.use_count(), 2);
}

TEST_F(MeskTest, ApplicationActivityReachesMusicSoundAndCursor)
{
    auto cursor = std::make_shared<StrictMock<MockCursor>>();
    auto sound = std::make_shared<StrictMock<MockSoundManager>>();
    auto music = std::make_shared<StrictMock<MockMusicManager>>();
    MeskServices().m_Cursor = cursor;
    MeskServices().m_SoundManager = sound;
    MeskServices().m_MusicManager = music;
    {
        InSequence order;
        EXPECT_CALL(*music, SetActive(false));
        EXPECT_CALL(*sound, SetActive(false));
        EXPECT_CALL(*cursor, SetCursor(650000, "system")).WillOnce(Return(true));
        EXPECT_CALL(*music, SetActive(true));
        EXPECT_CALL(*sound, SetActive(true));
        EXPECT_CALL(*cursor, SetCursor(650000, "")).WillOnce(Return(true));
    }
    m_Core.SetApplicationActive(false);
    m_Core.SetApplicationActive(true);
}

class RecordingCoreListener : public ICoreListener
{
public:
    RecordingCoreListener(std::vector<std::string>& log, std::string name, bool handles)
        : m_Log(log), m_Name(std::move(name)), m_Handles(handles)
    {
    }
    void OnCoreNotification(int32_t notification) override
    {
        m_Log.push_back(m_Name + ".on" + std::to_string(notification));
        if (m_OnFirst)
            m_OnFirst();
    }
    bool HandleCoreNotification(int32_t notification) override
    {
        m_Log.push_back(m_Name + ".handle" + std::to_string(notification));
        return m_Handles;
    }

    std::vector<std::string>& m_Log;
    std::string m_Name;
    bool m_Handles;
    std::function<void()> m_OnFirst;
};

TEST_F(MeskTest, NotifyWithoutListenersIsNotHandled)
{
    EXPECT_FALSE(m_Core.NotifyCoreListeners(5));
}

TEST_F(MeskTest, NotifyCallsEveryoneThenAsksUntilHandled)
{
    std::vector<std::string> log;
    auto a = std::make_shared<RecordingCoreListener>(log, "a", false);
    auto b = std::make_shared<RecordingCoreListener>(log, "b", true);
    auto c = std::make_shared<RecordingCoreListener>(log, "c", true);
    m_Core.AddCoreListener(a);
    m_Core.AddCoreListener(b);
    m_Core.AddCoreListener(c);
    EXPECT_TRUE(m_Core.NotifyCoreListeners(7));
    EXPECT_EQ(log, (std::vector<std::string>{"a.on7", "b.on7", "c.on7", "a.handle7", "b.handle7"}));
}

TEST_F(MeskTest, ListenerRemovingItselfStillLetsTheNextOneBeNotified)
{
    std::vector<std::string> log;
    auto a = std::make_shared<RecordingCoreListener>(log, "a", false);
    auto b = std::make_shared<RecordingCoreListener>(log, "b", false);
    std::weak_ptr<RecordingCoreListener> weakA = a;
    a->m_OnFirst = [this, weakA] { m_Core.RemoveCoreListener(weakA.lock()); };
    m_Core.AddCoreListener(a);
    m_Core.AddCoreListener(b);
    a.reset(); // only the core holds it now
    EXPECT_FALSE(m_Core.NotifyCoreListeners(1));
    // The removed listener still gets the second call of this notification.
    EXPECT_EQ(log, (std::vector<std::string>{"a.on1", "b.on1", "a.handle1", "b.handle1"}));
    log.clear();
    m_Core.NotifyCoreListeners(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b.on2", "b.handle2"}));
}

TEST_F(MeskTest, RemoveCoreListenerDropsEveryEntryOfIt)
{
    std::vector<std::string> log;
    auto a = std::make_shared<RecordingCoreListener>(log, "a", false);
    m_Core.AddCoreListener(a);
    m_Core.AddCoreListener(a);
    m_Core.RemoveCoreListener(a);
    m_Core.NotifyCoreListeners(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(MeskTest, ImageSizeWithoutRendererFails)
{
    int32_t w = -1, h = -1;
    EXPECT_FALSE(m_Core.GetImageSize("a.png", &w, &h));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
}

TEST_F(MeskTest, ImageSizeComesFromTheImageResource)
{
    auto renderer = std::make_shared<StrictMock<MockRenderer>>();
    MeskServices().m_Renderer = renderer;
    EXPECT_CALL(*renderer, GetImage("a.png")).WillOnce(Return(std::make_shared<FixedImage>(32, 24)));
    int32_t w = 0, h = 0;
    EXPECT_TRUE(m_Core.GetImageSize("a.png", &w, &h));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 24);
}

TEST_F(MeskTest, ImageSizeFallsBackToADrawableRounded)
{
    struct Case { std::shared_ptr<IGfxImage> image; float sw, sh; int32_t w, h; };
    const Case cases[] = {
        {nullptr, 10.4f, 10.6f, 10, 11},
        {std::make_shared<FixedImage>(0, 20), 0.0f, 0.0f, 0, 0},
        {std::make_shared<FixedImage>(20, 0), 3.5f, 2.49f, 4, 2},
    };
    for (const Case& c : cases) {
        auto renderer = std::make_shared<StrictMock<MockRenderer>>();
        auto drawable = std::make_shared<StrictMock<MockImage2D>>();
        MeskServices().m_Renderer = renderer;
        EXPECT_CALL(*renderer, GetImage("anim.meskimage")).WillOnce(Return(c.image));
        EXPECT_CALL(*renderer, CreateImage2D()).WillOnce(Return(drawable));
        {
            InSequence order;
            EXPECT_CALL(*drawable, SetImage("anim.meskimage"));
            EXPECT_CALL(*drawable, Update());
        }
        EXPECT_CALL(*drawable, GetSourceWidth()).WillOnce(Return(c.sw));
        EXPECT_CALL(*drawable, GetSourceHeight()).WillOnce(Return(c.sh));
        int32_t w = -1, h = -1;
        EXPECT_TRUE(m_Core.GetImageSize("anim.meskimage", &w, &h));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

TEST_F(MeskTest, ImageSizeWithoutDrawableFails)
{
    auto renderer = std::make_shared<StrictMock<MockRenderer>>();
    MeskServices().m_Renderer = renderer;
    EXPECT_CALL(*renderer, GetImage(_)).WillOnce(Return(nullptr));
    EXPECT_CALL(*renderer, CreateImage2D()).WillOnce(Return(nullptr));
    int32_t w = -1, h = -1;
    EXPECT_FALSE(m_Core.GetImageSize("missing.png", &w, &h));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
}

TEST_F(MeskTest, RendererAndAudioConveniences)
{
    auto renderer = std::make_shared<StrictMock<MockRenderer>>();
    auto device = std::make_shared<StrictMock<MockAudioDevice>>();
    MeskServices().m_Renderer = renderer;
    MeskServices().m_AudioDevice = device;
    EXPECT_CALL(*renderer, FreeUnusedResources(true));
    EXPECT_CALL(*device, FadeOut(1.5f));
    EXPECT_CALL(*device, FadeIn(0.25f));
    m_Core.FreeUnusedRendererResources();
    m_Core.FadeOutAudio(1.5f);
    m_Core.FadeInAudio(0.25f);
}

TEST_F(MeskTest, EmptyObjectLibraryIsIgnored)
{
    m_Core.RegisterObjectLibrary(nullptr);
    EXPECT_TRUE(MeskServices().m_ObjectLibraries.empty());
}

TEST_F(MeskTest, InstalledFactoriesAreUsed)
{
    int made = 0;
    bool seenFlag = false;
    MeskFactories().m_CreateHierarchy = [&](bool forEditor) {
        ++made;
        seenFlag = forEditor;
        return std::shared_ptr<IHierarchy>();
    };
    m_Core.CreateHierarchy(true);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(seenFlag);

    // A render window that could not be initialised is not kept.
    int windows = 0;
    MeskFactories().m_CreateRenderWindow = [&](void*) {
        ++windows;
        return std::shared_ptr<CRenderWindow>();
    };
    EXPECT_FALSE(m_Core.CreateRenderWindow(nullptr));
    EXPECT_EQ(windows, 1);
}

TEST_F(MeskTest, RegexMatchSearchesTheText)
{
    EXPECT_TRUE(m_Core.RegexMatch("[.]PNG", "TILES/BAMBOO1.PNG"));
    EXPECT_EQ(m_Core.RegexReplace("[.]PNG", "TILES/BAMBOO1.PNG", "_hitmap.bmp"), "TILES/BAMBOO1_hitmap.bmp");
    EXPECT_EQ(m_Core.RegexFindAll("[.A-Za-z0-9_-]+\\b", "next song"), (std::vector<std::string>{"next", "song"}));
}

TEST_F(MeskTest, EditorNotificationsMutedFlag)
{
    EXPECT_FALSE(m_Core.AreEditorNotificationsMuted());
    m_Core.SetEditorNotificationsMuted(true);
    EXPECT_TRUE(m_Core.AreEditorNotificationsMuted());
}

TEST_F(MeskTest, ObjectsAreFoundThroughTheObjectRegistry)
{
    Kelvo::Test::CollectTestTypes();
    std::shared_ptr<CRttiClass> object = Kelvo::Test::CTestOther::GetStaticTypeInfo()->CreateInstance(nullptr, nullptr);
    ASSERT_TRUE(object);
    const MESK_GUID id = NewGuid();
    object->SetGUID(id);
    GetObjectRegistry().Register(object);
    EXPECT_EQ(m_Core.FindObjectByGuid(id), object);

    MESK_GUID reserved = NewGuid();
    GetObjectRegistry().Reserve(reserved);
    EXPECT_FALSE(m_Core.FindObjectByGuid(reserved));

    object.reset();
    EXPECT_TRUE(GetObjectRegistry().Contains(id));
    EXPECT_FALSE(m_Core.FindObjectByGuid(id));
    GetObjectRegistry().Unregister(*Kelvo::Test::CTestOther::GetStaticTypeInfo()->CreateInstance(&id, nullptr));
    EXPECT_FALSE(GetObjectRegistry().Contains(id));
}

} // namespace
} // namespace Kelvo
