// The bundled demo game (demo/) is made by the engine's own writers. These
// tests rebuild every file and compare it with the committed one, so the data
// never drifts from what the writers produce, and start the engine on the
// demo as the program does.
//
// To regenerate the files after a change to a writer or to the demo itself:
//     KELVO_WRITE_DEMO=1 build/dev/game_tests --gtest_filter='DemoData.*'

#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/reflection/GuidUtils.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/creation/MeskEngine.h"
#include "core/engine/interface/MeskServices.h"
#include "core/engine/Spreadsheet.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/hierarchy/MapFileSupport.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/HierarchyNodes.h"
#include "game/project/Project.h"
#include "game/project/console/Console.h"
#include "game/project/profiles/ProfileDocuments.h"
#include "game_module/Subsystems.h"
#include "scenario/NonWideScene2D.h"
#include "widgets/BaseLabel.h"
#include "widgets/LineBreaking.h"
#include "widgets/Widget.h"
#include "core/base/MathUtils.h"
#include "graphics/interface/IGfxFont.h"
#include "widgets/Panel.h"
#include "graphics/GfxRenderer.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxScene2D.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"
#include "platform/sys/d3d9/D3D9Control.h"
#include "platform/sys/window/MessageQueue.h"
#include "platform/sys/window/Window.h"
#include "platform/win32/Application.h"
#include "platform/win32/ApplicationHooks.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/MemoryFileSystem.h"
#include "core/engine/CurveManager.h"
#include "core/engine/interface/ICurve.h"
#include "effects/interface/IParticleResources.h"
#include "effects/particles/EffectManager.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"
#include "tests/game/DemoMapWriter.h"
#include "resources/images/ImageReaders.h"
#include "tests/game/DemoNames.h"
#include "sound/scripts/SoundInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstdlib>
#include <fstream>
#include <string>

namespace Kelvo {
namespace {

const std::string kDemoFolder = Kelvo::Test::SourceDir() + "/demo";
using namespace Kelvo::Demo;

// The menu picture's flat areas (made by scripts/make_demo_art): a point
// well inside each, and its colour.
struct SDemoArea
{
    const char* name;
    int x;
    int y;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// At a first start the dialog asking the new player's name stands over the
// menu, whose colours its screen background dims to 55/255.
const SDemoArea kMenuAreas[] = {
    {"wall, dimmed", 150, 300, 9, 13, 19},
    {"wall where \"Continue\" waits for a save, dimmed", 425, 260, 9, 13, 19},
    {"the name dialog's panel over \"New game\"", 425, 330, 35, 40, 60},
    {"floor, dimmed", 100, 700, 19, 24, 30},
};

// The things to find in the hidden-object scene, on the attic's boxes: two
// of one name, so the list shows two labels.
struct SDemoHoItem
{
    const char* name;
    const char* textKey;
    const char* image;
    float x;
    float y;
    float width;
    float height;
};

const SDemoHoItem kDemoHoItems[] = {
    {"CupA", "HO_CUP", "ho_cup.png", 150, 236, 64, 64},
    {"CupB", "HO_CUP", "ho_cup.png", 820, 196, 64, 64},
    {"Candle", "HO_CANDLE", "ho_candle.png", 484, 300, 32, 80},
};

std::string Bytes(const CMemoryStreamWriter& writer)
{
    return std::string(writer.GetData().begin(), writer.GetData().end());
}

// A committed picture of the demo, decoded by the engine's own reader
// (alpha, red, green, blue per pixel); empty when it does not decode.
std::shared_ptr<SImageData> DemoImage(const std::string& name)
{
    const std::string bytes = Kelvo::Test::TempFolder::Read(kDemoFolder + "/Game/" + name);
    if (bytes.empty())
        return nullptr;
    auto stream = std::make_shared<CMemoryStreamReader>(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                        static_cast<uint32_t>(bytes.size()));
    std::shared_ptr<SImageData> image = LoadPngImage(stream);
    return image && image->dataSize > 0 ? image : nullptr;
}

// A picture with transparent parts is drawn blended with what lies behind
// it; the default mode of a panel copies it opaquely, in a black box.
void Blend(CDemoMapWriter& map, const std::string& path)
{
    map.Set(path, "Graphics.Alpha Blend Mode", "1");
}

// Loose files only, the demo's project as the start-up project and always a
// window: a first run would follow the profile list's default and go full
// screen. The root folder is the built-in default "Game" beside the program.
std::string MakeConfiguration()
{
    CXMLNodeEx root;
    root.SetName("CONFIGURATION");
    auto option = [](IXMLNode& parent, const std::string& name) {
        std::shared_ptr<IXMLNode> node = parent.AddChild();
        node->SetName("OPTION");
        node->SetAttribute("NAME", name);
        return node;
    };
    option(*option(root, "FileSystem"), "NoPacks")->SetText("1");
    option(root, "STARTUP_PROJECT")->SetText(kProjectFile);
    option(root, "DISABLE_FULLSCREEN")->SetText("1");
    auto writer = std::make_shared<CMemoryStreamWriter>();
    root.Save(writer);
    return Bytes(*writer);
}

std::string Finish(CDemoMapWriter& map)
{
    std::string bytes = map.Save();
    EXPECT_EQ(map.Error(), "");
    return bytes;
}

// A full-screen picture under the scene.
void AddPicture(CDemoMapWriter& map, const std::string& scene, const std::string& name, const std::string& image)
{
    map.Add(scene, name, "CPanel");
    map.Set(scene + "/" + name, "Width", "1024");
    map.Set(scene + "/" + name, "Height", "768");
    map.Set(scene + "/" + name, "Graphics.Texture Name", image);
}

void Place(CDemoMapWriter& map, const std::string& path, float x, float y, float width, float height)
{
    map.Set(path, "Transformation.Position", std::to_string(x) + ":" + std::to_string(y));
    map.Set(path, "Width", std::to_string(width));
    map.Set(path, "Height", std::to_string(height));
}

// Two size fields of the object from the picture's own size.
void SetImageSize(CDemoMapWriter& map, const std::string& path, const std::string& image, const char* widthField,
                  const char* heightField)
{
    std::shared_ptr<SImageData> picture = DemoImage(image);
    EXPECT_TRUE(picture) << image;
    if (!picture)
        return;
    map.Set(path, widthField, std::to_string(picture->width));
    map.Set(path, heightField, std::to_string(picture->height));
}

// An object whose position is its middle, as an item, an item object or an
// inventory slot has it: the pivot stays in the centre. A pivot that changes
// carries the position along, so the position is set after the size.
void PlaceMiddle(CDemoMapWriter& map, const std::string& path, float x, float y, float width, float height)
{
    map.Set(path, "Pivot In Center", "1");
    map.Set(path, "Width", std::to_string(width));
    map.Set(path, "Height", std::to_string(height));
    map.Set(path, "Transformation.Position", std::to_string(x) + ":" + std::to_string(y));
}

// A label showing a dictionary text in one of the demo's fonts.
void AddLabel(CDemoMapWriter& map, const std::string& parent, const std::string& name, const std::string& textKey,
              const std::string& font, float x, float y, float width, float height)
{
    const std::string path = parent + "/" + name;
    map.Add(parent, name, "CLabel");
    Place(map, path, x, y, width, height);
    map.Set(path, "Caption", textKey);
    map.Set(path, "Font Name", font);
}

// A label whose text stands in the middle of its box, which the caller
// centres in what holds it.
void AddCentredLabel(CDemoMapWriter& map, const std::string& parent, const std::string& name,
                     const std::string& textKey, const std::string& font, float x, float y, float width, float height)
{
    AddLabel(map, parent, name, textKey, font, x, y, width, height);
    map.Set(parent + "/" + name, "Horizontal Align", "2");
}

// One track of a scenario: a field of the target (none: the track only
// keeps the time) that goes from one key's value to another's.
struct SDemoTrack
{
    std::string target;
    const char* field;
    const char* keyClass;
    const char* keyField;
    std::string from;
    std::string to;
};

SDemoTrack Vec2Track(const std::string& target, const char* field, const std::string& from, const std::string& to)
{
    return {target, field, "CKeyVec2", "Position", from, to};
}

// A scenario of the map's root whose tracks run from time 0 to the time.
void AddScenario(CDemoMapWriter& map, const std::string& root, const std::string& name, float seconds,
                 std::initializer_list<SDemoTrack> tracks, bool create = true)
{
    const std::string scenario = root + "/" + name;
    if (create)
        map.Add(root, name, "CScenario");
    int index = 0;
    for (const SDemoTrack& spec : tracks) {
        const std::string track = scenario + "/Track" + std::to_string(++index);
        map.Add(scenario, "Track" + std::to_string(index), "CTrack");
        if (!spec.target.empty())
            map.Refer(track, "Object", map.File(), spec.target);
        map.Set(track, "Property", spec.field);
        const std::pair<const char*, std::pair<std::string, float>> keys[] = {{"Start", {spec.from, 0.0f}},
                                                                              {"End", {spec.to, seconds}}};
        for (const auto& [key, value] : keys) {
            map.Add(track, key, spec.keyClass);
            map.Set(track + "/" + key, "Time Offset", std::to_string(value.second));
            map.Set(track + "/" + key, spec.keyField, value.first);
        }
    }
}

// A switcher to a project node, drawn as its picture.
void AddSwitcher(CDemoMapWriter& map, const std::string& parent, const std::string& name,
                 const std::string& targetNode, const std::string& image, float x, float y, float width,
                 float height, const std::string& className = "CHierarchySwitcher")
{
    const std::string path = parent + "/" + name;
    map.Add(parent, name, className);
    Place(map, path, x, y, width, height);
    if (!targetNode.empty())
        map.Refer(path, "Target", kProjectFile, targetNode);
    if (!image.empty())
        map.Set(path, "Graphics.Texture Name", image);
    map.Set(path, "Switch sound", "click.snd");
}

// The cursors by name: the picture of each (the default set's "cursor_",
// the custom set's "cursor_gold_") and its hot spot: the arrow's tip in its
// top left corner (type 7), the others in the middle (type 1).
struct SDemoCursor
{
    const char* name;
    const char* image;
    const char* hotSpotType;
};

const SDemoCursor kDemoCursors[] = {
    {"Default", "arrow", "7"},    {"Pointer", "hand", "1"}, {"Hand", "hand", "1"},
    {"Dragging", "take", "1"},    {"Close Up", "look", "1"}, {"Pick Up", "take", "1"},
    {"Use", "use", "1"},          {"Speech", "talk", "1"},  {"Nav Forward", "go", "1"},
    {"Nav Back", "back", "1"},
};

// A cursor preset of the project: the cursor service reads the pictures of
// the named cursors from the default one, or from the custom one while the
// player's custom cursor is on (as it is until the player chooses).
void AddCursorPreset(CDemoMapWriter& map, const std::string& name, const std::string& prefix, bool custom)
{
    const std::string path = "Demo/" + name;
    map.Add("Demo", name, "CCursorPreset");
    map.Set(path, "Custom Preset", custom ? "1" : "0");
    for (const SDemoCursor& cursor : kDemoCursors) {
        map.Set(path, cursor.name, prefix + cursor.image + ".png");
        map.Set(path, std::string(cursor.name) + " HotSpot Type", cursor.hotSpotType);
    }
}

// The light frame's pieces by the frame's field each fills: corners that
// keep their size and edges 6 pixels thick that stretch along it.
const std::pair<const char*, const char*> kLightFramePieces[] = {
    {"Top Edge", "over_top.png"},           {"Bottom Edge", "over_bottom.png"},
    {"Left Edge", "over_left.png"},         {"Right Edge", "over_right.png"},
    {"Top Left Corner", "over_top_left.png"}, {"Top Right Corner", "over_top_right.png"},
    {"Bottom Left Corner", "over_bottom_left.png"}, {"Bottom Right Corner", "over_bottom_right.png"}};

// Room left between a framed text's box and the frame's outer edge: the
// edges' thickness and a few pixels more, so no letter lies under them.
constexpr float kTextFramePadding = 10.0f;

// A light frame of any size, drawn by the frame widget, hidden until shown;
// clicks go through it to what it frames.
void AddLightFrame(CDemoMapWriter& map, const std::string& parent, const std::string& name, float x, float y,
                   float width, float height)
{
    const std::string frame = parent + "/" + name;
    map.Add(parent, name, "CFrame");
    Place(map, frame, x, y, width, height);
    for (const auto& [piece, image] : kLightFramePieces) {
        map.Set(frame, std::string("Graphics.") + piece + " Texture", image);
        // A map's frame draws its pieces at their stored sizes.
        std::shared_ptr<SImageData> picture = DemoImage(image);
        EXPECT_TRUE(picture) << image;
        if (picture)
            map.Set(frame, std::string("Graphics.") + piece + " Size",
                    std::to_string(picture->width) + ":" + std::to_string(picture->height));
    }
    map.Set(frame, "No Input", "1");
}

// What a clickable thing looks like under the pointer: a light frame laid
// over it, hidden until the pointer comes. Round a text the frame stands
// out by the padding, so the text stays inside its inner edge.
void AddOverFrame(CDemoMapWriter& map, const std::string& path, float width, float height, float padding = 0.0f)
{
    AddLightFrame(map, path, "Over", -padding, -padding, width + 2.0f * padding, height + 2.0f * padding);
    map.Set(path + "/Over", "Visible", "0");
}

// An over frame that the widget's own pointer events show and hide, for
// what has no highlight scenario of its own (buttons, elements, close-up
// openers, labels) or keeps the default cursor inside a dialog.
void AddPointerFrame(CDemoMapWriter& map, const std::string& path, float width, float height,
                     float padding = 0.0f)
{
    AddOverFrame(map, path, width, height, padding);
    map.Connect(path, "OnMouseEnter", path + "/Over", "Show");
    map.Connect(path, "OnMouseLeave", path + "/Over", "Hide");
}

// A switcher's cursor and its over frame, which its highlight scenario (of
// the scenario parent) shows: the switcher plays it forward when the pointer
// comes and backward when it goes.
void AddSwitcherLook(CDemoMapWriter& map, const std::string& scenarioParent, const std::string& path,
                     const std::string& cursor, float width, float height)
{
    if (!cursor.empty())
        map.Set(path, "Cursor", cursor);
    AddOverFrame(map, path, width, height);
    const std::string scenario = path.substr(path.rfind('/') + 1) + "Over";
    AddScenario(map, scenarioParent, scenario, 0.15f, {{path + "/Over", "Visible", "CKeyBool", "State", "0", "1"}});
    map.Refer(path, "OnHighlightScenario", map.File(), scenarioParent + "/" + scenario);
}

// The project: the title and the menu outside the game, the game content
// with the two rooms, the items and the HUD, and the menu's playlist.
std::string MakeProject()
{
    // The classes' fields are declared when the types are collected.
    EXPECT_TRUE(CollectTypes());
    CDemoMapWriter map(kProjectFile);
    map.Add("", "Demo", "CProject");
    map.Set("Demo", "Company name", kCompany);
    map.Set("Demo", "Game name", kGame);
    map.Refer("Demo", "StartUp Hierarchy", kProjectFile, "Demo/Intro");
    map.Add("Demo", "Theme", "CProject_Song");
    map.Set("Demo/Theme", "Filename", "theme.ogg");
    map.Add("Demo", "MenuMusic", "CProject_MusicPlaylist");
    map.Set("Demo/MenuMusic", "Playlist Name", "MenuMusic");
    // A playlist finds its links by the name "Songs_" they begin with. The
    // four-second theme starts at once and loops with short fades.
    map.Set("Demo/MenuMusic", "Fade In Time", "0.5");
    map.Set("Demo/MenuMusic", "Fade Out Time", "0.5");
    map.Set("Demo/MenuMusic", "Delay Time", "0");
    map.Add("Demo/MenuMusic", "Songs_Theme", "CProject_SongLink");
    map.Refer("Demo/MenuMusic/Songs_Theme", "Song", kProjectFile, "Demo/Theme");
    AddCursorPreset(map, "Cursors", "cursor_", false);
    AddCursorPreset(map, "CustomCursors", "cursor_gold_", true);
    map.Add("Demo", "Intro", "CProject_StartupMap");
    map.Set("Demo/Intro", "Filename", kIntroMap);
    map.Add("Demo", "MainMenu", "CProject_StartupMap");
    map.Set("Demo/MainMenu", "Filename", kMenuMap);
    map.Set("Demo/MainMenu", "Is Main Menu", "1");
    map.Add("Demo", "Game", "CProject_GameContent");
    map.Set("Demo/Game", "Content Type", "0");
    const std::pair<const char*, const char*> rooms[] = {{"RoomA", kRoomAMap}, {"RoomB", kRoomBMap}};
    for (const auto& [name, file] : rooms) {
        map.Add("Demo/Game", name, "CProject_Location");
        map.Set(std::string("Demo/Game/") + name, "Filename", file);
    }
    // Each room's close-ups open in the close-up scene of its own map.
    map.Refer("Demo/Game/RoomA", "Custom ZoomScene", kRoomAMap, "RoomA/Scene/ZoomScene");
    map.Refer("Demo/Game/RoomB", "Custom ZoomScene", kRoomBMap, "RoomB/Scene/ZoomScene");
    map.Add("Demo/Game", "Ending", "CProject_Location");
    map.Set("Demo/Game/Ending", "Filename", kEndingMap);
    map.Add("Demo/Game", "HOScene", "CProject_HOGame");
    map.Set("Demo/Game/HOScene", "Filename", kHoMap);
    map.Add("Demo/Game", "Items", "CProject_Items");
    map.Set("Demo/Game/Items", "Filename", kItemsMap);
    map.Add("Demo/Game", "HUD", "CProject_HUD");
    map.Set("Demo/Game/HUD", "Filename", kHudMap);
    // The hub of the game events (minigames entered, finished, left).
    map.Add("Demo", "Achievements", "CProject_Achievements");
    map.Set("Demo/Achievements", "Filename", kAchievementsMap);
    // The dialogs the project and the menus open: the quit question, the
    // in-game menu and its side dialogs.
    map.Add("Demo", "Dialogs", "CProject_Dialogs");
    map.Set("Demo/Dialogs", "Filename", kDialogsMap);
    return Finish(map);
}

// A screen of the title's picture with one line in the title font and a
// scenario of the given time whose end switches to the menu, without a
// sound; the scenario's path.
std::string AddTitleScreen(CDemoMapWriter& map, const std::string& root, const std::string& textKey, float seconds)
{
    map.Add("", root, "CHierarchyRoot");
    map.Add(root, "Scene", "CNonWideScene2D");
    AddPicture(map, root + "/Scene", "Picture", "intro.png");
    AddCentredLabel(map, root + "/Scene", "Title", textKey, "title", 212, 300, 600, 80);
    AddSwitcher(map, root + "/Scene", "ToMenu", "Demo/MainMenu", "", 0, 0, 0, 0);
    map.Set(root + "/Scene/ToMenu", "Switch sound", "");
    const std::string show = root + "/Show";
    map.Add(root, "Show", "CScenario");
    map.Add(show, "Time", "CTrack");
    map.Add(show + "/Time", "End", "CKeyFloat");
    map.Set(show + "/Time/End", "Time Offset", std::to_string(seconds));
    map.Add(show, "OnEnd_ToMenu", "CSwitchAction");
    map.Refer(show + "/OnEnd_ToMenu", "Target", map.File(), root + "/Scene/ToMenu");
    return show;
}

// The title: its picture and name; a scenario started with the map ends
// after the title's time in a switch to the menu, without a fade.
std::string MakeIntroMap()
{
    EXPECT_TRUE(CollectTypes());
    CDemoMapWriter map(kIntroMap);
    const std::string show = AddTitleScreen(map, "Intro", "DEMO_TITLE", kIntroSeconds);
    map.Set("Intro/Scene/ToMenu", "NoFade", "1");
    map.Set(show, "Autostart", "1");
    return Finish(map);
}

// Under the object, on its event list: the menu's "Continue" shown while
// the active player's save exists and hidden otherwise.
void AddContinueLook(CDemoMapWriter& map, const std::string& path, const std::string& event)
{
    const char* const kLooks[][2] = {{"_Show", "CShowAction"}, {"_Hide", "CHideAction"}};
    for (const auto& [suffix, action] : kLooks) {
        const std::string name = event + suffix;
        const std::string look = path + "/" + name;
        map.Add(path, name, action);
        map.List(look, "Target", {"MainMenu/Scene/Continue"}, kMenuMap);
        map.Set(look, "Fade time", "0");
        map.Add(look, "Conditions_Save", "CSaveExistsCondition");
        if (std::string(action) == "CHideAction")
            map.Set(look + "/Conditions_Save", "Reverse", "1");
    }
}

// Under a players' dialog, on its event list: what the menu shows for the
// player then active, "Continue" by that player's save and the trophy, read
// anew by the menu's "PlayerRefresh" a moment after the dialog closes.
void AddPlayerLooks(CDemoMapWriter& map, const std::string& path, const std::string& event)
{
    const std::string refresh = path + "/" + event + "_Refresh";
    map.Add(path, event + "_Refresh", "CCallFunctionAction");
    map.Refer(refresh, "Object", kMenuMap, "MainMenu/PlayerRefresh");
    map.Set(refresh, "Function", "Play");
}

// A button drawn as its picture, with the hand cursor; its path.
std::string AddImageButton(CDemoMapWriter& map, const std::string& parent, const std::string& name,
                           const std::string& image, float x, float y, float width, float height)
{
    const std::string path = parent + "/" + name;
    map.Add(parent, name, "CButton");
    Place(map, path, x, y, width, height);
    map.Set(path, "Graphics.Texture Name (up)", image);
    map.Set(path, "Graphics.Cursor", "Hand");
    return path;
}

// A button drawn as its picture, with the menu's switchers' frame under the
// pointer, that opens a dialog of the dialogs map over the map it is in.
void AddDialogOpener(CDemoMapWriter& map, const std::string& parent, const std::string& name,
                     const std::string& image, const std::string& dialog, float x, float y, float width,
                     float height)
{
    const std::string path = AddImageButton(map, parent, name, image, x, y, width, height);
    AddPointerFrame(map, path, width, height);
    map.Add(path, "OnClick_Show", "CShowDialogAction");
    map.Refer(path + "/OnClick_Show", "Dialog", kDialogsMap, "Dialogs/Scene/" + dialog);
}

// The menu: its picture, a welcome text, a column of buttons and the menu's
// song. "Continue" enters the game where the player's save left off and
// shows only while that save exists: each time the menu is entered its
// scenario "SaveCheck" shows or hides it. "New game" enters the first room
// afresh whatever was saved.
std::string MakeMenuMap()
{
    EXPECT_TRUE(CollectTypes());
    CDemoMapWriter map(kMenuMap);
    map.Add("", "MainMenu", "CHierarchyRoot");
    const std::string scene = "MainMenu/Scene";
    map.Add("MainMenu", "Scene", "CNonWideScene2D");
    AddPicture(map, scene, "Picture", "menu.png");
    AddCentredLabel(map, scene, "Welcome", "MENU_WELCOME", "label", 262, 120, 500, 60);
    const std::string resume = scene + "/Continue";
    AddSwitcher(map, scene, "Continue", "Demo/Game/RoomA", "menu_continue.png", 412, 250, 200, 60);
    AddSwitcherLook(map, "MainMenu", resume, "Hand", 200, 60);
    map.Set(resume, "Visible", "0");
    map.Add(resume, "Conditions_Save", "CSaveExistsCondition");
    AddSwitcher(map, scene, "NewGame", "Demo/Game/RoomA", "menu_new_game.png", 412, 320, 200, 60,
                "CForceNewGameSwitcher");
    AddSwitcherLook(map, "MainMenu", scene + "/NewGame", "Hand", 200, 60);
    // "Options" and "Players" open their dialogs of the dialogs map.
    AddDialogOpener(map, scene, "Options", "menu_options.png", "OptionsDialog", 412, 390, 200, 60);
    AddDialogOpener(map, scene, "Players", "menu_players.png", "PlayersDialog", 412, 460, 200, 60);
    AddSwitcher(map, scene, "Quit", "", "menu_quit.png", 412, 530, 200, 60, "CExitGameSwitcher");
    AddSwitcherLook(map, "MainMenu", scene + "/Quit", "Hand", 200, 60);
    // The achievement, locked until the attic is searched; read again each
    // time the menu is entered.
    const std::string trophy = scene + "/Trophy";
    map.Add(scene, "Trophy", "CAchievementItemPanel");
    Place(map, trophy, 760, 640, 240, 70);
    map.Refer(trophy, "Achievement", kAchievementsMap, "Achievements/Container/Attic");
    const char* const kLooks[][3] = {{"Locked", "Locked Content", "achievement_locked.png"},
                                     {"Unlocked", "Unlocked Content", "achievement_unlocked.png"}};
    for (const auto& [name, field, image] : kLooks) {
        map.Add(trophy, name, "CPanel");
        Place(map, trophy + "/" + name, 0, 0, 240, 70);
        map.Set(trophy + "/" + name, "Graphics.Texture Name", image);
        map.Refer(trophy, field, kMenuMap, trophy + "/" + name);
    }
    map.Connect("MainMenu", "OnEnterLocation", trophy, "GenerateList");
    // The players' dialogs play this as they close. The active player may
    // change only after the close ("Select" closes its dialog first), and the
    // achievements follow a newly active player at the next frame: so
    // "Continue" and the trophy are read anew a moment later.
    const std::string refresh = "MainMenu/PlayerRefresh";
    map.Add("MainMenu", "PlayerRefresh", "CScenario");
    map.Add(refresh, "Time", "CTrack");
    map.Add(refresh + "/Time", "End", "CKeyFloat");
    map.Set(refresh + "/Time/End", "Time Offset", "0.1");
    map.Connect(refresh, "OnEnd", trophy, "GenerateList");
    AddContinueLook(map, refresh, "OnEnd");
    map.Add("MainMenu", "SaveCheck", "CScenario");
    map.Connect("MainMenu", "OnEnterLocation", "MainMenu/SaveCheck", "Play");
    // At each start the players are checked: damaged ones are removed and
    // reported, and with no player the new one's name is asked, so options,
    // trophies and saves belong to a named player from the first minute.
    map.Add("MainMenu", "PlayerCheck", "CScenario");
    map.Add("MainMenu/PlayerCheck", "OnPlay_Check", "CCheckProfilesAction");
    map.Connect("MainMenu", "OnFirstEnterLocation", "MainMenu/PlayerCheck", "Play");
    AddContinueLook(map, "MainMenu/SaveCheck", "OnPlay");
    map.Add("MainMenu", "Music", "CLocation");
    map.Refer("MainMenu/Music", "Music.Location Playlist", kProjectFile, "Demo/MenuMusic");
    return Finish(map);
}

// A dialog of the dialogs map: its panel picture, hidden until it opens,
// over a dimmed screen. Opening moves it under the scene of the map on
// screen, which takes no second child of the same name: no dialog shares
// its name with a child of a scene it opens over.
void AddDialog(CDemoMapWriter& map, const std::string& name, const std::string& className, const std::string& image,
               float x, float y, float width, float height)
{
    const std::string path = "Dialogs/Scene/" + name;
    map.Add("Dialogs/Scene", name, className);
    Place(map, path, x, y, width, height);
    map.Set(path, "Graphics.Texture Name", image);
    map.Set(path, "Visible", "0");
    map.Set(path, "Screen Background", "1");
}

// A button of a dialog, which the dialog wires to its own handler through
// the named field. While a dialog holds the game the cursor stays the
// default one, so the button answers the pointer with its frame.
void AddDialogButton(CDemoMapWriter& map, const std::string& dialog, const std::string& name,
                     const std::string& field, const std::string& image, float x, float y, float width,
                     float height)
{
    const std::string button = AddImageButton(map, dialog, name, image, x, y, width, height);
    map.Refer(dialog, field, map.File(), button);
    AddPointerFrame(map, button, width, height);
}

// A question's "Yes" may be a switcher of the given class as well:
// accepting the question then also takes the player where it asked to go
// (out of the game, or back to the main menu).
void AddQuestion(CDemoMapWriter& map, const std::string& name, const std::string& className,
                 const std::string& textKey, const std::string& yesClass, const std::string& yesTarget)
{
    AddDialog(map, name, className, "dialog_question.png", 312, 264, 400, 240);
    const std::string dialog = "Dialogs/Scene/" + name;
    // Two lines of room for the question above the answers.
    AddLabel(map, dialog, "Text", textKey, "label", 20, 30, 360, 80);
    if (yesClass.empty()) {
        AddDialogButton(map, dialog, "Yes", "OK Widget", "dialog_yes.png", 50, 160, 120, 50);
    } else {
        AddSwitcher(map, dialog, "Yes", yesTarget, "dialog_yes.png", 50, 160, 120, 50, yesClass);
        map.Set(dialog + "/Yes", "Cursor", "Hand");
        AddPointerFrame(map, dialog + "/Yes", 120, 50);
        map.Refer(dialog, "OK Widget", map.File(), dialog + "/Yes");
    }
    AddDialogButton(map, dialog, "No", "Cancel Widget", "dialog_no.png", 230, 160, 120, 50);
}

// The report that the game could not be saved (a full disk, the save's file
// in the way), over the screen the game goes to; Continue then resumes the
// save before it, as the text says (the program's box at its end says so too).
void AddSaveFailedInfo(CDemoMapWriter& map)
{
    const std::string info = "Dialogs/Scene/SaveFailedInfo";
    AddDialog(map, "SaveFailedInfo", "CInfoSaveFailedDialog", "dialog_question.png", 312, 264, 400, 240);
    // Four lines: the failure and what "Continue" then resumes.
    AddLabel(map, info, "Text", "SAVE_FAILED", "label", 20, 8, 360, 150);
    AddDialogButton(map, info, "OK", "OK Widget", "dialog_ok.png", 140, 160, 120, 50);
}

// The dialogs map: the quit question that Escape opens in the main menu, and
// the in-game menu that Escape opens in the game (continue, options, help,
// back to the main menu after a question).
std::string MakeDialogsMap()
{
    EXPECT_TRUE(CollectTypes());
    CDemoMapWriter map(kDialogsMap);
    map.Add("", "Dialogs", "CHierarchyRoot");
    map.Add("Dialogs", "Scene", "CNonWideScene2D");
    AddQuestion(map, "QuitQuestion", "CQuestionQuitDialog", "QUIT_QUESTION", "CExitGameSwitcher", "");
    AddQuestion(map, "BackToMenuQuestion", "CQuestionBackToMenuDialog", "BACK_TO_MENU_QUESTION",
                "CHierarchySwitcher", "Demo/MainMenu");

    const std::string menu = "Dialogs/Scene/InGameMenu";
    AddDialog(map, "InGameMenu", "CInGameMenuDialog", "dialog_menu.png", 352, 184, 320, 400);
    AddCentredLabel(map, menu, "Title", "IN_GAME_MENU", "label", 20, 20, 280, 40);
    const char* const kButtons[][3] = {{"Continue", "Continue Widget", "dialog_continue.png"},
                                       {"Options", "Options Widget", "dialog_options.png"},
                                       {"Help", "Help Widget", "dialog_help_button.png"},
                                       {"MainMenu", "Back To Menu Widget Widget", "dialog_main_menu.png"}};
    float y = 90;
    for (const auto& [name, field, image] : kButtons) {
        AddDialogButton(map, menu, name, field, image, 40, y, 240, 50);
        y += 70;
    }

    // The options: the music and sound volumes, each a bar whose arrows
    // lower and raise it a step, and the tick boxes of the golden (custom)
    // cursor and of the aspect correction (the 4:3 picture kept unstretched,
    // with bars, in full screen), right of a column of names wide enough for
    // "Gold cursor" on one line. The arrows and the boxes show the light
    // frame of every other button under the pointer: the bar draws an arrow's
    // own over picture, the same frame drawn at the arrow's size.
    const std::string options = "Dialogs/Scene/OptionsDialog";
    AddDialog(map, "OptionsDialog", "COptionsDialog", "dialog_options_panel.png", 262, 169, 500, 430);
    AddCentredLabel(map, options, "Title", "OPTIONS_TITLE", "label", 20, 15, 460, 40);
    const char* const kBars[][3] = {{"Music", "OPTIONS_MUSIC", "Music volume scrollbar"},
                                    {"Sound", "OPTIONS_SOUND", "Sound volume scrollbar"}};
    float row = 80;
    // A row of the options: its name on the left, its control on the right.
    auto addRow = [&](const char* name, const char* textKey, const char* field, const char* className,
                      float width) {
        const std::string control = options + "/" + name;
        AddLabel(map, options, std::string(name) + "Label", textKey, "label", 30, row, 200, 40);
        map.Add(options, name, className);
        Place(map, control, 240, row, width, 40);
        map.Refer(options, field, map.File(), control);
        row += 70;
        return control;
    };
    for (const auto& [name, textKey, field] : kBars) {
        const std::string bar = addRow(name, textKey, field, "CScrollBar", 240);
        map.Set(bar, "Horizontal Scrollbar", "1");
        map.Set(bar, "Top Arrow Height", "40");
        map.Set(bar, "Bottom Arrow Height", "40");
        map.Set(bar, "Slider Height", "20");
        map.Set(bar, "Background Source", "options_bar.png");
        map.Set(bar, "Slider Source", "options_knob.png");
        map.Set(bar, "Top Arrow Source", "options_less.png");
        map.Set(bar, "Bottom Arrow Source", "options_more.png");
        map.Set(bar, "Top Arrow Over Source", "options_arrow_over.png");
        map.Set(bar, "Bottom Arrow Over Source", "options_arrow_over.png");
    }
    const char* const kBoxes[][3] = {{"Cursor", "OPTIONS_CURSOR", "Cursor checkbox"},
                                     {"Aspect", "OPTIONS_ASPECT", "Aspect correction checkbox"}};
    // The boxes are toggles: pictures of the box, empty and ticked, with the
    // hand cursor, which a check box has not, so that in the main menu they
    // answer the pointer as the dialog's buttons do.
    for (const auto& [name, textKey, field] : kBoxes) {
        const std::string box = addRow(name, textKey, field, "CToggleButton", 40);
        map.Set(box, "Graphics.Texture Name (up)", "options_box.png");
        map.Set(box, "Graphics.Texture Name (down)", "options_box_ticked.png");
        map.Set(box, "Graphics.Cursor", "Hand");
        AddPointerFrame(map, box, 40, 40);
    }
    AddDialogButton(map, options, "OK", "OK Widget", "dialog_ok.png", 100, row, 120, 50);
    AddDialogButton(map, options, "Cancel", "Cancel Widget", "dialog_cancel.png", 280, row, 120, 50);

    // The players: four name labels (a click selects, a second one chooses),
    // the chosen player's name, and new, delete and select; the new player's
    // name typed into an edit box. As a dialog closes, the menu's "Continue"
    // follows the save of the player then active.
    const std::string players = "Dialogs/Scene/PlayersDialog";
    AddDialog(map, "PlayersDialog", "CProfileDialog", "dialog_players_panel.png", 262, 184, 500, 400);
    // Names as people write them: letters and digits, and a space, a hyphen,
    // an apostrophe or a full stop between them ("Jo Ann", "O'Neil").
    map.Set(players, "Valid charset for profile name", kPlayerNameCharset);
    // Centred, clear of the close button in the corner.
    AddCentredLabel(map, players, "Title", "PLAYERS_TITLE", "label", 60, 15, 380, 40);
    // The active player's name after its caption, apart from the list.
    AddLabel(map, players, "ActiveCaption", "PLAYERS_ACTIVE", "label", 20, 60, 160, 40);
    AddLabel(map, players, "Active", "", "label", 180, 60, 300, 40);
    map.Refer(players, "Label with active profile name", map.File(), players + "/Active");
    // The selected player's frame: the dialog moves this panel, of a name
    // label's size, onto the selected label; the frame in it stands out
    // round the name.
    map.Add(players, "Selection", "CPanel");
    Place(map, players + "/Selection", 100, 110, 300, 40);
    map.Set(players + "/Selection", "Visible", "0");
    map.Set(players + "/Selection", "No Input", "1");
    AddLightFrame(map, players + "/Selection", "Frame", -kTextFramePadding, -kTextFramePadding,
                  300 + 2 * kTextFramePadding, 40 + 2 * kTextFramePadding);
    map.Refer(players, "Selected Panel", map.File(), players + "/Selection");
    for (int index = 1; index <= 4; ++index)
        AddLabel(map, players, "Player" + std::to_string(index), "", "label", 100, 60.0f + 50.0f * index, 300, 40);
    map.List(players, "Profile Labels",
             {players + "/Player1", players + "/Player2", players + "/Player3", players + "/Player4"});
    AddDialogButton(map, players, "New", "New Profile Button", "dialog_new.png", 40, 330, 120, 50);
    AddDialogButton(map, players, "Delete", "Delete Profile Button", "dialog_delete.png", 190, 330, 120, 50);
    AddDialogButton(map, players, "Select", "Select Profile Button", "dialog_select.png", 340, 330, 120, 50);
    // The way out without choosing, as Escape is: the close-ups' close
    // button in the panel's corner, the dialog's exit widget.
    AddDialogButton(map, players, "Close", "Exit Widget", "zoom_close.png", 444, 8, 48, 48);
    AddPlayerLooks(map, players, "OnAccept");
    AddPlayerLooks(map, players, "OnCancel");

    const std::string newPlayer = "Dialogs/Scene/NewPlayerDialog";
    AddDialog(map, "NewPlayerDialog", "CCreateNewProfileDialog", "dialog_question.png", 312, 264, 400, 240);
    AddLabel(map, newPlayer, "Text", "NEW_PLAYER", "label", 20, 20, 360, 40);
    map.Add(newPlayer, "NameBack", "CPanel");
    Place(map, newPlayer + "/NameBack", 50, 80, 300, 50);
    map.Set(newPlayer + "/NameBack", "Graphics.Texture Name", "dialog_edit.png");
    map.Set(newPlayer + "/NameBack", "No Input", "1");
    map.Add(newPlayer, "Name", "CEditBox");
    Place(map, newPlayer + "/Name", 60, 85, 280, 40);
    map.Set(newPlayer + "/Name", "Font Name", "label");
    map.Set(newPlayer + "/Name", "Active", "1");
    map.Refer(newPlayer, "Edit Box", map.File(), newPlayer + "/Name");
    map.Set(newPlayer, "Default Player Name", "PLAYER_DEFAULT");
    AddDialogButton(map, newPlayer, "OK", "OK Widget", "dialog_ok.png", 50, 160, 120, 50);
    AddDialogButton(map, newPlayer, "Cancel", "Cancel Widget", "dialog_cancel.png", 230, 160, 120, 50);
    // While no player is active the name must be given: "Cancel" is then
    // disabled and drawn dimmed.
    map.Set(newPlayer, "Inactive Cancel Color", "0.35:0.35:0.35:0.6");
    AddPlayerLooks(map, newPlayer, "OnAccept");
    AddQuestion(map, "DeletePlayerQuestion", "CQuestionDeleteProfileDialog", "DELETE_PLAYER_QUESTION", "", "");

    // The report of the players the start-up check found damaged and
    // removed: one line for each by its place in the list (a damaged
    // player's name cannot be trusted).
    const std::string damaged = "Dialogs/Scene/DamagedPlayersInfo";
    AddDialog(map, "DamagedPlayersInfo", "CInfoCorruptedProfilesDialog", "dialog_question.png", 312, 234, 400, 300);
    AddLabel(map, damaged, "Text", "DAMAGED_PLAYERS", "label", 20, 20, 360, 80);
    for (int line = 0; line < 4; ++line)
        AddLabel(map, damaged, "Line" + std::to_string(line + 1), "", "label",
                 20.0f + 190.0f * static_cast<float>(line % 2), 110.0f + 45.0f * static_cast<float>(line / 2), 170, 40);
    map.List(damaged, "Profile Labels",
             {damaged + "/Line1", damaged + "/Line2", damaged + "/Line3", damaged + "/Line4"});
    AddDialogButton(map, damaged, "OK", "OK Widget", "dialog_ok.png", 140, 230, 120, 50);
    // The check may have made another player the active one.
    AddPlayerLooks(map, damaged, "OnAccept");

    // What the players' dialogs answer to what they cannot do: "New" with
    // the list full, a name that is empty or taken, "Select" or "Delete"
    // with no player selected.
    const char* const kInfos[][3] = {{"ListFullInfo", "CInfoListFullDialog", "PLAYERS_FULL"},
                                     {"BadNameInfo", "CInfoBadProfileNameDialog", "BAD_PLAYER_NAME"},
                                     {"NoPlayerInfo", "CInfoNoProfileSelectedDialog", "NO_PLAYER_SELECTED"}};
    for (const auto& [name, className, textKey] : kInfos) {
        const std::string info = std::string("Dialogs/Scene/") + name;
        AddDialog(map, name, className, "dialog_question.png", 312, 264, 400, 240);
        AddLabel(map, info, "Text", textKey, "label", 20, 30, 360, 80);
        AddDialogButton(map, info, "OK", "OK Widget", "dialog_ok.png", 140, 160, 120, 50);
    }

    // The help: looking and taking, then how a held item is used and put
    // back (a slot offers no drag to a mouse, so the clicks are told).
    const std::string help = "Dialogs/Scene/HelpDialog";
    AddDialog(map, "HelpDialog", "CHelpDialog", "dialog_help.png", 212, 214, 600, 340);
    AddLabel(map, help, "Look", "HELP_LOOK", "label", 20, 20, 560, 40);
    AddLabel(map, help, "Use", "HELP_USE", "label", 20, 65, 560, 80);
    AddLabel(map, help, "Back", "HELP_BACK", "label", 20, 150, 560, 40);
    AddLabel(map, help, "Hint", "HELP_HINT", "label", 20, 195, 560, 40);
    AddDialogButton(map, help, "Close", "Exit Widget", "dialog_close.png", 240, 265, 120, 50);
    AddSaveFailedInfo(map);
    return Finish(map);
}

// The close-up scene over the location: a frame, the layers with the nodes
// that take the contents, and the opening and closing scenarios, which
// grow and shrink the close-up and hand the scene back when they end.
void AddZoomScene(CDemoMapWriter& map, const std::string& root, const std::string& parent)
{
    const std::string scene = parent + "/ZoomScene";
    map.Add(parent, "ZoomScene", "CZoomScene");
    // Over the location, clear of the HUD's bar.
    Place(map, scene, 0, 0, 1024, 672);
    map.Set(scene, "Visible", "0");
    const std::pair<const char*, const char*> layers[] = {{"ZoomLayer", "Content Node"},
                                                          {"PrevLayer", "Prev Content Node"},
                                                          {"NextLayer", "Show Next Node"},
                                                          {"MiniLayer", "MiniZoom Node"},
                                                          {"PopUpLayer", "PopUp Node"}};
    for (const auto& [layer, field] : layers) {
        const std::string path = scene + "/" + layer;
        map.Add(scene, layer, "CWidget");
        map.Set(path, "Visible", "0");
        // The close-up's layer, the group that grows, spans the scene from its
        // corner: the scene moves it from the switcher to there.
        const bool grows = std::string(layer) == "ZoomLayer";
        if (grows)
            Place(map, path, 0, 0, 1024, 672);
        else
            Place(map, path, 192, 76, 640, 480);
        if (grows) {
            map.Add(path, "Frame", "CPanel");
            Place(map, path + "/Frame", 172, 56, 680, 520);
            map.Set(path + "/Frame", "Graphics.Texture Name", "zoom_frame.png");
            Blend(map, path + "/Frame");
            map.Refer(scene, "Frame", map.File(), path + "/Frame");
        }
        map.Add(path, "Node", "CWidget");
        if (grows)
            Place(map, path + "/Node", 192, 76, 640, 480);
        map.Refer(scene, field, map.File(), path + "/Node");
    }
    const std::string grows = scene + "/ZoomLayer";
    map.Refer(scene, "Anim Group", map.File(), grows);
    // The close-up grows out of its switcher and shrinks back into it: the
    // scene writes the switcher's place into the opening's first position
    // key when it opens and into the closing's last one when it closes.
    AddScenario(map, root, "ZoomOpening", kZoomSeconds,
                {Vec2Track(grows, "Transformation.Position", "0:0", "0:0"),
                 Vec2Track(grows, "Transformation.Scale", "0.1:0.1", "1:1")});
    AddScenario(map, root, "ZoomClosing", kZoomSeconds,
                {Vec2Track(grows, "Transformation.Position", "0:0", "0:0"),
                 Vec2Track(grows, "Transformation.Scale", "1:1", "0.1:0.1")});
    map.Refer(scene, "Zoom.Position First Key", map.File(), root + "/ZoomOpening/Track1/Start");
    map.Refer(scene, "Zoom.Position Last Key", map.File(), root + "/ZoomClosing/Track1/End");
    map.Connect(scene, "OnShowFirst", root + "/ZoomOpening", "Play");
    map.Connect(root + "/ZoomOpening", "OnEnd", scene, "AfterShow");
    map.Connect(scene, "OnHideLast", root + "/ZoomClosing", "Play");
    map.Connect(root + "/ZoomClosing", "OnEnd", scene, "AfterHide");
}

// A close-up's red button in its top right corner, which closes it.
void AddCloseButton(CDemoMapWriter& map, const std::string& content)
{
    map.Add(content, "Close", "CButton");
    Place(map, content + "/Close", 584, 8, 48, 48);
    map.Set(content + "/Close", "Graphics.Texture Name (up)", "zoom_close.png");
    map.Set(content + "/Close", "Graphics.Cursor", "Hand");
    AddPointerFrame(map, content + "/Close", 48, 48);
    for (const char* click : {"OnMouseLeftClick", "OnTouchClick"})
        map.Connect(content + "/Close", click, content, "Hide");
}

// The diary's objectives, below its page generator in the HUD's map.
const std::string kObjectives = "HUDMap/HUDScene/Diary/Objectives/Generator";

// An action of the list that lists (unlock) or ticks off (complete) one of
// the diary's objectives.
void AddObjectiveAction(CDemoMapWriter& map, const std::string& parent, const std::string& name, bool complete,
                        const std::string& objective)
{
    map.Add(parent, name, complete ? "CCompleteDiaryObjectiveAction" : "CUnlockDiaryObjectiveAction");
    map.Refer(parent + "/" + name, "Target", kHudMap, kObjectives + "/" + objective);
}

// A scenario of the map's root played each time the map is entered: its
// "OnPlay" list moves the story on.
std::string AddStoryCheck(CDemoMapWriter& map, const std::string& root)
{
    const std::string story = root + "/Story";
    map.Add(root, "Story", "CScenario");
    map.Connect(root, "OnEnterLocation", story, "Play");
    return story;
}

// The drawer under the table top opens its close-up, which holds the key
// and a close button.
void AddDrawer(CDemoMapWriter& map)
{
    map.Add("RoomA/Scene", "DrawerFront", "CZoomSwitcher");
    Place(map, "RoomA/Scene/DrawerFront", 170, 490, 120, 36);
    map.Set("RoomA/Scene/DrawerFront", "Graphics.Texture Name", "drawer.png");
    map.Refer("RoomA/Scene/DrawerFront", "Target", kRoomAMap, "RoomA/Scene/Drawer");
    AddPointerFrame(map, "RoomA/Scene/DrawerFront", 120, 36);
    const std::string drawer = "RoomA/Scene/Drawer";
    map.Add("RoomA/Scene", "Drawer", "CZoomContent");
    Place(map, drawer, 0, 0, 640, 480);
    map.Add(drawer, "Inside", "CPanel");
    Place(map, drawer + "/Inside", 0, 0, 640, 480);
    map.Set(drawer + "/Inside", "Graphics.Texture Name", "drawer_inside.png");
    map.Add(drawer, "Key", "CItemObject");
    PlaceMiddle(map, drawer + "/Key", 320, 240, 64, 32);
    map.Set(drawer + "/Key", "Graphics.Texture Name", "key.png");
    Blend(map, drawer + "/Key");
    map.Refer(drawer + "/Key", "Item reference", kItemsMap, "Items/Key");
    AddObjectiveAction(map, drawer + "/Key", "OnPickup_Found", true, "FindKey");
    AddCloseButton(map, drawer);
}

// A painted character in room A starts a chat of two states on a click:
// a greeting answered with a question, then the advice answered with
// thanks, which ends the chat. The panel shows the state's text in its
// header and the answers offered below it.
void AddChat(CDemoMapWriter& map)
{
    // An element with the speech cursor: a click runs its "OnSpeech" list.
    const std::string character = "RoomA/Scene/Character";
    map.Add("RoomA/Scene", "Character", "CActiveElement");
    Place(map, character, 420, 230, 140, 300);
    map.Set(character, "Default Texture", "character.png");
    SetImageSize(map, character, "character.png", "Def Tex Width", "Def Tex Height");
    map.Set(character, "Graphics.Texture Name", "character.png");
    Blend(map, character);
    map.Set(character, "Cursor type", "Speech");
    AddPointerFrame(map, character, 140, 300);
    map.Add(character, "OnSpeech_Talk", "CInvokeChatAction");
    map.Refer(character + "/OnSpeech_Talk", "Target Chat", kRoomAMap, "RoomA/Talk");

    const std::string panel = "RoomA/Scene/ChatPanel";
    map.Add("RoomA/Scene", "ChatPanel", "CChatPanel");
    Place(map, panel, 112, 440, 800, 200);
    map.Set(panel, "Graphics.Texture Name", "chat_panel.png");
    AddLabel(map, panel, "Header", "", "label", 20, 20, 760, 60);
    AddLabel(map, panel, "Answer1", "", "label", 40, 100, 720, 40);
    AddLabel(map, panel, "Answer2", "", "label", 40, 145, 720, 40);
    map.Refer(panel, "Header Label", kRoomAMap, panel + "/Header");
    map.List(panel, "Option Labels", {panel + "/Answer1", panel + "/Answer2"});
    for (const char* answer : {"Answer1", "Answer2"}) {
        // An answer shows its frame while the pointer is on it.
        AddPointerFrame(map, panel + "/" + answer, 720, 40, kTextFramePadding);
    }

    const std::string chat = "RoomA/Talk";
    map.Add("RoomA", "Talk", "CChat");
    map.Refer(chat, "Starting State", kRoomAMap, chat + "/Greeting");
    struct SDemoChatState
    {
        const char* name;
        const char* header;
        const char* answer;
        const char* next;
    };
    const SDemoChatState states[] = {{"Greeting", "CHAT_GREETING", "CHAT_ASK", "Advice"},
                                     {"Advice", "CHAT_ADVICE", "CHAT_THANKS", nullptr}};
    for (const SDemoChatState& state : states) {
        const std::string path = chat + "/" + state.name;
        map.Add(chat, state.name, "CChatState");
        map.Set(path, "Header Text", state.header);
        map.Add(path, "Answer", "CChatOption");
        map.Set(path + "/Answer", "Text", state.answer);
        if (state.next)
            map.Refer(path + "/Answer", "Next State", kRoomAMap, chat + "/" + state.next);
        map.List(path, "Options", {path + "/Answer"});
    }
}

// Room A: the key in the drawer's close-up and the locked door. The key
// used on the door opens it, is used up and shows the way to room B.
std::string MakeRoomAMap()
{
    EXPECT_TRUE(CollectTypes());
    CDemoMapWriter map(kRoomAMap);
    map.Add("", "RoomA", "CHierarchyRoot");
    map.Add("RoomA", "Scene", "CNonWideScene2D");
    AddPicture(map, "RoomA/Scene", "Picture", "room_a.png");
    AddLabel(map, "RoomA/Scene", "Name", "ROOM_A", "label", 40, 30, 300, 50);
    const std::string door = "RoomA/Scene/Door";
    map.Add("RoomA/Scene", "Door", "CActiveElement");
    Place(map, door, 600, 280, 160, 280);
    map.Set(door, "Default Texture", "door_closed.png");
    SetImageSize(map, door, "door_closed.png", "Def Tex Width", "Def Tex Height");
    map.Set(door, "Graphics.Texture Name", "door_closed.png");
    const std::pair<const char*, const char*> states[] = {{"Closed", "door_closed.png"},
                                                          {"Open", "door_open.png"}};
    for (const auto& [name, image] : states) {
        const std::string state = door + "/States_" + name;
        map.Add(door, std::string("States_") + name, "CActiveElementState");
        map.Set(state, "State Name", name);
        map.Set(state, "State Image", image);
        // The element takes the state's size when it shows it; without a
        // renderer to measure the picture the writer reads it from the file.
        SetImageSize(map, state, image, "m_Width", "m_Height");
        map.Set(state, "SizeOk", "1");
    }
    map.Set(door, "m_CurState", "Closed");
    AddPointerFrame(map, door, 160, 280);
    map.Add(door, "OnUseItem_Key", "CUseItemAction");
    map.Refer(door + "/OnUseItem_Key", "Target", kItemsMap, "Items/Key");
    map.Add(door + "/OnUseItem_Key", "Actions_Open", "CSetStateAction");
    map.Refer(door + "/OnUseItem_Key/Actions_Open", "Target", kRoomAMap, door);
    map.Set(door + "/OnUseItem_Key/Actions_Open", "State", "Open");
    map.Add(door + "/OnUseItem_Key", "Actions_Way", "CShowAction");
    map.List(door + "/OnUseItem_Key/Actions_Way", "Target", {"RoomA/Scene/ToRoomB", "RoomA/Scene/Doorway"});
    map.Set(door + "/OnUseItem_Key/Actions_Way", "Fade time", "0");
    AddSwitcher(map, "RoomA/Scene", "ToRoomB", "Demo/Game/RoomB", "sign_room_b.png", 590, 200, 180, 60);
    AddSwitcherLook(map, "RoomA", "RoomA/Scene/ToRoomB", "Nav Forward", 180, 60);
    map.Set("RoomA/Scene/ToRoomB", "Visible", "0");
    // The open doorway leads on as the sign does: drawn as the open door
    // over the door element, it shows with the sign.
    AddSwitcher(map, "RoomA/Scene", "Doorway", "Demo/Game/RoomB", "door_open.png", 600, 280, 160, 280);
    AddSwitcherLook(map, "RoomA", "RoomA/Scene/Doorway", "Nav Forward", 160, 280);
    map.Set("RoomA/Scene/Doorway", "Visible", "0");
    AddDrawer(map);
    AddChat(map);
    AddZoomScene(map, "RoomA", "RoomA/Scene");
    AddObjectiveAction(map, AddStoryCheck(map, "RoomA"), "OnPlay_FindKey", false, "FindKey");
    return Finish(map);
}

// Room B's door is locked by a lights-out lock: the door opens its
// close-up, whose showing starts the three-button minigame. The first
// button also flips the second; all three lit finish it, which closes the
// close-up and plays a sparkle on the door.
void AddLock(CDemoMapWriter& map)
{
    map.Add("RoomB/Scene", "Door", "CZoomSwitcher");
    Place(map, "RoomB/Scene/Door", kLockDoorX, kLockDoorY, 160, 280);
    map.Set("RoomB/Scene/Door", "Graphics.Texture Name", "lock_door.png");
    map.Refer("RoomB/Scene/Door", "Target", kRoomBMap, "RoomB/Scene/Lock");
    AddPointerFrame(map, "RoomB/Scene/Door", 160, 280);
    const std::string lock = "RoomB/Scene/Lock";
    map.Add("RoomB/Scene", "Lock", "CZoomContent");
    Place(map, lock, 0, 0, 640, 480);
    map.Add(lock, "Panel", "CPanel");
    Place(map, lock + "/Panel", 0, 0, 640, 480);
    map.Set(lock + "/Panel", "Graphics.Texture Name", "lock_panel.png");
    const std::string game = lock + "/Game";
    map.Add(lock, "Game", "CToggleLinkedButtonsMinigame");
    Place(map, game, 0, 0, 640, 480);
    for (int index = 0; index < 3; ++index) {
        const std::string name = "b" + std::to_string(index + 1);
        map.Add(game, name, "CLinkedToggleButton");
        Place(map, game + "/" + name, 100.0f + 160.0f * static_cast<float>(index), 180, 120, 120);
        map.Set(game + "/" + name, "Graphics.Texture Name (up)", "lock_off.png");
        map.Set(game + "/" + name, "Graphics.Texture Name (down)", "lock_on.png");
        // The lock's buttons show only whether they are lit; the cursor
        // shows that they take clicks.
        map.Set(game + "/" + name, "Graphics.Cursor", "Hand");
    }
    map.List(game + "/b1", "Connected buttons", {game + "/b2"});
    AddCloseButton(map, lock);
    map.Add(lock, "OnShow_Start", "CStartMGAction");
    map.Refer(lock + "/OnShow_Start", "Minigame", kRoomBMap, game);
    map.Connect(game, "Minigame finished", lock, "Hide");
    map.Add("RoomB/Scene", "Sparkle", "CParticleEffect2D");
    Place(map, "RoomB/Scene/Sparkle", kLockDoorX + 80, kLockDoorY + 140, 50, 50);
    map.Set("RoomB/Scene/Sparkle", "Effect File", kSparkleEffect);
    map.Add(game, "OnFinished_Sparkle", "CPlayFXAction");
    map.Refer(game + "/OnFinished_Sparkle", "Particle", kRoomBMap, "RoomB/Scene/Sparkle");
    AddObjectiveAction(map, game, "OnFinished_Done", true, "OpenLock");
}

// Once the lock is solved and the attic searched, room B's door stands open
// on the way to the end: checked each time the room is entered and when the
// lock is solved there. The open door is an element whose use switches to
// the end through a switcher of no size: a use is a step the hint finds,
// where a switcher only leads to one in the map it enters, and the end's
// map holds none.
void AddWayToTheEnd(CDemoMapWriter& map)
{
    const std::string exit = "RoomB/Scene/Exit";
    map.Add("RoomB/Scene", "Exit", "CActiveElement");
    Place(map, exit, kLockDoorX, kLockDoorY, 160, 280);
    map.Set(exit, "Default Texture", "door_open.png");
    SetImageSize(map, exit, "door_open.png", "Def Tex Width", "Def Tex Height");
    map.Set(exit, "Graphics.Texture Name", "door_open.png");
    map.Set(exit, "Cursor type", "Nav Forward");
    AddPointerFrame(map, exit, 160, 280);
    map.Set(exit, "Visible", "0");
    AddSwitcher(map, "RoomB/Scene", "ToEnding", "Demo/Game/Ending", "", 0, 0, 0, 0);
    map.Add(exit, "OnUse_ToEnding", "CSwitchAction");
    map.Refer(exit + "/OnUse_ToEnding", "Target", kRoomBMap, "RoomB/Scene/ToEnding");
    const std::string story = AddStoryCheck(map, "RoomB");
    map.Connect("RoomB/Scene/Lock/Game", "Minigame finished", story, "Play");
    AddObjectiveAction(map, story, "OnPlay_OpenLock", false, "OpenLock");
    AddObjectiveAction(map, story, "OnPlay_SearchAttic", false, "SearchAttic");
    const char* const kDoors[][3] = {{"OnPlay_Open", "CShowAction", "RoomB/Scene/Exit"},
                                     {"OnPlay_Shut", "CHideAction", "RoomB/Scene/Door"}};
    for (const auto& [name, action, target] : kDoors) {
        const std::string path = story + "/" + name;
        map.Add(story, name, action);
        map.List(path, "Target", {target}, kRoomBMap);
        map.Set(path, "Fade time", "0");
        map.Add(path, "Conditions_Lock", "CMinigamePassedCondition");
        map.Refer(path + "/Conditions_Lock", "Minigame", kRoomBMap, "RoomB/Scene/Lock/Game");
        map.Add(path, "Conditions_Attic", "CHOPassedCondition");
        map.Refer(path + "/Conditions_Attic", "Ho instance", kHoMap, "HOScene/Scene/Hunt");
    }
}

// Room B: the way back, the hidden-object scene and the locked door.
std::string MakeRoomBMap()
{
    EXPECT_TRUE(CollectTypes());
    CDemoMapWriter map(kRoomBMap);
    map.Add("", "RoomB", "CHierarchyRoot");
    map.Add("RoomB", "Scene", "CNonWideScene2D");
    AddPicture(map, "RoomB/Scene", "Picture", "room_b.png");
    AddLabel(map, "RoomB/Scene", "Name", "ROOM_B", "label", 40, 30, 300, 50);
    AddSwitcher(map, "RoomB/Scene", "ToRoomA", "Demo/Game/RoomA", "sign_room_a.png", 60, 400, 180, 60);
    AddSwitcherLook(map, "RoomB", "RoomB/Scene/ToRoomA", "Nav Back", 180, 60);
    map.Add("RoomB/Scene", "ToHOScene", "CHOSwitcher");
    Place(map, "RoomB/Scene/ToHOScene", 700, 420, 160, 120);
    map.Refer("RoomB/Scene/ToHOScene", "Target", kProjectFile, "Demo/Game/HOScene");
    map.Set("RoomB/Scene/ToHOScene", "Graphics.Texture Name", "ho_switch.png");
    map.Set("RoomB/Scene/ToHOScene", "Switch sound", "click.snd");
    AddSwitcherLook(map, "RoomB", "RoomB/Scene/ToHOScene", "", 160, 120);
    // Lit while its scene waits: the switcher plays its particle effect
    // then, and lets it die out once the scene is finished.
    map.Add("RoomB/Scene", "HOGlow", "CParticleEffect2D");
    Place(map, "RoomB/Scene/HOGlow", 780, 480, 50, 50);
    map.Set("RoomB/Scene/HOGlow", "Effect File", kSparkleEffect);
    map.Set("RoomB/Scene/HOGlow", "Looped", "1");
    map.Refer("RoomB/Scene/ToHOScene", "Particle", kRoomBMap, "RoomB/Scene/HOGlow");
    AddLock(map);
    AddWayToTheEnd(map);
    AddZoomScene(map, "RoomB", "RoomB/Scene");
    return Finish(map);
}

// The hidden-object scene: the attic's picture with two cups and a candle
// to find, the list along the bottom naming them, and the way back to room B
// below the list, which a finished scene takes by itself.
std::string MakeHoSceneMap()
{
    EXPECT_TRUE(CollectTypes());
    CDemoMapWriter map(kHoMap);
    map.Add("", "HOScene", "CHierarchyRoot");
    map.Add("HOScene", "Scene", "CNonWideScene2D");
    AddPicture(map, "HOScene/Scene", "Picture", "ho_scene.png");
    const std::string hunt = "HOScene/Scene/Hunt";
    map.Add("HOScene/Scene", "Hunt", "CHOInstance");
    map.Set(hunt, "HO Required Items count", "3");
    map.Set(hunt, "HO Finding Sound", "found.snd");
    for (const SDemoHoItem& item : kDemoHoItems) {
        const std::string path = hunt + "/" + item.name;
        map.Add(hunt, item.name, "CHOItem");
        Place(map, path, item.x, item.y, item.width, item.height);
        map.Set(path, "HO Item name", item.textKey);
        map.Set(path, "Graphics.Texture Name", item.image);
        Blend(map, path);
    }
    const std::string list = "HOScene/Scene/List";
    map.Add("HOScene/Scene", "List", "CHOInventory");
    map.Add(list, "Panel", "CPanel");
    Place(map, list + "/Panel", 0, 672, 1024, 96);
    map.Set(list + "/Panel", "Graphics.Texture Name", "ho_list.png");
    map.Add(list, "Labels", "CWidget");
    Place(map, list + "/Labels", 250, 680, 524, 80);
    map.Refer(list, "Labels area", kHoMap, list + "/Labels");
    map.Set(list, "Font", "label");
    // A found item's name stays in the list, dimmed.
    map.Set(list, "Found items color", "0.55:0.55:0.55:1");
    // A found item flies along a curve to its name in the list, shrinking,
    // and vanishes there; the scene counts it when its flight ends.
    map.Set(list, "Item fly to inventory", "1");
    map.Set(list, "Use Curved HoItem Flight", "1");
    map.Refer(list, "Item found scenario", kHoMap, "HOScene/Found");
    AddObjectiveAction(map, list, "OnHoFinished_Done", true, "SearchAttic");
    const std::string back = list + "/Back";
    map.Add(list, "Back", "CBackSwitcher");
    Place(map, back, 30, 690, 180, 60);
    map.Refer(back, "Target", kProjectFile, "Demo/Game/RoomB");
    map.Set(back, "Graphics.Texture Name", "sign_back.png");
    map.Set(back, "Switch sound", "click.snd");
    AddSwitcherLook(map, "HOScene", back, "", 180, 60);
    AddScenario(map, "HOScene", "Found", kFoundFlightSeconds,
                {Vec2Track("", "Transformation.Scale", "1:1", "0.5:0.5"), {"", "Visible", "CKeyBool", "State", "1", "0"}});
    return Finish(map);
}

// The closing scene: "The end" over the title's picture, without the HUD.
// Entering it marks the game finished, which deletes the player's save;
// after its time it goes back to the menu.
std::string MakeEndingMap()
{
    EXPECT_TRUE(CollectTypes());
    CDemoMapWriter map(kEndingMap);
    const std::string show = AddTitleScreen(map, "Ending", "THE_END", kEndingSeconds);
    map.Connect("Ending", "OnEnterLocation", show, "Play");
    map.Add(show, "OnPlay_HideHUD", "CHideAction");
    map.List(show + "/OnPlay_HideHUD", "Target", {"HUDMap/HUDScene/HUD"}, kHudMap);
    map.Set(show + "/OnPlay_HideHUD", "Fade time", "0");
    map.Add(show, "OnPlay_Finished", "CPlayerFinishedGameAction");
    return Finish(map);
}

// The game's items: the key.
std::string MakeItemsMap()
{
    EXPECT_TRUE(CollectTypes());
    CDemoMapWriter map(kItemsMap);
    map.Add("", "Items", "CHierarchyRoot");
    map.Add("Items", "Key", "CItem");
    map.Set("Items/Key", "Item name", "ITEM_KEY");
    map.Set("Items/Key", "Graphics.Icon Image", "key.png");
    map.Set("Items/Key", "Graphics.Item Box Icon Image", "key.png");
    // The picture its flight carries.
    map.Set("Items/Key", "Graphics.Texture Name", "key.png");
    Blend(map, "Items/Key");
    PlaceMiddle(map, "Items/Key", 0, 0, 64, 32);
    return Finish(map);
}

// The diary's dark ink, in which its title and open objectives are written.
constexpr const char* kDiaryInk = "0.2:0.12:0.05:1";

// The diary: the HUD's button opens it over the screen on a page that lists
// the story's objectives, each ticked off as the player gets on; a click
// beside the page closes it. The maps where the story moves on list and
// complete the objectives.
void AddDiary(CDemoMapWriter& map)
{
    const std::string scene = "HUDMap/HUDScene";
    const std::string button = scene + "/HUD/Diary";
    map.Add(scene + "/HUD", "Diary", "CDiaryButton");
    Place(map, button, 30, 18, 140, 60);
    map.Set(button, "Graphics.Texture Name (up)", "hud_diary.png");
    map.Set(button, "Graphics.Cursor", "Hand");
    AddPointerFrame(map, button, 140, 60);
    const std::string diary = scene + "/Diary";
    map.Add(scene, "Diary", "CDiary");
    map.Set(diary, "Visible", "0");
    map.Refer(diary, "Diary button", kHudMap, button);
    AddScenario(map, scene, "DiaryOpen", kZoomSeconds, {{diary, "Visible", "CKeyBool", "State", "1", "1"}});
    AddScenario(map, scene, "DiaryClose", kZoomSeconds, {{diary, "Visible", "CKeyBool", "State", "1", "0"}});
    map.Refer(button, "Open diary scenario", kHudMap, scene + "/DiaryOpen");
    map.Refer(button, "Close diary scenario", kHudMap, scene + "/DiaryClose");

    const std::string tab = diary + "/Objectives";
    map.Add(diary, "Objectives", "CDiaryTab");
    Place(map, tab, 162, 104, 700, 560);
    map.Add(tab, "Page", "CPanel");
    Place(map, tab + "/Page", 0, 0, 700, 560);
    map.Set(tab + "/Page", "Graphics.Texture Name", "diary_page.png");
    AddCentredLabel(map, tab, "Title", "DIARY_TITLE", "title", 40, 24, 620, 80);
    // Dark ink on the cream page, as the open objectives have.
    map.Set(tab + "/Title", "Color", kDiaryInk);
    const std::string generator = tab + "/Generator";
    map.Add(tab, "Generator", "CDiaryPageGenerator");
    map.Add(generator, "Area", "CDiaryPageGenerationArea");
    Place(map, generator + "/Area", 90, 120, 560, 400);
    map.Set(generator, "Objective not accomplished image", "diary_todo.png");
    map.Set(generator, "Objective accomplished image", "diary_done.png");
    // Open objectives in dark ink, done ones faded.
    const char* const kStyles[][3] = {{"ActiveTitle", "Active title font style", kDiaryInk},
                                      {"ActiveText", "Active desc font style", "0.35:0.25:0.15:1"},
                                      {"DoneTitle", "Inactive title font style", "0.6:0.55:0.45:1"},
                                      {"DoneText", "Inactive desc font style", "0.6:0.55:0.45:1"}};
    for (const auto& [name, field, tint] : kStyles) {
        const std::string style = generator + "/" + name;
        map.Add(generator, name, "CDiaryObjectiveStyle");
        map.Set(style, "Font Name", "label");
        map.Set(style, "Color", tint);
        map.Set(style, "Visible", "0");
        map.Refer(generator, field, kHudMap, style);
    }
    const char* const kGoals[][3] = {{"FindKey", "GOAL_KEY", "GOAL_KEY_TEXT"},
                                     {"OpenLock", "GOAL_LOCK", "GOAL_LOCK_TEXT"},
                                     {"SearchAttic", "GOAL_ATTIC", "GOAL_ATTIC_TEXT"}};
    for (const auto& [name, title, text] : kGoals) {
        map.Add(generator, name, "CDiaryObjective");
        map.Set(generator + "/" + name, "Title", title);
        map.Set(generator + "/" + name, "Description", text);
    }
}

// The HUD: a bar along the bottom with the inventory's four slots and the
// strip that opens it under the pointer, the hint
// button with its hint system, the way back to the menu, and the bar's
// scenarios for leaving the screen and coming back.
std::string MakeHudMap()
{
    EXPECT_TRUE(CollectTypes());
    CDemoMapWriter map(kHudMap);
    map.Add("", "HUDMap", "CHierarchyRoot");
    map.Add("HUDMap", "HUDScene", "CNonWideScene2D");
    const std::string hud = "HUDMap/HUDScene/HUD";
    map.Add("HUDMap/HUDScene", "HUD", "CHUD");
    Place(map, hud, 0, 672, 1024, 96);
    map.Set(hud, "Graphics.Texture Name", "hud_bar.png");
    // The bar closes by itself a while after it opened; the pointer over its
    // strip, or a tap on it, opens it again.
    map.Add(hud, "BarArea", "CInventorySlideArea");
    Place(map, hud + "/BarArea", 200, 0, 380, 96);
    map.Add(hud, "Inventory", "CInventory");
    Place(map, hud + "/Inventory", 200, 8, 380, 80);
    // A picked-up item rests a moment in the middle of the screen, then flies
    // to its slot; at the default 200 pixels a second the flight took three seconds.
    map.Set(hud + "/Inventory", "Item Flight.Averange Speed", "800");
    map.Set(hud + "/Inventory", "Item Flight.Min flight time", "0.3");
    map.Connect(hud + "/BarArea", "OnMouseEnter", hud + "/Inventory", "NotifyOnMouseEnter");
    map.Connect(hud + "/BarArea", "OnMouseLeave", hud + "/Inventory", "NotifyOnMouseLeave");
    for (int index = 0; index < 4; ++index) {
        const std::string name = "Slot" + std::to_string(index + 1);
        map.Add(hud + "/Inventory", name, "CInventorySlot");
        PlaceMiddle(map, hud + "/Inventory/" + name, 100.0f * static_cast<float>(index) + 40.0f, 40, 80, 80);
    }
    // The closed bar's slots lie under a dark veil, which the bar's opening
    // lifts (its open behaviour poses the veil's scenario at the bar's
    // progress): a tap that only opens the bar is seen to do so.
    const std::string veil = hud + "/Closed";
    map.Add(hud, "Closed", "CPanel");
    Place(map, veil, 200, 8, 380, 80);
    map.Set(veil, "Graphics.Texture Name", "_blackTex.png");
    map.Set(veil, "Color", "1:1:1:0.6");
    Blend(map, veil);
    map.Set(veil, "No Input", "1");
    AddScenario(map, "HUDMap/HUDScene", "BarOpening", 0.25f,
                {{veil, "Color", "CKeyColor", "Color", "1:1:1:0.6", "1:1:1:0"}});
    map.Add(hud + "/Inventory", "Open Behavior_Veil", "CInvOpenBehaviorScenario");
    map.Refer(hud + "/Inventory/Open Behavior_Veil", "Scenario", kHudMap, "HUDMap/HUDScene/BarOpening");
    AddImageButton(map, hud, "Hint", "hud_hint.png", 680, 18, 140, 60);
    AddPointerFrame(map, hud + "/Hint", 140, 60);
    map.Add(hud, "Hints", "CHintSystem");
    map.Refer(hud + "/Hints", "Hint button", kHudMap, hud + "/Hint");
    // A hint plays a copy of this scenario on its target: the copy's golden
    // arrow grows from its tip at the target's corner and goes after its time.
    const std::string mark = "HUDMap/HUDScene/HintShow/Mark";
    map.Add("HUDMap/HUDScene", "HintShow", "CScenario");
    map.Add("HUDMap/HUDScene/HintShow", "Mark", "CPanel");
    Place(map, mark, 0, 0, 48, 48);
    map.Set(mark, "Graphics.Texture Name", "hint_mark.png");
    Blend(map, mark);
    map.Set(mark, "Visible", "0");
    // Clicks go through it to what it points at.
    map.Set(mark, "No Input", "1");
    AddScenario(map, "HUDMap/HUDScene", "HintShow", kHintSeconds,
                {Vec2Track(mark, "Transformation.Scale", "1.6:1.6", "1:1"),
                 {mark, "Visible", "CKeyBool", "State", "1", "0"}},
                false);
    for (const char* field : {"HO hint scenario", "Item hint scenario", "Item in Inv hint scenario", "AE hint scenario",
                              "HO switcher hint scenario", "MG switcher hint scenario",
                              "Location switcher hint scenario", "Zoom switcher hint scenario"})
        map.Refer(hud + "/Hints", field, kHudMap, "HUDMap/HUDScene/HintShow");
    AddSwitcher(map, hud, "Menu", "Demo/MainMenu", "hud_menu.png", 864, 18, 140, 60);
    AddSwitcherLook(map, "HUDMap/HUDScene", hud + "/Menu", "Hand", 140, 60);
    map.Refer(hud, "Menu button", kHudMap, hud + "/Menu");
    // A full-screen hidden-object scene has a list of its own where the bar
    // was: the bar slides away below the screen and comes back after. The
    // scenarios go along with the HUD's scene into each location's map.
    AddScenario(map, "HUDMap/HUDScene", "BarAway", kZoomSeconds,
                {Vec2Track(hud, "Transformation.Position", "0:672", "0:768"),
                 {hud, "Visible", "CKeyBool", "State", "1", "0"}});
    AddScenario(map, "HUDMap/HUDScene", "BarBack", kZoomSeconds,
                {Vec2Track(hud, "Transformation.Position", "0:768", "0:672"),
                 {hud, "Visible", "CKeyBool", "State", "1", "1"}});
    map.Refer(hud + "/Inventory", "Full Hide effect scenario", kHudMap, "HUDMap/HUDScene/BarAway");
    map.Refer(hud + "/Inventory", "Revert Full Hide effect scenario", kHudMap, "HUDMap/HUDScene/BarBack");
    // In minigame mode the inventory's full hide slides the bar away, and
    // the skip button shows where the bar was (beside it, so it stays), with
    // a bar below it that fills over the skip delay (the scenario is
    // stretched to it) before the button may be used.
    const std::string skip = "HUDMap/HUDScene/MgSkip";
    map.Add("HUDMap/HUDScene", "MgSkip", "CWidget");
    Place(map, skip, 680, 684, 140, 76);
    map.Set(skip, "Visible", "0");
    map.Add(skip, "Skip", "CButton");
    Place(map, skip + "/Skip", 0, 0, 140, 60);
    map.Set(skip + "/Skip", "Graphics.Texture Name (up)", "hud_skip.png");
    map.Set(skip + "/Skip", "Graphics.Cursor", "Hand");
    AddPointerFrame(map, skip + "/Skip", 140, 60);
    // Until the bar has filled the button takes no click, and a dark veil
    // over it says so.
    map.Add(skip + "/Skip", "Wait", "CPanel");
    Place(map, skip + "/Skip/Wait", 0, 0, 140, 60);
    map.Set(skip + "/Skip/Wait", "Graphics.Texture Name", "_blackTex.png");
    map.Set(skip + "/Skip/Wait", "Color", "1:1:1:0.6");
    Blend(map, skip + "/Skip/Wait");
    map.Set(skip + "/Skip/Wait", "No Input", "1");
    map.Add(skip, "Bar", "CPanel");
    Place(map, skip + "/Bar", 0, 66, 140, 10);
    map.Set(skip + "/Bar", "Graphics.Texture Name", "hud_skip_bar.png");
    AddScenario(map, "HUDMap/HUDScene", "SkipBar", 1.0f,
                {Vec2Track(skip + "/Bar", "Transformation.Scale", "0:1", "1:1"),
                 {skip + "/Skip/Wait", "Visible", "CKeyBool", "State", "1", "0"}});
    map.Refer(hud, "MG Skip parent", kHudMap, skip);
    map.Refer(hud, "MG Skip button", kHudMap, skip + "/Skip");
    map.Refer(hud, "MG Progress Bar Scenario", kHudMap, "HUDMap/HUDScene/SkipBar");
    // On a touch screen a tapped item leaves its slot for this icon, which
    // shows its picture over the slot until it is used or put back. Drawn
    // as the slot draws it, the taken item would look left where it was: it
    // shows larger, in a light frame round the slot.
    const std::string grabbed = "HUDMap/HUDScene/GrabbedIcon";
    map.Add("HUDMap/HUDScene", "GrabbedIcon", "CGrabbedItemIcon");
    map.Set(grabbed, "Visible", "0");
    map.Set(grabbed, "No Input", "1");
    map.Add(grabbed, "Icon", "CPanel");
    Blend(map, grabbed + "/Icon");
    map.Set(grabbed + "/Icon", "No Input", "1");
    map.Set(grabbed + "/Icon", "Transformation.Scale", "1.25:1.25");
    AddLightFrame(map, grabbed, "Frame", -40, -40, 80, 80);
    AddDiary(map);
    return Finish(map);
}

// Sets a field of an effect object from its text form; false when the class lacks it.
bool SetEffectField(CHierarchyObject& object, const std::string& group, const std::string& name,
                    const std::string& text)
{
    std::shared_ptr<IProperty> property =
        object.GetTypeInfo()->FindField(name, group) ? object.FindProperty(name, group) : nullptr;
    EXPECT_TRUE(property) << object.GetClassName() << " has no field \"" << group << "." << name << "\"";
    if (property)
        property->SetString(text);
    return property != nullptr;
}

// The sparkle the solved lock plays on room B's door: one emitter of
// golden dots that bursts for half a second, whose particles fade out along
// a colour curve. The source form only: the effect manager reads it when no
// compiled effect exists. The core writes it into a file system in memory.
std::string MakeSparkleEffect()
{
    EXPECT_TRUE(CollectTypes());
    IMesk* core = GetMeskInstance();
    const SMeskServices services = MeskServices();
    const SMeskFactories factories = MeskFactories();
    auto files = std::make_shared<Kelvo::Test::CMemoryFileSystem>();
    auto curves = std::make_shared<CCurveManager>();
    MeskServices().m_FileSystem = files;
    MeskServices().m_CurveManager = curves;
    MeskFactories().m_CreateHierarchy = [](bool editor) -> std::shared_ptr<IHierarchy> {
        return CHierarchy::Create(editor);
    };
    const std::shared_ptr<IEffectManager> manager = std::exchange(EffectManagerInstance(), CEffectManager::Create());
    std::string bytes;
    const std::string folder = std::string(Kelvo::Test::CMemoryFileSystem::kDataFolder) + "/demo";
    if (std::shared_ptr<IHierarchy> map = core->CreateParticleSystem(folder, kSparkleEffect, 1)) {
        std::shared_ptr<CHierarchyObject> root = map->HasRoot() ? map->GetRoot() : nullptr;
        EXPECT_TRUE(root);
        if (root) {
            // Curves are written from the definition the root binds.
            root->OnLoad();
            std::shared_ptr<CHierarchyObject> emitter = map->CreateObjectEx("Dots", "CEmitter2D", root);
            std::shared_ptr<CHierarchyObject> particle =
                emitter ? map->CreateObjectEx("Dots", "CParticle2D", emitter) : nullptr;
            auto* tint = dynamic_cast<IParticleResources*>(particle.get());
            EXPECT_TRUE(tint);
            if (tint) {
                // Ids from the objects' paths, as in the maps, so that every run writes the same bytes.
                root->SetGUID(DemoObjectId(kSparkleEffect, "sparkle"));
                emitter->SetGUID(DemoObjectId(kSparkleEffect, "sparkle/Dots"));
                particle->SetGUID(DemoObjectId(kSparkleEffect, "sparkle/Dots/Dots"));
                const std::pair<const char*, const char*> emitterFields[] = {
                    {"Texture", "sparkle.png"}, {"Duration", "0.5"}, {"Particle Frequency", "40"},
                    {"Max Particles", "30"}};
                for (const auto& [name, text] : emitterFields)
                    SetEffectField(*emitter, "", name, text);
                SetEffectField(*emitter, "Initial Speed", "Value", "90");
                SetEffectField(*emitter, "Initial Direction", "Use Random", "1");
                SetEffectField(*emitter, "Initial Direction", "Min", "0");
                SetEffectField(*emitter, "Initial Direction", "Max", "360");
                SetEffectField(*particle, "Life Time", "Value", "0.6");
                // White dots that fade to nothing over their life.
                auto curve = [&](std::initializer_list<vec2> points) {
                    std::shared_ptr<ICurve> made = curves->CreateCurve("", "", 1);
                    for (const vec2& point : points)
                        made->AddPoint(point);
                    return made;
                };
                tint->SetResourceValues("Color", {curve({{0, 1}}), curve({{0, 1}}), curve({{0, 1}}),
                                                  curve({{0, 1}, {1, 0}})});
                SetEffectField(*particle, "Color", "Use Curve", "1");
                EXPECT_TRUE(core->SaveParticleSystem(map, folder, kSparkleEffect));
                const std::vector<uint8_t>& written = files->File(std::string("demo/") + kSparkleEffect);
                bytes.assign(written.begin(), written.end());
            }
        }
        map->Clear();
    }
    EffectManagerInstance() = manager;
    MeskFactories() = factories;
    MeskServices() = services;
    return bytes;
}

// The achievements node's map, one per player: a single achievement, won
// by finishing the attic's scene, which a new game keeps.
std::string MakeAchievementsMap()
{
    EXPECT_TRUE(CollectTypes());
    CDemoMapWriter map(kAchievementsMap);
    map.Add("", "Achievements", "CHierarchyRoot");
    map.Add("Achievements", "Container", "CAchievementContainer");
    const std::string attic = "Achievements/Container/Attic";
    map.Add("Achievements/Container", "Attic", "CFinishHiddenObjectAchievement");
    map.Set(attic, "Description.Title", "ACHIEVEMENT_ATTIC");
    map.Set(attic, "Description.Description", "ACHIEVEMENT_ATTIC_TEXT");
    map.Set(attic, "Description.Persistent", "1");
    return Finish(map);
}

// The fonts the labels name, generated from the shipped face.
std::string MakeFonts()
{
    CXMLNodeEx root;
    root.SetName("fontscript");
    // "Default" is every text's font until it names its own: the developer
    // console's rows use it, small enough for its 36 rows above the input line.
    // A line of "label" is 37 pixels apart from the next, so one fits the
    // 40 pixels of a one-line label.
    const std::pair<const char*, const char*> fonts[] = {{"title", "48"}, {"label", "24"}, {"Default", "6"}};
    for (const auto& [name, size] : fonts) {
        std::shared_ptr<IXMLNode> font = root.AddChild();
        font->SetName("font");
        font->SetAttribute("name", name);
        font->SetAttribute("source", "DejaVuSans.ttf");
        font->SetAttribute("size", size);
        // No prebuilt glyph pages ship with the demo: the faces are made at run time.
        font->SetAttribute("dynamic", "1");
    }
    auto writer = std::make_shared<CMemoryStreamWriter>();
    root.Save(writer);
    return Bytes(*writer);
}

// A sound script playing one of the demo's effects.
std::string MakeSoundScript(const std::string& wave)
{
    auto source = std::make_shared<CXMLNodeEx>();
    source->SetName("Sound");
    std::shared_ptr<IXMLNode> sample = source->AddChild();
    sample->SetName("CSample");
    std::shared_ptr<IXMLNode> file = sample->AddChild();
    file->SetName("File");
    file->SetAttribute("FileName", wave);
    auto script = std::make_shared<CSoundInstance>();
    auto written = std::make_shared<CXMLNodeEx>();
    written->SetName("Sound");
    auto writer = std::make_shared<CMemoryStreamWriter>();
    const bool saved = script->Load(source, true) && script->Save(written);
    EXPECT_TRUE(saved) << wave;
    written->Save(writer);
    return saved ? Bytes(*writer) : std::string();
}

std::string MakeClickSound() { return MakeSoundScript("click.wav"); }
std::string MakePickUpSound() { return MakeSoundScript("pickup.wav"); }
std::string MakeDoorSound() { return MakeSoundScript("door.wav"); }
std::string MakeFoundSound() { return MakeSoundScript("found.wav"); }

std::string MakeDictionary()
{
    auto writer = std::make_shared<CMemoryStreamWriter>();
    EXPECT_TRUE(WriteSpreadsheet(writer, {{"GAME_TITLE", kTitle},
                                          // The second copy's message names the game by its title.
                                          {"GAME_ALREADY_RUN", "$(GAME_TITLE) is already running."},
                                          {"DEMO_TITLE", kTitle},
                                          {"MENU_WELCOME", "Welcome!"},
                                          {"ROOM_A", "Room A"},
                                          {"ROOM_B", "Room B"},
                                          {"ITEM_KEY", "Key"},
                                          {"HO_CUP", "Cup"},
                                          {"HO_CANDLE", "Candle"},
                                          {"CHAT_GREETING", "Hello! Room B's door has a tricky lock."},
                                          {"CHAT_ASK", "How do I open it?"},
                                          {"CHAT_ADVICE", "Light all three buttons."},
                                          {"CHAT_THANKS", "Thanks!"},
                                          {"QUIT_QUESTION", "Quit the game?"},
                                          {"BACK_TO_MENU_QUESTION", "Back to the main menu?"},
                                          {"IN_GAME_MENU", "Menu"},
                                          {"OPTIONS_TITLE", "Options"},
                                          {"PLAYERS_TITLE", "Players"},
                                          {"PLAYERS_ACTIVE", "Playing:"},
                                          {"NEW_PLAYER", "Your name:"},
                                          {"PLAYER_DEFAULT", "Player"},
                                          {"DELETE_PLAYER_QUESTION", "Delete this player?"},
                                          {"DAMAGED_PLAYERS", "Damaged players were removed:"},
                                          {"PLAYERS_FULL", "Four players at most: delete one first."},
                                          {"BAD_PLAYER_NAME", "Empty or taken: type a new name."},
                                          {"NO_PLAYER_SELECTED", "Click a player's name first."},
                                          {"SAVE_FAILED", "The game could not be saved. Continue resumes the save before it."},
                                          {"CORRUPTED_PROFILE_NAME", "Player"},
                                          {"OPTIONS_MUSIC", "Music"},
                                          {"OPTIONS_SOUND", "Sound"},
                                          {"OPTIONS_CURSOR", "Gold cursor"},
                                          {"OPTIONS_ASPECT", "No stretch"},
                                          {"HELP_LOOK", "Click things to look and take."},
                                          {"HELP_USE", "Click an item in the bar to hold it, then click on the scene to use it."},
                                          {"HELP_BACK", "A right-click puts it back."},
                                          {"HELP_HINT", "\"Hint\" shows the next step."},
                                          {"DIARY_TITLE", "Diary"},
                                          {"GOAL_KEY", "Find the key"},
                                          {"GOAL_KEY_TEXT", "Something in room A opens the door."},
                                          {"GOAL_LOCK", "Open the lock"},
                                          {"GOAL_LOCK_TEXT", "Room B's door has a tricky lock."},
                                          {"GOAL_ATTIC", "Search the attic"},
                                          {"GOAL_ATTIC_TEXT", "Find the two cups and the candle."},
                                          {"THE_END", "The end"},
                                          {"ACHIEVEMENT_ATTIC", "Attic searched"},
                                          {"ACHIEVEMENT_ATTIC_TEXT", "Find everything in the attic."}}));
    return Bytes(*writer);
}

struct SDemoFile
{
    const char* path; // below demo/
    std::string (*make)();
};

const SDemoFile kDemoFiles[] = {
    {"kelvo.mesk", &MakeConfiguration},
    {"Game/demo.meskproject", &MakeProject},
    {"Game/intro.meskmap", &MakeIntroMap},
    {"Game/menu.meskmap", &MakeMenuMap},
    {"Game/room_a.meskmap", &MakeRoomAMap},
    {"Game/room_b.meskmap", &MakeRoomBMap},
    {"Game/items.meskmap", &MakeItemsMap},
    {"Game/hud.meskmap", &MakeHudMap},
    {"Game/ho_scene.meskmap", &MakeHoSceneMap},
    {"Game/achievements.meskmap", &MakeAchievementsMap},
    {"Game/dialogs.meskmap", &MakeDialogsMap},
    {"Game/ending.meskmap", &MakeEndingMap},
    {"Game/fonts.meskfont", &MakeFonts},
    {"Game/click.snd", &MakeClickSound},
    {"Game/pickup.snd", &MakePickUpSound},
    {"Game/door.snd", &MakeDoorSound},
    {"Game/found.snd", &MakeFoundSound},
    {"Game/sparkle.mesk_effect", &MakeSparkleEffect},
    // The dictionary the "windows" device names.
    {"Game/text.xml", &MakeDictionary},
};

bool Regenerating()
{
    const char* value = std::getenv("KELVO_WRITE_DEMO");
    return value && std::string(value) == "1";
}

// The dictionary writer makes its document through the core.
class DemoDataCore : public ::testing::Test
{
protected:
    DemoDataCore()
    {
        MeskFactories().m_CreateXMLNode = [] { return std::make_shared<CXMLNodeEx>(); };
        SetMeskInstance(&m_Core);
    }
    ~DemoDataCore() override
    {
        SetMeskInstance(nullptr);
        MeskFactories() = SMeskFactories();
    }

    CMesk m_Core;
};

// The demo's maps as the engine reads them from their committed files, and
// the fields of their objects.
class DemoMaps
{
protected:
    struct SLoaded
    {
        std::string file;
        std::shared_ptr<CHierarchy> map;
    };

    static std::vector<SLoaded> Load()
    {
        EXPECT_TRUE(CollectTypes());
        std::vector<SLoaded> maps;
        for (const SDemoFile& file : kDemoFiles) {
            const std::string name = file.path;
            if (!name.ends_with(".meskmap") && !name.ends_with(".meskproject"))
                continue;
            const std::string bytes = Kelvo::Test::TempFolder::Read(kDemoFolder + "/" + name);
            auto stream = std::make_shared<CMemoryStreamReader>(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                                static_cast<uint32_t>(bytes.size()));
            auto map = CHierarchy::Create(false);
            map->LoadSourceDocument(ReadXmlDocument(stream), nullptr);
            EXPECT_TRUE(map->HasRoot()) << name;
            if (map->HasRoot())
                maps.push_back({name, map});
        }
        return maps;
    }

    static std::vector<std::shared_ptr<CHierarchyObject>> Objects(const SLoaded& loaded)
    {
        std::vector<std::shared_ptr<CHierarchyObject>> objects{loaded.map->GetRoot()};
        loaded.map->GetRoot()->CollectDescendants(objects);
        return objects;
    }

    static std::string Text(CHierarchyObject& object, const std::shared_ptr<CClassField>& field)
    {
        std::string text;
        if (std::shared_ptr<IProperty> property = object.FindProperty(field->GetName(), field->GetGroup()))
            property->GetString(text);
        return text;
    }

    static std::string Text(CHierarchyObject& object, const std::string& name)
    {
        const std::shared_ptr<CClassTypeInfo> type = object.GetTypeInfo();
        for (int index = 0; index < type->GetFieldCount(); ++index)
            if (std::shared_ptr<CClassField> field = type->GetFieldAt(index); field->GetName() == name)
                return Text(object, field);
        return {};
    }

    static float Number(CHierarchyObject& object, const std::string& name)
    {
        float value = 0.0f;
        std::sscanf(Text(object, name).c_str(), "%f", &value);
        return value;
    }

    // An object's place in its parent and its size, as the map holds them.
    struct SBox
    {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        float Right() const { return x + width; }
        float Bottom() const { return y + height; }
    };
    static SBox BoxOf(CHierarchyObject& object)
    {
        SBox box;
        std::sscanf(Text(object, "Position").c_str(), "%f:%f", &box.x, &box.y);
        box.width = Number(object, "Width");
        box.height = Number(object, "Height");
        return box;
    }
};

class DemoData : public DemoDataCore, protected DemoMaps
{
protected:
    ~DemoData() override
    {
        for (SLoaded& loaded : m_Loaded)
            loaded.map->Clear();
    }

    std::vector<SLoaded> m_Loaded;
};

TEST_F(DemoData, CommittedFilesAreWhatTheWritersMake)
{
    Kelvo::Test::TempFolder fresh;
    for (const SDemoFile& file : kDemoFiles) {
        const std::string path = kDemoFolder + "/" + file.path;
        const std::string made = file.make();
        ASSERT_FALSE(made.empty()) << file.path;
        if (Regenerating()) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << made;
            std::printf("wrote %s\n", path.c_str());
        }
        fresh.Write(file.path, made);
        EXPECT_EQ(Kelvo::Test::TempFolder::Read(path), Kelvo::Test::TempFolder::Read(fresh / file.path))
            << path << " differs from what the writers make now; regenerate the demo with\n"
            << "    KELVO_WRITE_DEMO=1 build/dev/game_tests --gtest_filter='DemoData.*'";
    }
}

TEST_F(DemoData, AFieldTheClassLacksStopsTheWriterNamingClassAndField)
{
    ASSERT_TRUE(CollectTypes());
    CDemoMapWriter map("probe.meskmap");
    map.Add("", "Root", "CHierarchyRoot");
    map.Add("Root", "Picture", "CPanel");
    map.Set("Root/Picture", "Width", "10");
    map.Set("Root/Picture", "Texture Nmae", "x.png");
    map.Set("Root/Picture", "Height", "10");
    EXPECT_EQ(map.Save(), "");
    EXPECT_EQ(map.Error(), "probe.meskmap: class CPanel has no field \"Texture Nmae\"");

    CDemoMapWriter unknown("probe.meskmap");
    EXPECT_FALSE(unknown.Add("", "Root", "CNoSuchClass"));
    EXPECT_EQ(unknown.Save(), "");
    EXPECT_EQ(unknown.Error(), "probe.meskmap: no class \"CNoSuchClass\"");
}

TEST_F(DemoData, ObjectIdsFollowTheirPathsAndDifferAcrossFiles)
{
    EXPECT_EQ(DemoObjectIdText("a.meskmap", "Root/Key"), DemoObjectIdText("a.meskmap", "Root/Key"));
    EXPECT_NE(DemoObjectIdText("a.meskmap", "Root/Key"), DemoObjectIdText("b.meskmap", "Root/Key"));
    EXPECT_NE(DemoObjectIdText("a.meskmap", "Root/Key"), DemoObjectIdText("a.meskmap", "Root/Kez"));
    EXPECT_FALSE(DemoObjectId("a.meskmap", "Root").IsNull());
}

// The fields naming a picture the object (or, for an element's state, its
// element) shows: the panel's picture, a button's looks and a state's image.
bool IsPictureField(const CClassField& field)
{
    const std::string& name = field.GetName();
    return name == "Texture Name" || name.starts_with("Texture Name (") || name == "State Image" ||
           name == "Default Texture";
}

bool HasTransparentPixels(const SImageData& image)
{
    if (image.bytesPerPixel != 4)
        return false;
    for (size_t at = 0; at < image.pixels.size(); at += 4)
        if (image.pixels[at] < 255)
            return true;
    return false;
}

TEST_F(DemoData, EveryPictureWithTransparentPartsIsDrawnBlended)
{
    m_Loaded = Load();
    ASSERT_FALSE(m_Loaded.empty());
    int transparent = 0;
    for (const SLoaded& loaded : m_Loaded)
        for (const std::shared_ptr<CHierarchyObject>& object : Objects(loaded)) {
            const std::shared_ptr<CClassTypeInfo> type = object->GetTypeInfo();
            for (int index = 0; index < type->GetFieldCount(); ++index) {
                const std::shared_ptr<CClassField> field = type->GetFieldAt(index);
                const std::string image = IsPictureField(*field) ? Text(*object, field) : std::string();
                if (image.empty())
                    continue;
                std::shared_ptr<SImageData> picture = DemoImage(image);
                ASSERT_TRUE(picture) << loaded.file << ": " << object->GetFullName() << " shows " << image
                                     << ", which the demo lacks";
                if (!HasTransparentPixels(*picture))
                    continue;
                ++transparent;
                // A state's picture is drawn by its element.
                std::shared_ptr<CHierarchyObject> drawer =
                    object->GetClassName() == "CActiveElementState" ? object->GetParent() : object;
                ASSERT_TRUE(drawer);
                // A bar's arrow over pictures have a mode of their own.
                const std::string modeField = field->GetName().find("Arrow Over") != std::string::npos
                                                  ? "Arrow Over Alpha Blend Mode"
                                                  : "Alpha Blend Mode";
                const std::string mode = Text(*drawer, modeField);
                EXPECT_TRUE(!mode.empty() && mode != "0")
                    << loaded.file << ": " << object->GetFullName() << " shows " << image
                    << " with transparent parts opaquely (\"" << modeField << "\" " << mode << ")";
            }
        }
    EXPECT_GT(transparent, 0) << "the demo's pictures with transparent parts were not found";
}

TEST_F(DemoData, EveryElementStateHasItsImagesSize)
{
    m_Loaded = Load();
    int states = 0;
    for (const SLoaded& loaded : m_Loaded)
        for (const std::shared_ptr<CHierarchyObject>& object : Objects(loaded)) {
            const bool state = object->GetClassName() == "CActiveElementState";
            const bool element = object->GetClassName() == "CActiveElement";
            if (!state && !element)
                continue;
            const std::string image = Text(*object, state ? "State Image" : "Default Texture");
            if (image.empty())
                continue;
            ++states;
            std::shared_ptr<SImageData> picture = DemoImage(image);
            ASSERT_TRUE(picture) << image;
            const std::string where = loaded.file + ": " + object->GetFullName() + " (" + image + ")";
            EXPECT_EQ(std::stof(Text(*object, state ? "m_Width" : "Def Tex Width")), picture->width) << where;
            EXPECT_EQ(std::stof(Text(*object, state ? "m_Height" : "Def Tex Height")), picture->height) << where;
            if (state) {
                EXPECT_EQ(Text(*object, "SizeOk"), "1") << where;
            }
        }
    EXPECT_GT(states, 0) << "the demo's element states were not found";
}

// A frame's size, or its piece's size, as a pair of numbers ("x:y").
std::pair<float, float> PairOf(const std::string& text)
{
    std::pair<float, float> pair{0.0f, 0.0f};
    std::sscanf(text.c_str(), "%f:%f", &pair.first, &pair.second);
    return pair;
}

// Over looks and the chosen player's frame are drawn by the frame widget,
// each piece at its picture's size, never one picture stretched; a frame
// round a text (a label's, or the name labels' the selected panel moves
// onto) keeps the whole text box inside its inner edge.
TEST_F(DemoData, FramesKeepTheirPiecesSizeAndTheTextInsideTheirInnerEdge)
{
    m_Loaded = Load();
    int frames = 0;
    int framedTexts = 0;
    for (const SLoaded& loaded : m_Loaded)
        for (const std::shared_ptr<CHierarchyObject>& object : Objects(loaded)) {
            const std::string where = loaded.file + ": " + object->GetFullName();
            if (object->GetName() == "Over") {
                EXPECT_EQ(object->GetClassName(), "CFrame") << where << " is an over look of one stretched picture";
            }
            if (object->GetClassName() != "CFrame")
                continue;
            ++frames;
            for (const auto& [piece, image] : kLightFramePieces) {
                EXPECT_EQ(Text(*object, std::string(piece) + " Texture"), image) << where;
                std::shared_ptr<SImageData> picture = DemoImage(image);
                ASSERT_TRUE(picture) << image;
                const std::pair<float, float> size = PairOf(Text(*object, std::string(piece) + " Size"));
                EXPECT_EQ(size.first, picture->width) << where << ": " << piece;
                EXPECT_EQ(size.second, picture->height) << where << ": " << piece;
            }
            std::shared_ptr<CHierarchyObject> parent = object->GetParent();
            ASSERT_TRUE(parent) << where;
            std::shared_ptr<CHierarchyObject> dialog = parent->GetParent();
            const bool selection =
                dialog && Text(*dialog, "Selected Panel") == GuidToString(parent->GetGUID());
            if (!dynamic_cast<CBaseLabel*>(parent.get()) && !selection)
                continue;
            ++framedTexts;
            if (selection) {
                EXPECT_EQ(parent->GetClassName(), "CPanel") << where << ": the dialog's selected panel is a panel";
                for (int index = 1; index <= 4; ++index) {
                    std::shared_ptr<CHierarchyObject> label = dialog->FindChild("Player" + std::to_string(index));
                    ASSERT_TRUE(label) << where;
                    EXPECT_EQ(BoxOf(*label).width, BoxOf(*parent).width) << where << " framing " << label->GetName();
                    EXPECT_EQ(BoxOf(*label).height, BoxOf(*parent).height) << where << " framing " << label->GetName();
                }
            }
            const SBox frame = BoxOf(*object);
            const SBox text = BoxOf(*parent);
            EXPECT_LE(frame.x + PairOf(Text(*object, "Left Edge Size")).first, 0.0f) << where;
            EXPECT_LE(frame.y + PairOf(Text(*object, "Top Edge Size")).second, 0.0f) << where;
            EXPECT_GE(frame.Right() - PairOf(Text(*object, "Right Edge Size")).first, text.width) << where;
            EXPECT_GE(frame.Bottom() - PairOf(Text(*object, "Bottom Edge Size")).second, text.height) << where;
        }
    EXPECT_GT(frames, 0) << "the demo's frames were not found";
    EXPECT_GT(framedTexts, 0) << "the demo's frames round texts were not found";
}

// Titles and the menu's welcome stand in the middle of what holds them (a
// dialog, the diary's page, the 1024 pixels of the screen), their text
// centred in their box.
TEST_F(DemoData, TitlesStandInTheMiddleOfWhatHoldsThem)
{
    m_Loaded = Load();
    int titles = 0;
    for (const SLoaded& loaded : m_Loaded)
        for (const std::shared_ptr<CHierarchyObject>& object : Objects(loaded)) {
            if (!dynamic_cast<CBaseLabel*>(object.get()) || (object->GetName() != "Title" && object->GetName() != "Welcome"))
                continue;
            ++titles;
            const std::string where = loaded.file + ": " + object->GetFullName();
            EXPECT_EQ(Text(*object, "Horizontal Align"), std::to_string(HALIGN_CENTRE)) << where;
            std::shared_ptr<CHierarchyObject> parent = object->GetParent();
            ASSERT_TRUE(parent) << where;
            const float width = Number(*parent, "Width") > 0.0f ? Number(*parent, "Width") : 1024.0f;
            const SBox box = BoxOf(*object);
            EXPECT_NEAR(box.x + box.width * 0.5f, width * 0.5f, 0.5f) << where << " in " << width << " pixels";
        }
    EXPECT_GT(titles, 0) << "the demo's titles were not found";
}

// The widgets of a dialog that take the pointer (its buttons, bars, boxes
// and the labels a click chooses) never lie over one another.
TEST_F(DemoData, NoTwoWidgetsTakingClicksInADialogOverlap)
{
    m_Loaded = Load();
    int dialogs = 0;
    for (const SLoaded& loaded : m_Loaded) {
        std::shared_ptr<CHierarchyObject> scene = loaded.map->FindObjectByPath("Scene");
        if (loaded.file != std::string("Game/") + kDialogsMap || !scene)
            continue;
        for (int index = 0; index < scene->GetChildCount(); ++index) {
            std::shared_ptr<CHierarchyObject> dialog = scene->GetChild(index);
            ++dialogs;
            // Each widget's box in the dialog, by its name.
            std::vector<std::pair<std::string, SBox>> boxes;
            std::vector<std::shared_ptr<CHierarchyObject>> parts;
            dialog->CollectDescendants(parts);
            for (const std::shared_ptr<CHierarchyObject>& part : parts) {
                if (part == dialog || Text(*part, "No Input") != "0")
                    continue;
                SBox box = BoxOf(*part);
                for (std::shared_ptr<CHierarchyObject> up = part->GetParent(); up && up != dialog; up = up->GetParent()) {
                    const SBox holder = BoxOf(*up);
                    box.x += holder.x;
                    box.y += holder.y;
                }
                if (box.width > 0.0f && box.height > 0.0f)
                    boxes.emplace_back(part->GetName(), box);
            }
            for (size_t first = 0; first < boxes.size(); ++first)
                for (size_t second = first + 1; second < boxes.size(); ++second) {
                    const SBox& a = boxes[first].second;
                    const SBox& b = boxes[second].second;
                    EXPECT_FALSE(a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom())
                        << dialog->GetName() << ": " << boxes[first].first << " and " << boxes[second].first
                        << " overlap";
                }
        }
    }
    EXPECT_GT(dialogs, 0) << "the demo's dialogs were not found";
}

// The diary's title is written in dark ink on the cream page it stands on.
TEST_F(DemoData, TheDiarysTitleStandsOutFromItsPage)
{
    m_Loaded = Load();
    std::shared_ptr<CHierarchyObject> title;
    for (const SLoaded& loaded : m_Loaded)
        if (loaded.file == std::string("Game/") + kHudMap)
            title = loaded.map->FindObjectByPath("HUDScene.Diary.Objectives.Title");
    ASSERT_TRUE(title);
    std::shared_ptr<SImageData> page = DemoImage("diary_page.png");
    ASSERT_TRUE(page && page->bytesPerPixel == 4);
    const SBox box = BoxOf(*title);
    const size_t at = (static_cast<size_t>(box.y + box.height * 0.5f) * page->width +
                       static_cast<size_t>(box.x + box.width * 0.5f)) * 4;
    auto brightness = [](float red, float green, float blue) { return 0.299f * red + 0.587f * green + 0.114f * blue; };
    const float paper = brightness(page->pixels[at + 1], page->pixels[at + 2], page->pixels[at + 3]) / 255.0f;
    float ink[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::sscanf(Text(*title, "Color").c_str(), "%f:%f:%f:%f", &ink[0], &ink[1], &ink[2], &ink[3]);
    EXPECT_GT(paper - brightness(ink[0], ink[1], ink[2]), 0.5f)
        << "the title (" << Text(*title, "Color") << ") is hard to read on its page";
}

// The diary sets each objective's box with its right edge on the text's
// left: the box pictures keep a clear margin there, so no box touches its
// text.
TEST_F(DemoData, TheDiarysBoxesStandClearOfTheirText)
{
    m_Loaded = Load();
    std::shared_ptr<CHierarchyObject> generator;
    for (const SLoaded& loaded : m_Loaded)
        if (loaded.file == std::string("Game/") + kHudMap)
            generator = loaded.map->FindObjectByPath("HUDScene.Diary.Objectives.Generator");
    ASSERT_TRUE(generator);
    constexpr int kClearPixels = 8;
    for (const char* field : {"Objective not accomplished image", "Objective accomplished image"}) {
        const std::string image = Text(*generator, field);
        std::shared_ptr<SImageData> picture = DemoImage(image);
        ASSERT_TRUE(picture && picture->bytesPerPixel == 4) << field << ": " << image;
        int clear = 0;
        for (int column = picture->width; column > 0; --column, ++clear) {
            bool seen = false;
            for (int row = 0; row < picture->height && !seen; ++row)
                seen = picture->pixels[static_cast<size_t>(row * picture->width + column - 1) * 4] > 0;
            if (seen)
                break;
        }
        EXPECT_GE(clear, kClearPixels) << image << " leaves only " << clear << " clear pixels before the text";
    }
}

// The engine started as the program starts it, on the demo folder.
class DemoEngine : public ::testing::Test
{
protected:
    DemoEngine()
    {
        InstallSubsystems();
    }
    ~DemoEngine() override
    {
        if (m_Project)
            if (std::shared_ptr<IHierarchy> map = m_Project->GetHierarchy())
                map->Clear();
        m_Project.reset();
        DestroyMeskEngine();
        Kelvo::Test::ClearInstalledSlots();
        MeskServices() = SMeskServices();
    }

    // The program as it starts on the demo.
    std::shared_ptr<Application> StartProgram()
    {
        ApplicationHooks().m_AdjustEngineRecord = [this](SMeskEngineRecord& record) {
            record.m_ConfigFileName = m_ConfigBase.c_str();
            record.m_RootPaths = m_Root.c_str();
        };
        return CreateApplication(nullptr, "");
    }

    // The project's shutdown leaves its map whole; clearing it keeps the map
    // and its objects from outliving the case.
    static void EndProgram(std::shared_ptr<Application>& application)
    {
        if (const std::shared_ptr<CProject>& project = application->GetProject())
            if (std::shared_ptr<IHierarchy> map = project->GetHierarchy())
                map->Clear();
        application.reset();
        EXPECT_EQ(GetMeskInstance(), nullptr);
    }

    // The program writes the profile list at its end: into a folder of the case's own.
    Kelvo::Test::TempFolder m_DataHomeFolder;
    Kelvo::Test::ScopedEnv m_DataHome{"XDG_DATA_HOME", m_DataHomeFolder.Path()};
    // The program's single-instance lock lives in the runtime folder: a
    // private one keeps test processes running at once (and a demo started by
    // hand) from taking each other for a second copy.
    Kelvo::Test::TempFolder m_LockFolder;
    Kelvo::Test::ScopedEnv m_LockPlace{"XDG_RUNTIME_DIR", m_LockFolder.Path()};
    std::shared_ptr<CHierarchyObject> m_Project;
    const std::string m_ConfigBase = kDemoFolder + "/" + kConfigBase;
    // The program finds "Game" beside itself; the tests name the demo's.
    const std::string m_Root = kDemoFolder + "/Game";
};

// The program started on the demo, and its maps read beside it: the
// program's renderer has the fonts the labels name.
class DemoLayout : public DemoEngine, protected DemoMaps
{
};

// Texts labels are given while the game runs, by the label.
struct SDemoShownText
{
    const char* label;
    const char* textKey;
};

const SDemoShownText kDemoShownTexts[] = {
    {"RoomA.Scene.ChatPanel.Header", "CHAT_GREETING"}, {"RoomA.Scene.ChatPanel.Header", "CHAT_ADVICE"},
    {"RoomA.Scene.ChatPanel.Answer1", "CHAT_ASK"},     {"RoomA.Scene.ChatPanel.Answer1", "CHAT_THANKS"},
    {"RoomA.Scene.ChatPanel.Answer2", "CHAT_ASK"},     {"RoomA.Scene.ChatPanel.Answer2", "CHAT_THANKS"}};

// No label's text needs more lines than its box holds: the label's own
// line breaking in its font, at its width, against as many lines of the
// font's line spacing as its height takes.
TEST_F(DemoLayout, NoLabelsTextNeedsMoreLinesThanItsBoxHolds)
{
    std::shared_ptr<Application> application = StartProgram();
    ASSERT_TRUE(application);
    std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::GetInstance();
    ASSERT_TRUE(renderer);
    std::vector<SLoaded> maps = Load();
    int measured = 0;
    auto measure = [&](CHierarchyObject& label, const std::string& key, const std::string& where) {
        std::shared_ptr<IGfxFont> font = renderer->GetFont(Text(label, "Font Name"));
        ASSERT_TRUE(font) << where << ": no font \"" << Text(label, "Font Name") << "\"";
        std::vector<std::string> lines;
        const float width = Number(label, "Width");
        const float height = Number(label, "Height");
        WrapText(ResolveLabelText(key, true), width, font.get(), lines);
        const int pitch = RoundHalfUp(static_cast<float>(font->GetLineSpacing()) + Number(label, "Line Spacing"));
        ASSERT_GT(pitch, 0) << where;
        const size_t holds = static_cast<size_t>(height / static_cast<float>(pitch));
        EXPECT_LE(lines.size(), holds) << where << ": \"" << ResolveLabelText(key, true) << "\" takes " << lines.size()
                                       << " lines of " << pitch << " pixels; its box of " << width << " x " << height
                                       << " holds " << holds;
        ++measured;
    };
    for (const SLoaded& loaded : maps)
        for (const std::shared_ptr<CHierarchyObject>& object : Objects(loaded)) {
            if (!dynamic_cast<CBaseLabel*>(object.get()))
                continue;
            const std::string where = loaded.file + ": " + object->GetFullName();
            if (const std::string caption = Text(*object, "Caption"); !caption.empty())
                measure(*object, caption, where);
            for (const SDemoShownText& shown : kDemoShownTexts)
                if (object->GetFullName() == shown.label)
                    measure(*object, shown.textKey, where);
        }
    EXPECT_GT(measured, 0) << "the demo's labels were not found";
    for (SLoaded& loaded : maps)
        loaded.map->Clear();
    renderer.reset();
    EndProgram(application);
}

TEST_F(DemoEngine, EngineCreationBuildsTheConsolesHiddenScreenAndTeardownReleasesIt)
{
    SMeskEngineRecord record;
    record.m_ConfigFileName = m_ConfigBase.c_str();
    record.m_RootPaths = m_Root.c_str();
    IMesk* core = CreateMeskEngine(record);
    ASSERT_NE(core, nullptr) << GetStartupFailureText();
    ASSERT_TRUE(core->GetRenderer());
    std::shared_ptr<CConsole> console = CConsole::FindInstance();
    ASSERT_TRUE(console);
    EXPECT_EQ(console->GetScene(), core->GetRenderer()->GetDefaultScene());
    ASSERT_EQ(console->GetRows().size(), 36u);
    EXPECT_FALSE(console->IsOpen());
    EXPECT_FALSE(console->GetBackground()->IsVisible());
    EXPECT_FALSE(console->GetRows()[35]->IsVisible());
    EXPECT_EQ(console->GetPrompt()->GetText(), "root > ");
    EXPECT_FALSE(console->CreateScreen(core->GetRenderer()));

    std::weak_ptr<IGfxText2D> row = console->GetRows()[0];
    console.reset();
    DestroyMeskEngine();
    EXPECT_FALSE(CConsole::FindInstance());
    EXPECT_TRUE(row.expired());
}

TEST_F(DemoEngine, TheDemoStartsWithItsProjectAndTitle)
{
    SMeskEngineRecord record;
    record.m_ConfigFileName = m_ConfigBase.c_str();
    record.m_RootPaths = m_Root.c_str();
    IMesk* core = CreateMeskEngine(record);
    ASSERT_NE(core, nullptr) << GetStartupFailureText();

    std::string startup;
    ASSERT_TRUE(core->GetConfig()->GetString("STARTUP_PROJECT", startup));
    EXPECT_EQ(startup, kProjectFile);
    m_Project = core->LoadProject(startup, false, false);
    ASSERT_TRUE(m_Project);
    auto* project = dynamic_cast<CProject*>(m_Project.get());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(m_Project->GetHierarchy()->GetRoot(), m_Project);
    // The title comes from "GAME_TITLE" only in a collector's edition.
    EXPECT_TRUE(project->IsCE());
    // A 4:3 game.
    EXPECT_EQ(project->GetGameName(), kGame);
    EXPECT_EQ(project->GetCompanyName(), kCompany);
    EXPECT_FALSE(project->IsWidescreenActive());
    EXPECT_FLOAT_EQ(project->GetNativeWidth(), 1024.0f);
    EXPECT_EQ(GetCurrentProject().get(), project);
    EXPECT_EQ(m_Project->GetHierarchy()->GetProject(), m_Project);

    std::shared_ptr<ILocaleSystem> locale = core->GetLocaleSystem();
    ASSERT_TRUE(locale);
    std::string title;
    EXPECT_TRUE(locale->GetText("GAME_TITLE", title));
    EXPECT_EQ(title, kTitle);
}

// The messages as the player reads them: a second copy's names the game, and
// the one refusal of a new player's name speaks to both of its causes.
TEST_F(DemoEngine, TheDemosMessagesSayWhatHappened)
{
    SMeskEngineRecord record;
    record.m_ConfigFileName = m_ConfigBase.c_str();
    record.m_RootPaths = m_Root.c_str();
    IMesk* core = CreateMeskEngine(record);
    ASSERT_NE(core, nullptr) << GetStartupFailureText();
    std::shared_ptr<ILocaleSystem> locale = core->GetLocaleSystem();
    ASSERT_TRUE(locale);
    const std::pair<const char*, std::string> kMessages[] = {
        {"GAME_ALREADY_RUN", std::string(kTitle) + " is already running."},
        // Refused when empty, and when taken.
        {"BAD_PLAYER_NAME", "Empty or taken: type a new name."},
    };
    for (const auto& [key, expected] : kMessages) {
        std::string text;
        EXPECT_TRUE(locale->GetText(key, text)) << key;
        EXPECT_EQ(text, expected) << key;
    }
}

TEST_F(DemoEngine, TheProgramShowsTheDemosWindowAndEndsWithZeroOnClose)
{
    std::shared_ptr<Application> application = StartProgram();
    ASSERT_TRUE(application);
    HWND window = application->GetWindowHandle();
    char title[64] = {};
    GetWindowText(window, title, sizeof title);
    EXPECT_STREQ(title, kTitle);
    EXPECT_EQ(application->GetWidth(), 1024);
    EXPECT_EQ(application->GetHeight(), 768);
    // The project sized its window from its settings and knows the desktop.
    const std::shared_ptr<CProject>& project = application->GetProject();
    ASSERT_TRUE(project);
    EXPECT_EQ(project->GetWindowWidth(), 1024);
    EXPECT_EQ(project->GetWindowHeight(), 768);
    EXPECT_GT(project->GetDesktopWidth(), 0);
    EXPECT_GT(project->GetDesktopHeight(), 0);
    EXPECT_FALSE(project->IsFullScreen());
    // The start node's map is the one on screen.
    ASSERT_TRUE(project->GetCurrentNode());
    EXPECT_EQ(project->GetCurrentNode()->GetName(), "Intro");
    ASSERT_TRUE(project->GetCurrentHierarchy());
    std::shared_ptr<CHierarchyObject> scene = CProject::GetTopScene(project->GetCurrentHierarchy());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->GetName(), "Scene");

    PostMessage(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(application->Run(), 0);
    EndProgram(application);
}

TEST_F(DemoEngine, TheProgramDrawsEveryFrameThroughDirect3D9)
{
    std::shared_ptr<Application> application = StartProgram();
    ASSERT_TRUE(application);
    std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::GetInstance();
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->GetLowLevelRenderer());
    EXPECT_EQ(renderer->GetLowLevelRenderer()->GetRendererType(), RendererType::DirectX9);

    auto presents = [] {
        const std::vector<std::string> calls = TakeD3D9CallLog();
        return std::count(calls.begin(), calls.end(), std::string("Present"));
    };
    EnableD3D9CallLog(true);
    TakeD3D9CallLog();
    // The demo's scene queues its pass every frame: each frame reaches the
    // renderer and is presented once in the main window.
    const std::int32_t slot = renderer->GetFrameTimeIndex();
    const int frames = 5;
    for (int frame = 0; frame < frames; ++frame) {
        application->Frame();
        EXPECT_TRUE(renderer->GetRenderPasses().empty()) << frame;
    }
    EXPECT_EQ(renderer->GetFrameTimeIndex(), slot + frames);
    EXPECT_EQ(presents(), frames);
    EnableD3D9CallLog(false);

    renderer.reset();
    EndProgram(application);
}

TEST_F(DemoEngine, AfterThreeSecondsTheProgramShowsTheMainMenu)
{
    std::shared_ptr<Application> application = StartProgram();
    ASSERT_TRUE(application);
    std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::GetInstance();
    ASSERT_TRUE(renderer && renderer->GetLowLevelRenderer());
    // The frames follow a clock of their own: 30 ticks a second.
    auto ticks = std::make_shared<std::int64_t>(0);
    application->GetFrameTimer() = CFrameTimer([ticks] { return *ticks; }, 30);
    application->GetFrameTimer().Start();
    for (int frame = 0; frame < 90; ++frame) {
        ++*ticks;
        application->Frame();
    }
    ASSERT_TRUE(application->GetProject() && application->GetProject()->GetCurrentNode());
    EXPECT_EQ(application->GetProject()->GetCurrentNode()->GetName(), "MainMenu");

    const std::shared_ptr<IRenderTarget> window = renderer->GetLowLevelRenderer()->GetMainRenderWindow();
    ASSERT_TRUE(window);
    const int width = window->GetWidth();
    const int height = window->GetHeight();
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 768);
    // Blue, green, red, x per pixel.
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    ASSERT_TRUE(window->ReadPixels(pixels.data(), static_cast<std::uint32_t>(pixels.size())));
    for (const SDemoArea& area : kMenuAreas) {
        const std::uint8_t* pixel = &pixels[(std::size_t(area.y) * width + area.x) * 4];
        EXPECT_NEAR(pixel[2], area.red, 2) << area.name;
        EXPECT_NEAR(pixel[1], area.green, 2) << area.name;
        EXPECT_NEAR(pixel[0], area.blue, 2) << area.name;
    }
    // The welcome label's text, drawn in the shipped face: light strokes,
    // dimmed too, on the dimmed wall inside its rectangle.
    int lightPixels = 0;
    for (int y = 120; y < 180; ++y)
        for (int x = 262; x < 762; ++x) {
            const std::uint8_t* pixel = &pixels[(std::size_t(y) * width + x) * 4];
            if (pixel[0] > 45 && pixel[1] > 45 && pixel[2] > 45)
                ++lightPixels;
        }
    EXPECT_GT(lightPixels, 100) << "the label \"Welcome!\" is not drawn";
    renderer.reset();
    EndProgram(application);
}

} // namespace
} // namespace Kelvo
