// What the texture scan records from the data folders and from the objects
// of the maps the project's nodes name, and how it sorts the records.
#include "tests/resources/info/TextureInformationTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using Texts = std::vector<std::string>;

TEST_F(TextureInformationTest, TheDataFoldersGiveOneRecordPerTextureOrMovieFile)
{
    AddFile("images/Tree.PNG", 7);
    AddFile("movies/intro.webm", 3);
    AddFile("fx/glow.DDS");
    AddFile("sounds/rain.ogg");
    AddFile("notes.txt");
    EXPECT_TRUE(Gather());

    EXPECT_EQ(m_DataFiles->m_Rebuilds, 1);
    EXPECT_EQ(Keys(m_Manager->GetAllTextures()), (Texts{"fx/glow.dds", "images/tree.png", "movies/intro.webm"}));
    const TextureDescriptorPtr tree = All("images/tree.png");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->m_OnDisk);
    EXPECT_EQ(tree->m_FileSize, 7);
    EXPECT_EQ(tree->m_Name, "images/tree.png");
    EXPECT_EQ(tree->m_NameCopy, "images/tree.png");
    EXPECT_EQ(tree->m_Location, "data");
    EXPECT_TRUE(tree->m_Owners.empty());
    EXPECT_EQ(Keys(m_Manager->GetUnusedTextures()), Keys(m_Manager->GetAllTextures()));
    EXPECT_TRUE(m_Manager->GetUsedTextures().empty());
    EXPECT_TRUE(m_Manager->GetMissingTextures().empty());
}

TEST_F(TextureInformationTest, PresentAndNamedIsUsedNamedOnlyIsMissingPresentOnlyIsUnused)
{
    AddFile("images/tree.png");
    AddFile("images/spare.png");
    WriteMap("maps/forest.meskmap", [](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        for (const auto& [name, image] : {std::pair{"Tree", "Images/Tree.PNG"}, {"Rock", "images/rock.png"},
                                          {"Sign", "images/sign.png"}}) {
            auto user =
                std::dynamic_pointer_cast<CTextureUser>(map.CreateObject(name, CTextureUser::GetStaticTypeInfo(), root));
            ASSERT_TRUE(user);
            user->m_Image = image;
        }
    });
    MapNode("CProject_Location", "Forest", "maps/forest.meskmap");

    EXPECT_FALSE(Gather());
    EXPECT_EQ(Keys(m_Manager->GetUsedTextures()), Texts{"images/tree.png"});
    EXPECT_EQ(Keys(m_Manager->GetMissingTextures()), (Texts{"images/rock.png", "images/sign.png"}));
    EXPECT_EQ(Keys(m_Manager->GetUnusedTextures()), Texts{"images/spare.png"});
    EXPECT_EQ(m_Manager->GetMessages(),
              (Texts{"Missing texture: \"images/rock.png\"!", "Missing texture: \"images/sign.png\"!"}));

    const TextureDescriptorPtr tree = All("images/tree.png");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->m_OnDisk);
    EXPECT_EQ(tree->m_Owners, Texts{"Game.Forest"});
    EXPECT_EQ(tree->m_Users, Texts{"forest.Tree"});
    EXPECT_TRUE(tree->m_FromTextureField);

    // A second scan starts from what is there now.
    AddFile("images/rock.png");
    AddFile("images/sign.png");
    EXPECT_TRUE(Gather());
    EXPECT_TRUE(m_Manager->GetMessages().empty());
    EXPECT_EQ(Keys(m_Manager->GetUsedTextures()), (Texts{"images/rock.png", "images/sign.png", "images/tree.png"}));
}

TEST_F(TextureInformationTest, AFileNamedWithCapitalsBeyondAsciiIsOneRecordForTheFolderAndTheMaps)
{
    AddFile("images/\xC3\x84rger.png"); // "Ärger.png"
    WriteMap("maps/forest.meskmap", [](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        auto user = std::dynamic_pointer_cast<CTextureUser>(map.CreateObject("Sign", CTextureUser::GetStaticTypeInfo(), root));
        ASSERT_TRUE(user);
        user->m_Image = "Images/\xC3\x84rger.png";
    });
    MapNode("CProject_Location", "Forest", "maps/forest.meskmap");

    EXPECT_TRUE(Gather());
    EXPECT_EQ(Keys(m_Manager->GetAllTextures()), Texts{"images/\xC3\xA4rger.png"});
    EXPECT_EQ(Keys(m_Manager->GetUsedTextures()), Texts{"images/\xC3\xA4rger.png"});
    EXPECT_TRUE(m_Manager->GetMissingTextures().empty());
    EXPECT_TRUE(m_Manager->GetUnusedTextures().empty());
}

TEST_F(TextureInformationTest, EveryFileFieldOfAnObjectIsReadWithItsMarks)
{
    AddFile("ui/frame1.png");
    WriteMap("maps/hall.meskmap", [](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        std::shared_ptr<CHierarchyObject> scene = map.CreateObjectEx("Scene", "CBaseScene2D", root);
        ASSERT_TRUE(scene);
        scene->FindProperty("Texture Downscale Policy", "Atlas")->SetInt(2);
        auto user =
            std::dynamic_pointer_cast<CTextureUser>(map.CreateObject("Door", CTextureUser::GetStaticTypeInfo(), scene));
        ASSERT_TRUE(user);
        user->m_OtherFile = "ui/plain.png";
        user->m_Hitmap = "ui/door_mask.bmp";
        user->m_Frames = {"ui/frame1.png", "", "UI/Frame2.JPG"};
        user->m_Caption = "ui/caption.png";
        auto outside = std::dynamic_pointer_cast<CTextureUser>(
            map.CreateObject("Outside", CTextureUser::GetStaticTypeInfo(), root));
        ASSERT_TRUE(outside);
        outside->m_Image = "ui/frame1.png";
        outside->m_OtherFile = "ui/readme.txt";
    });
    MapNode("CProject_Location", "Hall", "maps/hall.meskmap");
    Gather();

    EXPECT_EQ(Keys(m_Manager->GetAllTextures()),
              (Texts{"ui/door_mask.bmp", "ui/frame1.png", "ui/frame2.jpg", "ui/plain.png"}));
    struct SCase
    {
        const char* m_Key;
        bool m_FromTextureField;
        bool m_IsHitmap;
        float m_SceneDownscale;
        Texts m_Users;
    };
    const SCase cases[] = {
        {"ui/plain.png", false, false, 0.5f, {"hall.Scene.Door"}},
        {"ui/door_mask.bmp", false, true, 0.5f, {"hall.Scene.Door"}},
        // The last reference decides the texture mark; the scene factor stays.
        {"ui/frame1.png", true, false, 0.5f, {"hall.Scene.Door", "hall.Outside"}},
        {"ui/frame2.jpg", false, false, 0.5f, {"hall.Scene.Door"}},
    };
    for (const SCase& c : cases) {
        const TextureDescriptorPtr record = All(c.m_Key);
        ASSERT_TRUE(record) << c.m_Key;
        EXPECT_EQ(record->m_FromTextureField, c.m_FromTextureField) << c.m_Key;
        EXPECT_EQ(record->m_IsHitmap, c.m_IsHitmap) << c.m_Key;
        EXPECT_FLOAT_EQ(record->m_SceneDownscale, c.m_SceneDownscale) << c.m_Key;
        EXPECT_EQ(record->m_Users, c.m_Users) << c.m_Key;
        EXPECT_EQ(record->m_Owners, Texts{"Game.Hall"}) << c.m_Key;
    }
    EXPECT_EQ(All("ui/frame2.jpg")->m_Name, "ui/frame2.jpg");
}

TEST_F(TextureInformationTest, OnlyTextureAndMovieNamesAreAcceptedAnywhereInTheValue)
{
    const std::pair<const char*, bool> cases[] = {
        {"a.png.bak", true},      {"dir/b.jpeg", true},   {"c.bmp", true},         {"d.kelvomovie", true},
        {"e.txt", false},         {".png", false},        {"folder/.dds", false},  {"f:.png", false},
        {"g.pngx", true},         {"h.snd", false},       {"pic.gif", false},      {"x/y/z.webm", true},
    };
    WriteMap("maps/names.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        int index = 0;
        for (const auto& [value, accepted] : cases) {
            auto user = std::dynamic_pointer_cast<CTextureUser>(
                map.CreateObject("U" + std::to_string(index++), CTextureUser::GetStaticTypeInfo(), root));
            ASSERT_TRUE(user);
            user->m_Image = value;
        }
    });
    MapNode("CProject_Location", "Names", "maps/names.meskmap");
    Gather();
    for (const auto& [value, accepted] : cases)
        EXPECT_EQ(All(value) != nullptr, accepted) << value;
}

TEST_F(TextureInformationTest, OwnerKeysFollowTheProjectNodeNamingTheMap)
{
    struct SCase
    {
        const char* m_Image;
        Texts m_Owners;
    };
    const SCase cases[] = {
        {"t/location.png", {"Game.Street"}},
        {"t/hud.png", {"hud"}},
        {"t/menu.png", {"hud"}},
        {"t/intro.png", {"cutscene.Game.Intro"}},
        {"t/plain.png", {"Game.Extras"}},
        {"t/cabinet.png", {"Game.Street"}},
        {"t/cabinet_poe.png", {"Game.Street.Cabinet_POE"}},
        {"t/own.png", {"Game.Street.Own"}},
        {"t/grandchild.png", {"Game.Street.Cabinet.Drawer"}},
        {"t/nested.png", {"Game.Folder.Nested"}},
    };
    for (const SCase& c : cases)
        WriteImageMap(std::string("maps/") + c.m_Image + ".meskmap", c.m_Image);
    const auto file = [](const char* image) { return std::string("maps/") + image + ".meskmap"; };

    std::shared_ptr<CHierarchyObject> street = MapNode("CProject_Location", "Street", file("t/location.png"));
    MapNode("CProject_HUD", "Hud", file("t/hud.png"));
    MapNode("CProject_InGameMenu", "Menu", file("t/menu.png"));
    MapNode("CProject_CutScene", "Intro", file("t/intro.png"));
    MapNode("CProject_Hierarchy", "Extras", file("t/plain.png"));
    std::shared_ptr<CHierarchyObject> cabinet = MapNode("CProject_Zoom", "Cabinet", file("t/cabinet.png"), street);
    MapNode("CProject_Zoom", "Cabinet_POE", file("t/cabinet_poe.png"), street);
    std::shared_ptr<CHierarchyObject> own = MapNode("CProject_Zoom", "Own", file("t/own.png"), street);
    Property(*own, "Use Own Res Group")->SetBool(true);
    // A child's children wait for their own turn, under their own key.
    MapNode("CProject_Zoom", "Drawer", file("t/grandchild.png"), cabinet);
    std::shared_ptr<CHierarchyObject> folder = Node("CProject_GameContent", "Folder");
    MapNode("CProject_Zoom", "Nested", file("t/nested.png"), folder);

    Gather();
    for (const SCase& c : cases) {
        const TextureDescriptorPtr record = All(c.m_Image);
        ASSERT_TRUE(record) << c.m_Image;
        EXPECT_EQ(record->m_Owners, c.m_Owners) << c.m_Image;
    }
}

TEST_F(TextureInformationTest, ProgressTextsCountTheNodesOfEveryClassPass)
{
    WriteImageMap("maps/a.meskmap", "a.png");
    std::shared_ptr<CHierarchyObject> street = MapNode("CProject_Location", "Street", "maps/a.meskmap");
    MapNode("CProject_Zoom", "Shop", "maps/a.meskmap", street);
    MapNode("CProject_HUD", "Hud", "maps/a.meskmap");
    Gather();

    // Street and the HUD are found by class and again as map nodes, with the
    // close-up: five in all, two of them scanned from their own pass.
    EXPECT_EQ(m_Listener.m_Messages,
              (Texts{"Gathering data from filesystem...", "Gathering data from hierarchies...",
                     "Gathering data from hierarchies... [0/5]", "Gathering data from hierarchies... [1/5]",
                     "Finalizing texture informations..."}));
    EXPECT_EQ(All("a.png")->m_Owners, (Texts{"Game.Street", "hud"}));
    ASSERT_FALSE(m_Listener.m_Progress.empty());
    EXPECT_FLOAT_EQ(m_Listener.m_Progress.back(), 95.0f);
    EXPECT_TRUE(std::is_sorted(m_Listener.m_Progress.begin(), m_Listener.m_Progress.end()));
}

TEST_F(TextureInformationTest, ResourcesAreExpandedIntoTheFilesTheyStandFor)
{
    m_TextureCore.m_Resources = {
        {"fx/fire.kelvoeffect", {"fx/glow.dds", "fx/flame.png", "fx/flame.png"}},
        {"fx/old.mesk_effect", {"fx/spark.png"}},
        {"img/door.meskimage", {"img/door_b.png", "img/door_a.png", "img/door_b.png"}},
    };
    m_Lipsync->m_Characters = {{"chars/anna.lipchar", {"chars/anna_a.png", "chars/anna_o.png"}}};
    AddFile("movies/intro.kelvomovie");
    WriteMap("maps/room.meskmap", [](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        auto user =
            std::dynamic_pointer_cast<CTextureUser>(map.CreateObject("User", CTextureUser::GetStaticTypeInfo(), root));
        ASSERT_TRUE(user);
        user->m_Frames = {"FX/Fire.kelvoeffect", "fx/old.mesk_effect", "img/door.meskimage", "img/gone.meskimage",
                          "movies/intro.ogv",    "movies/outro.webm",  "movies/credits.kelvomovie",
                          "chars/anna.lipchar",  "chars/ghost.lipchar"};
    });
    MapNode("CProject_Location", "Room", "maps/room.meskmap");
    Gather();

    EXPECT_EQ(Keys(m_Manager->GetAllTextures()),
              (Texts{"chars/anna_a.png", "chars/anna_o.png", "fx/flame.png", "fx/spark.png", "img/door_a.png",
                     "img/door_b.png", "movies/credits.kelvomovie", "movies/intro.kelvomovie", "movies/outro.webm"}));
    const std::pair<const char*, Texts> owners[] = {
        {"fx/flame.png", {"fx/flame"}},        {"fx/spark.png", {"fx/spark"}},
        {"img/door_a.png", {"Game.Room"}},     {"movies/intro.kelvomovie", {"Game.Room"}},
        {"movies/outro.webm", {"Game.Room"}},  {"chars/anna_o.png", {"Game.Room"}},
    };
    for (const auto& [key, expected] : owners) {
        ASSERT_TRUE(All(key)) << key;
        EXPECT_EQ(All(key)->m_Owners, expected) << key;
        EXPECT_EQ(All(key)->m_Users, Texts{"room.User"}) << key;
    }
    EXPECT_EQ(Keys(m_Manager->GetUsedTextures()), Texts{"movies/intro.kelvomovie"});
    // Resources are resolved by their lower-cased names.
    EXPECT_EQ(m_TextureCore.m_Asked,
              (Texts{"fx/fire.kelvoeffect", "fx/old.mesk_effect", "img/door.meskimage", "img/gone.meskimage"}));
}

TEST_F(TextureInformationTest, AnItemsTexturesBelongToTheItemsWhateverMapHoldsIt)
{
    WriteMap("maps/shed.meskmap", [](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        std::shared_ptr<CHierarchyObject> item = map.CreateObjectEx("Key", "CItem", root);
        ASSERT_TRUE(item);
        item->FindProperty("Icon Image", "Graphics")->SetString("items/key.png");
        auto user =
            std::dynamic_pointer_cast<CTextureUser>(map.CreateObject("Lock", CTextureUser::GetStaticTypeInfo(), root));
        ASSERT_TRUE(user);
        user->m_Image = "items/key.png";
    });
    MapNode("CProject_Location", "Shed", "maps/shed.meskmap");
    Gather();
    ASSERT_TRUE(All("items/key.png"));
    EXPECT_EQ(All("items/key.png")->m_Owners, (Texts{"items", "Game.Shed"}));
}

TEST_F(TextureInformationTest, NodesWithoutAMapToScanAddNothing)
{
    WriteImageMap("maps/skipped.meskmap", "skipped.png");
    WriteMap("maps/broken.meskmap", [](CHierarchy&, const std::shared_ptr<CHierarchyObject>&) {});
    m_DataFiles->File("maps/broken.meskmap") = {'<', 'H', 'I', 'E', 'R', 'A', 'R', 'C', 'H', 'Y', '>', '<', 'O'};
    WriteImageMap("maps/kept.meskmap", "kept.png");
    std::shared_ptr<CHierarchyObject> skipped = MapNode("CProject_Location", "Skipped", "maps/skipped.meskmap");
    Property(*skipped, "No Res Group")->SetBool(true);
    MapNode("CProject_Location", "Unnamed", "");
    MapNode("CProject_Location", "Broken", "maps/broken.meskmap");
    MapNode("CProject_Location", "Absent", "maps/absent.meskmap");
    MapNode("CProject_Location", "Kept", "maps/kept.meskmap");

    EXPECT_FALSE(Gather());
    EXPECT_EQ(Keys(m_Manager->GetAllTextures()), Texts{"kept.png"});
}

TEST_F(TextureInformationTest, TheProjectsOwnObjectsAreScannedUnderProject)
{
    AddFile("ui/logo.png");
    auto user = std::dynamic_pointer_cast<CTextureUser>(
        m_ProjectMap->CreateObject("Splash", CTextureUser::GetStaticTypeInfo(), m_Project));
    ASSERT_TRUE(user);
    user->m_Image = "UI/Logo.png";

    EXPECT_TRUE(Gather());
    EXPECT_EQ(Keys(m_Manager->GetUsedTextures()), Texts{"ui/logo.png"});
    EXPECT_EQ(All("ui/logo.png")->m_Owners, Texts{"project"});
    EXPECT_EQ(All("ui/logo.png")->m_Users, Texts{"Game.Splash"});
}

TEST_F(TextureInformationTest, AMapNamedByTwoNodesIsScannedForEach)
{
    WriteImageMap("maps/shared.meskmap", "shared.png", 2);
    MapNode("CProject_Location", "First", "maps/shared.meskmap");
    MapNode("CProject_Location", "Second", "maps/shared.meskmap");
    Gather();
    ASSERT_TRUE(All("shared.png"));
    EXPECT_EQ(All("shared.png")->m_Owners, (Texts{"Game.First", "Game.Second"}));
    EXPECT_EQ(All("shared.png")->m_Users, Texts{"shared.Scene.User"});
    EXPECT_FLOAT_EQ(All("shared.png")->m_SceneDownscale, 0.5f);
}

} // namespace
} // namespace Kelvo::Test
