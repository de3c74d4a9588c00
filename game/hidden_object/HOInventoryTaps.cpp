#include "game/hidden_object/HOInventory.h"

#include "core/engine/interface/GameEvent.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOItem.h"
#include "game/hidden_object/HOEffects.h"
#include "game/hidden_object/HOPlugins.h"
#include "game/hidden_object/HOProfile.h"
#include "game/hidden_object/HOProject.h"
#include "game/items/Inventory.h"
#include "game/objects/ActiveElement.h"
#include "logic/actions/MinigameTargets.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/IScene2DProject.h"
#include "sound/music/MapSwitchState.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <algorithm>

namespace Kelvo {

namespace {

// The pointer key of a left button in the click-anywhere notification.
constexpr int32_t kLeftButton = 1;

} // namespace

// ---- punishment ----

int32_t CHOInventory::GetDifficulty(bool& hasProfile) const
{
    int32_t difficulty = 0;
    hasProfile = GetHODifficulty(difficulty);
    return difficulty;
}

int32_t CHOInventory::GetPunishLimit(int32_t difficulty) const
{
    return difficulty >= 2 ? m_ExpertClickCount : m_AdvancedClickCount;
}

float CHOInventory::GetPunishWindow(int32_t difficulty) const
{
    return difficulty >= 2 ? m_ExpertClickTime : m_AdvancedClickTime;
}

bool CHOInventory::IsPunishing()
{
    bool hasProfile = false;
    const int32_t difficulty = GetDifficulty(hasProfile);
    return m_MissCount >= GetPunishLimit(difficulty) || m_PunishmentTimer > 0.0f;
}

void CHOInventory::UpdatePunishment(float seconds, bool miss)
{
    if (!IsActive())
        return;
    if (auto switching = std::dynamic_pointer_cast<IMapSwitchState>(GetOwnerProject());
        switching && switching->IsSwitchingMap())
        return;
    bool hasProfile = false;
    const int32_t difficulty = GetDifficulty(hasProfile);
    if (!hasProfile)
        return;
    if (difficulty == 0) {
        EndPunishment();
        return;
    }
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    if (std::shared_ptr<IMinigameControl> linked = instance ? instance->FindLinkedMinigame() : nullptr;
        linked && !linked->QueryHoState()) {
        m_PunishmentTimer = -1.0f;
        EndPunishment();
        return;
    }
    const int32_t limit = GetPunishLimit(difficulty);
    if (miss) {
        ++m_MissCount;
        m_ClickTimer = GetPunishWindow(difficulty);
    }
    float timer = 0.0f;
    if (m_MissCount >= limit) {
        if (miss) {
            m_PunishmentTimer = m_PunishmentTime;
            StartPunishment();
        }
        m_PunishmentTimer -= seconds;
        timer = m_PunishmentTimer;
    } else {
        m_ClickTimer -= seconds;
        timer = m_ClickTimer;
    }
    if (timer <= 0.0f)
        EndPunishment();
}

void CHOInventory::StartPunishment()
{
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursorById(kPunishmentCursorPriority, kPunishmentCursorId);
    FireActionList("OnHoPunish");
    if (std::shared_ptr<CInventory> bar = CInventory::GetInstance())
        bar->DropSelected(false);
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter()) {
        filter->AddBlockedClass("CGameObject", kPunishmentFilter);
        filter->AddBlockedClass("CHOItemBase", kPunishmentFilter);
    }
    if (std::shared_ptr<CParticleEffect2D> effect = CreateParticleEffect2D(GetSelf(), m_PunishmentFX.Get())) {
        effect->SetGlobalPosition(m_TapPosition);
        effect->Play();
        effect->SetDestroyOnStop(true);
    }
}

void CHOInventory::EndPunishment()
{
    if (IsPunishing()) {
        if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
            filter->ClearEntry(kPunishmentFilter);
        FireActionList("OnHoPunishEnd");
    }
    m_MissCount = 0;
    m_ClickTimer = 0.0f;
    m_PunishmentTimer = 0.0f;
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kPunishmentCursorPriority, {});
}

// ---- taps ----

bool CHOInventory::IsInSceneRoot(const std::shared_ptr<CHierarchyObject>& object) const
{
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    std::shared_ptr<CHierarchyObject> root = instance ? instance->GetSceneRoot() : nullptr;
    return object && root && (object == root || object->IsDescendantOf(root));
}

void CHOInventory::OnClickAnywhere(const std::shared_ptr<CHierarchyObject>& clicked, const vec2& position,
                                   int32_t keyCode, int32_t /*modifiers*/)
{
    if (keyCode != kLeftButton)
        return;
    bool inside = true;
    if (auto project = std::dynamic_pointer_cast<IScene2DProject>(GetOwnerProject())) {
        const vec2 screen = project->GetNativeResolution();
        inside = position.x >= 0.0f && position.y >= 0.0f && position.x <= screen.x && position.y <= screen.y;
    }
    if (inside)
        m_Tapped = clicked;
    m_TapPosition = position;
    m_TapPending = true;
    m_TapGesture = false;
}

void CHOInventory::OnTap(const std::shared_ptr<CHierarchyObject>& target, const vec2& position)
{
    m_Tapped = target;
    m_TapPosition = position;
    m_TapPending = true;
    m_TapGesture = true;
}

bool CHOInventory::ClassifyTap()
{
    if (!m_TapPending)
        return false;
    std::shared_ptr<CHierarchyObject> tapped = m_Tapped.lock();
    if (!IsInSceneRoot(tapped))
        return false;
    const bool item = tapped->IsKindOfType(CHOItemBase::GetStaticTypeInfo());
    const bool element = tapped->IsKindOfType(CActiveElement::GetStaticTypeInfo());
    const bool miss = IsPunishing() || (!item && !element);
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    if (miss)
        PostProjectMessageEx(GAME_EVENT_MOVE, GAME_EVENT_OUTCOME_WRONG, GAME_EVENT_OBJECT_ACTION, instance, kGameEventNoTime);
    else if (element)
        PostProjectMessage(GAME_EVENT_MOVE, GAME_EVENT_OBJECT_ACTION, instance, kGameEventNoTime);
    return miss;
}

void CHOInventory::ShowTapIndicators(bool miss)
{
    if (!IsActive() || !m_TapGesture)
        return;
    std::shared_ptr<IHOProject> project = FindHOProject(*this);
    SHOTapSettings settings;
    if (!project || !project->IsCurrentHOGame() || !project->GetHOTapSettings(settings))
        return;
    if (miss && !IsPunishing() && settings.m_MissTapInHO)
        project->ShowTapIndicator("OnHOMissTap", m_TapPosition);
    else if (settings.m_TapInGame)
        project->ShowTapIndicator("OnTap", m_TapPosition);
}

void CHOInventory::HandleCheatKeys()
{
    if (!IsHOCheatModeOn())
        return;
    if (std::shared_ptr<IHOProject> project = FindHOProject(*this); project && project->IsConsoleOpen())
        return;
    std::shared_ptr<IInput> input = GetCurrentInput();
    // Both keys released in one frame still complete the scene once.
    if (input && (input->WasReleased(kCheatKey) || input->WasReleased(kCheatKeyAlternative)))
        CheatFindAllItems();
}

void CHOInventory::Update(float seconds)
{
    CLogicObject::Update(seconds);
    HandleCheatKeys();
    const bool miss = ClassifyTap();
    UpdatePunishment(seconds, miss);
    ShowTapIndicators(miss);
    if (m_Fading) {
        m_OpenProgress += seconds * m_OpenRate;
        if ((m_OpenRate > 0.0f && m_OpenProgress >= 1.0f) || (m_OpenRate < 0.0f && m_OpenProgress <= 0.0f))
            m_Fading = false;
        m_OpenProgress = std::clamp(m_OpenProgress, 0.0f, 1.0f);
        ApplyOpenProgress();
    }
    if (m_Effects)
        m_Effects->UpdateImageHint(seconds);
    m_TapPending = false;
    m_TapGesture = false;
    m_Tapped.reset();
}

} // namespace Kelvo
