#include "minigames/library/minigames_x/MahjongTile.h"

#include "core/base/MathTypes.h"
#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/ClickGate.h"
#include "minigames/library/minigames_x/MahjongMinigame.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMahjongPiece, 0)

namespace {

constexpr color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr color kClear{1.0f, 1.0f, 1.0f, 0.0f};
// The additive copy's blend mode.
constexpr int32_t kAdditiveBlend = 2;

} // namespace

CMahjongPiece::CMahjongPiece() : m_IdleTimer(RandomUnit() * 25.0f + 15.0f) {}

CMahjongPiece::~CMahjongPiece() = default;

bool CMahjongPiece::DeclareClass(CClassDeclaration<CMahjongPiece>& c)
{
    using C = CMahjongPiece;
    c.Field<&C::m_Column>("mahjong_column").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Layer>("mahjong_layer").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Row>("mahjong_row").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_HOPicker>("mahjong_ho_picker").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_LockObject>("lock_obj").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Locked>("is_locked").Flags(FIELD_FLAG_MARKED);
    return true;
}

std::shared_ptr<CMahjongMinigame> CMahjongPiece::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

void CMahjongPiece::SetCell(int32_t layer, int32_t column, int32_t row)
{
    m_Layer = layer;
    m_Column = column;
    m_Row = row;
}

void CMahjongPiece::SetNewCell(int32_t layer, int32_t column, int32_t row)
{
    m_NewLayer = layer;
    m_NewColumn = column;
    m_NewRow = row;
}

// ---- looks ----

bool CMahjongPiece::UsesAdditiveSelection()
{
    std::shared_ptr<CMahjongMinigame> board = GetMinigame();
    return board && board->UsesAdditiveSelection();
}

std::shared_ptr<IGfxImage2D> CMahjongPiece::Overlay()
{
    if (m_Overlay)
        return m_Overlay;
    m_Overlay = CreateImage2D();
    if (m_Overlay) {
        m_Overlay->SetBlendMode(kAdditiveBlend);
        m_Overlay->SetImage(GetTextureName());
        m_Overlay->SetScale(GetWidth(), GetHeight());
        m_Overlay->SetColor(color{0.0f, 0.0f, 0.0f, 0.0f});
        m_Overlay->SetVisible(true);
    }
    return m_Overlay;
}

void CMahjongPiece::SetOverlayColor(const color& value)
{
    if (std::shared_ptr<IGfxImage2D> overlay = Overlay())
        overlay->SetColor(value);
}

void CMahjongPiece::RenumberGfxObjects(bool changed)
{
    CPanel::RenumberGfxObjects(changed);
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (m_Overlay && renderer)
        m_Overlay->SetRenderOrder(renderer->NextObjectId());
}

void CMahjongPiece::DropOverlay()
{
    if (!m_Overlay)
        return;
    RemoveGfxObject(m_Overlay);
    m_Overlay.reset();
}

void CMahjongPiece::ShowHighlight()
{
    std::shared_ptr<CMahjongMinigame> board = GetMinigame();
    if (board && !m_Selected) {
        if (board->UsesAdditiveSelection()) {
            color look = GetGlobalColor();
            look.a *= board->GetAdditiveLayerIntensity();
            SetOverlayColor(look);
        } else
            SetColor(board->GetHighlightColor());
    }
    m_Highlighted = true;
}

void CMahjongPiece::HideHighlight()
{
    if (!m_Selected) {
        if (UsesAdditiveSelection())
            SetOverlayColor(kClear);
        else
            SetColor(kWhite);
    }
    m_Highlighted = false;
}

void CMahjongPiece::ShowSelected()
{
    std::shared_ptr<CMahjongMinigame> board = GetMinigame();
    if (!board)
        return;
    SetColor(board->GetSelectionColor());
    if (board->UsesAdditiveSelection()) {
        color look = GetGlobalColor();
        look.a *= board->GetAdditiveLayerIntensity();
        SetOverlayColor(look);
    }
}

void CMahjongPiece::ShowUnselected()
{
    SetColor(kWhite);
    if (UsesAdditiveSelection())
        SetOverlayColor(kClear);
}

void CMahjongPiece::UpdateLook()
{
    std::shared_ptr<CMahjongMinigame> board = GetMinigame();
    if (!board)
        return;
    if (m_State == STATE_IDLE && !board->IsPieceFree(std::static_pointer_cast<CMahjongPiece>(GetSelf()))) {
        HideHighlight();
        ShowUnselected();
        SetColor(board->GetNotCollectableColor());
        return;
    }
    SetColor(kWhite);
    if (m_Highlighted)
        ShowHighlight();
    else
        HideHighlight();
    if (m_Selected)
        ShowSelected();
    else
        ShowUnselected();
}

// ---- moves, collection and locks ----

void CMahjongPiece::StartMoveToNewCell()
{
    if (m_State != STATE_IDLE)
        return;
    m_AnimTime = 0.0f;
    m_State = STATE_MOVING;
    m_AnimDuration = kMoveSeconds;
    m_StartPos = GetPosition();
    if (std::shared_ptr<CMahjongMinigame> board = GetMinigame())
        m_TargetPos = board->CellPosition(GetWidth(), GetHeight(), m_NewColumn, m_NewRow, m_NewLayer);
    else
        m_TargetPos = m_StartPos;
    SetNoInput(true);
    SetCell(m_NewLayer, m_NewColumn, m_NewRow);
}

void CMahjongPiece::StartCollect(const std::shared_ptr<CScenario>& scenario,
                                 const std::shared_ptr<CParticleEffect2D>& effect)
{
    if (m_State != STATE_IDLE)
        return;
    if (scenario) {
        m_CollectScenario = scenario;
        scenario->Play();
        m_AnimDuration = -1.0f;
        if (effect) {
            effect->Play();
            m_CollectEffect = effect;
        }
    } else {
        m_AnimTime = 0.0f;
        m_AnimDuration = kFadeSeconds;
    }
    m_State = STATE_COLLECTED;
    SetNoInput(true);
}

void CMahjongPiece::SetLocked(bool locked, const std::string& lockTexture,
                              const std::shared_ptr<CParticleEffect2D>& effect)
{
    m_Locked = locked;
    if (locked) {
        if (lockTexture.empty())
            return;
        auto lock = std::dynamic_pointer_cast<CPanel>(CreateChild("CPanel", "lock"));
        m_LockObject = lock;
        if (!lock)
            return;
        lock->SetTextureName(lockTexture);
        lock->ResizeToTexture();
        lock->SetPivotInCenter(true);
        lock->SetPosition({0.0f, 0.0f});
        lock->SetAlphaBlendMode(1);
        lock->SetNoInput(true);
        return;
    }
    if (std::shared_ptr<CPanel> lock = m_LockObject.Get())
        lock->Play();
    if (effect) {
        effect->Play();
        effect->SetDestroyOnStop(true);
    }
}

void CMahjongPiece::EndMove()
{
    m_AnimTime = m_AnimDuration;
    SetPosition(m_TargetPos);
    m_State = STATE_IDLE;
    UpdateLook();
    SetNoInput(false);
}

void CMahjongPiece::EndFade()
{
    m_AnimTime = m_AnimDuration;
    SetAlpha(0.0f);
    SetScale({kCollectedScale, kCollectedScale});
    SetVisible(false);
}

// ---- frame ----

bool CMahjongPiece::IsBusy(float& key)
{
    if (m_State == STATE_MOVING || (m_State == STATE_COLLECTED && IsVisibleFlagSet() && GetColor().a > 0.0f))
        return true;
    return CPanel::IsBusy(key);
}

void CMahjongPiece::FinishAnimations()
{
    CPanel::FinishAnimations();
    // A finished collection stays collected: the map may go on playing
    // before the board next drops it from its cell, and an idle hidden tile
    // there would still cover and block its neighbours.
    if (m_State == STATE_COLLECTED)
        EndFade();
    else if (m_State == STATE_MOVING)
        EndMove();
}

void CMahjongPiece::Update(float seconds)
{
    CPanel::Update(seconds);
    if (!m_Locked)
        if (std::shared_ptr<CPanel> lock = m_LockObject.Get(); lock && lock->IsVisibleInTree() && !lock->IsPlaying())
            lock->SetVisible(false);

    m_IdleTimer -= seconds;
    if (m_IdleTimer < 0.0f) {
        Play();
        std::shared_ptr<CMahjongMinigame> board = GetMinigame();
        const float interval = board ? board->GetIdleAnimationInterval() : 40.0f;
        m_IdleTimer = RandomUnit() * interval + interval * 0.5f;
    }

    if (m_State == STATE_COLLECTED && GetColor().a > 0.0f) {
        if (m_AnimDuration > 0.0f) {
            m_AnimTime += seconds;
            // A fade that lands on its end hides the tile too: at no alpha
            // it would never come here again.
            if (m_AnimTime >= m_AnimDuration)
                EndFade();
            else {
                const float progress = m_AnimTime / m_AnimDuration;
                SetAlpha(1.0f - progress);
                SetScale({1.0f - 0.4f * progress, 1.0f - 0.4f * progress});
            }
        } else {
            std::shared_ptr<CScenario> flight = m_CollectScenario.lock();
            if (!flight || !flight->IsPlaying()) {
                if (std::shared_ptr<CParticleEffect2D> trail = m_CollectEffect.lock())
                    trail->StopEmitters();
                m_CollectScenario.reset();
                SetAlpha(0.0f);
            }
        }
    }

    if (m_State == STATE_MOVING) {
        m_AnimTime += seconds;
        if (m_AnimTime > m_AnimDuration)
            EndMove();
        else {
            const float eased = CatmullRom(-0.1f, 0.0f, 1.0f, 0.1f, m_AnimTime / m_AnimDuration);
            SetPosition(m_StartPos + (m_TargetPos - m_StartPos) * eased);
        }
    }
}

void CMahjongPiece::OnLoad()
{
    CPanel::OnLoad();
    // A tile stored faded out or hidden was collected: it stays out of sight,
    // or the next save would store it opaque and a later load would put it
    // back on the board.
    const bool collected = !IsVisibleFlagSet() || GetColor().a == 0.0f;
    ShowUnselected();
    HideHighlight();
    if (collected) {
        SetAlpha(0.0f);
        SetVisible(false);
        return;
    }
    UpdateLook();
}

void CMahjongPiece::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (m_Overlay && IsSizeField(field))
        m_Overlay->SetScale(GetWidth(), GetHeight());
}

void CMahjongPiece::ApplyColorToGfxObjects()
{
    CPanel::ApplyColorToGfxObjects();
    // The overlay follows the tile's colour.
    if (m_Overlay && UsesAdditiveSelection()) {
        if (m_Highlighted)
            ShowHighlight();
        else
            HideHighlight();
    }
}

void CMahjongPiece::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseEnter(sender, position);
    std::shared_ptr<CMahjongMinigame> board = GetMinigame();
    if (board && board->IsPieceFree(std::static_pointer_cast<CMahjongPiece>(GetSelf())))
        ShowHighlight();
}

void CMahjongPiece::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseLeave(sender, position);
    if (m_Highlighted)
        HideHighlight();
}

void CMahjongPiece::OnClick(int32_t kind, const vec2& position)
{
    CPanel::OnClick(kind, position);
    std::shared_ptr<CMahjongMinigame> board = GetMinigame();
    if (!IsMinigamePlaying(board.get()) || board->IsHintScreenVisible() || !IsCursorRequestShown() ||
        !IsTurningClick(kind))
        return;
    board->OnPieceClicked(std::static_pointer_cast<CMahjongPiece>(GetSelf()));
}

} // namespace Kelvo
