#include <gtest/gtest.h>

#include "core/engine/NameTables.h"

namespace Kelvo {
namespace {

TEST(NameTablesTest, NamesFallBackPastTheirTables)
{
    EXPECT_STREQ(PlatformName(0), "Windows");
    EXPECT_STREQ(PlatformName(5), "Phone8");
    EXPECT_STREQ(PlatformName(6), "UNKNOWN");
    EXPECT_STREQ(PlatformName(-1), "UNKNOWN");
    EXPECT_STREQ(SceneTypeName(5), "Zoom");
    EXPECT_STREQ(SceneTypeName(9), "Unspecified");
    EXPECT_STREQ(TextureCompressionName(2), "Optimize For Size (gradients)");
    EXPECT_STREQ(TextureCompressionName(4), "Unknown");
    EXPECT_STREQ(SoundKindName(1), "VoiceOver");
    EXPECT_STREQ(MovieExtensionName(1), "webm");
    EXPECT_STREQ(MovieExtensionName(2), "Unknown");
    EXPECT_STREQ(QualityLevelName(4), "VeryHigh");
    EXPECT_STREQ(ResourceUsageName(2), "missing");
    EXPECT_STREQ(ResourceUsageName(3), "Unknown");
}

TEST(NameTablesTest, IndexesMatchNamesExactly)
{
    EXPECT_EQ(SceneTypeFromName("Zoom"), 5);
    EXPECT_EQ(SceneTypeFromName("zoom"), 8);
    EXPECT_EQ(SceneTypeFromName("Unspecified"), 8);
    EXPECT_EQ(PixelFormatFromName("ETC1"), 5);
    EXPECT_EQ(PixelFormatFromName("DXT1"), 7);
    EXPECT_EQ(TextureContainerFromName("PKM"), 2);
    EXPECT_EQ(TextureContainerFromName("PNG"), 4);
    EXPECT_EQ(SoundKindFromName("Music"), 2);
    EXPECT_EQ(SoundKindFromName("music"), 4);
    EXPECT_EQ(TextureCompressionLevel(0), 1);
    EXPECT_EQ(TextureCompressionLevel(3), 4);
    EXPECT_EQ(TextureCompressionLevel(4), 1);
    EXPECT_EQ(TextureCompressionLevel(-1), 1);
}

} // namespace
} // namespace Kelvo
