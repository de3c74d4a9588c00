#include "resources/atlas/MeskAtlasManager.h"

#include "tests/resources/atlas/AtlasFileWriter.h"
#include "tests/resources/atlas/AtlasTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using namespace Kelvo::Test;

class AtlasLookup : public ResourceCoreTest
{
protected:
    AtlasLookup()
    {
        // A texture 200 x 400: "quarter.png" is (0.5, 0, 1, 0.25) of it.
        Data("atlas.kelvoatlas",
             AtlasFile({AtlasPackBlock({AtlasTextureBlock(
                 "Atlas0.dds", 200, 400,
                 {AtlasImageBlock({"quarter.png", 100, 200, 0, 100}),
                  AtlasImageBlock({"Folder/Turned.PNG", 100, 200, 0, 100, true, 2, 90, 80}),
                  AtlasImageBlock({"button_left.png", 0, 10, 0, 16}), AtlasImageBlock({"button_center.png", 0, 20, 0, 16}),
                  AtlasImageBlock({"button_right.png", 0, 10, 0, 16}), AtlasImageBlock({"thin_left.png", 0, 1, 0, 16}),
                  AtlasImageBlock({"thin_center.png", 0, 20, 0, 16}), AtlasImageBlock({"thin_right.png", 0, 10, 0, 16}),
                  AtlasImageBlock({"both.png", 0, 4, 0, 4}), AtlasImageBlock({"both_center.png", 0, 5, 0, 5}),
                  AtlasImageBlock({"half_center.png", 0, 5, 0, 5})})})}));
        m_Atlases.LoadAtlases();
    }

    CMeskAtlasManager m_Atlases;
};

TEST_F(AtlasLookup, MapTexCoords)
{
    const struct
    {
        const char* name;
        AtlasRect in;
        AtlasRect out;
    } cases[] = {
        {"quarter.png", {0, 0, 1, 1}, {0.5f, 0, 1, 0.25f}},
        {"quarter.png", {0, 0, 0.5f, 1}, {0.5f, 0, 0.75f, 0.25f}},
        {"folder/turned.png", {0, 0, 0.5f, 1}, {0.5f, 0, 1, 0.125f}},
        {"nothing.png", {0.2f, 0.2f, 0.4f, 0.4f}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        AtlasRect out{-1, -1, -1, -1};
        EXPECT_EQ(&m_Atlases.MapTexCoords(out, c.name, c.in), &out);
        EXPECT_EQ(out, c.out) << c.name;
    }
}

TEST_F(AtlasLookup, NamesMatchInAnyLetterCase)
{
    for (const char* name : {"Folder/Turned.PNG", "folder/turned.png", "FOLDER/TURNED.png"}) {
        EXPECT_TRUE(m_Atlases.Contains(name)) << name;
        EXPECT_TRUE(m_Atlases.IsRotated(name)) << name;
        EXPECT_EQ(m_Atlases.GetAtlasTextureName(name), "Atlas0.dds") << name;
    }
    EXPECT_FALSE(m_Atlases.Contains("folder\\turned.png"));
    EXPECT_FALSE(m_Atlases.Contains("turned.png"));
    EXPECT_FALSE(m_Atlases.IsRotated("quarter.png"));
}

TEST_F(AtlasLookup, DefaultsWithoutAnEntry)
{
    EXPECT_EQ(m_Atlases.GetAtlasTextureName("nothing.png"), "");
    EXPECT_EQ(m_Atlases.GetAtlasRect("nothing.png"), (AtlasRect{0, 0, 1, 1}));
    EXPECT_EQ(m_Atlases.GetAtlasRect("QUARTER.PNG"), (AtlasRect{0.5f, 0, 1, 0.25f}));
    EXPECT_FALSE(m_Atlases.GetEntryInfo("nothing.png"));
    EXPECT_FALSE(m_Atlases.IsRotated("nothing.png"));

    std::string texture = "untouched";
    AtlasRect rect{7, 7, 7, 7};
    bool rotated = true;
    int width = 7, height = 7, originalWidth = 7, originalHeight = 7;
    EXPECT_FALSE(
        m_Atlases.FindEntry("nothing.png", texture, rect, rotated, width, height, originalWidth, originalHeight));
    EXPECT_EQ(texture, "untouched");
    EXPECT_EQ(rect, (AtlasRect{7, 7, 7, 7}));
    EXPECT_TRUE(rotated);
    EXPECT_EQ(width + height + originalWidth + originalHeight, 28);
}

TEST_F(AtlasLookup, EntryInfoAndFindEntry)
{
    const auto info = m_Atlases.GetEntryInfo("folder/turned.png");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->x0, 0.5f);
    EXPECT_EQ(info->y0, 0.0f);
    EXPECT_EQ(info->x1, 1.0f);
    EXPECT_EQ(info->y1, 0.25f);
    EXPECT_TRUE(info->rotated);
    for (float user : info->user)
        EXPECT_EQ(user, 0.0f);
    EXPECT_NE(info, m_Atlases.GetEntryInfo("folder/turned.png"));

    // The name's own string receives the texture's name.
    std::string name = "folder/turned.png";
    AtlasRect rect{};
    bool rotated = false;
    int width = 0, height = 0, originalWidth = 0, originalHeight = 0;
    ASSERT_TRUE(m_Atlases.FindEntry(name, name, rect, rotated, width, height, originalWidth, originalHeight));
    EXPECT_EQ(name, "Atlas0.dds");
    EXPECT_EQ(rect, (AtlasRect{0.5f, 0, 1, 0.25f}));
    EXPECT_TRUE(rotated);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 100);
    EXPECT_EQ(originalWidth, 90);
    EXPECT_EQ(originalHeight, 80);
}

TEST_F(AtlasLookup, ImageKinds)
{
    EXPECT_EQ(m_Atlases.GetImageKind("quarter.png"), 1);
    EXPECT_EQ(m_Atlases.GetImageKind("button.png"), 3);
    EXPECT_EQ(m_Atlases.GetImageKind("BUTTON.png"), 3);
    EXPECT_EQ(m_Atlases.GetImageKind("both.png"), 1);
    EXPECT_EQ(m_Atlases.GetImageKind("nothing.png"), 0);
    EXPECT_EQ(m_Atlases.GetImageKind("button"), 0);
}

TEST_F(AtlasLookup, ThreePartLayoutOverlapsTheSeams)
{
    std::string names[3];
    AtlasRect rects[3];
    int width = 0, height = 0;
    ASSERT_TRUE(m_Atlases.GetImagePart("button.png", 3, names, rects, width, height));
    EXPECT_EQ(names[0], "button_left.png");
    EXPECT_EQ(names[1], "button_right.png");
    EXPECT_EQ(names[2], "button_center.png");
    EXPECT_EQ(rects[0], (AtlasRect{0, 0, 10, 16}));
    EXPECT_EQ(rects[2], (AtlasRect{8, 0, 28, 16}));
    EXPECT_EQ(rects[1], (AtlasRect{26, 0, 36, 16}));
    EXPECT_EQ(width, 36);
    EXPECT_EQ(height, 16);
}

TEST_F(AtlasLookup, ImagePartFailures)
{
    std::string names[3];
    AtlasRect rects[3];
    int width = 0, height = 0;
    // A 1-pixel left part: the sizes of each part stay, the last one's size.
    EXPECT_FALSE(m_Atlases.GetImagePart("thin.png", 3, names, rects, width, height));
    EXPECT_EQ(rects[0], (AtlasRect{0, 0, 1, 16}));
    EXPECT_EQ(rects[2], (AtlasRect{0, 0, 20, 16}));
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 16);

    EXPECT_FALSE(m_Atlases.GetImagePart("half.png", 3, names, rects, width, height));
    EXPECT_FALSE(m_Atlases.GetImagePart("quarter.png", 2, names, rects, width, height));
    EXPECT_FALSE(m_Atlases.GetImagePart("nothing.png", 1, names, rects, width, height));

    ASSERT_TRUE(m_Atlases.GetImagePart("quarter.png", 1, names, rects, width, height));
    EXPECT_EQ(names[0], "quarter.png");
    EXPECT_EQ(rects[0], (AtlasRect{0, 0, 100, 100}));
    EXPECT_EQ(width, 100);
}

TEST_F(AtlasLookup, ClearRemovesEverything)
{
    m_Atlases.Clear();
    EXPECT_FALSE(m_Atlases.Contains("quarter.png"));
    EXPECT_EQ(m_Atlases.GetImageKind("button.png"), 0);
}

} // namespace
} // namespace Kelvo
