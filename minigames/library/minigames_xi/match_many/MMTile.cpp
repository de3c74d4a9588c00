#include "minigames/library/minigames_xi/match_many/MMTile.h"

#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/library/minigames_xi/match_many/MMGem.h"
#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"
#include "minigames/library/minigames_xi/match_many/MMShield.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"
#include "widgets/WidgetImage.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CMMTile, 0)
KELVO_REGISTER_CLASS(CMMTexture, 0)
KELVO_REGISTER_CLASS(CMMGhost, 0)

namespace {

bool IsPlayMap(const std::shared_ptr<IHierarchy>& map)
{
    return map && !map->IsEditorHierarchy();
}

// The copy's child scenario of the template's scenario's name, its tracks
// aimed at the copy; empty when there is none.
std::shared_ptr<CScenario> RetargetedChild(CMMObject& copy, const std::shared_ptr<CScenario>& original)
{
    if (!original)
        return nullptr;
    auto own = std::dynamic_pointer_cast<CScenario>(copy.FindChild(original->GetName()));
    AimScenarioTracksAt(own, copy.GetGUID());
    return own;
}

} // namespace

// ---- tile ----

// Made blended like the match-many objects, which is its class default too.
CMMTile::CMMTile()
{
    StartWithAlphaBlendMode(kMatchManyBlendMode);
}
CMMTile::~CMMTile() = default;

bool CMMTile::DeclareClass(CClassDeclaration<CMMTile>& c)
{
    using C = CMMTile;
    c.Field<&C::m_Gem>("Gem");
    c.Field<&C::m_Shield>("Shield");
    c.Field<&C::m_CurrentGem>("current gem").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CurrentShield>("current shield").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_IsHOGenerationPoint>("Is HO generation point");
    c.Field<&C::m_PickItemAtStart>("HOPickItem generate at start");
    c.Field<&C::m_IsGemDropTarget>("Is Gem Drop Target")
        .Describe("When selected, new gems can be generated above and dropped on this tile.");
    return true;
}

std::shared_ptr<CMMObject> CMMTile::GetCurrentGem()
{
    return m_CurrentGem.Get();
}

std::shared_ptr<CMMShield> CMMTile::GetCurrentShield()
{
    return m_CurrentShield.Get();
}

std::shared_ptr<CMMObject> CMMTile::GetGemTemplate() const
{
    return m_Gem.Get();
}

std::shared_ptr<CMMShield> CMMTile::GetShieldTemplate() const
{
    return m_Shield.Get();
}

void CMMTile::SetCurrentGem(const std::shared_ptr<CMMObject>& piece)
{
    m_CurrentGem = reference_ptr<CMMObject>(piece);
}

void CMMTile::SetCurrentShield(const std::shared_ptr<CMMShield>& shield)
{
    m_CurrentShield = reference_ptr<CMMShield>(shield);
}

void CMMTile::ResetCurrentPieces()
{
    m_CurrentGem.Reset();
    m_CurrentShield.Reset();
}

std::shared_ptr<CMatchManyMinigame> CMMTile::FindMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

void CMMTile::DestroyShield(float delay)
{
    std::shared_ptr<CMMShield> shield = GetCurrentShield();
    if (!shield)
        return;
    shield->StartDestruction(delay);
    m_Shield.Reset();
}

void CMMTile::ReleasePiece(const std::shared_ptr<CMMObject>& piece)
{
    if (std::shared_ptr<CMatchManyMinigame> board = FindMinigame())
        board->OnPieceDestroyed(piece);
    if (!piece)
        return;
    if (std::shared_ptr<CMMObject> gem = GetCurrentGem(); gem && gem->GetGUID() == piece->GetGUID()) {
        m_CurrentGem.Reset();
    } else if (std::shared_ptr<CMMShield> shield = GetCurrentShield();
               shield && shield->GetGUID() == piece->GetGUID()) {
        m_CurrentShield.Reset();
        m_Shield.Reset();
    }
}

std::shared_ptr<CMMObject> CMMTile::GiveGemTo(const std::shared_ptr<CMMTile>& receiver)
{
    std::shared_ptr<CMMObject> gem = GetCurrentGem();
    if (!receiver || !gem)
        return nullptr;
    const int32_t state = gem->GetState();
    if (state == CMMObject::STATE_WAITING || state == CMMObject::STATE_LEAVING ||
        state == CMMObject::STATE_SLIDING || state == CMMObject::STATE_PULSING)
        return nullptr;
    if (!std::dynamic_pointer_cast<CMMGem>(gem))
        return nullptr;
    m_CurrentGem.Reset();
    const vec2 place = gem->GetGlobalPosition();
    MoveUnderFreeName(gem, receiver, false);
    gem->SetGlobalPosition(place);
    while (gem->MoveUpInParent()) {
    }
    if (std::shared_ptr<CMatchManyMinigame> board = FindMinigame())
        board->RefreshAllMatchGroups();
    return gem;
}

void CMMTile::ClearTile()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    for (int i = GetChildCount() - 1; i >= 0; --i)
        if (std::shared_ptr<CHierarchyObject> child = GetChild(i); child && map)
            map->RemoveObject(child);
    ResetCurrentPieces();
    m_Shield.Reset();
}

void CMMTile::PlacePickItemFromTemplate(const std::shared_ptr<CMMObject>& source, bool atStart)
{
    if (GetCurrentGem() || !source)
        return;
    std::shared_ptr<CMMObject> copy = PlaceDressedCopy(source);
    // No new shield comes for a tile that took a pick item.
    m_Shield.Reset();
    if (!copy)
        return;
    auto pickItem = std::dynamic_pointer_cast<CMMHOPickItem>(copy);
    if (atStart) {
        if (pickItem)
            pickItem->StartBarricades();
        return;
    }
    RebindScenarios(*copy, *source);
    auto sourceItem = std::dynamic_pointer_cast<CMMHOPickItem>(source);
    std::shared_ptr<CParticleEffect2D> effect = sourceItem ? sourceItem->GetBarricadeEffect() : nullptr;
    if (!pickItem || !effect)
        return;
    auto own = std::dynamic_pointer_cast<CParticleEffect2D>(copy->FindChild(effect->GetName()));
    if (!own)
        return;
    pickItem->SetBarricadeEffect(own);
    own->SetName(own->GetName() + GuidToString(own->GetGUID()));
    if (std::shared_ptr<CMatchManyMinigame> board = FindMinigame())
        if (std::shared_ptr<CHierarchyObject> garbage = board->GetGarbage())
            own->SetParent(garbage);
}

std::shared_ptr<CMMObject> CMMTile::PlaceDressedCopy(const std::shared_ptr<CMMObject>& source)
{
    if (GetCurrentGem() || !source)
        return nullptr;
    std::shared_ptr<CMMObject> copy = CopyTemplate(source);
    SetCurrentGem(copy);
    if (copy)
        DressCopy(*copy, source, vec2(0.0f, 0.0f));
    return copy;
}

void CMMTile::PlacePieceFromTemplate(const std::shared_ptr<CMMObject>& source)
{
    if (std::shared_ptr<CMMObject> copy = PlaceDressedCopy(source))
        RebindScenarios(*copy, *source);
}

void CMMTile::DressCopy(CMMObject& copy, const std::shared_ptr<CMMObject>& source, const vec2& position)
{
    copy.SetTextureName(source->GetStageTexture(0));
    copy.SetWidth(GetWidth());
    copy.SetHeight(GetHeight());
    copy.SetPivot(vec2(GetWidth() / 2.0f, GetHeight() / 2.0f));
    copy.SetPosition(position);
    copy.SetTemplateObject(source);
    copy.SetDestructionType(source->GetDestructionType());
    copy.SetVisible(true);
}

void CMMTile::RebindScenarios(CMMObject& copy, const CMMObject& source)
{
    if (copy.GetDestructionType() == CMMObject::DESTRUCTION_SCENARIO)
        if (std::shared_ptr<CScenario> own = RetargetedChild(copy, source.GetDestroyScenarioRef().Get()))
            copy.SetDestroyScenario(own);
    if (std::shared_ptr<CScenario> own = RetargetedChild(copy, source.GetIdleScenarioRef().Get()))
        copy.SetIdleScenario(own);
}

std::shared_ptr<CMMObject> CMMTile::CopyTemplate(const std::shared_ptr<CMMObject>& source)
{
    std::shared_ptr<IHierarchy> map = source ? source->GetHierarchy() : nullptr;
    if (!map)
        return nullptr;
    return std::dynamic_pointer_cast<CMMObject>(map->CloneObject(source, std::static_pointer_cast<CHierarchyObject>(GetSelf()), nullptr));
}

void CMMTile::OnLoad()
{
    CPanel::OnLoad();
    if (!IsPlayMap(GetHierarchy())) {
        ShowPreview();
        return;
    }
    if (m_SetUp)
        return;
    SetTextureName("");
    SetPivot(vec2(GetWidth() / 2.0f, GetHeight() / 2.0f));
    // The start pieces are laid once a game: a tile that a started board
    // left empty, one the refill cannot serve, stays so through a load.
    std::shared_ptr<CMatchManyMinigame> board = FindMinigame();
    if (board && !board->IsFirstTimeStarted()) {
        m_SetUp = true;
        return;
    }
    if (std::shared_ptr<CMMObject> source = m_Gem.Get(); source && !GetCurrentGem()) {
        std::shared_ptr<CMMObject> copy = CopyTemplate(source);
        SetCurrentGem(copy);
        if (copy) {
            DressCopy(*copy, source, vec2(0.0f, 0.0f));
            RebindScenarios(*copy, *source);
        }
    }
    if (std::shared_ptr<CMMShield> source = m_Shield.Get(); source && !GetCurrentShield()) {
        auto copy = std::dynamic_pointer_cast<CMMShield>(CopyTemplate(source));
        SetCurrentShield(copy);
        if (copy) {
            DressCopy(*copy, source, vec2(0.0f, 0.0f));
            RebindScenarios(*copy, *source);
        }
    }
    m_SetUp = true;
}

void CMMTile::ShowPreview()
{
    std::shared_ptr<CMMObject> source = m_Gem.Get();
    if (!source)
        SetTextureName(kEmptyPreview);
    else
        SetTextureName(source->GetStageCount() != 0 ? source->GetStageTexture(0) : std::string());
}

void CMMTile::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (IsField<&CMMTile::m_Gem>(field))
        ShowPreview();
}

void CMMTile::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    SetAlphaBlendMode(kMatchManyBlendMode);
}

void CMMTile::Update(float seconds)
{
    CPanel::Update(seconds);
    std::shared_ptr<CMatchManyMinigame> board = FindMinigame();
    if (!board || !board->IsGameActive() || board->QueryHoState())
        return;
    if (!GetCurrentGem() && m_Gem.Get())
        SetCurrentGem(board->GenerateGem(std::static_pointer_cast<CMMTile>(GetSelf())));
}

bool CMMTile::HasSubstitute()
{
    return GetCurrentGem() != nullptr;
}

std::shared_ptr<CWidget> CMMTile::GetSubstitute()
{
    return GetCurrentGem();
}

// ---- texture stage ----

CMMTexture::CMMTexture() = default;
CMMTexture::~CMMTexture() = default;

bool CMMTexture::DeclareClass(CClassDeclaration<CMMTexture>& c)
{
    using C = CMMTexture;
    c.Field<&C::m_Texture>("Texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter).Describe("");
    return true;
}

std::shared_ptr<CMMObject> CMMTexture::GetOwnerPiece()
{
    std::shared_ptr<CHierarchyObject> parent = GetParent();
    std::shared_ptr<CHierarchyObject> grandparent = parent ? parent->GetParent() : nullptr;
    if (!grandparent)
        return nullptr;
    if (auto piece = std::dynamic_pointer_cast<CMMObject>(grandparent))
        return piece;
    return std::dynamic_pointer_cast<CMMObject>(parent);
}

void CMMTexture::SetParent(const std::shared_ptr<CHierarchyObject>& parent)
{
    CHierarchyObject::SetParent(parent);
    if (std::shared_ptr<CMMObject> owner = GetOwnerPiece())
        owner->AddTextureStage(std::static_pointer_cast<CMMTexture>(GetSelf()));
}

void CMMTexture::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchyObject::OnPropertyChanged(field);
    if (!IsField<&CMMTexture::m_Texture>(field))
        return;
    if (std::shared_ptr<CMMObject> owner = GetOwnerPiece())
        owner->ApplyFirstStageTexture(std::static_pointer_cast<CMMTexture>(GetSelf()));
}

// ---- ghost ----

CMMGhost::CMMGhost() = default;
CMMGhost::~CMMGhost() = default;

bool CMMGhost::DeclareClass(CClassDeclaration<CMMGhost>&)
{
    return true;
}

std::shared_ptr<CMatchManyMinigame> CMMGhost::FindMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

void CMMGhost::OnLoad()
{
    CPanel::OnLoad();
    SetAlpha(0.0f);
}

void CMMGhost::Launch(const vec2& start, const vec2& target)
{
    m_Start = start;
    m_Target = target;
    m_Duration = kFlightTime;
    Play();
    m_Flying = 1;
}

void CMMGhost::Update(float seconds)
{
    CPanel::Update(seconds);
    if (!m_Flying)
        return;
    m_Elapsed += seconds;
    if (m_Elapsed <= m_Duration) {
        const float part = m_Elapsed * (1.0f / m_Duration);
        SetGlobalPosition(vec2(m_Start.x + (m_Target.x - m_Start.x) * part, m_Start.y + (m_Target.y - m_Start.y) * part));
        SetAlpha(std::clamp(m_Elapsed / kFadeInTime, 0.0f, 1.0f));
        return;
    }
    Land();
}

void CMMGhost::Land()
{
    m_Elapsed = 0.0f;
    m_Flying = 0;
    SetAlpha(0.0f);
    SetVisible(false);
    if (std::shared_ptr<CMatchManyMinigame> board = FindMinigame())
        board->ReturnGhost(std::static_pointer_cast<CMMGhost>(GetSelf()));
}

// A flight is not saved: one still under way when the map is left would stay
// at its target and out of the pool for good.
bool CMMGhost::IsBusy(float& key)
{
    if (m_Flying)
        return true;
    return CPanel::IsBusy(key);
}

void CMMGhost::FinishAnimations()
{
    CPanel::FinishAnimations();
    if (m_Flying)
        Land();
}

} // namespace Kelvo
