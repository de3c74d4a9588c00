// The settings nodes of the project's resources subtree: their classes and
// fields, and the rules that keep their values consistent.
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/ResourceGroupNodes.h"
#include "game/project/ResourceNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo {
namespace {

class ResourceNodes : public ::testing::Test
{
protected:
    ResourceNodes() { CollectTypes(); }
    ~ResourceNodes() override { m_Map->Clear(); }

    template <class T>
    std::shared_ptr<T> Make(const std::string& name)
    {
        auto node = std::dynamic_pointer_cast<T>(m_Map->CreateObject(name, T::GetStaticTypeInfo(), m_Root));
        EXPECT_TRUE(node) << name;
        return node;
    }

    static std::shared_ptr<IProperty> Field(CHierarchyObject& node, const std::string& name)
    {
        std::shared_ptr<IProperty> property = node.FindProperty(name, "");
        EXPECT_TRUE(property) << name;
        return property;
    }

    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(true);
    std::shared_ptr<CHierarchyObject> m_Root =
        m_Map->CreateObject("resources", CProject_ResourcesRoot::GetStaticTypeInfo(), nullptr);
};

TEST_F(ResourceNodes, EachClassHasItsBaseAndClassFlags)
{
    struct SCase
    {
        const char* m_Name;
        const char* m_Base;
        uint32_t m_Flags;
    };
    const SCase cases[] = {
        {"CProject_ResourcesRoot", "CHierarchyRoot", 26},
        {"CProject_Resources", "CHierarchyObject", 10},
        {"CProject_TextureResources", "CProject_Resources", 10},
        {"CProject_TextureResourcesUsed", "CProject_Resources", 10},
        {"CProject_TextureResourcesUnused", "CProject_Resources", 10},
        {"CProject_Resource", "CHierarchyObject", 10},
        {"CProject_FontResource", "CProject_Resource", 10},
        {"CProject_SoundResource", "CProject_Resource", 10},
        {"CProject_VideoResource", "CProject_Resource", 10},
        {"CProject_TextureResource", "CProject_Resource", 10},
    };
    for (const SCase& c : cases) {
        const std::shared_ptr<CClassTypeInfo> type = FindClassByName(c.m_Name);
        ASSERT_TRUE(type) << c.m_Name;
        ASSERT_TRUE(type->GetBaseType()) << c.m_Name;
        EXPECT_EQ(type->GetBaseType()->GetName(), c.m_Base) << c.m_Name;
        EXPECT_EQ(type->GetClassFlags(), c.m_Flags) << c.m_Name;
    }
}

TEST_F(ResourceNodes, OwnFieldsAreDeclaredInTheStoredOrderWithTheirFlagsAndDescriptions)
{
    struct SField
    {
        const char* m_Name;
        uint32_t m_Flags;
        const char* m_Description;
    };
    struct SCase
    {
        const char* m_Class;
        std::vector<SField> m_Fields;
    };
    const SCase cases[] = {
        {"CProject_Resource", {}},
        {"CProject_FontResource", {}},
        {"CProject_Resources", {}},
        {"CProject_SoundResource", {{"Sound category", FIELD_FLAG_EDITOR_HINT, ""}}},
        {"CProject_VideoResource",
         {{"Force source format", 0, ""},
          {"Size scale", FIELD_FLAG_EDITOR_HINT, ""},
          {"Bitrate scale", FIELD_FLAG_EDITOR_HINT, ""}}},
        {"CProject_TextureResource",
         {{"Exclude from atlas", 0,
           "When this flag is set, the texture will not be stored in atlases, but added to packs as-is."},
          {"Force common group", 0,
           "When this flag is set, the texture will be stored in common group (i.e. HUD), instead of automatic "
           "assignment to per-location atlas."},
          {"Atlas downscale factor", FIELD_FLAG_EDITOR_HINT, ""},
          {"Sharpen if scaled", 0, "For now sharpen is always disabled when downsaling texture"},
          {"Atlas category", FIELD_FLAG_EDITOR_HINT, ""}}},
    };
    for (const SCase& c : cases) {
        const std::shared_ptr<CClassTypeInfo> type = FindClassByName(c.m_Class);
        ASSERT_TRUE(type) << c.m_Class;
        ASSERT_EQ(type->GetOwnFieldCount(), static_cast<int>(c.m_Fields.size())) << c.m_Class;
        for (int i = 0; i < type->GetOwnFieldCount(); ++i) {
            const std::shared_ptr<CClassField> field = type->GetOwnFieldAt(i);
            EXPECT_EQ(field->GetName(), c.m_Fields[i].m_Name) << c.m_Class;
            EXPECT_EQ(field->GetGroup(), "") << c.m_Fields[i].m_Name;
            EXPECT_EQ(field->GetFlags() & FIELD_FLAG_EDITOR_HINT, c.m_Fields[i].m_Flags) << c.m_Fields[i].m_Name;
            EXPECT_EQ(field->GetDescription(), c.m_Fields[i].m_Description) << c.m_Fields[i].m_Name;
        }
    }
}

TEST_F(ResourceNodes, NewNodesHoldTheDefaults)
{
    auto texture = Make<CProject_TextureResource>("a.png");
    EXPECT_EQ(texture->GetAtlasCategoryNumber(), 1);
    EXPECT_FALSE(texture->IsExcludedFromAtlas());
    EXPECT_FALSE(texture->IsForcedToCommonGroup());
    EXPECT_TRUE(texture->IsSharpenIfScaled());
    EXPECT_EQ(texture->GetScaleFactor(), 1.0f);
    auto video = Make<CProject_VideoResource>("a.webm");
    EXPECT_FALSE(video->IsSourceFormatForced());
    EXPECT_EQ(video->GetSizeScale(), 1.0f);
    EXPECT_EQ(video->GetBitrateScale(), 1.0f);
    EXPECT_EQ(Make<CProject_SoundResource>("a.ogg")->GetSoundCategory(), 0);
}

TEST_F(ResourceNodes, TheAtlasCategoryNumberCountsFromOne)
{
    auto texture = Make<CProject_TextureResource>("a.png");
    Field(*texture, "Atlas category")->SetInt(3);
    EXPECT_EQ(texture->GetAtlasCategoryNumber(), 4);
}

TEST_F(ResourceNodes, TheDownscaleCodeGivesTheScaleFactor)
{
    const std::pair<int32_t, float> cases[] = {{0, 1.0f},   {1, 2.0f},  {2, 4.0f}, {3, 8.0f}, {4, 0.5f},
                                               {5, 0.25f},  {6, 0.125f}, {7, 1.0f}, {9, 1.0f}, {-1, 1.0f}};
    auto texture = Make<CProject_TextureResource>("a.png");
    for (const auto& [code, factor] : cases) {
        Field(*texture, "Atlas downscale factor")->SetInt(code);
        EXPECT_EQ(texture->GetScaleFactor(), factor) << code;
    }
}

TEST_F(ResourceNodes, LoadingADownscaledTextureTurnsSharpeningOff)
{
    // Codes 1 to 3 shrink the texture; the others leave sharpening alone.
    for (int32_t code = -1; code <= 8; ++code) {
        auto texture = Make<CProject_TextureResource>("t" + std::to_string(code + 1) + ".png");
        // As the project file's reader sets the values: without the change rules.
        std::shared_ptr<IProperty> downscale = Field(*texture, "Atlas downscale factor");
        const std::shared_ptr<CClassField> field = downscale->GetField();
        ASSERT_TRUE(field);
        ASSERT_TRUE(field->LoadFromText(texture.get(), std::to_string(code), 0));
        ASSERT_TRUE(texture->IsSharpenIfScaled()) << code;
        texture->OnLoad();
        EXPECT_EQ(texture->IsSharpenIfScaled(), code < 1 || code > 3) << code;
    }
}

TEST_F(ResourceNodes, SharpeningCannotBeTurnedOnForADownscaledTexture)
{
    auto texture = Make<CProject_TextureResource>("a.png");
    Field(*texture, "Atlas downscale factor")->SetInt(3);
    EXPECT_FALSE(texture->IsSharpenIfScaled());
    Field(*texture, "Sharpen if scaled")->SetBool(true);
    EXPECT_FALSE(texture->IsSharpenIfScaled());

    Field(*texture, "Atlas downscale factor")->SetInt(5);
    Field(*texture, "Sharpen if scaled")->SetBool(true);
    EXPECT_TRUE(texture->IsSharpenIfScaled());
    // Another field changes nothing about sharpening.
    Field(*texture, "Exclude from atlas")->SetBool(true);
    EXPECT_TRUE(texture->IsSharpenIfScaled());
}

TEST_F(ResourceNodes, ForcingTheSourceFormatAndScalingAVideoExcludeEachOther)
{
    auto video = Make<CProject_VideoResource>("a.webm");
    Field(*video, "Size scale")->SetFloat(0.5f);
    Field(*video, "Bitrate scale")->SetFloat(0.7f);
    Field(*video, "Force source format")->SetBool(true);
    EXPECT_TRUE(video->IsSourceFormatForced());
    EXPECT_EQ(video->GetSizeScale(), 1.0f);
    EXPECT_EQ(video->GetBitrateScale(), 1.0f);

    Field(*video, "Size scale")->SetFloat(1.0f);
    EXPECT_TRUE(video->IsSourceFormatForced()) << "a scale of 1 leaves the source format forced";
    Field(*video, "Bitrate scale")->SetFloat(0.9f);
    EXPECT_FALSE(video->IsSourceFormatForced());
    EXPECT_FLOAT_EQ(video->GetBitrateScale(), 0.9f);

    Field(*video, "Force source format")->SetBool(true);
    Field(*video, "Size scale")->SetFloat(2.0f);
    EXPECT_FALSE(video->IsSourceFormatForced());
    EXPECT_EQ(video->GetSizeScale(), 2.0f);
    // Clearing the flag keeps the scales.
    EXPECT_EQ(video->GetBitrateScale(), 1.0f);
}

TEST_F(ResourceNodes, VideoScalesReadWithinTheirRangeButStayAsStored)
{
    const std::pair<float, float> cases[] = {{0.01f, 0.05f}, {0.05f, 0.05f}, {7.0f, 3.0f}, {3.0f, 3.0f},
                                             {0.5f, 0.5f},   {-2.0f, 0.05f}};
    auto video = Make<CProject_VideoResource>("a.webm");
    for (const auto& [stored, read] : cases) {
        Field(*video, "Size scale")->SetFloat(stored);
        Field(*video, "Bitrate scale")->SetFloat(stored);
        EXPECT_EQ(video->GetSizeScale(), read) << stored;
        EXPECT_EQ(video->GetBitrateScale(), read) << stored;
        EXPECT_EQ(Field(*video, "Size scale")->GetFloatValue(), stored);
    }
}

TEST_F(ResourceNodes, TheSoundCategoryIsStoredInItsField)
{
    auto sound = Make<CProject_SoundResource>("a.snd");
    sound->SetSoundCategory(2);
    EXPECT_EQ(Field(*sound, "Sound category")->GetIntValue(), 2);
}

} // namespace
} // namespace Kelvo
