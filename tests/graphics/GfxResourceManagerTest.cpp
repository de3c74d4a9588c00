#include "graphics/GfxResourceManager.h"

#include "graphics/GfxImageManager.h"
#include "graphics/GfxResource.h"
#include "tests/graphics/GfxImageTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

// Counts what the manager and the handles do to it.
struct SResourceLog
{
    int loads = 0, unloads = 0, releases = 0, restores = 0, destroyed = 0;
    std::vector<std::string> order;
};

class CountingResource : public CGfxResource
{
public:
    CountingResource(std::string name, SResourceLog& log) : m_Name(std::move(name)), m_Log(log) {}
    ~CountingResource() override { ++m_Log.destroyed; }
    void Release() override
    {
        ++m_Log.releases;
        m_Log.order.push_back("release " + m_Name);
    }
    void Restore() override
    {
        ++m_Log.restores;
        m_Log.order.push_back("restore " + m_Name);
    }
    void Load() override { ++m_Log.loads; }
    void Unload() override { ++m_Log.unloads; }

private:
    std::string m_Name;
    SResourceLog& m_Log;
};

// Makes resources for names starting with "ok", nothing else, and has no
// placeholder: the way fonts are managed.
class CountingManager : public CResourceManager<CountingResource>
{
public:
    explicit CountingManager(SResourceLog& log) : m_Log(log) {}
    std::shared_ptr<CountingResource> Create(const std::string& name) override
    {
        ++creates;
        if (name.rfind("ok", 0) != 0)
            return nullptr;
        auto resource = std::make_shared<CountingResource>(name, m_Log);
        resource->SetOwnerReference(resource);
        return resource;
    }

    int creates = 0;

private:
    SResourceLog& m_Log;
};

class ResourceManagerTest : public ::testing::Test
{
protected:
    ResourceManagerTest() { ClearGraphicsShutdown(); }
    ~ResourceManagerTest() override { ClearGraphicsShutdown(); }

    SResourceLog log;
    std::unique_ptr<CountingManager> manager = std::make_unique<CountingManager>(log);
};

TEST_F(ResourceManagerTest, GetStoresWhatWasMadeUnderTheVeryNameAsked)
{
    EXPECT_FALSE(manager->Get(""));
    EXPECT_EQ(manager->creates, 0) << "an empty name asks nothing";

    const auto first = manager->Get("ok/Font");
    ASSERT_TRUE(first);
    EXPECT_EQ(manager->Get("ok/Font"), first);
    EXPECT_EQ(manager->Find("ok/Font"), first);
    const auto other = manager->Get("ok/font");
    EXPECT_NE(other, first) << "letter case makes another entry";
    EXPECT_EQ(manager->creates, 2);
    EXPECT_EQ(manager->GetResources().size(), 2u);
    EXPECT_FALSE(manager->Find("OK/FONT"));

    // Nothing made and no placeholder: nothing stored, asked afresh each time.
    EXPECT_FALSE(manager->Get("missing"));
    EXPECT_FALSE(manager->Get("missing"));
    EXPECT_EQ(manager->creates, 4);
    EXPECT_EQ(manager->GetResources().size(), 2u);
}

TEST_F(ResourceManagerTest, TheFirstHandleLoadsAndTheLastUnloads)
{
    auto a = manager->AcquireHandle("ok");
    auto b = manager->AcquireHandle("ok");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(log.loads, 1);
    const auto resource = manager->Find("ok");
    EXPECT_TRUE(resource->IsInUse());

    a.reset();
    manager->PurgeUnused();
    EXPECT_EQ(manager->Find("ok"), resource) << "a purge leaves a resource in use alone";
    EXPECT_EQ(log.unloads, 0);
    b.reset();
    EXPECT_EQ(log.unloads, 1);
    EXPECT_FALSE(resource->IsInUse());
    EXPECT_EQ(log.destroyed, 0) << "the manager still owns it";

    // A new handle loads again.
    auto c = resource->AcquireHandle();
    EXPECT_EQ(log.loads, 2);
    c.reset();
    EXPECT_EQ(log.unloads, 2);
}

TEST_F(ResourceManagerTest, PurgeErasesWhatNobodyHoldsAcrossTheWholeMap)
{
    std::vector<std::shared_ptr<CountingResource>> held;
    for (const char* name : {"ok1", "ok2", "ok3", "ok4", "ok5"})
        manager->Get(name);
    held.push_back(manager->AcquireHandle("ok2"));
    held.push_back(manager->AcquireHandle("ok5"));
    manager->PurgeUnused();
    std::vector<std::string> left;
    for (const auto& entry : manager->GetResources())
        left.push_back(entry.first);
    EXPECT_EQ(left, (std::vector<std::string>{"ok2", "ok5"}));
    EXPECT_EQ(log.destroyed, 3);
}

TEST_F(ResourceManagerTest, UnloadAllAndReloadAllGoInNameOrder)
{
    for (const char* name : {"ok-c", "ok-a", "ok-b"})
        manager->Get(name);
    manager->UnloadAll();
    manager->ReloadAll();
    EXPECT_EQ(log.order, (std::vector<std::string>{"release ok-a", "release ok-b", "release ok-c", "restore ok-a",
                                                   "restore ok-b", "restore ok-c"}));
}

TEST_F(ResourceManagerTest, AHandleOutlivingItsManagerUnloadsAndDestroysOnce)
{
    auto handle = manager->AcquireHandle("ok");
    manager.reset();
    EXPECT_EQ(log.destroyed, 0) << "the handle keeps the resource";
    handle.reset();
    EXPECT_EQ(log.unloads, 1);
    EXPECT_EQ(log.destroyed, 1);
}

TEST_F(ResourceManagerTest, AfterTheShutdownFlagDroppingAHandleDoesNothing)
{
    auto handle = manager->AcquireHandle("ok");
    auto kept = manager->Get("ok");
    SetGraphicsShutdown();
    EXPECT_TRUE(IsGraphicsShutdown());
    handle.reset();
    EXPECT_EQ(log.unloads, 0);
    EXPECT_EQ(log.destroyed, 0);
    EXPECT_FALSE(kept->IsInUse());

    // Handles that outlive the manager are harmless too.
    auto late = manager->AcquireHandle("ok");
    kept.reset();
    manager.reset();
    late.reset();
    EXPECT_EQ(log.unloads, 0);
    EXPECT_EQ(log.destroyed, 1) << "its memory still goes with its last owner";
}

class ImageManagerTest : public GfxImageFixture
{
protected:
    ~ImageManagerTest() override { ClearGraphicsShutdown(); }

    std::shared_ptr<CGfxImage> MemoryImage(std::uint16_t width, std::uint16_t height)
    {
        const std::vector<std::uint32_t> pixels(std::size_t{width} * height);
        return CGfxImage::CreateWithTexture(renderer->CreateTexture(width, height, pixels.data(), 0), width, height);
    }

    CGfxImageManager images;
};

TEST_F(ImageManagerTest, AMissingFileGivesOnePlaceholderThatAddImageFills)
{
    const auto first = images.Get("gen/minimap.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(images.Get("gen/minimap.png"), first) << "asked twice, one placeholder";
    EXPECT_TRUE(first->IsDynamic());
    EXPECT_FALSE(first->HasContent());
    EXPECT_EQ(first->GetWidth(), 0u);
    EXPECT_TRUE(first->GetName().empty());
    EXPECT_EQ(first->GetSelf(), first);

    const auto made = MemoryImage(32, 16);
    EXPECT_TRUE(images.AddImage("Gen/MiniMap.PNG", made)) << "the name is lower-cased";
    EXPECT_TRUE(first->HasContent());
    EXPECT_EQ(first->GetTexture(), made->GetTexture());
    EXPECT_EQ(first->GetWidth(), 32u);
    EXPECT_EQ(first->GetOriginalHeight(), 16u);
    EXPECT_FALSE(images.AddImage("gen/minimap.png", MemoryImage(8, 8))) << "it has content now";
    EXPECT_EQ(first->GetWidth(), 32u);
    EXPECT_FALSE(images.AddImage("gen/other.png", nullptr));
    EXPECT_EQ(images.GetResources().size(), 1u);
}

TEST_F(ImageManagerTest, AddImageMakesThePlaceholderWhenNoneIsThere)
{
    const auto made = MemoryImage(4, 4);
    EXPECT_TRUE(images.AddImage("UI/Made.png", made));
    const auto stored = images.Find("ui/made.png");
    ASSERT_TRUE(stored);
    EXPECT_NE(stored, made) << "a placeholder of its own takes the texture";
    EXPECT_EQ(stored->GetTexture(), made->GetTexture());
    EXPECT_FALSE(images.Find("UI/Made.png"));
}

TEST_F(ImageManagerTest, FileImagesAreNoPlaceholdersAndKeepTheirContent)
{
    PutPng("pics/door.png", 20, 10);
    const auto door = images.Get("pics/door.png");
    ASSERT_TRUE(door);
    EXPECT_FALSE(door->IsDynamic());
    EXPECT_TRUE(door->HasContent());
    EXPECT_FALSE(images.AddImage("pics/door.png", MemoryImage(4, 4)));
    EXPECT_FALSE(images.ClearImage("pics/door.png"));
    const auto target = renderer->CreateRenderTexture(16, 16, "pics/door.png");
    EXPECT_FALSE(images.BindRenderTexture("pics/door.png", target));
    EXPECT_EQ(door->GetWidth(), 20u);

    // A name differing in case is another entry, here a placeholder.
    const auto upper = images.Get("Pics/Door.png");
    ASSERT_TRUE(upper);
    EXPECT_NE(upper, door);
    EXPECT_TRUE(upper->IsDynamic());
}

TEST_F(ImageManagerTest, RenderTexturesBindAndClearByLowerCasedName)
{
    const auto target = renderer->CreateRenderTexture(64, 32, "RT/Scene");
    ASSERT_TRUE(images.BindRenderTexture("RT/Scene", target));
    const auto image = images.Find("rt/scene");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetTexture(), target->GetTexture());
    EXPECT_EQ(image->GetWidth(), 64u);
    EXPECT_FALSE(images.BindRenderTexture("rt/scene", target)) << "it has content";

    EXPECT_TRUE(images.ClearImage("RT/SCENE"));
    EXPECT_FALSE(image->HasContent());
    EXPECT_EQ(image->GetWidth(), 0u);
    EXPECT_EQ(image->GetTexture(), placeholder);
    EXPECT_FALSE(images.ClearImage("rt/scene")) << "nothing left to clear";
    EXPECT_TRUE(images.BindRenderTexture("rt/scene", target)) << "a cleared image takes content again";
    EXPECT_EQ(images.GetResources().size(), 1u);
}

TEST_F(ImageManagerTest, TwoHandlesLoadTheTextureOnceAndUnloadItOnce)
{
    PutPng("pics/door.png", 20, 10);
    auto a = images.AcquireHandle("pics/door.png");
    auto b = images.AcquireHandle("pics/door.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->IsReady());
    EXPECT_EQ(renderer->loads, std::vector<std::string>{"pics/door.png"});
    const std::weak_ptr<ITexture> texture = a->GetTexture();
    const auto image = images.Find("pics/door.png");

    a.reset();
    images.PurgeUnused();
    EXPECT_EQ(images.Find("pics/door.png"), image);
    EXPECT_TRUE(image->IsReady());
    b.reset();
    EXPECT_FALSE(image->IsReady());
    EXPECT_TRUE(texture.expired()) << "the texture went with the last handle";
    EXPECT_EQ(image->GetWidth(), 20u) << "the size stays";

    images.PurgeUnused();
    EXPECT_FALSE(images.Find("pics/door.png"));
}

TEST_F(ImageManagerTest, ABackEndSwitchDropsAndReloadsFileImagesOnly)
{
    PutPng("pics/door.png", 20, 10);
    auto handle = images.AcquireHandle("pics/door.png");
    images.AddImage("gen/made.png", MemoryImage(4, 4));
    const auto made = images.Find("gen/made.png");
    images.UnloadAll();
    EXPECT_FALSE(handle->IsReady());
    EXPECT_FALSE(made->IsReady());
    images.ReloadAll();
    EXPECT_TRUE(handle->IsReady());
    EXPECT_FALSE(made->IsReady()) << "its owner supplies a handed-in texture again";
    EXPECT_EQ(renderer->loads, (std::vector<std::string>{"pics/door.png", "pics/door.png"}));
}

} // namespace
} // namespace Kelvo::Test
