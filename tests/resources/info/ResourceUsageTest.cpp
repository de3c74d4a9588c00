// What each use of a resource leaves in its record.
#include "tests/resources/info/ResourceInfoTestSupport.h"

#include "core/reflection/Property.h"
#include "resources/info/LipsyncResourceInfo.h"
#include "resources/info/SoundResourceInfo.h"
#include "resources/info/TextureResourceInfo.h"

namespace Kelvo::Test {
namespace {

using Names = std::vector<std::string>;
using Numbers = std::vector<int32_t>;

TEST_F(ResourceInfoTest, AUseTurnsUnusedIntoUsedAndLeavesMissing)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {RESOURCE_STATE_UNUSED, RESOURCE_STATE_USED},
        {RESOURCE_STATE_USED, RESOURCE_STATE_USED},
        {RESOURCE_STATE_MISSING, RESOURCE_STATE_MISSING},
    };
    for (const auto& [before, after] : cases) {
        CResourceInfo record;
        record.SetState(before);
        record.AddUsage(nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(record.GetState(), after) << before;
        record.AddUsage(nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(record.GetState(), after) << before << ", used twice";
    }
}

TEST_F(ResourceInfoTest, EveryUseByAnObjectListsItsFullName)
{
    const std::shared_ptr<CResourceUser> a = User("A");
    const std::shared_ptr<CResourceUser> b = User("B", 0);
    CResourceInfo record;
    record.AddUsage(nullptr, nullptr, nullptr, a, nullptr);
    record.AddUsage(nullptr, nullptr, nullptr, b, nullptr);
    record.AddUsage(nullptr, nullptr, nullptr, a, nullptr);
    record.AddUsage(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(record.GetUsers(), (Names{"Map.A", "Map.BScene.B", "Map.A"}));
    EXPECT_TRUE(record.GetContentNames().empty());
    EXPECT_TRUE(record.GetContentTypes().empty()) << "no node, no content type";
}

TEST_F(ResourceInfoTest, UsesNoteTheirGameContentsOnce)
{
    const auto main = Content("Main", 0);
    const auto chapter = Node("CHierarchyObject", "Chapter", main);
    const auto hall = Node("CProject_Location", "Hall", chapter);
    const auto cellar = Node("CProject_Location", "Cellar", main);
    const auto bonus = Content("Bonus", 1);
    const auto attic = Node("CProject_Location", "Attic", bonus);
    const auto hud = Node("CProject_HUD", "Hud");

    struct SCase
    {
        const char* m_What;
        std::vector<std::shared_ptr<CHierarchyObject>> m_Nodes;
        Names m_Contents;
        Numbers m_Types;
    };
    const SCase cases[] = {
        {"two maps of one content", {hall, cellar}, {"Main"}, {0}},
        {"two contents", {cellar, attic, hall}, {"Main", "Bonus"}, {0, 1}},
        {"no content", {hud}, {}, {4}},
        {"a content after none", {hud, attic}, {"Bonus"}, {4, 1}},
        // Only a map node has a content type of its own.
        {"a group inside a content", {chapter}, {"Main"}, {4, 0}},
    };
    for (const SCase& c : cases) {
        CResourceInfo record;
        for (const auto& node : c.m_Nodes)
            record.AddUsage(m_Project, node, m_SceneMap, nullptr, nullptr);
        EXPECT_EQ(record.GetContentNames(), c.m_Contents) << c.m_What;
        EXPECT_EQ(record.GetContentTypes(), c.m_Types) << c.m_What;
        EXPECT_TRUE(record.GetUsers().empty()) << c.m_What;
    }
}

TEST_F(ResourceInfoTest, ATextureUseFallsIntoTheAtlasGroupOfItsProjectNode)
{
    const auto main = Content("Main", 0);
    const auto hall = Node("CProject_Location", "Hall", main);
    const auto desk = Node("CProject_Zoom", "Desk", hall);
    const auto shelf = Node("CProject_Zoom", "Shelf", hall);
    Property(*shelf, "Use Own Res Group")->SetBool(true);
    const auto inner = Node("CProject_Location", "Inner", hall);
    const auto lonelyZoom = Node("CProject_Zoom", "Lonely", main);
    const auto intro = Node("CProject_CutScene", "Intro");

    struct SCase
    {
        const char* m_What;
        std::shared_ptr<CHierarchyObject> m_Node;
        std::string m_Group;
    };
    const SCase cases[] = {
        {"no node", nullptr, "common"},
        {"HUD", Node("CProject_HUD", "Hud"), "hud"},
        {"in-game menu", Node("CProject_InGameMenu", "Menu"), "hud"},
        {"cut-scene", intro, "cutscene.Game.Intro"},
        {"location", hall, "Game.Main.Hall"},
        {"zoom in a location", desk, "Game.Main.Hall"},
        {"zoom with its own group", shelf, "Game.Main.Hall.Shelf"},
        {"another map node in a location", inner, "Game.Main.Hall.Inner"},
        {"zoom outside a map node", lonelyZoom, "Game.Main.Lonely"},
        {"cut-scene in a location", Node("CProject_CutScene", "Flash", hall), "Game.Main.Hall.Flash"},
        {"HUD in a location", Node("CProject_HUD", "Overlay", hall), "Game.Main.Hall.Overlay"},
    };
    for (const SCase& c : cases) {
        CTextureResourceInfo record;
        record.AddUsage(m_Project, c.m_Node, m_SceneMap, nullptr, nullptr);
        record.AddUsage(m_Project, c.m_Node, m_SceneMap, nullptr, nullptr);
        EXPECT_EQ(record.GetGroups(), Names{c.m_Group}) << c.m_What;
    }

    CTextureResourceInfo shared;
    for (const auto& node : {desk, hall, shelf, desk})
        shared.AddUsage(m_Project, node, m_SceneMap, nullptr, nullptr);
    EXPECT_EQ(shared.GetGroups(), (Names{"Game.Main.Hall", "Game.Main.Hall.Shelf"}));
}

TEST_F(ResourceInfoTest, ATextureNotesTheSceneTypesOfItsUsersOnce)
{
    CTextureResourceInfo record;
    for (const auto& user : {User("A", 5), User("B"), User("C", 1), User("D", 5)})
        record.AddUsage(nullptr, nullptr, nullptr, user, nullptr);
    EXPECT_EQ(record.GetSceneTypes(), (Numbers{5, 1}));
}

TEST_F(ResourceInfoTest, ATextureNotesHowItWasNamed)
{
    const std::shared_ptr<CResourceUser> user = User("User", 0);
    const std::shared_ptr<CHierarchyObject> cursor = m_SceneMap->CreateObjectEx("Arrow", "CCursorPreset", m_SceneRoot);
    ASSERT_TRUE(cursor);
    struct SCase
    {
        const char* m_What;
        std::shared_ptr<CHierarchyObject> m_Object;
        std::string m_Field;
        bool m_TextureField;
        bool m_OtherField;
        bool m_Cursor;
    };
    const SCase cases[] = {
        {"texture field", user, "Texture", true, false, false},
        {"plain field", user, "Plain", false, true, false},
        {"no property", user, "", false, true, false},
        {"no object", nullptr, "", false, true, false},
        {"cursor preset", cursor, "", false, true, true},
    };
    for (const SCase& c : cases) {
        CTextureResourceInfo record;
        const std::shared_ptr<IProperty> property = c.m_Field.empty() ? nullptr : Property(*user, c.m_Field);
        record.AddUsage(nullptr, nullptr, nullptr, c.m_Object, property);
        EXPECT_EQ(record.IsUsedByTextureField(), c.m_TextureField) << c.m_What;
        EXPECT_EQ(record.IsUsedByOtherField(), c.m_OtherField) << c.m_What;
        EXPECT_EQ(record.IsUsedByCursor(), c.m_Cursor) << c.m_What;
    }

    CTextureResourceInfo both;
    both.AddUsage(nullptr, nullptr, nullptr, user, Property(*user, "Texture"));
    both.AddUsage(nullptr, nullptr, nullptr, user, Property(*user, "Plain"));
    EXPECT_TRUE(both.IsUsedByTextureField());
    EXPECT_TRUE(both.IsUsedByOtherField());
}

TEST_F(ResourceInfoTest, TheLastUseGivesTheSoundCategory)
{
    const std::shared_ptr<CResourceUser> user = User("User");
    const std::shared_ptr<CHierarchyObject> song = m_SceneMap->CreateObjectEx("Theme", "CProject_Song", m_SceneRoot);
    ASSERT_TRUE(song);
    const std::shared_ptr<IProperty> key = Property(*user, "Text");
    const std::shared_ptr<IProperty> plain = Property(*user, "Plain");

    CSoundResourceInfo record;
    EXPECT_EQ(record.GetSoundCategory(), SOUND_CATEGORY_SOUND);
    record.AddUsage(nullptr, nullptr, nullptr, user, key);
    EXPECT_EQ(record.GetSoundCategory(), SOUND_CATEGORY_VOICE_OVER);
    record.AddUsage(nullptr, nullptr, nullptr, song, nullptr);
    EXPECT_EQ(record.GetSoundCategory(), SOUND_CATEGORY_MUSIC);
    // A text key's field wins over the song's class.
    record.AddUsage(nullptr, nullptr, nullptr, song, key);
    EXPECT_EQ(record.GetSoundCategory(), SOUND_CATEGORY_VOICE_OVER);
    record.AddUsage(nullptr, nullptr, nullptr, user, plain);
    EXPECT_EQ(record.GetSoundCategory(), SOUND_CATEGORY_SOUND);
    EXPECT_EQ(record.GetState(), RESOURCE_STATE_USED);
}

TEST_F(ResourceInfoTest, ALipsyncTextTakesTheCharacterFileOfTheLastWidgetThatPlaysIt)
{
    auto widget = [&](const std::string& name, const std::string& file) {
        std::shared_ptr<CHierarchyObject> made = m_SceneMap->CreateObjectEx(name, "CLipsync", m_SceneRoot);
        EXPECT_TRUE(made);
        Property(*made, "Character File")->SetString(file);
        return made;
    };
    const auto anna = widget("Anna", "chars/anna.lipchar");
    const auto bert = widget("Bert", "chars/bert.lipchar");
    const auto notAWidget = User("Other");
    const auto speaker = User("Speaker");

    CLipTextResourceInfo record;
    record.AddUsage(nullptr, nullptr, nullptr, speaker, nullptr);
    EXPECT_EQ(record.GetCharacterFile(), "") << "no widget named";

    const std::pair<std::shared_ptr<CHierarchyObject>, std::string> cases[] = {
        {anna, "chars/anna.lipchar"},
        {bert, "chars/bert.lipchar"},
        {notAWidget, "chars/bert.lipchar"},
    };
    for (const auto& [target, expected] : cases) {
        Property(*speaker, "Lipsync")->SetId(target->GetGUID());
        record.AddUsage(nullptr, nullptr, nullptr, speaker, nullptr);
        EXPECT_EQ(record.GetCharacterFile(), expected) << target->GetName();
    }
    // An object without a "Lipsync" field leaves it alone.
    record.AddUsage(nullptr, nullptr, nullptr, anna, nullptr);
    EXPECT_EQ(record.GetCharacterFile(), "chars/bert.lipchar");
    EXPECT_EQ(record.GetUsers().size(), 5u);
}

} // namespace
} // namespace Kelvo::Test
