#include "minigames/framework/BaseMinigame.h"

#include "core/base/Log.h"
#include "core/engine/interface/GameEvent.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "game/objects/HUD.h"
#include "game/project/interface/IExtrasContentCheck.h"
#include "logic/actions/CommentTargets.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/BaseScene2D.h"

#include <algorithm>
#include <unordered_set>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBaseMinigame, 0)

namespace {

constexpr const char* kSkippingSound = "Minigame_Skipping";
constexpr const char* kFinishingSound = "Minigame_Finishing";
constexpr const char* kOpenDialogEvent = "OnOpenDialog";
constexpr float kZoomTime = 1.0f;
constexpr const char* kNoResetText = "Reset function not implemented in this minigame";
constexpr float kNoResetTextTime = 2.0f;

} // namespace

bool CBaseMinigame::DeclareClass(CClassDeclaration<CBaseMinigame>& c)
{
    using C = CBaseMinigame;
    c.DefaultCategory("Logic");
    c.Field<&C::m_Active>("Active").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_FirstTimeInitialized>("FirstTimeInitialized").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_FirstTimeStarted>("FirstTimeStarted").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Finished>("Finished").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DontTouchHud>("Dont touch HUD").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_MinigameTime>("Minigame Time");
    c.Field<&C::m_AdvancedTime>("Minigame Advanced Time");
    c.Field<&C::m_ExpertTime>("Minigame Expert Time");
    c.Field<&C::m_HelpText>("Help Text").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_GuidelinesPopup>("Guidelines popup");
    c.Field<&C::m_ZoomingRectangle>("ZoomingRectangle for game");
    c.Field<&C::m_PlaysMechanicsSounds>("Plays mechanics sounds");
    c.DefaultCategory("");
    for (const char* name : {"OnStart", "OnPaused", "OnSkipped", "OnFinished", "OnShowHint"})
        c.EventField(name);
    c.Function("OnOpenDialog", &C::OnOpenDialog);
    // Other objects of a map start and stop the minigame through these.
    c.Function("Activate", &C::Activate);
    c.Function("Deactivate", &C::Deactivate);
    for (const char* name : {"Minigame started", "Minigame stopped", "Minigame finished", "Minigame skipped"})
        c.Trigger(name);
    return true;
}

CBaseMinigame::CBaseMinigame() = default;

// The movers go with the minigame, unfinished.
CBaseMinigame::~CBaseMinigame() = default;

// ---- life cycle ----

void CBaseMinigame::InitializeOnce()
{
    if (m_Finished || m_Initialized)
        return;
    InitMinigame();
    m_FirstTimeInitialized = false;
    m_Initialized = true;
}

void CBaseMinigame::StartMinigame()
{
    if (IsInToolsMap() || m_Active || m_Finished)
        return;
    // The steps raise events whose handlers may drop the minigame.
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    InitializeOnce();
    // Set before the hook, which sees an active minigame.
    m_Active = true;
    OnMinigameStart();
    FireTrigger("Minigame started");
    FireActionList("OnStart");
    ZoomSceneToGame(true);
    ShowMinigameHud();
    m_FirstTimeStarted = false;
    OpenGameEvents();
}

void CBaseMinigame::StopMinigame()
{
    if (!m_Active || m_Finished)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    // Given back while still active, or the skip bar would outlive the game.
    RestoreHud(false);
    m_Active = false;
    DropHoldObject();
    FireTrigger("Minigame stopped");
    FireActionList("OnPaused");
    CloseGameEvents(GAME_EVENT_OUTCOME_CANCEL);
}

namespace {

// Passes of ending what runs below a board being skipped before giving up.
constexpr int kMaxSettlePasses = 64;

void CollectBelow(const std::shared_ptr<CHierarchyObject>& object, std::vector<std::weak_ptr<CHierarchyObject>>& out)
{
    out.push_back(object);
    for (int index = 0; index < object->GetChildCount(); ++index)
        if (std::shared_ptr<CHierarchyObject> child = object->GetChild(index))
            CollectBelow(child, out);
}

// The busy objects of the earliest key, as the map's settle picks them.
std::vector<std::shared_ptr<CHierarchyObject>> EarliestBusy(const std::vector<std::weak_ptr<CHierarchyObject>>& all)
{
    std::vector<std::shared_ptr<CHierarchyObject>> busy;
    float smallest = 0.0f;
    for (const auto& entry : all) {
        std::shared_ptr<CHierarchyObject> object = entry.lock();
        float key = 0.0f;
        if (!object || !object->IsBusy(key))
            continue;
        if (busy.empty() || key < smallest) {
            busy.assign(1, object);
            smallest = key;
        } else if (key == smallest) {
            busy.push_back(object);
        }
    }
    return busy;
}

} // namespace

void CBaseMinigame::SettleBeforeSkip()
{
    // As the map's settle does, but below the board only: each pass ends the
    // earliest busy objects, then a still frame lets the board see what
    // ended (a turn that closes the circuit, a check that finds the sums).
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    // The pieces a minigame plays often stand beside it on its board.
    std::shared_ptr<CHierarchyObject> board = GetParent() ? GetParent() : keep;
    m_SettlingForFinish = true;
    for (int pass = 0; pass < kMaxSettlePasses; ++pass) {
        std::vector<std::weak_ptr<CHierarchyObject>> all;
        CollectBelow(board, all);
        const std::vector<std::shared_ptr<CHierarchyObject>> busy = EarliestBusy(all);
        if (busy.empty()) {
            m_SettlingForFinish = false;
            return;
        }
        for (const std::shared_ptr<CHierarchyObject>& object : busy)
            object->FinishAnimations();
        Update(0.0f);
    }
    m_SettlingForFinish = false;
    Log("Minigame '%s': still busy after %d passes of ending its moves at a skip", GetName().c_str(),
        kMaxSettlePasses);
}

void CBaseMinigame::SkipMinigame()
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    // What runs ends first, so the skip meets the board at rest: a move
    // ended there that solves the board wins it, and nothing is left to skip.
    SettleBeforeSkip();
    if (!m_Active || m_Finished)
        return;
    m_BeingSkipped = true;
    FireTrigger("Minigame skipped");
    FireActionList("OnSkipped");
    PlaySound(kSkippingSound);
    if (std::shared_ptr<CHUD> hud = GetHud())
        hud->DisableSkipMinigameButton();
    PerformSkip();
}

void CBaseMinigame::PerformSkip()
{
    FinishMinigame();
}

void CBaseMinigame::FinishMinigame()
{
    if (!m_Active || m_Finished)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    // While still active, so the HUD is given back.
    RestoreHud(false);
    const bool skipped = m_BeingSkipped;
    m_Active = false;
    m_Finished = true;
    m_BeingSkipped = false;
    DropHoldObject();
    FireTrigger("Minigame finished");
    FireActionList("OnFinished");
    ZoomSceneToGame(false);
    PlaySound(kFinishingSound);
    CloseGameEvents(skipped ? GAME_EVENT_OUTCOME_SKIP : GAME_EVENT_OUTCOME_NONE);
    if (auto project = std::dynamic_pointer_cast<IExtrasContentCheck>(GetOwnerProject()))
        project->IsExtrasContent();
}

void CBaseMinigame::PutToRest()
{
    if (!m_Finished)
        m_Active = false;
}

void CBaseMinigame::FinishWithoutGameEvents()
{
    const bool posted = m_GameEventsPosted;
    m_GameEventsPosted = false;
    FinishMinigame();
    m_GameEventsPosted = posted;
}

void CBaseMinigame::AdoptPartMinigame(const std::shared_ptr<CBaseMinigame>& part, const std::string& finishedHandler)
{
    part->SetDontTouchHud(true);
    part->ConnectTriggerOnce("Minigame finished", LockSelf(), finishedHandler);
}

std::shared_ptr<CBaseMinigame> CBaseMinigame::PlayablePart(std::shared_ptr<CBaseMinigame> part) const
{
    // Through the parts' own lists, each minigame looked at once.
    std::unordered_set<const CBaseMinigame*> seen;
    std::vector<std::shared_ptr<CBaseMinigame>> waiting;
    if (part)
        waiting.push_back(part);
    while (!waiting.empty()) {
        const std::shared_ptr<CBaseMinigame> next = std::move(waiting.back());
        waiting.pop_back();
        if (next.get() == this) {
            const bool logged = std::any_of(m_LoggedLoopingParts.begin(), m_LoggedLoopingParts.end(),
                                            [&part](const std::weak_ptr<CBaseMinigame>& known) {
                                                return known.lock() == part;
                                            });
            if (!logged) {
                m_LoggedLoopingParts.push_back(part);
                Log("Minigame %s: its part %s would run it inside itself; the part is skipped", GetName().c_str(),
                    part->GetName().c_str());
            }
            return nullptr;
        }
        if (seen.insert(next.get()).second)
            for (std::shared_ptr<CBaseMinigame>& inner : next->GetListedParts())
                waiting.push_back(std::move(inner));
    }
    return part;
}

void CBaseMinigame::OnMinigameShown()
{
    if (IsActive())
        ShowMinigameHud();
    // Re-entering a minigame that was left while running.
    if (m_Active && !m_Finished)
        OpenGameEvents();
    if (std::shared_ptr<CHierarchyObject> project = GetOwnerProject())
        project->ConnectTriggerOnce(kOpenDialogEvent, LockSelf(), "OnOpenDialog");
}

void CBaseMinigame::OnMinigameHidden()
{
    RestoreHud(true);
    DropHoldObject();
    if (std::shared_ptr<CHierarchyObject> project = GetOwnerProject())
        project->DisconnectTrigger(kOpenDialogEvent, LockSelf(), "OnOpenDialog");
    // "Active" stays: the minigame resumes where it was when shown again.
    if (m_Active && !m_Finished)
        CloseGameEvents(GAME_EVENT_OUTCOME_CANCEL);
}

void CBaseMinigame::ZoomSceneToGame(bool on)
{
    std::shared_ptr<CZoomingRectangle> rectangle = m_ZoomingRectangle.Get();
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
    if (rectangle && scene)
        scene->SetZoomingRectangle(on ? rectangle : nullptr, kZoomTime);
}

void CBaseMinigame::ResetMinigame()
{
    if (std::shared_ptr<ICommentObjects> comments = GetCommentObjects())
        comments->ShowCommentOfType("Minor", "Default", kNoResetText, kNoResetTextTime, GetHierarchy());
}

void CBaseMinigame::OnOpenDialog()
{
    DropHoldObject();
}

void CBaseMinigame::ShowOwnHint()
{
    FireActionList("OnShowHint");
}

void CBaseMinigame::OnItemDropped(const std::shared_ptr<CHierarchyObject>& /*item*/)
{
    RequestSkip();
}

// ---- game events and sounds ----

void CBaseMinigame::PostGameEvent(int32_t event, int32_t outcome)
{
    PostProjectMessageEx(event, outcome, GAME_EVENT_OBJECT_MINIGAME, GetSelf(), kGameEventNoTime);
}

void CBaseMinigame::OpenGameEvents()
{
    if (m_GameEventsPosted)
        return;
    PostGameEvent(GAME_EVENT_ENTER);
    PostGameEvent(GAME_EVENT_START);
    m_GameEventsPosted = true;
}

void CBaseMinigame::CloseGameEvents(int32_t outcome)
{
    if (!m_GameEventsPosted)
        return;
    PostGameEvent(GAME_EVENT_FINISH, outcome);
    PostGameEvent(GAME_EVENT_LEAVE);
    m_GameEventsPosted = false;
}

void CBaseMinigame::PlaySound(const char* name)
{
    if (m_PlaysMechanicsSounds)
        PlayMechanicsSound(name);
}

// ---- scene object hooks ----

void CBaseMinigame::OnHierarchyActivated()
{
    CGameObject::OnHierarchyActivated();
    InitializeOnce();
    // A minigame inside a close-up is shown with its content, or now when
    // its map comes back with that close-up open, as a save keeps it.
    if (!GetZoomContent() || IsInActiveOpenZoom(*this))
        OnMinigameShown();
    if (IsActive() && !IsFinished() && !IsInToolsMap())
        OnMapEnteredInPlay();
}

void CBaseMinigame::OnHierarchyDeactivated()
{
    CGameObject::OnHierarchyDeactivated();
    OnMinigameHidden();
}

void CBaseMinigame::PreloadResources(bool fromFile)
{
    CGameObject::PreloadResources(fromFile);
    // The build tools account for the sounds the minigame plays.
    if (IsInToolsMap()) {
        RequestMechanicsSound(kFinishingSound);
        RequestMechanicsSound(kSkippingSound);
    }
}

void CBaseMinigame::ConfigureEditorFields()
{
    if (std::shared_ptr<IProperty> property = FindProperty("No Input", ""))
        property->SetBool(true);
}

void CBaseMinigame::Update(float seconds)
{
    CGameObject::Update(seconds);
    AdvanceMovers(seconds);
    // The still frames of a skip's settle take no keys: the skip key that
    // started it is still down.
    if (IsInToolsMap() || !m_Active || m_Finished || !IsHudMinigame() || m_SettlingForFinish)
        return;
    std::shared_ptr<IInput> input = GetCurrentInput();
    if (!input)
        return;
    if (input->WasReleased(kRightButtonKey))
        DropHoldObject();
    if (!m_DontTouchHud && GetHud() && IsCheatModeActive() &&
        (input->WasReleased(kSkipKeyF1) || input->WasReleased(kSkipKeyS)))
        RequestSkip();
}

} // namespace Kelvo
