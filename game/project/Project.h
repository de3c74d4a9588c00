// The game project: the root of the project map, which the application
// drives frame by frame. This is its shell: the application's calls and the
// window state; the game flow behind them comes with the game subsystems.
#pragma once

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "scenario/ICutsceneProject.h"
#include "scenario/IFaderScenarioRegistry.h"
#include "scenario/IScene2DProject.h"
#include "sound/music/MapSwitchState.h"
#include "widgets/BuildVersionSource.h"

#include <memory>
#include <string>

namespace Kelvo {

class IHierarchy;
class IKelvoApp;

class CProject : public CHierarchyRoot,
                 public IMapSwitchState,
                 public IFaderScenarioRegistry,
                 public IScene2DProject,
                 public IBuildVersionSource,
                 public ICutsceneProject
{
    KELVO_DECLARE_CLASS(CProject, CHierarchyRoot)

public:
    CProject();

    // The application that runs the project; it carries out window switches.
    void SetHost(IKelvoApp* application) { m_Application = application; }
    IKelvoApp* GetHost() const { return m_Application; }

    // The aspect the game is designed for: 4:3.
    float GetAspectRatio() const;
    void SetSceneSize(const vec2& size) { m_SceneSize = size; }
    const vec2& GetSceneSize() const override { return m_SceneSize; }
    // Until the project's display settings arrive: the default native
    // resolution 1280 x 768, no wide screens and no deformation override.
    vec2 GetNativeResolution() const override { return {1280.0f, 768.0f}; }
    bool IsWidescreenActive() const override { return false; }
    bool IsSceneDeformationOverridden() const override { return false; }
    // Collector's edition build: the window title is "GAME_TITLE", else
    // "GAME_TITLE_SE".
    bool IsCE() const override { return m_IsCE; }
    // The version text version labels show.
    const std::string& GetVersion() const override { return m_Version; }

    // The game flow overrides these.
    virtual void Initialize();
    virtual std::shared_ptr<IHierarchy> LoadStartupHierarchy();
    virtual void Shutdown(bool option);

    // While true the application runs frames even when inactive or paused.
    bool IsGamePaused() const { return m_GamePaused; }
    void SetGamePaused(bool paused) { m_GamePaused = paused; }
    // Also steps the music by the real elapsed time.
    virtual void Update(double step);
    // Held music waits while this is set; the game flow sets it.
    bool IsSwitchingMap() const override { return m_SwitchingMap; }
    // Draws the map on screen through the renderer.
    virtual void Render();
    // In full screen, the renderer redraws the captured frame into the window.
    virtual void RepaintCapturedFrame();

    bool IsFullScreen() const { return m_FullScreen; }
    void SetFullScreen(bool fullScreen) { m_FullScreen = fullScreen; }
    // False while the desktop's work area is smaller than the game's window.
    bool IsWindowedModeAvailable() const { return m_WindowedModeAvailable; }
    void SetWindowedModeAvailable(bool available) { m_WindowedModeAvailable = available; }
    int GetFullscreenWidth() const { return static_cast<int>(m_SceneSize.x); }
    int GetFullscreenHeight() const { return static_cast<int>(m_SceneSize.y); }
    virtual void ShowBadScreenSizeDialog();
    virtual bool TakeScreenshot();
    // Switches the renderer to the other state; false without a renderer.
    virtual bool ToggleFullScreenMode();
    virtual void OnFullScreenToggled(bool switched);

    virtual void OnApplicationActivated(bool active);
    bool IsActive() const { return m_Active; }
    virtual void ShowInGameMenu(bool instant);

    // The layer the engine core's project loading put the project's map on.
    void SetLoadOption(bool layer) { m_LoadOption = layer; }
    bool GetLoadOption() const { return m_LoadOption; }

    // Screen transitions: one slot per direction (0, 1) and type (0 to 2).
    void RegisterFaderScenario(const std::shared_ptr<CFaderScenario>& scenario) override;
    void UnregisterFaderScenario(const CFaderScenario& scenario) override;
    float GetFaderDuration(int direction, int type) override;
    // Empty for an empty slot or a pair out of range.
    std::shared_ptr<CFaderScenario> GetFaderScenario(int direction, int type) const;

    // Cut-scenes: the host hears of their start and end; there is no save
    // system yet, so an automatic save asked for is not made.
    void RequestAutoSave() override;
    float GetNativeWidth() const override { return GetNativeResolution().x; }
    void OnCutsceneStarted() override;
    void OnCutsceneEnded() override;

private:
    static bool IsFaderSlot(int direction, int type);
    // Null for a pair out of range.
    std::weak_ptr<CFaderScenario>* FaderSlot(int direction, int type);

    IKelvoApp* m_Application = nullptr;
    std::weak_ptr<CFaderScenario> m_Faders[2][3];
    vec2 m_SceneSize;
    bool m_IsCE = true;
    std::string m_Version = "0.1";
    bool m_FullScreen = false;
    bool m_WindowedModeAvailable = true;
    bool m_Active = false;
    bool m_GamePaused = false;
    bool m_LoadOption = false;
    bool m_SwitchingMap = false;
};

} // namespace Kelvo
