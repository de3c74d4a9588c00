#include "core/engine/NameTables.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ChunkReader.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"
#include "tests/resources/build/BuildSettingsTestSupport.h"

#include <map>

namespace Kelvo::Test {
namespace {

enum EKind : uint32_t
{
    Int = EDIT_TYPE_INT,
    Float = EDIT_TYPE_FLOAT,
    Bool = EDIT_TYPE_BOOL,
    Text = EDIT_TYPE_STRING,
    Reference = EDIT_TYPE_REFERENCE,
    TextList = EDIT_TYPE_STRING | EDIT_TYPE_VECTOR,
    FileName = EDIT_TYPE_FILE_NAME,
    FileNameList = EDIT_TYPE_FILE_NAME | EDIT_TYPE_VECTOR,
};

constexpr uint32_t kPlain = 0x20;
constexpr uint32_t kList = 0x20 | 0x40;
constexpr uint32_t kFile = 0x20 | 0x4;

struct SFieldRow
{
    std::string m_Category;
    std::string m_Group;
    std::string m_Name;
    EKind m_Kind;
    uint32_t m_Flags;
    std::string m_Filter;
    std::string m_Description;
};

using FieldTable = std::vector<SFieldRow>;

FieldTable TextureFields()
{
    FieldTable rows = {{"Textures", "", "Default DPI", Float, kPlain, "", ""}};
    for (int i = 0; i < 4; ++i) {
        const std::string group = TextureCompressionName(i);
        rows.push_back({"Atlas Format", group, "Container Format", Int, kList, "", "Atlas texture container"});
        rows.push_back({"Atlas Format", group, "Texture Format", Int, kList, "", "Atlas texture format"});
        rows.push_back({"Atlas Format", group, "Max Size", Int, kPlain, "", "Maximum size of altas texture"});
        rows.push_back({"Atlas Format", group, "Frame Size", Int, kPlain, "",
                        "Determines the spacing between textures in the atlas texture"});
        rows.push_back({"Atlas Format", group, "Dithering", Bool, kPlain, "", "Add dithering to atlas texture"});
        rows.push_back(
            {"Atlas Format", group, "Square Only", Bool, kPlain, "", "Allow only square size of atlas texture"});
    }
    rows.push_back({"Atlas Format", "", "Use Kelvo Texture Format", Bool, kPlain, "",
                    "Use Kelvo Texture Format for atlas textures"});
    for (int i = 0; i < 9; ++i) {
        const std::string group = SceneTypeName(i);
        rows.push_back({"Scene Zooming", group, "Textures DPI factor", Float, kPlain, "",
                        "Factor used to determine target DPI of textures used on scene of type " + group});
        rows.push_back({"Scene Zooming", group, "Max Zoom Factor", Float, kPlain, "",
                        "Specifies how much the scene can be zoomed by the user"});
    }
    return rows;
}

FieldTable SoundFields()
{
    FieldTable rows;
    for (int kind = 0; kind < 3; ++kind) {
        const std::string group = SoundKindName(kind);
        rows.push_back({"Audio", group, "Preset", Int, kList, "", "Predefined audio settings"});
        rows.push_back({"Audio", group, "Container Type", Int, kList, "", "Target audio file container format"});
        rows.push_back(
            {"Audio", group, "Codec", Int, kList, "", "Audio codec which will be used for encoding a sound"});
        rows.push_back({"Audio", group, "Sample rate", Int, kList, "", "Sample rate of target audio file in Hz"});
        rows.push_back(
            {"Audio", group, "Mono", Bool, kPlain, "", "If checked multichannel sound will be converted to mono"});
        rows.push_back(
            {"Audio", group, "Bit rate", Int, kList, "", "Bitrate of audio file in formats which support bitrate"});
    }
    return rows;
}

const std::map<std::string, FieldTable>& DeclaredFields()
{
    static const std::map<std::string, FieldTable> s_Tables = {
        {"CBuildSettings_ResSetGroup",
         {{"", "", "Target platform", Int, kList, "", "Platform on which this resources settings should be applied"}}},
        {"CBuildSettings_BuildDefinitions",
         {{"", "", "Multivalue Groups", TextList, kPlain | FIELD_FLAG_SKIP_DEFAULT_CHECK, "",
           "Definition of all possible multivalue groups in this project"}}},
        {"CBuildSettings_ResourcesSetBase",
         {{"", "", "Supported devices", TextList, kList, "", "Devices on which this resources set will be loaded"},
          {"Maps", "", "Use custom multivalue groups", Bool, kPlain, "",
           "If checked, resources set uses own maps with properties values set for specified groups"},
          {"Maps", "", "Multivalue Groups", TextList, kList, "",
           "Multivalue properties groups used, in order of priority"}}},
        {"CBuildSettings_Textures", TextureFields()},
        {"CBuildSettings_Fonts",
         {{"Fonts", "", "Fonts Definitions File", FileName, kFile, "Fonts definitions file (*.meskfont)",
           "Font definitions filename (*.meskfont). File should contain font definition for all languages"},
          {"Fonts", "", "Dafault GenSize Factor", Float, kPlain, "",
           "Default scale of fonts for this resources set. This can be overwritten by gensize setting for specific "
           "font"},
          {"Fonts", "Font Atlas Format", "Use Kelvo Texture Format", Bool, kPlain, "",
           "Use Kelvo Texture Format instead of pvr or dds"}}},
        {"CBuildSettings_Texts",
         {{"Texts", "", "Text Files", FileNameList, kFile, "Localization texts file (*.xml)",
           "List of localized texts dictionaries used in this resources set"}}},
        {"CBuildSettings_Sounds", SoundFields()},
        {"CBuildSettings_Videos",
         {{"Videos", "", "Source fromat", Bool, kPlain, "",
           "If checked no conversion is performed and repository files will be copied to package"},
          {"Videos", "Target format", "Container", Int, kList, "", "Target video file format"},
          {"Videos", "Target format", "Codec", Int, kList, "", "Codec which will be used for encoding a movie"},
          {"Videos", "Target format", "Reference bitrate", Int, kPlain, "",
           "Bitrate which would be used for movie with 1 megapixel area"},
          {"Videos", "Target format", "Min bitrate", Int, kPlain, "", "Minimal bitrate for movie"},
          {"Videos", "Target format", "Scale from original", Float, kPlain, "",
           "Scale of a target movies in reference to its originals"}}},
        {"CBuildSettings_Parameters",
         {{"Parameters", "", "CE", Bool, kPlain, "", "Include CE maps and resources. Command line param: -CE 1"},
          {"Parameters", "", "Final quality", Bool, kPlain, "",
           "Use best quality for compressed resources. If disabled preparing packages will be faster. Command line "
           "param: -FINAL_QUALITY 1 (-FINAL_PACKAGE 1)"},
          {"Parameters", "", "Languages", Text, kPlain, "",
           "Languages prepared in this build. Set 'all' to prepare all avaliable languages"},
          {"Parameters", "", "Publisher", Text, kPlain, "", ""},
          {"Parameters", "", "Packages save path", Text, kPlain, "",
           "Location where prapared packages should be stored"},
          {"Parameters", "", "Enable build cache", Bool, kPlain, "", ""}}},
        {"CBuildSettings_Build",
         {{"", "", "Platform", Int, kList, "", "Platform on which build will be launched"},
          {"", "", "Multivalue Groups", TextList, kList, "",
           "Multivalue properties groups used, in order of priority"},
          {"", "", "Resources Sets Group", Reference, kPlain, "",
           "Reference to resources sets group object. That object must have same target platform as this build"}}},
        {"CBuildSettings_ResourcesLocation", {{"", "", "Path", Text, 0, "", ""}}},
        {"CBuildSettings_Deployment",
         {{"", "", "Files to copy", TextList, kPlain, "", ""},
          {"", "", "Nant file", Text, kPlain, "", ""},
          {"", "", "Nant targets", TextList, kPlain, "", ""}}},
    };
    return s_Tables;
}

const char* const kClassesWithoutFields[] = {
    "CBuildSettings",
    "CBuildSettings_Root",
    "CBuildSettings_ResSetDefinitions",
    "CBuildSettings_ResourcesSet",
};

TEST_F(BuildSettingsTest, EveryClassDeclaresItsFieldsInTableOrderWithTheirMarks)
{
    for (const auto& [className, rows] : DeclaredFields()) {
        SCOPED_TRACE(className);
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
        ASSERT_TRUE(type);
        ASSERT_EQ(type->GetOwnFieldCount(), int(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            const SFieldRow& row = rows[i];
            SCOPED_TRACE(row.m_Group + "." + row.m_Name);
            std::shared_ptr<CClassField> field = type->GetOwnFieldAt(int(i));
            ASSERT_TRUE(field);
            EXPECT_EQ(field->GetName(), row.m_Name);
            EXPECT_EQ(field->GetGroup(), row.m_Group);
            EXPECT_EQ(field->GetFullName(), row.m_Group.empty() ? row.m_Name : row.m_Group + "." + row.m_Name);
            EXPECT_EQ(field->GetCategory(), row.m_Category);
            EXPECT_EQ(field->GetEditType(), uint32_t(row.m_Kind));
            EXPECT_EQ(field->GetFlags(), row.m_Flags);
            EXPECT_EQ(field->GetTag(), 0u);
            EXPECT_EQ(field->GetFileFilter(), row.m_Filter);
            EXPECT_EQ(field->GetDescription(), row.m_Description);
            // Found by sub-group and name, in the class and in the class every set is made of.
            EXPECT_EQ(type->FindField(row.m_Name, row.m_Group), field);
        }
    }
    for (const char* className : kClassesWithoutFields) {
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
        ASSERT_TRUE(type) << className;
        EXPECT_EQ(type->GetOwnFieldCount(), 0) << className;
    }
}

TEST_F(BuildSettingsTest, AResourcesSetHoldsEveryLinksFieldsAndFindsEachAtlasFieldByCategory)
{
    std::shared_ptr<CClassTypeInfo> set = CBuildSettings_ResourcesSet::GetStaticTypeInfo();
    std::shared_ptr<CClassTypeInfo> textures = CBuildSettings_Textures::GetStaticTypeInfo();
    for (const char* owner : {"CBuildSettings_ResourcesSetBase", "CBuildSettings_Textures", "CBuildSettings_Fonts",
                              "CBuildSettings_Texts", "CBuildSettings_Sounds", "CBuildSettings_Videos"})
        for (const SFieldRow& row : DeclaredFields().at(owner)) {
            std::shared_ptr<CClassField> field = set->FindField(row.m_Name, row.m_Group);
            ASSERT_TRUE(field) << row.m_Group << "." << row.m_Name;
            EXPECT_EQ(field->GetOwnerType()->GetName(), owner);
        }
    // The six fields of category i follow "Default DPI" in blocks of six.
    const char* const atlasNames[] = {"Container Format", "Texture Format", "Max Size",
                                      "Frame Size",       "Dithering",      "Square Only"};
    for (int category = 0; category < 4; ++category)
        for (int k = 0; k < 6; ++k) {
            std::shared_ptr<CClassField> field = set->FindField(atlasNames[k], TextureCompressionName(category));
            ASSERT_TRUE(field);
            EXPECT_EQ(field, textures->GetOwnFieldAt(1 + 6 * category + k));
        }
    // The two flags of the same name are told apart by their sub-group.
    EXPECT_NE(set->FindField("Use Kelvo Texture Format", ""), set->FindField("Use Kelvo Texture Format",
                                                                             "Font Atlas Format"));
    EXPECT_FALSE(set->FindField("Container Format", "Unknown"));
}

TEST_F(BuildSettingsTest, ADefaultedTreeKeepsEveryValueThroughTheSourceForm)
{
    for (int32_t platform = TARGET_PLATFORM_WINDOWS; platform <= TARGET_PLATFORM_PHONE8; ++platform) {
        auto group = AddGroup(std::string("default_") + PlatformName(platform), platform);
        auto set = AddSet(group, "default");
        set->ApplyDefaults();
        // Values no default gives.
        SetField(*set, "", "Default DPI", std::to_string(120 + platform));
        SetField(*set, "", "Dafault GenSize Factor", "0.5");
        SetField(*set, "", "Use custom multivalue groups", "1");
        AddElement(*set, "", "Multivalue Groups", "Tablet");
    }
    AddElement(*m_Builds, "", "Multivalue Groups", "Phone");

    auto writer = std::make_shared<CMemoryStreamWriter>();
    ASSERT_TRUE(m_Map->SaveXmlDocument(writer));
    const std::vector<uint8_t> bytes = writer->GetData();
    const MapSnapshot saved = TakeSnapshot(*m_Map);
    ASSERT_EQ(saved.size(), 15u);
    EXPECT_EQ(saved.at("BuildSystemConfiguration.ResourcesSetsDefinitons.default_Android.default")
                  .at("Best Quality.Container Format"),
              "1");
    EXPECT_EQ(saved.at("BuildSystemConfiguration.ResourcesSetsDefinitons.default_iOS.default").at("Text Files"),
              "text.xml|text_ios.xml");
    m_Map->Clear();

    auto loaded = CHierarchy::Create(true);
    loaded->LoadSourceDocument(ParseDocument(bytes), nullptr);
    EXPECT_EQ(TakeSnapshot(*loaded), saved);
    loaded->Clear();
}

TEST_F(BuildSettingsTest, AnEmptiedGroupListStaysEmptyThroughBothMapForms)
{
    std::shared_ptr<CClassField> field = m_Builds->GetTypeInfo()->FindField("Multivalue Groups");
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->ResizeElements(m_Builds.get(), 0));
    ASSERT_TRUE(m_Builds->GetMultivalueGroups().empty());

    auto sourceWriter = std::make_shared<CMemoryStreamWriter>();
    ASSERT_TRUE(m_Map->SaveXmlDocument(sourceWriter));
    auto compiledWriter = std::make_shared<CMemoryStreamWriter>();
    ASSERT_TRUE(m_Map->SaveBinary(compiledWriter));
    const std::vector<uint8_t> source = sourceWriter->GetData();
    const std::vector<uint8_t> compiled = compiledWriter->GetData();
    m_Map->Clear();

    auto fromSource = CHierarchy::Create(true);
    fromSource->LoadSourceDocument(ParseDocument(source), nullptr);
    auto builds = std::dynamic_pointer_cast<CBuildSettings_BuildDefinitions>(
        fromSource->FindObjectByPath("BuildSystemConfiguration.BuildsDefinitons"));
    ASSERT_TRUE(builds);
    EXPECT_TRUE(builds->GetMultivalueGroups().empty());
    fromSource->Clear();

    auto fromCompiled = CHierarchy::Create(true);
    CChunkReader reader;
    ASSERT_TRUE(reader.Begin(std::make_shared<CMemoryStreamReader>(compiled.data(), uint32_t(compiled.size()))));
    fromCompiled->ReadCompiled(reader, nullptr);
    builds = std::dynamic_pointer_cast<CBuildSettings_BuildDefinitions>(
        fromCompiled->FindObjectByPath("BuildSystemConfiguration.BuildsDefinitons"));
    ASSERT_TRUE(builds);
    EXPECT_TRUE(builds->GetMultivalueGroups().empty());
    fromCompiled->Clear();
}

} // namespace
} // namespace Kelvo::Test
