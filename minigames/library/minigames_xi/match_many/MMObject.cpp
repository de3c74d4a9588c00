#include "minigames/library/minigames_xi/match_many/MMObject.h"

#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/GuidUtils.h"
#include "effects/physics/PhysicsBody2D.h"
#include "graphics/interface/IGfxObject.h"
#include "logic/actions/ActionLogic.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"
#include "platform/input/IInput.h"
#include "scenario/Track.h"
#include "widgets/WidgetImage.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CMMObject, 0)

namespace {

std::shared_ptr<CDropDownList> TextureStageChoices()
{
    return ClassNameChoices("CPhysicsBody2D");
}

// The screen area outside which a flying piece is gone.
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 768.0f;

} // namespace

void AimScenarioTracksAt(const std::shared_ptr<CScenario>& scenario, const MESK_GUID& target)
{
    if (!scenario)
        return;
    for (int i = 0; i < scenario->GetChildCount(); ++i)
        if (auto track = std::dynamic_pointer_cast<CTrack>(scenario->GetChild(i)))
            track->SetTargetObject(target);
}

// Every match-many object is made blended (PreloadResources), so that is its
// class default too.
CMMObject::CMMObject() : m_IdleTimer(RandomUnit())
{
    StartWithAlphaBlendMode(kMatchManyBlendMode);
}

CMMObject::~CMMObject() = default;

bool CMMObject::DeclareClass(CClassDeclaration<CMMObject>& c)
{
    using C = CMMObject;
    DeclareListField(c.Type(), "Texture Stages", reinterpret_cast<uintptr_t>(&TextureStageChoices));
    c.Field<&C::m_CurrentTexStage>("current tex stage").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DestructionType>("Destruction type").Flags(FIELD_FLAG_EDITOR_HINT).Tag(0);
    c.Field<&C::m_DestroyScenario>("Destroy scenario");
    c.Field<&C::m_IdleScenario>("Idle scenario");
    c.Field<&C::m_DestructionTexture>("Destruction texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("MESK image (*.meskimage)");
    c.Field<&C::m_GhostTarget>("Ghost target");
    c.Field<&C::m_TemplateObject>("template_object").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_GhostTexture>("Ghost texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_DestroySound>("Destroy sound")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)");
    c.Field<&C::m_TextureStage0>("Texture stage 0").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_TextureStage1>("Texture stage 1").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_TextureStage2>("Texture stage 2").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_TextureStage3>("Texture stage 3").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_State>("state").Flags(FIELD_FLAG_MARKED);
    return true;
}

// ---- texture stages ----

void CMMObject::ApplyFirstStageTexture(const std::shared_ptr<CMMTexture>& changed)
{
    if (!changed || m_TextureStages.empty())
        return;
    if (std::shared_ptr<CMMTexture> first = m_TextureStages.front().lock())
        SetTextureName(first->GetTexture());
}

void CMMObject::AddTextureStage(const std::shared_ptr<CMMTexture>& stage)
{
    if (!stage)
        return;
    for (const std::weak_ptr<CMMTexture>& held : m_TextureStages)
        if (std::shared_ptr<CMMTexture> live = held.lock(); live && live->GetGUID() == stage->GetGUID())
            return;
    m_TextureStages.push_back(stage);
}

int32_t CMMObject::GetStageCount()
{
    // A clone answers from its template; a template with a template of its own from its own data.
    if (std::shared_ptr<CMMObject> source = GetTemplateObject(); source && !source->GetTemplateObject())
        return source->GetStageCount();
    if (m_TextureStage0.empty())
        return static_cast<int32_t>(m_TextureStages.size());
    if (m_TextureStage1.empty())
        return 1;
    if (m_TextureStage2.empty())
        return 2;
    return m_TextureStage3.empty() ? 3 : 4;
}

std::string CMMObject::GetStageTexture(int32_t stage)
{
    if (std::shared_ptr<CMMObject> source = GetTemplateObject())
        return source->GetStageTexture(stage);
    if (!m_TextureStage0.empty()) {
        switch (stage) {
        case 1:
            return m_TextureStage1;
        case 2:
            return m_TextureStage2;
        case 3:
            return m_TextureStage3;
        default:
            return m_TextureStage0;
        }
    }
    if (stage >= 0 && static_cast<size_t>(stage) < m_TextureStages.size())
        if (std::shared_ptr<CMMTexture> entry = m_TextureStages[static_cast<size_t>(stage)].lock())
            return entry->GetTexture();
    return m_BaseTexture;
}

// ---- links ----

std::shared_ptr<CMMObject> CMMObject::GetTemplateObject() const
{
    return m_TemplateObject.Get();
}

void CMMObject::SetTemplateObject(const std::shared_ptr<CMMObject>& object)
{
    m_TemplateObject = reference_ptr<CMMObject>(object);
}

std::shared_ptr<CMMTile> CMMObject::GetTile() const
{
    return std::dynamic_pointer_cast<CMMTile>(GetParent());
}

std::shared_ptr<CMatchManyMinigame> CMMObject::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

void CMMObject::SetDestroyScenario(const std::shared_ptr<CScenario>& scenario)
{
    m_DestroyScenario = reference_ptr<CScenario>(scenario);
}

void CMMObject::SetIdleScenario(const std::shared_ptr<CScenario>& scenario)
{
    m_IdleScenario = reference_ptr<CScenario>(scenario);
}

// ---- states ----

int32_t CMMObject::StartDestruction(float delay)
{
    if (m_State == STATE_WAITING || m_State == STATE_LEAVING || m_State == STATE_PULSING)
        return m_State;
    m_State = STATE_WAITING;
    m_DestructionDelay = delay;
    HoldPointerAndStopInput();
    return m_State;
}

void CMMObject::HoldPointerAndStopInput()
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    if (std::shared_ptr<IInput> input = core ? core->GetInput() : nullptr)
        m_DestructionOrigin = input->GetPointerPosition();
    SetNoInput(true);
}

void CMMObject::EvictNow()
{
    m_DestructionDelay = 0.0f;
    m_State = STATE_SHOWING;
    HoldPointerAndStopInput();
    StartDestructionEffect();
    LeaveTile();
}

void CMMObject::SetState(int32_t state)
{
    if (state == m_State)
        return;
    m_State = state;
    if (state == STATE_SLIDING)
        m_Velocity.x = GetPosition().x < 0.0f ? kSlideSpeed : -kSlideSpeed;
}

bool CMMObject::IsBusy(float& key)
{
    if (m_State == STATE_LEAVING || m_State == STATE_SHOWING || m_State == STATE_SLIDING)
        return true;
    return CPanel::IsBusy(key);
}

void CMMObject::FinishAnimations()
{
    CPanel::FinishAnimations();
    if (m_State == STATE_LEAVING || m_State == STATE_SHOWING) {
        // Not gone yet: it is still counted and lets go of its own place only,
        // not of the gem or shield it shares the tile with.
        if (std::shared_ptr<CMMTile> tile = GetTile())
            tile->ReleasePiece(std::static_pointer_cast<CMMObject>(GetSelf()));
        RemoveFromMap();
    } else if (m_State == STATE_SLIDING) {
        SetPosition(vec2(0.0f, 0.0f));
        m_State = STATE_IDLE;
        if (std::shared_ptr<CMatchManyMinigame> board = GetMinigame())
            board->RefreshAllMatchGroups();
    }
}

void CMMObject::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    SetAlphaBlendMode(kMatchManyBlendMode);
}

void CMMObject::OnLoad()
{
    CPhysicsObject2D::OnLoad();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || map->IsEditorHierarchy())
        return;
    if (!GetBody() && (m_DestructionType == 0 || m_DestructionType == 1))
        MakeBody();
    if (GetStageCount() != 0)
        SetTextureName(GetStageTexture(0));
    if (!m_TextureStage0.empty())
        SetTextureName(m_TextureStage0);
}

void CMMObject::SetVisible(bool visible)
{
    CWidget::SetVisible(visible);
    OnVisibilityChanged();
}

void CMMObject::MakeBody()
{
    std::shared_ptr<CHierarchyObject> group = FindChild("bodies_dynamic");
    if (!group)
        group = CreateChild("CGroup", "bodies_dynamic");
    if (!group)
        return;
    auto body = std::dynamic_pointer_cast<CPhysicsBody2D>(group->FindChild("body"));
    if (!body)
        body = std::dynamic_pointer_cast<CPhysicsBody2D>(group->CreateChild("CPhysicsBodyPoint2D", "body"));
    if (body)
        m_Body = body;
}

bool CMMObject::IsBoardRunning(CMatchManyMinigame& board)
{
    // Pieces freeze while the board is held, but go on under the win scenario.
    return board.IsGameActive() && (!board.QueryHoState() || board.IsWinScenarioPlaying());
}

bool CMMObject::CanAct()
{
    std::shared_ptr<CMatchManyMinigame> board = GetMinigame();
    return board && IsBoardRunning(*board) && GetTemplateObject();
}

void CMMObject::Update(float seconds)
{
    CPhysicsObject2D::Update(seconds);
    if (seconds == 0.0f || !CanAct())
        return;
    switch (m_State) {
    case STATE_WAITING:
        UpdateWaiting(seconds);
        break;
    case STATE_LEAVING:
        LeaveTile();
        break;
    case STATE_SHOWING:
        UpdateShowing();
        break;
    case STATE_SLIDING:
        UpdateSliding(seconds);
        break;
    case STATE_IDLE:
        UpdateIdle(seconds);
        break;
    default:
        break;
    }
}

void CMMObject::UpdateWaiting(float seconds)
{
    m_DestructionDelay -= seconds;
    if (m_DestructionDelay >= 0.0f)
        return;
    StartDestructionEffect();
    m_State = STATE_LEAVING;
}

void CMMObject::StartDestructionEffect()
{
    if (m_DestructionType == DESTRUCTION_SCENARIO) {
        if (std::shared_ptr<CScenario> scenario = m_DestroyScenario.Get())
            scenario->Play();
        return;
    }
    if (m_DestructionType == DESTRUCTION_TEXTURE) {
        if (m_DestructionTexture.empty())
            return;
        const vec2 place = GetGlobalPosition();
        SetTextureName(m_DestructionTexture);
        ResizeToTexture();
        SetPivot(vec2(GetWidth() * 0.5f, GetHeight() * 0.5f));
        SetGlobalPosition(place);
        SetLooped(false);
        Play();
        return;
    }
    AddImpulse(vec2(0.0f, 2000.0f));
    const float up = RandomUnit();
    float side = RandomUnit();
    // Away from where the pointer was.
    if (GetGlobalPosition().x < m_DestructionOrigin.x)
        side = -side;
    vec2 direction(side, -up);
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length > 0.0f)
        direction = vec2(direction.x / length, direction.y / length);
    AddForce(vec2(direction.x * 22000.0f, direction.y * 22000.0f));
}

void CMMObject::LeaveTile()
{
    std::shared_ptr<CMMObject> self = std::static_pointer_cast<CMMObject>(GetSelf());
    std::shared_ptr<CMMTile> tile = GetTile();
    if (tile)
        tile->ReleasePiece(self);
    std::shared_ptr<CHierarchyObject> parent;
    if (std::shared_ptr<CMatchManyMinigame> board = GetMinigame())
        parent = board->GetGarbage();
    if (!parent) {
        std::shared_ptr<CHierarchyObject> up = GetParent();
        for (int step = 0; step < 2 && up; ++step)
            up = up->GetParent();
        parent = up;
    }
    SetName(GetName() + GuidToString(GetGUID()));
    const vec2 place = GetGlobalPosition();
    if (parent)
        MoveUnderFreeName(self, parent, false);
    SetGlobalPosition(place);
    if ((m_DestructionType == DESTRUCTION_SCENARIO && !m_DestroyScenario.Get()) ||
        (m_DestructionType == DESTRUCTION_TEXTURE && m_DestructionTexture.empty())) {
        RemoveFromMap();
        return;
    }
    m_State = STATE_SHOWING;
}

void CMMObject::UpdateShowing()
{
    if (m_DestructionType == DESTRUCTION_SCENARIO) {
        std::shared_ptr<CScenario> scenario = m_DestroyScenario.Get();
        if (!scenario || !scenario->IsPlaying())
            RemoveFromMap();
        return;
    }
    if (m_DestructionType == DESTRUCTION_TEXTURE) {
        const std::shared_ptr<IGfxImage2D>& image = GetImage();
        if (!image || !image->IsAnimationPlaying())
            RemoveFromMap();
        return;
    }
    const vec2 global = GetGlobalPosition();
    const vec2 pivot = GetPivot();
    const float left = global.x - pivot.x;
    const float top = global.y - pivot.y;
    // The size is taken off, not added: as the pieces always went.
    if (left - GetWidth() < 0.0f || top - GetHeight() < 0.0f || top > kScreenHeight || left > kScreenWidth)
        RemoveFromMap();
}

void CMMObject::UpdateSliding(float seconds)
{
    vec2 p = GetPosition();
    p.y += m_Velocity.y * seconds;
    m_Velocity.y += kFallAcceleration * seconds;
    p.x += m_Velocity.x * seconds;
    int arrived = 0;
    if (p.y > 0.0f) {
        p.y = 0.0f;
        arrived = 1;
    }
    if ((m_Velocity.x >= 0.0f && p.x >= 0.0f) || (m_Velocity.x < 0.0f && p.x < 0.0f)) {
        p.x = 0.0f;
        ++arrived;
    }
    if (arrived == 2) {
        m_State = STATE_IDLE;
        m_IdleTimer = RandomUnit();
        if (std::shared_ptr<CMatchManyMinigame> board = GetMinigame())
            board->RefreshAllMatchGroups();
    }
    SetPosition(p);
}

void CMMObject::UpdateIdle(float seconds)
{
    m_Velocity = vec2(0.0f, 0.0f);
    if (m_IdleTimer > 0.0f)
        m_IdleTimer -= seconds;
    std::shared_ptr<CScenario> idle = m_IdleScenario.Get();
    if (idle && !idle->IsPlaying() && m_IdleTimer < 0.0f)
        idle->Play();
}

void CMMObject::RemoveFromMap()
{
    if (std::shared_ptr<IHierarchy> map = GetHierarchy())
        map->RemoveObjectById(GetGUID());
}

} // namespace Kelvo
