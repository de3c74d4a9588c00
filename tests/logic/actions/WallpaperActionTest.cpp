#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "logic/actions/ImageActions.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/support/ScopedImageDecoders.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace Kelvo::Test {
namespace {

using Bytes = std::vector<uint8_t>;

class WallpaperActionTest : public CoreWithFiles
{
protected:
    WallpaperActionTest()
    {
        m_Folder.Write("home/.keep", "");
        CollectTypes();
    }
    ~WallpaperActionTest() override { m_Map->Clear(); }

    std::shared_ptr<CSaveWallpaperAction> Action(const std::string& picture)
    {
        auto action = std::dynamic_pointer_cast<CSaveWallpaperAction>(
            m_Map->CreateObject("Save", CSaveWallpaperAction::GetStaticTypeInfo(), nullptr));
        Set(action, "Wallpaper file", picture);
        return action;
    }
    static void Set(const std::shared_ptr<CSaveWallpaperAction>& action, const std::string& name,
                    const std::string& value, const std::string& group = {})
    {
        std::shared_ptr<IProperty> property = action->FindProperty(name, group);
        ASSERT_TRUE(property) << name;
        property->SetString(value);
    }
    static bool Fire(const std::shared_ptr<CSaveWallpaperAction>& action)
    {
        return static_cast<IActionLogicHook&>(*action).Fire();
    }
    // The decoded JPEG in the folder, or nothing.
    std::shared_ptr<SImageData> Written(const std::string& folder, const std::string& name)
    {
        const std::string path = m_Folder / (folder + "/" + name);
        if (!std::filesystem::exists(path))
            return nullptr;
        return DecodeImage(TempFolder::Read(path), 3, "JPEG");
    }
    bool NothingWritten()
    {
        for (const char* folder : {"desktop", "documents"})
            if (std::filesystem::exists(m_Folder / folder) && !std::filesystem::is_empty(m_Folder / folder))
                return false;
        return true;
    }

    ScopedImageDecoders m_Decoders;
    ScopedEnv m_Home{"HOME", m_Folder / "home"};
    ScopedEnv m_Desktop{"XDG_DESKTOP_DIR", m_Folder / "desktop"};
    ScopedEnv m_Documents{"XDG_DOCUMENTS_DIR", m_Folder / "documents"};
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

bool Near(const uint8_t* pixel, std::array<int, 3> expected)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(pixel[i] - expected[i]) > 12)
            return false;
    return true;
}

TEST_F(WallpaperActionTest, OneLogoAtResolutionTwoMakesA1366By768Jpeg)
{
    Data("forest.png", EncodePng(683, 384, 3, Solid(683, 384, {255, 0, 0})));
    Data("corner.png", EncodePng(40, 20, 4, Solid(40, 20, {0, 255, 0, 255})));
    Start();
    auto action = Action("forest.png");
    Set(action, "Bottom Right", "corner.png", "Logo file");
    action->FindProperty("Resolution", "")->SetInt(2);
    action->FindProperty("Save to desktop", "")->SetBool(true);

    ASSERT_TRUE(Fire(action));
    const auto wallpaper = Written("desktop", "OB_forest_1366x768.jpg");
    ASSERT_TRUE(wallpaper);
    ASSERT_EQ(wallpaper->width, 1366);
    ASSERT_EQ(wallpaper->height, 768);
    auto pixel = [&](int x, int y) { return &wallpaper->pixels[(static_cast<size_t>(y) * 1366 + x) * 3]; };
    // The logo's lower right corner sits on the picture's.
    EXPECT_TRUE(Near(pixel(1365, 767), {0, 255, 0}));
    EXPECT_TRUE(Near(pixel(1330, 752), {0, 255, 0}));
    EXPECT_TRUE(Near(pixel(1316, 752), {255, 0, 0}));
    EXPECT_TRUE(Near(pixel(1340, 740), {255, 0, 0}));
    EXPECT_TRUE(Near(pixel(5, 5), {255, 0, 0}));
    EXPECT_TRUE(Near(pixel(5, 762), {255, 0, 0}));
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "documents"));
}

TEST_F(WallpaperActionTest, ALogoLargerThanTheWallpaperIsLeftOut)
{
    Data("picture.png", EncodePng(64, 64, 3, Solid(64, 64, {0, 0, 255})));
    Data("huge.png", EncodePng(1100, 8, 4, Solid(1100, 8, {255, 255, 255, 255})));
    Data("logo.png", EncodePng(8, 8, 4, Solid(8, 8, {0, 255, 0, 255})));
    Start();
    auto action = Action("picture.png");
    Set(action, "Top Left", "huge.png", "Logo file");
    Set(action, "Bottom Left", "logo.png", "Logo file");
    action->FindProperty("Resolution", "")->SetInt(4);

    ASSERT_TRUE(Fire(action));
    const auto wallpaper = Written("documents", "OB_picture_1024x600.jpg");
    ASSERT_TRUE(wallpaper);
    auto pixel = [&](int x, int y) { return &wallpaper->pixels[(static_cast<size_t>(y) * 1024 + x) * 3]; };
    EXPECT_TRUE(Near(pixel(2, 2), {0, 0, 255}));
    EXPECT_TRUE(Near(pixel(2, 597), {0, 255, 0}));

    // Only unreadable logos: nothing is written.
    auto other = Action("picture.png");
    Set(other, "Top Right", "missing.png", "Logo file");
    action->FindProperty("Resolution", "")->SetInt(3);
    EXPECT_FALSE(Fire(other));
    EXPECT_FALSE(Written("documents", "OB_picture_1920x1080.jpg"));
}

TEST_F(WallpaperActionTest, WithoutLogosThePictureIsCopiedByteForByte)
{
    const std::string bytes = EncodePng(5, 3, 3, Solid(5, 3, {10, 20, 30}));
    Data("bg.png", bytes);
    Start();
    // The copy makes no folders.
    std::filesystem::create_directories(m_Folder / "documents");
    std::filesystem::create_directories(m_Folder / "desktop");
    auto action = Action("bg.png");
    ASSERT_TRUE(Fire(action));
    EXPECT_EQ(TempFolder::Read(m_Folder / "documents/bg.png"), bytes);
    EXPECT_TRUE(std::filesystem::is_empty(m_Folder / "desktop"));

    action->FindProperty("Save to desktop", "")->SetBool(true);
    ASSERT_TRUE(Fire(action));
    EXPECT_EQ(TempFolder::Read(m_Folder / "desktop/bg.png"), bytes);

    // A picture that is not there copies nothing.
    Set(action, "Wallpaper file", "none.png");
    EXPECT_FALSE(Fire(action));
}

TEST_F(WallpaperActionTest, APictureOutsideTheDataFoldersWritesNothing)
{
    const std::string bytes = EncodePng(4, 4, 3, Solid(4, 4, {1, 2, 3}));
    // Where "../x.png" would lead from the game's root.
    m_Folder.Write("x.png", bytes);
    Data("logo.png", EncodePng(2, 2, 4, Solid(2, 2, {255, 9, 9, 9})));
    Start();
    std::filesystem::create_directories(m_Folder / "documents");
    std::filesystem::create_directories(m_Folder / "desktop");
    for (const std::string& picture : {std::string("../x.png"), m_Folder / "x.png", std::string("/etc/x.png")}) {
        for (bool logo : {false, true}) {
            for (bool desktop : {false, true}) {
                SCOPED_TRACE(picture + (logo ? " with a logo" : "") + (desktop ? " to the desktop" : ""));
                auto action = Action(picture);
                if (logo)
                    Set(action, "Top Left", "logo.png", "Logo file");
                action->FindProperty("Save to desktop", "")->SetBool(desktop);
                EXPECT_FALSE(Fire(action));
                EXPECT_TRUE(NothingWritten());
            }
        }
    }
}

} // namespace
} // namespace Kelvo::Test
