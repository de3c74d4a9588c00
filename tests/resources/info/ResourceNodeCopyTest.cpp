// The kinds of record, and the settings they copy from and to their node in
// the resource information tree.
#include "tests/resources/info/ResourceInfoTestSupport.h"

#include "core/reflection/Property.h"
#include "resources/info/FontResourceInfo.h"
#include "resources/info/LipsyncResourceInfo.h"
#include "resources/info/LocalizedTextResourceInfo.h"
#include "resources/info/PackedFileResourceInfo.h"
#include "resources/info/SoundResourceInfo.h"
#include "resources/info/TextureResourceInfo.h"
#include "resources/info/VideoResourceInfo.h"

#include <functional>

namespace Kelvo::Test {
namespace {

TEST_F(ResourceInfoTest, EachKindNamesItsNodeClassAndGroup)
{
    struct SCase
    {
        std::function<std::shared_ptr<CResourceInfo>()> m_Make;
        int32_t m_Kind;
        const char* m_NodeClass;
        const char* m_Group;
        const char* m_GroupClass;
    };
    const SCase cases[] = {
        {[] { return std::make_shared<CTextureResourceInfo>(); }, 0, "CProject_TextureResource", "textures",
         "CProject_TextureResources"},
        {[] { return std::make_shared<CSoundResourceInfo>(); }, 1, "CProject_SoundResource", "sounds",
         "CProject_Resources"},
        {[] { return std::make_shared<CVideoResourceInfo>(); }, 2, "CProject_VideoResource", "videos",
         "CProject_Resources"},
        {[] { return std::make_shared<CLocalizedTextResourceInfo>(); }, 3, "CProject_Resource", "texts",
         "CProject_Resources"},
        {[] { return std::make_shared<CFontResourceInfo>(); }, 4, "CProject_FontResource", "fonts",
         "CProject_Resources"},
        {[] { return std::make_shared<CHitmapResourceInfo>(); }, 5, "CProject_Resource", "hitmaps",
         "CProject_Resources"},
        {[] { return std::make_shared<CImageContainerResourceInfo>(); }, 6, "CProject_Resource", "containers",
         "CProject_Resources"},
        {[] { return std::make_shared<CLipCharacterResourceInfo>(); }, 7, "CProject_Resource", "lipsync characters",
         "CProject_Resources"},
        {[] { return std::make_shared<CLipTextResourceInfo>(); }, 8, "CProject_Resource", "lipsync texts",
         "CProject_Resources"},
        {[] { return std::make_shared<CExtrasResourceInfo>(); }, 9, "CProject_Resource", "exrtas",
         "CProject_Resources"},
        {[] { return std::make_shared<CResourceInfo>(); }, 11, "CProject_Resource", "others", "CProject_Resources"},
    };
    for (const SCase& c : cases) {
        const std::shared_ptr<CResourceInfo> record = c.m_Make();
        EXPECT_EQ(record->GetKind(), c.m_Kind);
        EXPECT_EQ(record->GetNodeClassName(), c.m_NodeClass) << c.m_Kind;
        EXPECT_EQ(record->GetGroupName(), c.m_Group) << c.m_Kind;
        EXPECT_EQ(record->GetGroupClassName(), c.m_GroupClass) << c.m_Kind;
        EXPECT_EQ(record->GetState(), RESOURCE_STATE_UNUSED) << c.m_Kind;
        // Every node class is one the project registers.
        EXPECT_TRUE(m_ProjectMap->CreateObjectEx("k" + std::to_string(c.m_Kind), c.m_NodeClass, m_Project))
            << c.m_NodeClass;
    }
}

TEST_F(ResourceInfoTest, ANewTextureRecordHoldsItsDefaults)
{
    const CTextureResourceInfo record;
    EXPECT_EQ(record.GetState(), RESOURCE_STATE_UNUSED);
    EXPECT_EQ(record.GetScale(), 1.0f);
    EXPECT_TRUE(record.IsSharpenIfScaled());
    EXPECT_EQ(record.GetWidth(), 100);
    EXPECT_EQ(record.GetHeight(), 100);
    EXPECT_EQ(record.GetDpi(), 100.0f);
    EXPECT_EQ(record.GetAtlasCategory(), 0);
    EXPECT_FALSE(record.IsExcludedFromAtlas());
    EXPECT_FALSE(record.IsForcedToCommonGroup());
    EXPECT_FALSE(record.IsUsedByCursor() || record.IsUsedByTextureField() || record.IsUsedByOtherField());
}

TEST_F(ResourceInfoTest, ATextureCopiesItsNodesAtlasSettings)
{
    const auto node = Node("CProject_TextureResource", "a.png");
    Property(*node, "Atlas category")->SetInt(2);
    Property(*node, "Force common group")->SetBool(true);
    Property(*node, "Exclude from atlas")->SetBool(true);
    Property(*node, "Atlas downscale factor")->SetInt(5);
    Property(*node, "Sharpen if scaled")->SetBool(false);

    CTextureResourceInfo record;
    record.SetNode(node);
    EXPECT_EQ(record.GetNode(), node);
    EXPECT_EQ(record.GetAtlasCategory(), 2);
    EXPECT_TRUE(record.IsForcedToCommonGroup());
    EXPECT_TRUE(record.IsExcludedFromAtlas());
    EXPECT_EQ(record.GetScale(), 4.0f);
    EXPECT_FALSE(record.IsSharpenIfScaled());

    // Each binding copies afresh.
    Property(*node, "Exclude from atlas")->SetBool(false);
    record.SetNode(node);
    EXPECT_FALSE(record.IsExcludedFromAtlas());
}

TEST_F(ResourceInfoTest, TheDownscaleCodeGivesTheTexturesScale)
{
    const std::pair<int32_t, float> cases[] = {{0, 1.0f},  {1, 0.5f},  {2, 0.25f}, {3, 0.125f}, {4, 2.0f},
                                               {5, 4.0f},  {6, 8.0f},  {7, 1.0f},  {-3, 1.0f}};
    const auto node = Node("CProject_TextureResource", "a.png");
    for (const auto& [code, scale] : cases) {
        Property(*node, "Atlas downscale factor")->SetInt(code);
        CTextureResourceInfo record;
        record.SetNode(node);
        EXPECT_EQ(record.GetScale(), scale) << code;
    }
}

TEST_F(ResourceInfoTest, ARecordCopiesNothingFromANodeOfAnotherClass)
{
    const auto plain = Node("CProject_Resource", "a.png");
    CTextureResourceInfo texture;
    texture.SetExcludedFromAtlas(true);
    texture.SetNode(plain);
    EXPECT_EQ(texture.GetNode(), plain);
    EXPECT_TRUE(texture.IsExcludedFromAtlas());

    const auto textureNode = Node("CProject_TextureResource", "b.webm");
    Property(*textureNode, "Atlas downscale factor")->SetInt(1);
    CVideoResourceInfo video;
    video.SetNode(textureNode);
    EXPECT_EQ(video.GetSizeScale(), 1.0f);

    // An empty node unbinds the record.
    texture.SetNode(nullptr);
    EXPECT_FALSE(texture.GetNode());
}

TEST_F(ResourceInfoTest, TheRecordDoesNotKeepItsNodeAlive)
{
    CResourceInfo record;
    {
        auto node = std::make_shared<CHierarchyObject>();
        record.SetNode(node);
        EXPECT_EQ(record.GetNode(), node);
    }
    EXPECT_FALSE(record.GetNode());
}

TEST_F(ResourceInfoTest, AVideoCopiesItsNodesScalesWithinTheirRange)
{
    const std::pair<float, float> cases[] = {{10.0f, 3.0f}, {0.0f, 0.05f}, {0.5f, 0.5f}, {3.0f, 3.0f}};
    const auto node = Node("CProject_VideoResource", "intro.webm");
    for (const auto& [stored, copied] : cases) {
        Property(*node, "Size scale")->SetFloat(stored);
        Property(*node, "Bitrate scale")->SetFloat(stored);
        CVideoResourceInfo record;
        record.SetNode(node);
        EXPECT_EQ(record.GetSizeScale(), copied) << stored;
        EXPECT_EQ(record.GetBitrateScale(), copied) << stored;
        EXPECT_FALSE(record.IsSourceFormatForced());
    }
    Property(*node, "Force source format")->SetBool(true);
    CVideoResourceInfo forced;
    forced.SetNode(node);
    EXPECT_TRUE(forced.IsSourceFormatForced());
    EXPECT_EQ(forced.GetSizeScale(), 1.0f);
}

TEST_F(ResourceInfoTest, WritingBackStoresTheRecordsSettingsInItsNode)
{
    const auto textureNode = Node("CProject_TextureResource", "a.png");
    CTextureResourceInfo texture;
    texture.SetAtlasCategory(3);
    texture.SetForcedToCommonGroup(true);
    texture.SetExcludedFromAtlas(true);
    texture.WriteBack(textureNode);
    EXPECT_EQ(Property(*textureNode, "Atlas category")->GetIntValue(), 3);
    EXPECT_TRUE(Property(*textureNode, "Force common group")->GetBoolValue());
    EXPECT_TRUE(Property(*textureNode, "Exclude from atlas")->GetBoolValue());

    const auto soundNode = Node("CProject_SoundResource", "a.snd");
    const std::shared_ptr<CHierarchyObject> song = m_SceneMap->CreateObjectEx("Song", "CProject_Song", m_SceneRoot);
    CSoundResourceInfo sound;
    sound.AddUsage(nullptr, nullptr, nullptr, song, nullptr);
    sound.WriteBack(soundNode);
    EXPECT_EQ(Property(*soundNode, "Sound category")->GetIntValue(), SOUND_CATEGORY_MUSIC);

    // A node of another class is left alone.
    const auto other = Node("CProject_SoundResource", "b.png");
    texture.WriteBack(other);
    EXPECT_EQ(Property(*other, "Sound category")->GetIntValue(), 0);
    const auto plain = Node("CProject_TextureResource", "c.snd");
    sound.WriteBack(plain);
    EXPECT_EQ(Property(*plain, "Atlas category")->GetIntValue(), 0);
}

} // namespace
} // namespace Kelvo::Test
