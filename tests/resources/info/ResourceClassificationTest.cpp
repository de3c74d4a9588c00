// Classifying resource paths and objects: the kind from the name, the first
// state, the spelling a key keeps, dependencies and their cycles, and fonts.
#include "core/reflection/ClassField.h"
#include "resources/info/FontResourceInfo.h"
#include "tests/resources/info/ResourceInformationTestSupport.h"

#include <set>

namespace Kelvo::Test {
namespace {

class ResourceClassificationTest : public ResourceInformationTest
{
protected:
    // The context of a use through the property of a resource user of the scene.
    SResourceUsage UseThrough(const std::shared_ptr<CHierarchyObject>& object, const std::string& property)
    {
        return {m_Project, nullptr, m_SceneMap, object, property.empty() ? nullptr : Property(*object, property)};
    }

    std::shared_ptr<CFontAndListUser> FontUser(const std::string& name, const std::string& font,
                                               const std::string& caption, const std::string& title)
    {
        auto user = std::dynamic_pointer_cast<CFontAndListUser>(
            m_SceneMap->CreateObject(name, CFontAndListUser::GetStaticTypeInfo(), m_SceneRoot));
        EXPECT_TRUE(user);
        user->m_FontName = font;
        user->m_Caption = caption;
        user->m_Title = title;
        return user;
    }

    std::string GroupOf(const std::string& key)
    {
        const std::shared_ptr<CResourceInfo> record = m_Manager->FindResourceInfo(key);
        return record ? record->GetGroupName() : "(none)";
    }
};

TEST_F(ResourceClassificationTest, TheFileSystemsFilesGetTheKindTheirNameGivesAndStartUnused)
{
    const struct
    {
        const char* m_Path;
        const char* m_Group;
    } cases[] = {
        {"door.PNG", "textures"},
        {"sky.jpg", "textures"},
        {"sea.JPEG", "textures"},
        {"wall.dds", "textures"},
        {"bell.snd", "sounds"},
        {"bell.wav", "sounds"},
        {"theme.Ogg", "sounds"},
        {"step.caf", "sounds"},
        {"clip.ogv", "videos"},
        {"flame_alpha.ogv", "videos"},
        {"intro.webm", "videos"},
        {"intro_alpha.webm", "(none)"},
        {"trailer.kelvomovie", "videos"},
        {"door_hitmap.bmp", "hitmaps"},
        {"lamp.meskimage", "containers"},
        {"smoke.kelvoeffect", "containers"},
        {"fog.mesk_effect", "containers"},
        {"hello.liptext", "lipsync texts"},
        {"anna.lipchar", "lipsync characters"},
        {"bonus.wma", "exrtas"},
        {"readme.txt", "(none)"},
        {"noextension", "(none)"},
        {"folder.png/file", "(none)"},
        {"maps/hall.meskmap", "(none)"},
    };
    for (const auto& c : cases)
        m_Disk->Add(c.m_Path);
    m_Disk->Add("Game_de/sign.png");
    m_Manager->GatherFromFileSystem();

    for (const auto& c : cases) {
        EXPECT_EQ(GroupOf(c.m_Path), c.m_Group) << c.m_Path;
        const std::shared_ptr<CResourceInfo> record = m_Manager->FindResourceInfo(c.m_Path);
        if (!record)
            continue;
        EXPECT_EQ(record->GetKey(), c.m_Path);
        EXPECT_EQ(record->GetState(), RESOURCE_STATE_UNUSED) << c.m_Path;
        EXPECT_EQ(record->GetLocation(), std::string("data/") + c.m_Path);
        EXPECT_FALSE(record->IsInLanguageRoot()) << c.m_Path;
    }
    ASSERT_TRUE(m_Manager->FindResourceInfo("Game_de/sign.png"));
    EXPECT_TRUE(m_Manager->FindResourceInfo("Game_de/sign.png")->IsInLanguageRoot());
}

TEST_F(ResourceClassificationTest, ADictionaryKeyMakesATextUnlessItEndsInATextureOrSoundExtension)
{
    const struct
    {
        const char* m_Text;
        const char* m_Group;
    } cases[] = {
        {"GREETING", "texts"},
        {"intro.png", "textures"},
        {"voice.ogg", "sounds"},
        {"clip.ogv", "texts"},
        {"notes.txt", "texts"},
    };
    std::shared_ptr<CResourceUser> user = User("sign");
    for (const auto& c : cases) {
        user->m_Text = c.m_Text;
        m_Manager->ClassifyResource(c.m_Text, UseThrough(user, "Text"));
        EXPECT_EQ(GroupOf(c.m_Text), c.m_Group) << c.m_Text;
        // A map names it and no file backs it.
        EXPECT_EQ(m_Manager->FindResourceInfo(c.m_Text)->GetState(), RESOURCE_STATE_MISSING) << c.m_Text;
    }
    // The same texts through a plain text field are no dictionary keys.
    CNewResourceInformationManager plain;
    for (const auto& c : cases)
        plain.ClassifyResource(c.m_Text, UseThrough(user, "Plain"));
    EXPECT_FALSE(plain.FindResourceInfo("GREETING"));
    EXPECT_FALSE(plain.FindResourceInfo("notes.txt"));
    EXPECT_TRUE(plain.FindResourceInfo("clip.ogv"));
    // An empty key names nothing.
    m_Manager->ClassifyResource("", UseThrough(user, "Text"));
    EXPECT_FALSE(m_Manager->FindResourceInfo(""));
}

TEST_F(ResourceClassificationTest, AListedFileNamedInOtherLetterCaseBecomesUsedAndKeepsItsSpelling)
{
    m_Disk->Add("Textures/Door.png");
    m_Manager->GatherFromFileSystem();
    std::shared_ptr<CResourceUser> user = User("door");
    m_Manager->ClassifyResource("TEXTURES/door.PNG", UseThrough(user, "Texture"));
    m_Manager->ClassifyResource("absent.png", UseThrough(user, "Texture"));
    m_Manager->ClassifyResource("absent.png", UseThrough(user, "Texture"));
    EXPECT_EQ(RecordStates(), (KeyStates{{"absent.png", "missing"}, {"Textures/Door.png", "used"}}));
    const std::shared_ptr<CResourceInfo> door = m_Manager->FindResourceInfo("textures/door.png");
    EXPECT_EQ(door->GetUsers(), std::vector<std::string>{user->GetFullName()});
    EXPECT_EQ(m_Manager->GetResourceInfos().begin()->first, "absent.png");
    EXPECT_EQ(std::next(m_Manager->GetResourceInfos().begin())->first, "Textures/Door.png");
}

TEST_F(ResourceClassificationTest, DependenciesOfAFileAreTakenWhenTheyExistAndThoseOfAUseAlways)
{
    m_Sounds->m_Scripts["bell.snd"] = {"ring.wav", "gone.wav"};
    m_Disk->Add("bell.snd");
    m_Disk->Add("ring.wav");
    m_Manager->ClassifyResource("bell.snd", {});
    EXPECT_EQ(RecordStates(), (KeyStates{{"bell.snd", "unused"}, {"ring.wav", "unused"}}));

    std::shared_ptr<CResourceUser> user = User("door");
    m_Manager->ClassifyResource("bell.snd", UseThrough(user, "Plain"));
    EXPECT_EQ(RecordStates(), (KeyStates{{"bell.snd", "used"}, {"gone.wav", "missing"}, {"ring.wav", "used"}}));
}

TEST_F(ResourceClassificationTest, DependenciesLeadingBackToAPathOnTheWayStopThere)
{
    m_Sounds->m_Scripts["loop_a.snd"] = {"loop_b.snd"};
    m_Sounds->m_Scripts["loop_b.snd"] = {"LOOP_A.snd", "hit.wav"};
    m_Sounds->m_Scripts["self.snd"] = {"self.snd"};
    std::shared_ptr<CResourceUser> user = User("door");
    m_Manager->ClassifyResource("loop_a.snd", UseThrough(user, "Plain"));
    m_Manager->ClassifyResource("self.snd", UseThrough(user, "Plain"));
    EXPECT_EQ(RecordStates(), (KeyStates{{"hit.wav", "missing"},
                                         {"loop_a.snd", "missing"},
                                         {"loop_b.snd", "missing"},
                                         {"self.snd", "missing"}}));
    // Each use is recorded once per call; the cycle adds no more.
    EXPECT_EQ(m_Manager->FindResourceInfo("loop_a.snd")->GetUsers().size(), 1u);
    // A later classification of the same path is no cycle.
    m_Manager->ClassifyResource("loop_b.snd", UseThrough(user, "Plain"));
    EXPECT_EQ(m_Manager->FindResourceInfo("loop_b.snd")->GetUsers().size(), 2u);
    EXPECT_EQ(m_Manager->FindResourceInfo("loop_a.snd")->GetUsers().size(), 2u);
}

TEST_F(ResourceClassificationTest, ARedirectMakesTheRecordOfThePathItStandsFor)
{
    m_Disk->Add("clip.webm");
    std::shared_ptr<CResourceUser> user = User("screen");
    m_Manager->ClassifyResource("clip.ogv", UseThrough(user, "Plain"));
    m_Manager->ClassifyResource("old.mesk_effect", UseThrough(user, "Plain"));
    EXPECT_EQ(RecordStates(), (KeyStates{{"clip.webm", "missing"}, {"old.kelvoeffect", "missing"}}));
}

TEST_F(ResourceClassificationTest, AnObjectStandsForItsFurtherResourceNamesAndItsFonts)
{
    auto object = std::dynamic_pointer_cast<CScriptedObject>(
        m_SceneMap->CreateObject("guide", CScriptedObject::GetStaticTypeInfo(), m_SceneRoot));
    ASSERT_TRUE(object);
    object->m_ResourceNames = {"page1.png", "page2.ogg", "notes.txt"};
    m_Manager->ClassifyResource("", {m_Project, nullptr, m_SceneMap, object, nullptr});
    EXPECT_EQ(RecordStates(), (KeyStates{{"page1.png", "missing"}, {"page2.ogg", "missing"}}));
    EXPECT_EQ(m_Manager->FindResourceInfo("page1.png")->GetUsers(), std::vector<std::string>{object->GetFullName()});

    // With a property the empty path is no object's own use.
    CNewResourceInformationManager other;
    std::shared_ptr<CFontAndListUser> user = FontUser("label", "Arial", "HELLO", "WORLD");
    other.ClassifyResource("", {m_Project, nullptr, m_SceneMap, user, Property(*user, "Caption")});
    EXPECT_TRUE(other.GetResourceInfos().empty());
    other.ClassifyResource("", {m_Project, nullptr, m_SceneMap, user, nullptr});
    ASSERT_TRUE(other.FindResourceInfo("arial"));
    EXPECT_EQ(other.FindResourceInfo("arial")->GetKind(), RESOURCE_KIND_FONT);
}

TEST_F(ResourceClassificationTest, FontsAreKeyedByTheirLowerCasedNameAndCollectTheirTexts)
{
    std::shared_ptr<CFontAndListUser> first = FontUser("first", "Serif Bold", "HELLO", "WORLD");
    std::shared_ptr<CFontAndListUser> second = FontUser("second", "SERIF bold", "AGAIN", "HELLO");
    std::shared_ptr<CFontAndListUser> unnamed = FontUser("unnamed", "", "LOST", "");
    for (const auto& user : {first, second, unnamed})
        m_Manager->GatherFonts({m_Project, nullptr, m_SceneMap, user, nullptr});

    EXPECT_EQ(RecordStates(), (KeyStates{{"empty_font_name", "used"}, {"serif bold", "used"}}));
    auto serif = std::dynamic_pointer_cast<CFontResourceInfo>(m_Manager->FindResourceInfo("serif bold"));
    ASSERT_TRUE(serif);
    EXPECT_EQ(serif->GetTexts(), (std::set<std::string>{"AGAIN", "HELLO", "WORLD"}));
    EXPECT_EQ(serif->GetUsers().size(), 4u);
    EXPECT_TRUE(serif->IsInLanguageRoot());
    EXPECT_EQ(serif->GetLocation(), "");
    auto empty = std::dynamic_pointer_cast<CFontResourceInfo>(m_Manager->FindResourceInfo("empty_font_name"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetTexts(), (std::set<std::string>{"", "LOST"}));
}

TEST_F(ResourceClassificationTest, AFontNamedLikeAnotherKindsKeyReplacesThatRecord)
{
    m_Disk->Add("Title.png");
    m_Manager->GatherFromFileSystem();
    std::shared_ptr<CFontAndListUser> user = FontUser("label", "TITLE.PNG", "HELLO", "WORLD");
    m_Manager->GatherFonts({m_Project, nullptr, m_SceneMap, user, nullptr});
    ASSERT_EQ(m_Manager->GetResourceInfos().size(), 1u);
    const auto& [key, record] = *m_Manager->GetResourceInfos().begin();
    EXPECT_EQ(key, "title.png");
    EXPECT_EQ(record->GetKey(), "title.png");
    EXPECT_EQ(record->GetKind(), RESOURCE_KIND_FONT);
    EXPECT_EQ(record->GetState(), RESOURCE_STATE_USED);
}

} // namespace
} // namespace Kelvo::Test
