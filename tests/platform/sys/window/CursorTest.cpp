#include "platform/sys/window/Cursor.h"

#include "WindowTestSupport.h"
#include "platform/sys/window/LastError.h"
#include "platform/sys/window/SystemMetrics.h"

#include <vector>

namespace Kelvo::WindowTests {
namespace {

class CursorLayerTest : public WindowLayerTest
{
protected:
    std::vector<uint32_t> Pixels(int width, int height) { return std::vector<uint32_t>(size_t(width * height), 0xFF00FF00u); }
};

struct SHotSpotCase
{
    int hotX, hotY;
    DWORD expectedX, expectedY;
};

class CursorHotSpotTest : public CursorLayerTest, public ::testing::WithParamInterface<SHotSpotCase>
{
};

TEST_P(CursorHotSpotTest, HotSpotIsKeptInsideTheImage)
{
    const SHotSpotCase c = GetParam();
    std::vector<uint32_t> pixels = Pixels(32, 24);
    HCURSOR cursor = CreateCursorFromPixels(pixels.data(), 32, 24, c.hotX, c.hotY);
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_EQ(info.xHotspot, c.expectedX);
    EXPECT_EQ(info.yHotspot, c.expectedY);
    EXPECT_EQ(info.width, 32);
    EXPECT_EQ(info.height, 24);
    EXPECT_TRUE(DestroyCursor(cursor));
    EXPECT_FALSE(GetIconInfo(cursor, &info));
}

INSTANTIATE_TEST_SUITE_P(Spots, CursorHotSpotTest,
                         ::testing::Values(SHotSpotCase{15, 11, 15, 11}, SHotSpotCase{-1, -1, 0, 0},
                                           SHotSpotCase{40, 30, 31, 23}, SHotSpotCase{0, 23, 0, 23}));

TEST_F(CursorLayerTest, CursorsLargerThanTheSystemAllowsOrWithoutPixelsAreRefused)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXCURSOR), kLargestCursorSize);
    EXPECT_EQ(GetSystemMetrics(SM_CYCURSOR), kLargestCursorSize);
    std::vector<uint32_t> pixels = Pixels(33, 33);
    EXPECT_EQ(CreateCursorFromPixels(pixels.data(), 33, 8, 0, 0), nullptr);
    EXPECT_EQ(CreateCursorFromPixels(pixels.data(), 0, 8, 0, 0), nullptr);
    EXPECT_EQ(CreateCursorFromPixels(nullptr, 8, 8, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(CursorLayerTest, SystemCursorsAreSharedAndNeverDestroyed)
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(arrow, hand);
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
    EXPECT_TRUE(DestroyCursor(arrow));
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(LoadCursor(nullptr, 1), nullptr);
}

TEST_F(CursorLayerTest, ClassCursorIsSharedByTheClassesWindows)
{
    HWND first = MakeWindow({0, 0, 100, 100});
    HWND second = MakeWindow({0, 0, 100, 100});
    std::vector<uint32_t> pixels = Pixels(8, 8);
    HCURSOR cursor = CreateCursorFromPixels(pixels.data(), 8, 8, 1, 1);
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);

    SetClassLongPtr(first, GCLP_HCURSOR, reinterpret_cast<intptr_t>(arrow));
    EXPECT_EQ(SetClassLongPtr(first, GCLP_HCURSOR, reinterpret_cast<intptr_t>(cursor)),
              reinterpret_cast<ULONG_PTR>(arrow));
    EXPECT_EQ(GetClassLongPtr(second, GCLP_HCURSOR), reinterpret_cast<ULONG_PTR>(cursor));

    // A destroyed cursor leaves no class pointing at it; a dead handle is refused.
    DestroyCursor(cursor);
    EXPECT_EQ(GetClassLongPtr(first, GCLP_HCURSOR), 0u);
    EXPECT_EQ(SetClassLongPtr(first, GCLP_HCURSOR, reinterpret_cast<intptr_t>(cursor)), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetClassLongPtr(first, -10, 0), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
}

} // namespace
} // namespace Kelvo::WindowTests
