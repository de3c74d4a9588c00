#include "minigames/library/minigames_xi/match_many/MMGem.h"

#include "core/base/MathTypes.h"
#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxObject.h"
#include "minigames/framework/ClickGate.h"
#include "minigames/library/minigames_xi/match_many/MMShield.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMMGem, 0)

namespace {

// The pulse's ease: 0 at 0 and 1 at 1, overshooting a little at both ends.
float PulseEase(float t)
{
    return CatmullRom(-0.1f, 0.0f, 1.0f, 1.1f, t);
}

} // namespace

CMMGem::CMMGem() = default;
CMMGem::~CMMGem() = default;

bool CMMGem::DeclareClass(CClassDeclaration<CMMGem>& c)
{
    using C = CMMGem;
    c.Field<&C::m_IdleRandomInterval>("Idle random interval");
    c.Field<&C::m_IdleAnimation>("Idle animation").EditAs(FIELD_FLAG_FILE_NAME).FileFilter("MESK image (*.meskimage)");
    c.Field<&C::m_IdleSpecialAnimation>("Idle special animation")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("MESK image (*.meskimage)");
    return true;
}

bool CMMGem::StartPulse(const std::shared_ptr<CMMGem>& target)
{
    if (!target)
        return false;
    m_TransformTarget = target;
    m_PulseTime = 0.0f;
    m_State = STATE_PULSING;
    return true;
}

void CMMGem::PlayLooped(const std::string& texture)
{
    SetTextureName(texture);
    SetLooped(true);
    Play();
}

void CMMGem::ResetIdle()
{
    m_IdleWait = m_IdleRandomInterval * RandomUnit();
    if (!m_IdleAnimation.empty())
        PlayLooped(m_IdleAnimation);
}

void CMMGem::CopyFromTemplate(const std::shared_ptr<CMMGem>& source)
{
    if (!source)
        return;
    SetTextureName(source->GetStageTexture(0));
    SetTemplateObject(source);
    m_DestructionType = source->m_DestructionType;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map) {
        for (int i = GetChildCount() - 1; i >= 0; --i)
            if (std::shared_ptr<CHierarchyObject> child = GetChild(i))
                map->RemoveObject(child);
        std::shared_ptr<CHierarchyObject> self = std::static_pointer_cast<CHierarchyObject>(GetSelf());
        for (int i = 0; i < source->GetChildCount(); ++i)
            if (std::shared_ptr<CHierarchyObject> child = source->GetChild(i))
                map->CloneObjectArgs(child, self);
    }
    if (m_DestructionType == DESTRUCTION_SCENARIO && source->m_DestroyScenario.Get())
        AimScenarioTracksAt(m_DestroyScenario.Get(), GetGUID());
    if (source->m_IdleScenario.Get())
        AimScenarioTracksAt(m_IdleScenario.Get(), GetGUID());
    m_TextureStage0 = source->GetStageTexture(0);
    m_TextureStage1 = source->GetStageTexture(1);
    m_TextureStage2 = source->GetStageTexture(2);
    m_TextureStage3 = source->GetStageTexture(3);
    m_DestructionTexture = source->m_DestructionTexture;
    m_GhostTarget = reference_ptr<CHierarchyObject2D>(source->m_GhostTarget.Get());
    m_GhostTexture = source->m_GhostTexture;
    m_DestroySound = source->m_DestroySound;
    m_IdleAnimation = source->m_IdleAnimation;
    m_IdleSpecialAnimation = source->m_IdleSpecialAnimation;
    ResetIdle();
}

bool CMMGem::IsShielded() const
{
    std::shared_ptr<CMMTile> tile = GetTile();
    return tile && tile->GetCurrentShield();
}

int32_t CMMGem::StartDestruction(float delay)
{
    const int32_t state = CMMObject::StartDestruction(delay);
    if (std::shared_ptr<CMMTile> tile = GetTile(); tile && tile->GetCurrentShield())
        tile->DestroyShield(delay);
    return state;
}

void CMMGem::UpdateMatchGroup()
{
    m_Marked = true;
    std::vector<std::shared_ptr<CMMObject>> collected;
    if (std::shared_ptr<CMatchManyMinigame> board = GetMinigame())
        board->CollectMatchGroup(std::static_pointer_cast<CMMObject>(GetSelf()), collected);
    m_MatchGroup.clear();
    for (const std::shared_ptr<CMMObject>& piece : collected)
        if (piece->GetClassName() == "CMMGem")
            m_MatchGroup.push_back(std::static_pointer_cast<CMMGem>(piece));
    if (m_MatchGroup.size() < 3) {
        m_MatchGroup.clear();
        return;
    }
    for (const std::weak_ptr<CMMGem>& member : m_MatchGroup)
        if (std::shared_ptr<CMMGem> gem = member.lock())
            gem->SetScale(vec2(kHighlightScale, kHighlightScale));
}

void CMMGem::ClearMatchGroup()
{
    m_Marked = false;
    for (const std::weak_ptr<CMMGem>& member : m_MatchGroup)
        if (std::shared_ptr<CMMGem> gem = member.lock())
            gem->SetScale(vec2(1.0f, 1.0f));
    m_MatchGroup.clear();
}

void CMMGem::RefreshMatchGroup()
{
    // A gem the pointer came onto while it moved lifts its group once it rests.
    if (m_HoverWaiting && m_State == STATE_IDLE && GetTile() && !IsShielded())
        m_Marked = true;
    if (m_Marked) {
        m_HoverWaiting = false;
        UpdateMatchGroup();
    }
}

bool CMMGem::IsBusy(float& key)
{
    if (m_State == STATE_PULSING)
        return true;
    return CMMObject::IsBusy(key);
}

void CMMGem::FinishAnimations()
{
    CMMObject::FinishAnimations();
    if (m_State != STATE_PULSING)
        return;
    EndPulse();
    ApplyPendingKind();
}

void CMMGem::EndPulse()
{
    SetScale(vec2(1.0f, 1.0f));
    SetRotation(0.0f);
    m_State = STATE_IDLE;
}

void CMMGem::ApplyPendingKind()
{
    if (std::shared_ptr<CMMGem> target = m_TransformTarget.lock())
        CopyFromTemplate(target);
    m_TransformTarget.reset();
}

void CMMGem::Update(float seconds)
{
    if (m_State == STATE_PULSING)
        UpdatePulse(seconds);
    else if (m_State == STATE_IDLE)
        UpdateIdleAnimations(seconds);
    CMMObject::Update(seconds);
}

void CMMGem::UpdatePulse(float seconds)
{
    m_PulseTime += seconds;
    if (m_PulseTime > kPulseTime) {
        m_PulseTime = kPulseTime;
        EndPulse();
        return;
    }
    const float turn = m_PulseTime * kFullTurn;
    if (m_PulseTime < 0.5f) {
        const float size = 1.0f - PulseEase(2.0f * m_PulseTime);
        SetScale(vec2(size, size));
        SetRotation(turn);
        return;
    }
    const float size = PulseEase(2.0f * m_PulseTime - 1.0f);
    SetScale(vec2(size, size));
    SetRotation(turn);
    ApplyPendingKind();
}

void CMMGem::UpdateIdleAnimations(float seconds)
{
    if (m_IdleRandomInterval > 0.0f)
        m_IdleWait += seconds;
    const std::shared_ptr<IGfxImage2D>& image = GetImage();
    if (!image || !image->GetAnimationFlagA())
        return;
    std::string next;
    if (m_IdleRandomInterval < m_IdleWait)
        next = m_IdleSpecialAnimation;
    else if (!m_IdleAnimation.empty() && GetTextureName() == m_IdleSpecialAnimation)
        next = m_IdleAnimation;
    if (next.empty())
        return;
    SetTextureName(next);
    m_IdleWait = 0.0f;
    SetLooped(true);
    Play();
}

void CMMGem::OnLoad()
{
    CMMObject::OnLoad();
    ResetIdle();
    ClearMatchGroup();
}

void CMMGem::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CMMObject::OnMouseEnter(sender, position);
    if (m_State == STATE_IDLE && GetTile() && !IsShielded())
        UpdateMatchGroup();
    else
        m_HoverWaiting = true;
}

void CMMGem::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CMMObject::OnMouseLeave(sender, position);
    m_HoverWaiting = false;
    ClearMatchGroup();
}

void CMMGem::OnClick(int32_t kind, const vec2& position)
{
    CMMObject::OnClick(kind, position);
    std::shared_ptr<CMatchManyMinigame> board = GetMinigame();
    if (!board || !board->IsGameActive() || board->QueryHoState() || board->IsHintScreenVisible())
        return;
    if (!IsTurningClick(kind) || !IsCursorRequestShown() || IsShielded())
        return;
    board->OnGemClicked(std::static_pointer_cast<CMMGem>(GetSelf()));
}

} // namespace Kelvo
