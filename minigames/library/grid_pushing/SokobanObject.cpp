#include "minigames/library/grid_pushing/SokobanObject.h"

#include "core/base/MathUtils.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/library/grid_pushing/SokobanBoard.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CSokobanObject, CLASS_FLAG_ABSTRACT)
KELVO_REGISTER_CLASS(CSokobanPlayer, 0)
KELVO_REGISTER_CLASS(CSokobanBlock, 0)

bool CSokobanObject::DeclareClass(CClassDeclaration<CSokobanObject>& c)
{
    using C = CSokobanObject;
    c.Field<&C::m_InitialX>("Initial coordinate (X)").Describe("Initial X position on the grid.");
    c.Field<&C::m_InitialY>("Initial coordinate (Y)").Describe("Initial Y position on the grid.");
    c.Field<&C::m_Layout>("Object Layout").Describe("Layout of the object.");
    c.Field<&C::m_InitiallyActive>("Is Initially Active").Describe("If checked, object is active by default.");
    c.Field<&C::m_Movable>("Is Movable").Describe("If checked, block can be moved.");
    c.Field<&C::m_Immune>("Is Immune").Describe("If checked, block should be immune to attacks.");
    c.Field<&C::m_Blocker>("Is Blocker");
    c.Field<&C::m_ShowWhileActivating>("Show While Activating")
        .Describe("If checked, object will be shown while activating.");
    c.Field<&C::m_ShowDuration>("Show Duration").Describe("Time duration for show action.");
    c.Field<&C::m_HideWhileDeactivating>("Hide While Deactivating")
        .Describe("If checked, object will be hidden while deactivating.");
    c.Field<&C::m_HideDuration>("Hide Duration").Describe("Time duration for hide action.");
    c.Field<&C::m_SavedCoordinate>("Saved Coordinate").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SavedActive>("Saved Active").Flags(FIELD_FLAG_MARKED);
    c.Function("Activate", &C::Activate);
    c.Function("Deactivate", &C::Deactivate);
    for (const char* name : {"OnPushBegin", "OnPushEnd", "OnActivate", "OnDeactivate", "OnAttacked"}) {
        c.EventField(name);
        c.Trigger(name);
    }
    return true;
}

bool CSokobanPlayer::DeclareClass(CClassDeclaration<CSokobanPlayer>& c)
{
    for (const char* name : {"OnMoveBegin", "OnMoveEnd", "OnEscape"}) {
        c.EventField(name);
        c.Trigger(name);
    }
    return true;
}

bool CSokobanBlock::DeclareClass(CClassDeclaration<CSokobanBlock>&)
{
    return true;
}

CSokobanObject::CSokobanObject() : m_Layout(kDefaultSokobanObjectLayout) {}

CSokobanObject::~CSokobanObject() = default;

void CSokobanObject::RaiseSokobanEvent(CHierarchyObject& object, const char* name)
{
    object.FireTrigger(name);
    object.FireActionList(name);
}

void CSokobanObject::PlaceAtInitialPosition()
{
    m_Placed = true;
    ParseSokobanObjectLayout(m_Layout, m_Shape);
    m_X = m_InitialX;
    m_Y = m_InitialY;
    AddToBoard();
}

std::shared_ptr<CSokobanBoard> CSokobanObject::GetBoard() const
{
    return FindAncestorOfClass<CSokobanBoard>(*this);
}

void CSokobanObject::AddToBoard()
{
    if (std::shared_ptr<CSokobanBoard> board = GetBoard())
        board->RegisterObject(SelfAs<CSokobanObject>());
}

void CSokobanObject::RemoveFromBoard()
{
    if (std::shared_ptr<CSokobanBoard> board = GetBoard())
        board->UnregisterObject(SelfAs<CSokobanObject>());
}

void CSokobanObject::RefreshBoard()
{
    if (std::shared_ptr<CSokobanBoard> board = GetBoard())
        board->ResetBoard();
}

void CSokobanObject::ReloadLayout()
{
    if (!ParseSokobanObjectLayout(m_Layout, m_Shape))
        m_Shape.clear();
    RefreshBoard();
}

bool CSokobanObject::IsUnderAttack() const
{
    std::shared_ptr<CSokobanBoard> board = GetBoard();
    return board && board->IsAttacked(GetCoordinate());
}

void CSokobanObject::KeepArrangement()
{
    m_SavedCoordinate = vec2(static_cast<float>(m_X), static_cast<float>(m_Y));
    m_SavedActive = m_Active;
}

void CSokobanObject::RestoreArrangement()
{
    m_X = TruncateToInt32(std::round(m_SavedCoordinate.x));
    m_Y = TruncateToInt32(std::round(m_SavedCoordinate.y));
    m_Active = m_SavedActive;
}

void CSokobanObject::RaiseAttacked()
{
    RaiseSokobanEvent(*this, "OnAttacked");
}

void CSokobanObject::Activate()
{
    SetActive(true);
}

void CSokobanObject::Deactivate()
{
    SetActive(false);
}

void CSokobanObject::SetActive(bool active)
{
    if (active == m_Active)
        return;
    m_Active = active;
    if (std::shared_ptr<CSokobanBoard> board = GetBoard())
        board->SettleObject(SelfAs<CSokobanObject>());
    if (active) {
        RaiseSokobanEvent(*this, "OnActivate");
        if (m_ShowWhileActivating) {
            StopFade();
            if (m_ShowDuration > 0.0f)
                FadeIn(m_ShowDuration);
            else
                ShowDirect();
        }
    } else {
        RaiseSokobanEvent(*this, "OnDeactivate");
        if (m_HideWhileDeactivating) {
            StopFade();
            if (m_HideDuration > 0.0f)
                FadeOut(m_HideDuration);
            else
                Hide();
        }
    }
}

// ---- scene-object hooks ----

void CSokobanObject::OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth)
{
    RemoveFromBoard();
    CGameObject::OnParentChanged(moved, depth);
    AddToBoard();
}

void CSokobanObject::Destroy()
{
    RemoveFromBoard();
    CGameObject::Destroy();
}

void CSokobanObject::PreloadResources(bool listOnly)
{
    CGameObject::PreloadResources(listOnly);
    if (!listOnly)
        PlaceAtInitialPosition();
}

void CSokobanObject::PreloadAndPin(bool listOnly)
{
    CSokobanObject::PreloadResources(listOnly);
    if (!listOnly)
        m_Movable = false;
}

void CSokobanObject::OnLoad()
{
    CGameObject::OnLoad();
    PlaceAtInitialPosition();
}

void CSokobanObject::SetParent(const std::shared_ptr<CHierarchyObject>& parent)
{
    const bool placed = m_Placed;
    if (placed)
        RemoveFromBoard();
    CGameObject::SetParent(parent);
    if (placed)
        AddToBoard();
}

void CSokobanObject::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CGameObject::OnPropertyChanged(field);
    if (IsField<&CSokobanObject::m_Layout>(field))
        ReloadLayout();
    else if (IsField<&CSokobanObject::m_InitiallyActive>(field))
        m_Active = m_InitiallyActive;
    else if (IsField<&CSokobanObject::m_InitialX>(field) || IsField<&CSokobanObject::m_InitialY>(field))
        RefreshBoard();
}

} // namespace Kelvo
