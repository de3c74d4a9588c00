// The game project: the root object of the project file, whose tree names
// every map of the game, and the controller that the application drives
// frame by frame. One project is current at a time.
//
// The class is split by concern: Project.cpp (the object, its fields and
// run-time state), ProjectFlow.cpp (start-up and shutdown), ProjectFrame.cpp
// (the per-frame update, the render and automatic play),
// ProjectSwitching.cpp (map switching, fades and settling before a save),
// ProjectTree.cpp (lookups over the project tree), ProjectContents.cpp (the
// start-up job, the game contents and saving), ProjectDisplay.cpp (window
// size, full screen and input mapping), ProjectZooms.cpp (the zoom
// scenes around a switch) and ProjectDeveloperKeys.cpp (the developer
// console's keys and lines, the developer keys and the frame chart).
#pragma once

#include "core/base/MathTypes.h"
#include "core/base/Threads.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/Reference.h"
#include "game/items/HeldItemViews.h"
#include "game/objects/SwitcherProject.h"
#include "game/project/HierarchyNodes.h"
#include "game/hidden_object/HOProject.h"
#include "game/project/MapTable.h"
#include "game/project/interface/IAchievements.h"
#include "game/project/interface/IExtrasContentCheck.h"
#include "game/project/interface/IGameDialog.h"
#include "game/project/interface/IHUDSceneHolder.h"
#include "game/project/interface/IProfileListener.h"
#include "logic/actions/AnimationActions.h"
#include "logic/actions/ObjectStateTargets.h"
#include "logic/conditions/ConditionTargets.h"
#include "scenario/ICutsceneProject.h"
#include "scenario/IFaderScenarioRegistry.h"
#include "scenario/IScene2DProject.h"
#include "sound/music/MapSwitchState.h"
#include "widgets/BuildVersionSource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHierarchy;
class CHierarchySwitcher;
class CProject_Achievements;
struct SHintCandidate;
class IAsyncTask;
class CProject_GameContent;
class CProject_TapSettings;
class IGfxChart2D;
class IGfxRenderer;
class IHierarchy;
class IInput;
class IKelvoApp;
class IProfileManager;
struct SDesktopMetrics;
struct SEventCallInfo;

class CProject : public CHierarchyRoot,
                 public IProjectHook,
                 public IHierarchyInstanceSource,
                 public IMapSwitchState,
                 public IFaderScenarioRegistry,
                 public IScene2DProject,
                 public IBuildVersionSource,
                 public ICutsceneProject,
                 public IProfileListener,
                 public IHUDSceneHolder,
                 public IGameContentHolder,
                 public IFastForwardHolder,
                 public IProjectFlowState,
                 public IExtrasContentCheck,
                 public IHOProject,
                 public IAchievementsNode,
                 public IDialogSource,
                 public IMissTapIndicator,
                 public ITapPreviewSetting
{
    KELVO_DECLARE_CLASS(CProject, CHierarchyRoot)

public:
    // A frame is captured this long after a switch.
    static constexpr float kCaptureDelay = 2.0f;
    // The height every native resolution has.
    static constexpr float kNativeHeight = 768.0f;

    CProject();
    ~CProject() override;

    // The project of the map that holds the node: the map's root when its
    // class is exactly "CProject"; empty otherwise.
    static std::shared_ptr<CProject> OfNode(const CHierarchyObject& node);

    // --- Scene object ---

    // Attached to its map: becomes the current project and the map's project,
    // and, outside the editor, the profile manager's listener.
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    // Leaves the widget input manager's listeners.
    void Destroy() override;
    // The project itself is never picked.
    std::shared_ptr<CHierarchyObject> FindObjectAt(const vec2& point, bool ignore, bool& found) override;
    // The developer console's keys first; the rest go to HandleKey.
    void OnKeyDown(int32_t keyCode, int32_t modifiers) override;
    void OnKeyUp(int32_t keyCode, int32_t modifiers) override;
    // Typed characters go to the developer console's input line.
    void OnCharacter(int32_t character) override;
    // A tap from the widget input manager; an empty target is a missed tap.
    void OnTap(const std::shared_ptr<CHierarchyObject>& target, const vec2& position) override;
    void OnDragStart(const std::shared_ptr<CHierarchyObject>& source, SGestureEventInfo*) override;
    void OnGesture(const std::shared_ptr<CHierarchyObject>& source, SGestureEventInfo*) override;

    // --- Start-up and shutdown (ProjectFlow.cpp) ---

    // Display settings, the profile list, the maps loaded up front (the
    // start node, main menus, templates) with records for the rest, the
    // start-up job, the forced-save interval and the widget listener.
    virtual void Initialize();
    // Enters "StartUp Hierarchy" and answers its map; empty when the node or
    // its map is missing (nothing is shown then).
    virtual std::shared_ptr<IHierarchy> LoadStartupHierarchy();
    // Waits for the jobs, saves and unloads the current content, writes the
    // profile list and clears every map.
    virtual void Shutdown(bool option);
    // The first node in tree order whose "Cheat", name or dotted path is the
    // text becomes "StartUp Hierarchy"; false, nothing changed, without one.
    virtual bool SwitchByCheat(const std::string& text);
    virtual void SaveProgress();
    // An automatic run under a fresh profile "seed<seed>", ended after the
    // frame limit; nothing is drawn while it lasts.
    void StartSeededRun(int32_t frameLimit);
    // "Game name" with "/Survey", "/CE" or "/SE".
    std::string GetUserFolderName() const;
    // The last 2D scene among the root's children, searched from the back.
    static std::shared_ptr<CHierarchyObject> GetTopScene(const std::shared_ptr<IHierarchy>& map);
    // The cursor's drawing object under the map's top scene; without a
    // scene the cursor service draws none.
    void CreateCursorObject(const std::shared_ptr<IHierarchy>& map);
    std::shared_ptr<CHierarchyObject> GetCursorObject() const { return m_CursorObject.lock(); }
    // Set, never read: the game makes no periodic save.
    float GetForceSaveInterval() const { return m_ForceSaveInterval; }
    float GetForceSaveCountdown() const { return m_ForceSaveCountdown; }
    // The last node whose "Is Main Menu" is set.
    std::shared_ptr<CProject_Hierarchy> GetMainMenuNode() const { return m_MainMenuNode.lock(); }
    bool IsStartNodeInGameContent() const { return m_StartNodeInContent; }

    // --- The frame (ProjectFrame.cpp) ---

    // One frame: input, the project's map, the content jobs, sound and
    // music, the switch intake and fades, the one-shot "SwitchMap", the
    // current map, automatic play and the objects handed over.
    virtual void Update(double step);
    // Draws the current map; nothing during a run that keeps no object running.
    virtual void Render();
    // The fast-forward action's request: automatic play until its stop
    // conditions hold; withResources keeps the objects running.
    bool StartFastForward(const std::shared_ptr<CFastForwardAction>& action, bool withResources) override;
    // While set the application runs frames even when inactive.
    bool IsGamePaused() override { return m_GamePaused; }
    virtual void PauseGame();
    bool IsPauseRequested() const { return m_PauseRequested; }
    bool IsKeepObjectsRunning() const { return m_KeepObjectsRunning; }
    bool IsFrameLimitActive() const { return m_FrameLimitActive; }
    int32_t GetFrameCounter() const { return m_FrameCounter; }
    int32_t GetFrameLimit() const { return m_FrameLimit; }
    float GetCaptureCountdown() const { return m_CaptureCountdown; }
    // Read and cleared by the frame: input is reset after an activation or a switch.
    bool TakeResetInput();
    bool IsResetInputPending() const { return m_ResetInput; }

    // --- Map switching (ProjectSwitching.cpp) ---

    // A switch asked for: by a switcher, a jump to a node or the main menu.
    struct SSwitchRequest
    {
        std::weak_ptr<CHierarchySwitcher> m_Switcher;
        std::shared_ptr<CProject_Hierarchy> m_Target;
        // The switcher's action-activated mark: a save follows such a switch.
        bool m_ActionActivated = false;
    };
    // The first alive switcher of the list whose "Active" is set, cleared on
    // the way; with requireGameContent a target outside the contents is
    // passed over. False while a content's job is polled.
    bool TakeSwitchRequest(SSwitchRequest& request, bool requireGameContent);
    const SSwitchRequest& GetSwitchRequest() const { return m_SwitchRequest; }
    // Direction 0 fades in, 1 fades out (its end arms the switch) with the
    // scenario registered for the node's category.
    void PlayTransition(int direction, const std::shared_ptr<CProject_Hierarchy>& node);
    // Later among its siblings until it is the last child, so it draws above them.
    static void MoveToBack(const std::shared_ptr<CHierarchyObject>& object);
    // 1 cut-scenes, 2 main menus, 0 the rest.
    static int GetNodeCategory(const std::shared_ptr<CProject_Hierarchy>& node);
    // Moves the current content's HUD scene into the current map; with
    // loadIfMissing the content first builds its HUD map when none is known.
    void AttachContentHUD(bool loadIfMissing, bool restoreZooms);
    // --- Zoom scenes (ProjectZooms.cpp) ---

    // The zoom scene serving the node: its "Custom ZoomScene", else the
    // project's "Common ZoomScene", else the first zoom scene below the
    // current map's "HUDScene". Without a node only the common one counts.
    std::shared_ptr<CHierarchyObject> GetZoomSceneFor(const std::shared_ptr<CProject_Hierarchy>& node);
    // Hides the current node's zoom scene before a switch; with
    // returnContents its contents go back to where they came from. Answers
    // the current map's "HUDScene", empty when none.
    std::shared_ptr<CHierarchyObject> PrepareZoomSceneForSwitch(bool returnContents);
    // The current node's close-up groups and zoom scene, when the node lies
    // in the current game content.
    void RestoreCurrentZoomGroups();
    // Before a switch from the current node to the target: the zoom scene
    // that serves the current node starts closing what it shows.
    void PrepareZoomSceneForLeave(const std::shared_ptr<CProject_Hierarchy>& target);

    // The next switch saves after entering, outside the extras and automatic play.
    void RequestSaveAtNextSwitch();
    bool IsSaveRequested() const { return m_SaveRequested; }
    // A developer's jump to a node, taken at the next intake.
    void SetPendingTarget(const std::shared_ptr<CProject_Hierarchy>& node) { m_PendingTarget = node; }
    // Asks for the main-menu node at the next intake.
    virtual void LeaveToMainMenu();
    bool IsMainMenuRequested() const { return m_MainMenuRequest; }
    virtual bool IsMainMenuActive() const { return m_MainMenuActive; }
    bool IsFadeOutRunning() const { return m_FadeOutRunning; }
    std::shared_ptr<CProject_Hierarchy> GetBackTarget() const { return m_BackTarget; }
    std::shared_ptr<CProject_Hierarchy> GetCurrentNode() const { return m_CurrentNode; }
    // The map of the current node; empty when none.
    virtual std::shared_ptr<IHierarchy> GetCurrentHierarchy() const;
    // 0 location, 1 hidden-object game, 2 cut-scene, 3 minigame, 4 diary,
    // 5 close-up, 6 main menu, 7 dialogs, 8 none or other.
    int32_t GetCurrentNodeKind() const;
    int32_t GetCurrentMapKind() override { return GetCurrentNodeKind(); }
    // Exactly a hidden-object game node.
    bool IsCurrentNodeHOGame() const;
    bool IsOpenedFromMainMenu() override { return m_OpenedFromMainMenu; }
    // The extras content is played; otherwise a save is asked for.
    bool IsExtrasContent() override;

    // --- Developer keys and the console (ProjectDeveloperKeys.cpp) ---

    // The frame's developer step: the frame chart in cheat mode, then,
    // unless the developer profile is active, the developer keys and the
    // console line submitted since the last frame.
    virtual void UpdateDeveloperKeys();
    // The console's Return: its line runs in the next developer step.
    void RequestConsoleSubmit() { m_SubmitRequest = true; }
    bool IsConsoleSubmitRequested() const { return m_SubmitRequest; }
    const std::shared_ptr<IGfxChart2D>& GetFrameChart() const { return m_FrameChart; }

    // --- Other requests of the flow ---

    // Handed to every map the project makes.
    virtual void SetMapLayerFlag(bool layer) { m_MapLayerFlag = layer; }
    bool GetMapLayerFlag() const { return m_MapLayerFlag; }
    virtual bool TakeScreenshot();

    // --- Dialogs (ProjectDialogs.cpp) ---

    // Return closes the top dialog that takes it; Escape and the back key
    // work down their list up to the in-game menu or the quit question.
    virtual void HandleKey(int32_t keyCode, int32_t unused);
    void ShowBadScreenSizeDialog() override;
    // A save that could not be written: the player is told, with
    // "CInfoSaveFailedDialog", over the map entered next (or the one on
    // screen) once no switch is under way.
    void TellSaveFailed() { m_SaveFailureToTell = true; }
    bool HasSaveFailureToTell() const { return m_SaveFailureToTell; }
    // At the program's end no map is left to show it over: a failure not yet
    // told, the final save's among them, is told in the system's message box
    // ("SAVE_FAILED"), and the program still ends.
    void TellSaveFailedBeforeExit();
    // Opens the in-game menu when a running game allows it (instant: no fade).
    virtual void ShowInGameMenu(bool instant);
    std::shared_ptr<CHierarchyObject> FindDialog(const std::string& className) override;
    std::shared_ptr<CHierarchyObject> GetInGameMenuDialog() override;
    bool CanRunWindowed() const override { return IsWindowModeAvailable(); }
    bool NeedsAspectCorrection() const override { return IsLetterboxNeeded(); }
    bool HasCurrentGameContent() const override { return m_CurrentGameContent != nullptr; }
    // Around a trip to the background: the permanent dialogs are kept and
    // opened again, else the in-game menu is shown (when showMenu is set).
    void EnterBackground(bool showMenu);
    void LeaveBackground(bool showMenu);
    // The application's window became active or inactive.
    virtual void OnApplicationActivated(bool active);

    // Reflected functions that maps connect to.
    virtual void QueryRenderToBitmap();
    virtual void NotifyOnFadeOutEnd(const SEventCallInfo& call);
    virtual void OnInGameMenuDialogHide(const SEventCallInfo& call);
    virtual void DoSwitchMap();
    // What a switch does to the map it leaves: its animations finished, the
    // map deactivated and its objects stopped, the widget filter emptied and
    // the renderer's unused resources freed.
    static void LeaveMapForSwitch(IHierarchy& map);

    // --- Fields ---

    const std::string& GetVersion() const override { return m_Version; }
    // Collector's edition build: the window title is "GAME_TITLE", else "GAME_TITLE_SE".
    bool IsCE() const override { return m_IsCE; }
    // The text of "GAME_TITLE" (collector's edition) or "GAME_TITLE_SE", else
    // the project's name with a capital first letter. UTF-8.
    std::string GetGameTitle() const;
    bool IsSurvey() const { return m_Survey; }
    const std::string& GetGameName() const { return m_GameName; }
    const std::string& GetCompanyName() const { return m_CompanyName; }
    const std::string& GetGameIdCE() const { return m_GameIdCE; }
    const std::string& GetGameIdSE() const { return m_GameIdSE; }
    int32_t GetDefaultCredentials() const override { return m_DefaultCredentials; }
    const std::string& GetInGameMenuClassName() const { return m_InGameMenuClassName; }
    bool IsSceneDeformationOverridden() const override { return m_OverrideSceneDeformation; }
    // "StartUp Hierarchy" while it names a live node.
    std::shared_ptr<CProject_Hierarchy> GetStartupHierarchy() const;
    // "Common ZoomScene" while it names a live zoom scene.
    std::shared_ptr<CHierarchyObject> GetCommonZoomScene() const;

    // --- Run-time state ---

    // The application that runs the project; it carries out window switches.
    void SetHost(IKelvoApp* application) { m_Application = application; }
    IKelvoApp* GetHost() const { return m_Application; }
    void SetSceneSize(const vec2& size) { m_SceneSize = size; }
    const vec2& GetSceneSize() const override { return m_SceneSize; }
    // Held: set while a dialog or the in-game menu holds the game;
    // inventories, music and scene scrolling hold back.
    bool IsSwitchingMap() const override { return m_Held; }
    // From "USE_SAVE" when the project was attached.
    bool IsSavingDisabled() const { return m_SavingDisabled; }
    // The first live tap-settings node stays.
    void SetTapSettings(const std::shared_ptr<CProject_TapSettings>& settings);
    std::shared_ptr<CProject_TapSettings> GetTapSettings() const { return m_TapSettings.lock(); }
    // Objects the maps hand on; the frame takes them.
    void AddForwardedObject(const std::shared_ptr<CHierarchyObject>& object);
    const std::vector<std::weak_ptr<CHierarchyObject>>& GetForwardedObjects() const { return m_ForwardedObjects; }
    // Seeds the reproducible generator of the hint search.
    bool SetRandomSeed(int32_t seed);

    // The switchers of the current map, in tree order; a due switch ("Active")
    // met here is cleared.
    void CollectSwitchers(const std::shared_ptr<IHierarchy>& map);
    const std::vector<std::weak_ptr<CHierarchySwitcher>>& GetSwitchers() const { return m_Switchers; }
    // Every active switcher but the source hides its touch highlight.
    void HideOtherSwitcherHighlights(const std::shared_ptr<CHierarchyObject>& source);

    // --- Taps (ProjectTaps.cpp) ---

    // The location switchers show their touch highlights (in a running
    // game, outside hidden-object games and tutorials).
    void ShowSwitcherHighlights();
    // A "TapIndicator" copied from the template under the current map's top
    // 2D scene, placed and started; false while held or without one.
    std::string GetMapName(const std::shared_ptr<IHierarchy>& map) override;
    bool ShowTapIndicator(const std::string& templateName, const vec2& position) override;
    // Tap settings exist and show missed taps in the game.
    bool IsTapIndicatorWanted() override;
    bool IsPlayingOutSaveSwitches() override { return m_PlayingOutSaveSwitches; }
    // "Enable Touch Effects On Switchers"; true without tap settings.
    bool IsTapPreviewOn() override;
    int32_t GetMissTapCounter() const { return m_MissTapCounter; }

    // --- The project tree (ProjectTree.cpp) ---

    // ".meskmap" names load as ".meskbin"; others stay as they are.
    static std::string GetCompiledMapName(const std::string& fileName);
    // The map loaded for a node, by the project or by its game content;
    // never loads anything.
    std::shared_ptr<IHierarchy> GetHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node) override;
    // The file a loaded map came from; "Unknown HO" for any other map.
    std::string GetHierarchyFileName(const std::shared_ptr<IHierarchy>& map) const;
    // The nearest game content above the node (the node itself not counted).
    static std::shared_ptr<CProject_GameContent> FindGameContent(const std::shared_ptr<CHierarchyObject>& node);
    static bool HasGameContentAncestor(const std::shared_ptr<CHierarchyObject>& node);
    static bool IsInGameContent(const std::shared_ptr<CHierarchyObject>& node);
    // The map nodes of the subtree, each before its children.
    static void CollectHierarchyNodes(const std::shared_ptr<CHierarchyObject>& object,
                                      std::vector<std::shared_ptr<CProject_Hierarchy>>& nodes);
    std::shared_ptr<CHierarchyObject> FindTemplate(const std::string& name) override;
    // Tries the name with its edition's suffix first: "_Extras", "_CE" and
    // "_SE" down to the plain name.
    std::shared_ptr<CHierarchyObject> FindTemplateForContent(const std::string& name, int32_t contentType) override;
    void SetTemplatesHierarchy(const std::shared_ptr<IHierarchy>& map) { m_TemplatesMap = map; }
    const std::shared_ptr<IHierarchy>& GetTemplatesHierarchy() const { return m_TemplatesMap; }
    // The project's own maps: those of the nodes outside the game contents.
    // The start-up job fills them; read them once it has ended.
    CMapTable& GetLoadedMaps() { return m_LoadedMaps; }
    // Keeps the content in the slot of its "Content Type" (0 to 2).
    void SetGameContent(const std::shared_ptr<CProject_GameContent>& content);
    std::shared_ptr<CProject_GameContent> GetGameContent(int32_t contentType) const;
    std::shared_ptr<CProject_GameContent> GetCurrentGameContent() const { return m_CurrentGameContent; }
    // 4 outside the game contents.
    int32_t GetCurrentContentType() const;
    // False without a current game content.
    bool GetCurrentContentType(int32_t& type) override;
    // The "Content Type" of the content the project node lies in; 4 for
    // another object or a node outside the contents.
    static int32_t GetContentTypeOf(const std::shared_ptr<CHierarchyObject>& object);

    // --- Game contents, the start-up job and saving (ProjectContents.cpp) ---

    // The map holding the current content's "HUDScene": the HUD map until
    // the HUD moves into the map on screen, that map after.
    std::shared_ptr<IHierarchy> GetHUDScene() override;
    // A loaded content must be released on leaving it.
    void SetCurrentGameContent(const std::shared_ptr<CProject_GameContent>& content, bool loaded);
    bool IsContentLoaded() const { return m_ContentLoaded; }
    // Unloads the current content when it was loaded, and forgets it.
    void ReleaseGameContent();
    // A cut-scene working-thread node's map is loaded afresh at its next entry.
    void MarkForReload(const std::shared_ptr<CProject_Hierarchy>& node);
    void ReloadMarkedMap(const std::shared_ptr<CProject_Hierarchy>& node);
    // Loads the maps still marked not loaded, registers the dialog,
    // achievements and templates maps, and indexes every game content.
    void RunStartupJob();
    // Runs the start-up job on a task, or at once when none starts.
    void StartStartupJob();
    // Waits for the start-up job to end and forgets it.
    void WaitForStartupJob();
    // The start-up job has not ended yet.
    bool IsStartupJobRunning();
    // A background job of a game content is being polled.
    bool IsWorkingThreadBusy() const;
    // The dialogs map of a content type; empty when none was loaded.
    std::shared_ptr<IHierarchy> GetDialogMap(int32_t contentType) const;
    std::shared_ptr<CProject_Achievements> GetAchievementsNode() const;
    // The achievement container registers through the project; nothing
    // without an achievements node.
    void SetContainer(const std::shared_ptr<IAchievementContainer>& container) override;
    // The profile folder and the active profile's save and backup names for
    // the save kind; with createProfile, a profile named "developer" is made
    // when none is active ("developer 2" and on while a damaged profile holds
    // the name), carrying the running content's game. False, with a log
    // line, when there is no name.
    bool TakeSaveNames(int32_t contentType, bool createProfile, std::string& folder, std::string& saveName,
                       std::string& backupName);
    // Unless skipSettle is set, first plays out the switches the current
    // map's scripts have asked for; then ends every sound, writes the
    // profile list and the current content's save (only its play time when
    // defer is set). A save that fails is told to the player (TellSaveFailed).
    bool SaveGame(bool skipSettle, bool defer);

    // --- Display (ProjectDisplay.cpp) ---

    // Wider than 4:3: a tablet other than the iPad, or the host's desktop.
    bool IsWideDisplay() const;
    // A widescreen project on a wide display.
    bool IsWidescreenActive() const override;
    // "Native Resolution" from the table; values beyond it read as 1.
    vec2 GetNativeResolution() const override;
    // 1366 or 1280 while widescreen is active, else 1024.
    float GetNativeWidth() const override;
    float GetNativeHeight() const { return kNativeHeight; }
    // The window's client size when windowed, else the native width by 768.
    vec2 GetNativeSize() const;
    // The aspect the application chooses its display mode by.
    float GetAspectRatio() const;
    // The window from the native width, "DISABLE_FULLSCREEN", the desktop,
    // and both sizes handed to the renderer.
    void ApplyResolutionSettings();
    // The desktop's size (or the nearest display mode) and whether the
    // window fits its work area.
    void UpdateDesktopSize();
    // Switches to the wanted mode, after the frame when the host can; a
    // desktop too small for the window keeps full screen.
    void SetFullScreen(bool wanted) override;
    // Switches the renderer to the other state; false without a renderer.
    virtual bool ToggleFullScreenMode();
    virtual void OnFullScreenToggled(bool switched);
    // Letterboxing in full screen; false without a renderer or when it refuses.
    bool SetAspectCorrection(bool on) override;
    // Tells the input service how screen pixels map to game pixels.
    void UpdateInputMapping();
    bool IsFullScreen() const override { return m_FullScreen; }
    bool IsAspectCorrection() const override { return m_AspectCorrection; }
    // False while the desktop's work area is smaller than the game's window.
    bool IsWindowModeAvailable() const { return m_WindowModeAvailable; }
    bool IsFullScreenDisabled() const { return m_FullScreenDisabled; }
    int GetWindowWidth() const { return m_WindowWidth; }
    int GetWindowHeight() const { return m_WindowHeight; }
    int GetDesktopWidth() const { return m_DesktopWidth; }
    int GetDesktopHeight() const { return m_DesktopHeight; }
    // Full screen with a window aspect other than the desktop's.
    bool IsLetterboxNeeded() const;
    // In full screen, the renderer redraws the captured frame into the window.
    virtual void RepaintCapturedFrame();

    // --- Screen transitions: one slot per direction (0, 1) and type (0 to 2) ---

    void RegisterFaderScenario(const std::shared_ptr<CFaderScenario>& scenario) override;
    void UnregisterFaderScenario(const CFaderScenario& scenario) override;
    float GetFaderDuration(int direction, int type) override;
    // Empty for an empty slot or a pair out of range.
    std::shared_ptr<CFaderScenario> GetFaderScenario(int direction, int type) const;

    // --- Cut-scenes: the host hears of their start and end ---

    // The save at the next switch.
    void RequestAutoSave() override { RequestSaveAtNextSwitch(); }
    void OnCutsceneStarted() override;
    void OnCutsceneEnded() override;

    // --- What the hidden-object scenes ask (ProjectHiddenObjects.cpp) ---

    bool IsCurrentHOGame() override { return IsCurrentNodeHOGame(); }
    bool GetHOTapSettings(SHOTapSettings& settings) override;
    bool RequestCustomMapLoad(const std::shared_ptr<CHierarchyObject>& customMap,
                              const std::shared_ptr<CHierarchyObject>& target) override;
    bool IsConsoleOpen() override;

    // --- What the maps ask ---

    // The achievements node takes the game events.
    std::shared_ptr<IProjectMessageQueue> GetMessageQueue() override;
    void AddPendingObject(const std::shared_ptr<CHierarchyObject>& object) override { AddForwardedObject(object); }
    // Removes the objects handed over for removal; the frame's end does, and
    // a save before it writes the maps, so that none of them is stored.
    void RemoveForwardedObjects();
    // The first dialog opened on a map in a running game holds the game
    // side; the last one closed gives it back.
    void OnModalPushed(bool wasEmpty) override;
    void OnModalStackChanged(bool empty) override;

private:
    // The engine core's services; empty without a core or the service.
    static std::shared_ptr<IGfxRenderer> CurrentRenderer();
    static std::shared_ptr<IInput> CurrentInput();
    static std::shared_ptr<IProfileManager> CurrentProfiles();
    static bool IsFaderSlot(int direction, int type);
    // Null for a pair out of range.
    std::weak_ptr<CFaderScenario>* FaderSlot(int direction, int type);
    // Every game content of the project's map, in tree order.
    std::vector<std::shared_ptr<CProject_GameContent>> CollectGameContents() const;
    void RunStartupWork(const std::vector<std::shared_ptr<CProject_GameContent>>& contents);
    // A project map just loaded takes its place: dialogs under their
    // content type (the first stays), the achievements node, the first
    // templates map. The caller holds the start-up lock.
    void RegisterLoadedMap(const std::shared_ptr<CProject_Hierarchy>& node, const std::shared_ptr<IHierarchy>& map);
    // The host's desktop; false without a host or an answer.
    bool QueryDesktop(SDesktopMetrics& metrics) const;

    // Start-up (ProjectFlow.cpp): a map for every map node outside the
    // contents; the start node, main menus and templates load now.
    void CreateProjectMaps();
    // Unloads the current content and forgets it.
    void UnloadCurrentContent();
    // Frame (ProjectDialogs.cpp): advances the in-game menu and the dialogs
    // above it; true while they hold the game.
    bool UpdateOpenDialogs(float seconds);
    // The current map's modal stack; null without one.
    CHierarchy* CurrentModalMap() const;
    bool IsCurrentNodeInGameContent() const;
    // Opens the dialog of that class over the current map with the fade.
    void OpenDialogOverCurrentMap(const std::shared_ptr<CHierarchyObject>& dialog);
    void ShowSaveFailure();
    // The back key's steps between the cut-scenes and the in-game menu;
    // true when one acted.
    bool RunBackKeySteps();
    // Hides the open close-up content; false when none is open.
    static bool HideOpenZoomContent();
    void UpdatePointerArea(IInput* input);
    // Developer keys (ProjectDeveloperKeys.cpp).
    void RunDeveloperStep();
    void ToggleFrameChart();
    // One sample per series of the previous frame's timings.
    void FeedFrameChart();
    void TogglePhoneSimulation();
    // The trip to the background and back within one frame.
    void RunBackgroundCycle();
    void RunSubmittedLine();
    void RunDeveloperCommands(const std::string& line);
    static void ClearOutsideAchievements(const std::string& argument);
    void CompleteAllAchievements();
    void JumpByCheat(const std::string& line);
    // True when the current map's animations are to be finished this frame.
    bool RunAutomaticPlayStep();
    void PerformHint(const SHintCandidate& hint);
    // Automatic play ends: objects start again.
    void EndAutomaticPlay();
    // Switching (ProjectSwitching.cpp): true when a switch is pending.
    bool TakeSwitchIntake();
    // Finish passes 2 and 4 around the deactivation, then the objects stop.
    static void LeaveMap(IHierarchy& map);
    void RemoveCursorObject();
    // Loads, saves or releases game contents for a switch to the target;
    // answers the node to enter (a content's save may name another).
    std::shared_ptr<CProject_Hierarchy> SwitchGameContents(const std::shared_ptr<CProject_Hierarchy>& target,
                                                           const std::shared_ptr<CProject_Hierarchy>& left,
                                                           bool forceNewGame, bool menuRequested);
    void EnterMap(const std::shared_ptr<CProject_Hierarchy>& target,
                  const std::shared_ptr<CHierarchySwitcher>& switcher);
    // A switch into the node brings the content's HUD along.
    static bool TakesContentHUD(const std::shared_ptr<CProject_Hierarchy>& node);
    // Back switchers lead to the node left.
    void UpdateBackSwitchers();
    // Plays out the requests the current map's scripts have made, for a save.
    void SettleBeforeSave();

    // Reflected.
    reference_ptr<CProject_Hierarchy> m_StartupHierarchy;
    // A zoom scene, checked by class name.
    reference_ptr<CHierarchyObject> m_CommonZoomScene;
    std::string m_GameIdCE;
    std::string m_GameIdSE;
    bool m_IsCE = true;
    bool m_Survey = false;
    bool m_WidescreenProject = false;
    uint32_t m_NativeResolution = 1;
    std::string m_GameName = "UNKNOWN_GAME_NAME";
    std::string m_CompanyName = "Orbanik";
    std::string m_Version = "0.1";
    bool m_OverrideSceneDeformation = false;
    int32_t m_DefaultCredentials = 0;
    std::string m_InGameMenuClassName = "CInGameMenuDialog";

    // Run-time state.
    // Held by the start-up job while it writes what the frames read: the
    // project's loaded maps, the content slots and tables and the dialog maps.
    // Taken before the hierarchy lock: a clear or load under it takes that.
    mutable CriticalSection m_StartupLock;
    std::shared_ptr<IAsyncTask> m_StartupJob;
    std::map<int32_t, std::shared_ptr<IHierarchy>> m_DialogMaps;
    // Innermost: an achievement container registers from its load or its
    // destruction, inside the hierarchy lock, so nothing is taken under it.
    mutable CriticalSection m_AchievementsNodeLock;
    std::weak_ptr<CProject_Achievements> m_AchievementsNode;
    bool m_ContentLoaded = false;
    std::shared_ptr<IHierarchy> m_CurrentMap;
    std::vector<std::weak_ptr<CHierarchySwitcher>> m_Switchers;
    CMapTable m_LoadedMaps;
    std::weak_ptr<CProject_GameContent> m_GameContents[3];
    std::shared_ptr<CProject_GameContent> m_CurrentGameContent;
    bool m_MapLayerFlag = false;
    IKelvoApp* m_Application = nullptr;
    std::weak_ptr<CFaderScenario> m_Faders[2][3];
    vec2 m_SceneSize;
    std::shared_ptr<IHierarchy> m_TemplatesMap;
    std::weak_ptr<CProject_TapSettings> m_TapSettings;
    bool m_SavingDisabled = false;
    bool m_Held = false;
    bool m_PlayingOutSaveSwitches = false;
    int32_t m_MissTapCounter = 0;
    // Opened again when the game leaves the background.
    std::vector<std::weak_ptr<CHierarchyObject>> m_RememberedDialogs;
    std::vector<std::weak_ptr<CHierarchyObject>> m_ForwardedObjects;
    bool m_GamePaused = false;
    bool m_PauseRequested = false;
    bool m_MainMenuActive = false;
    bool m_ResetInput = false;

    // The flow.
    std::shared_ptr<CProject_Hierarchy> m_CurrentNode;
    std::weak_ptr<CHierarchyObject> m_CursorObject;
    bool m_StartNodeInContent = false;
    // Initialize sets the interval of the running game.
    float m_ForceSaveInterval = 300.0f;
    float m_ForceSaveCountdown = 300.0f;
    float m_CaptureCountdown = 2.0f;
    float m_TimeFactor = 1.0f;
    // The transformer's answer before the first pointer: outside.
    bool m_PointerInside = false;
    int64_t m_UpdateTime = 0;
    int64_t m_MapUpdateTime = 0;
    int64_t m_RenderTimes[4] = {};
    std::shared_ptr<IGfxChart2D> m_FrameChart;
    bool m_SubmitRequest = false;
    bool m_InDeveloperStep = false;
    // The modifiers each key last went down with, by key code.
    std::map<int32_t, int32_t> m_KeyDownModifiers;

    // Automatic play.
    bool m_KeepObjectsRunning = true;
    bool m_FrameLimitActive = false;
    int32_t m_FrameCounter = 0;
    int32_t m_FrameLimit = -1;
    int32_t m_NoHintCounter = 0;
    std::weak_ptr<CFastForwardAction> m_CompletionObject;

    // Switching.
    SSwitchRequest m_SwitchRequest;
    std::weak_ptr<CProject_Hierarchy> m_PendingTarget;
    std::weak_ptr<CProject_Hierarchy> m_MainMenuNode;
    bool m_MainMenuRequest = false;
    std::shared_ptr<CProject_Hierarchy> m_BackTarget;
    bool m_FadeOutRunning = false;
    // "SwitchMap" will run "DoSwitchMap": no second fade-out starts meanwhile.
    bool m_SwitchArmed = false;
    bool m_SaveRequested = false;
    bool m_SaveFailureToTell = false;
    bool m_OpenedFromMainMenu = false;

    // Display.
    bool m_WindowModeAvailable = true;
    bool m_FullScreenDisabled = false;
    bool m_FullScreen = false;
    bool m_AspectCorrection = false;
    int m_WindowWidth = 0;
    int m_WindowHeight = 0;
    int m_DesktopWidth = 0;
    int m_DesktopHeight = 0;
};

// The project attached last; empty when it has gone.
std::shared_ptr<CProject> GetCurrentProject();

} // namespace Kelvo
