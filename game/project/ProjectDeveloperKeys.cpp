// The project's developer side: the developer console's keys and typed
// characters, the per-frame developer step with its keys and the frame-time
// chart, and the developer commands a submitted console line runs.
#include "game/project/Project.h"

#include "core/base/MatrixMath.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPlatformService.h"
#include "game/project/AchievementsNode.h"
#include "game/project/GameContent.h"
#include "game/project/console/Console.h"
#include "game/project/interface/IProfileManager.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "graphics/interface/IGfxScene2D.h"
#include "platform/input/IInput.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputServiceAccess.h"
#include "sound/SoundManager.h"
#include "sound/interface/IAudioDevice.h"
#include "sound/music/MusicManager.h"
#include "widgets/input/Cursor.h"

#include <string_view>
#include <vector>

namespace Kelvo {
namespace {

// Under this player name the developer keys and commands are off.
constexpr std::string_view kDeveloperAccessCode = "quintaroslew";

constexpr uint32_t kKeyF6 = KEY_F1 + 5;
constexpr uint32_t kKeyB = KEY_A + 1;
constexpr uint32_t kKeyI = KEY_A + 8;
constexpr uint32_t kKeyM = KEY_A + 12;
// No Windows key gives it; other platforms send it to cycle the background.
constexpr uint32_t kKeyBackgroundCycle = KEY_EMULATED_HOME;
// Touch-style input from the mouse.
constexpr uint32_t kPhoneInputMode = 0x22;

constexpr float kMuteFadeSeconds = 2.0f;
// "clear achievements" and the blank before its argument.
constexpr size_t kClearAchievementsLength = 19;

bool IsDeveloperProfileActive()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    std::shared_ptr<IProfile> profile = profiles ? profiles->GetActiveProfile() : nullptr;
    return profile && profile->GetName() == kDeveloperAccessCode;
}

bool StartsWith(const std::string& line, std::string_view prefix)
{
    return line.compare(0, prefix.size(), prefix) == 0;
}

// The networks "clear achievements" addresses, in order: 0 the platform's
// own store, 1 Game Center, 2 Facebook.
std::vector<int32_t> NetworksOf(const std::string& argument)
{
    if (argument.empty() || argument == "all")
        return {0, 2, 1};
    if (argument == "none")
        return {0};
    if (argument == "facebook")
        return {2};
    if (argument == "gamecenter")
        return {1};
    return {};
}

} // namespace

// --- Keys and characters ---

void CProject::OnKeyDown(int32_t keyCode, int32_t modifiers)
{
    m_KeyDownModifiers[keyCode] = modifiers;
    std::shared_ptr<CConsole> console = CConsole::FindInstance();
    if (console && console->IsOpen()) {
        switch (keyCode) {
        case KEY_ENTER:
            RequestConsoleSubmit();
            return;
        case KEY_BACKSPACE:
            console->DeleteLastCharacter();
            return;
        case KEY_PAGE_UP:
            console->Scroll(1);
            return;
        case KEY_PAGE_DOWN:
            console->Scroll(-1);
            return;
        case KEY_ESCAPE:
            // Closes the console only: the game's menu stays where it is.
            console->SetOpen(false);
            return;
        default:
            break;
        }
    }
    HandleKey(keyCode, modifiers);
}

void CProject::OnKeyUp(int32_t keyCode, int32_t)
{
    // On the release, so that the character the key types has already gone
    // into the input line that opening empties.
    if (keyCode != KEY_GRAVE)
        return;
    std::shared_ptr<CConsole> console = CConsole::GetInstance();
    if (!console->IsOpen()) {
        // A player's stray key never opens it: only cheat mode does.
        std::shared_ptr<IProfileManager> profiles = CurrentProfiles();
        if (!profiles || !profiles->IsCheatModeOn())
            return;
        console->SetInput("");
    }
    console->SetOpen(!console->IsOpen());
}

void CProject::OnCharacter(int32_t character)
{
    CConsole::GetInstance()->AppendCharacter(character);
}

bool CProject::IsConsoleOpen()
{
    return CConsole::IsOpenNow();
}

// --- The developer step ---

void CProject::UpdateDeveloperKeys()
{
    // The background cycle runs frames of its own; without a current map
    // nothing clears the released key there, so its step would cycle again
    // and again.
    if (m_InDeveloperStep)
        return;
    m_InDeveloperStep = true;
    RunDeveloperStep();
    m_InDeveloperStep = false;
}

void CProject::RunDeveloperStep()
{
    std::shared_ptr<IInput> input = CurrentInput();
    std::shared_ptr<IProfileManager> profiles = CurrentProfiles();
    if (input && profiles && profiles->IsCheatModeOn() && input->WasReleased(kKeyF6))
        ToggleFrameChart();
    if (IsDeveloperProfileActive())
        return;
    if (input) {
        // A combination's key released with its modifiers, held now or when
        // the key went down: typed quickly, Ctrl and Alt are often let go
        // before the letter.
        constexpr int32_t kCtrl = MODIFIER_CTRL;
        constexpr int32_t kAlt = MODIFIER_ALT;
        auto released = [&](uint32_t key, int32_t modifiers) {
            if (!input->WasReleased(key))
                return false;
            const auto atDown = m_KeyDownModifiers.find(static_cast<int32_t>(key));
            int32_t held = atDown != m_KeyDownModifiers.end() ? atDown->second : 0;
            held |= (input->IsKeyDown(KEY_CTRL) ? kCtrl : 0) | (input->IsKeyDown(KEY_ALT) ? kAlt : 0);
            return (held & modifiers) == modifiers;
        };
        if (released(kKeyM, kCtrl)) {
            LeaveToMainMenu();
            return;
        }
        if (released(kKeyI, kCtrl | kAlt)) {
            TogglePhoneSimulation();
        } else if (released(kKeyB, kCtrl | kAlt)) {
            if (m_CurrentMap)
                RunBackgroundCycle();
        } else if (input->WasReleased(kKeyBackgroundCycle)) {
            RunBackgroundCycle();
        }
    }
    RunSubmittedLine();
}

void CProject::ToggleFrameChart()
{
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    if (!renderer)
        return;
    std::shared_ptr<IGfxScene2D> scene = renderer->GetDefaultScene();
    if (m_FrameChart) {
        if (scene)
            scene->RemoveObject(m_FrameChart);
        m_FrameChart.reset();
        return;
    }
    std::shared_ptr<IGfxChart2D> chart = renderer->CreateChart2D();
    if (!chart)
        return;
    if (scene)
        scene->AddObject(chart);
    chart->SetLayer(15);
    chart->SetRenderOrder(168000);
    chart->Activate();
    chart->SetAbsoluteTransform(CreateTranslationMatrix(30.0f, 30.0f, 0.0f));
    chart->SetChartWidth(300.0f);
    chart->SetChartHeight(200.0f);
    chart->SetStacked(true);
    // Milliseconds from 0 to 100 in ten bands.
    chart->SetMinValue(0);
    chart->SetMaxValue(100);
    chart->SetGridLineCount(10);
    chart->Setup(5, 301);
    chart->SetSeriesColor(0, {0.0f, 139.0f / 255.0f, 139.0f / 255.0f, 0.6f});
    chart->SetSeriesColor(1, {107.0f / 255.0f, 142.0f / 255.0f, 35.0f / 255.0f, 0.6f});
    chart->SetSeriesColor(2, {106.0f / 255.0f, 90.0f / 255.0f, 205.0f / 255.0f, 0.6f});
    chart->SetSeriesColor(3, {1.0f, 69.0f / 255.0f, 0.0f, 0.6f});
    chart->SetSeriesColor(4, {0.8f, 0.8f, 0.0f, 0.6f});
    m_FrameChart = chart;
}

void CProject::FeedFrameChart()
{
    if (!m_FrameChart)
        return;
    const int64_t values[] = {m_UpdateTime - m_MapUpdateTime, m_MapUpdateTime, m_RenderTimes[0] - m_RenderTimes[2],
                              m_RenderTimes[2] - m_RenderTimes[3], m_RenderTimes[3]};
    for (uint32_t series = 0; series < 5; ++series)
        m_FrameChart->SetValue(series, static_cast<int32_t>(values[series]));
    m_FrameChart->Advance(1);
}

void CProject::TogglePhoneSimulation()
{
    if (std::shared_ptr<IInput> input = CurrentInput())
        input->SetInputMode(input->GetInputMode() == 0 ? kPhoneInputMode : 0);
    if (auto cursor = std::dynamic_pointer_cast<CCursor>(GetCurrentCursor()))
        cursor->CreatePlatformCursor();
}

void CProject::RunBackgroundCycle()
{
    EnterBackground(true);
    LeaveBackground(true);
}

// --- Submitted lines ---

void CProject::RunSubmittedLine()
{
    if (!m_SubmitRequest)
        return;
    std::shared_ptr<CConsole> console = CConsole::GetInstance();
    const std::string line = console->GetInput();
    m_SubmitRequest = false;
    console->Execute(line);
    console->SetInput("");
    if (!line.empty())
        RunDeveloperCommands(line);
}

void CProject::RunDeveloperCommands(const std::string& line)
{
    IMesk* core = GetMeskInstance();
    // Each row whose test holds acts; only the sound reload ends the walk.
    if (line == "save")
        RequestSaveAtNextSwitch();
    if (line == "mute" || line == "unmute")
        if (std::shared_ptr<IAudioDevice> audio = core ? core->GetAudioDevice() : nullptr) {
            if (line == "mute")
                audio->FadeOut(kMuteFadeSeconds);
            else
                audio->FadeIn(kMuteFadeSeconds);
        }
    if (StartsWith(line, "renderer"))
        if (std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer())
            renderer->ExecuteCommand(line.substr(8));
    if (StartsWith(line, "audio "))
        if (auto sounds = std::dynamic_pointer_cast<CSoundManager>(core ? core->GetSoundManager() : nullptr))
            sounds->DebugCommand(line.substr(6));
    RunMusicConsoleLine(line);
    if (StartsWith(line, "clear achievements"))
        ClearOutsideAchievements(line.size() > kClearAchievementsLength ? line.substr(kClearAchievementsLength) : "");
    if (line == "gain achievements" || StartsWith(line, "gach"))
        CompleteAllAchievements();
    if (line == "reload_sounds" || line == "rs") {
        if (std::shared_ptr<ISoundManager> sounds = core ? core->GetSoundManager() : nullptr)
            sounds->ReloadAllScripts();
        return;
    }
    JumpByCheat(line);
}

void CProject::ClearOutsideAchievements(const std::string& argument)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IPlatformService> platform = core ? core->GetPlatformService() : nullptr;
    if (!platform)
        return;
    for (int32_t network : NetworksOf(argument)) {
        std::shared_ptr<IOutsideService> service = platform->GetService(network);
        std::shared_ptr<IAchievementManager> store = service ? platform->GetAchievementManager(service) : nullptr;
        if (store)
            store->ClearAll();
    }
}

void CProject::CompleteAllAchievements()
{
    std::shared_ptr<CProject_Achievements> node = GetAchievementsNode();
    if (std::shared_ptr<IAchievementContainer> container = node ? node->GetContainer() : nullptr)
        container->CompleteAll();
}

void CProject::JumpByCheat(const std::string& line)
{
    m_PendingTarget.reset();
    {
        ScopedLock lock(m_StartupLock);
        if (std::shared_ptr<CProject_Hierarchy> node = m_LoadedMaps.FindNodeByCheat(line)) {
            m_PendingTarget = node;
            return;
        }
    }
    if (HasGameContentAncestor(m_CurrentNode)) {
        if (m_CurrentGameContent)
            m_PendingTarget = m_CurrentGameContent->FindHierarchyByCheat(line);
        return;
    }
    for (int32_t type = 0; type < 3; ++type) {
        std::shared_ptr<CProject_GameContent> content = GetGameContent(type);
        std::shared_ptr<CProject_Hierarchy> target = content ? content->FindHierarchyByCheat(line) : nullptr;
        if (target) {
            m_PendingTarget = target;
            return;
        }
    }
}

} // namespace Kelvo
