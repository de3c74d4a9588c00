#include "minigames/library/collection_b/HarborMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/LinkedStations.h"

#include <algorithm>
#include <utility>

namespace Kelvo {

namespace {

constexpr const char* kHarborSoundFilter = "Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)";

void RaiseHarborDocked(CHierarchyObject& object, bool good)
{
    object.FireActionList("OnShipDocked");
    object.FireActionList(good ? "OnGoodShipDocked" : "OnBadShipDocked");
}

} // namespace

// ---- the harbor ----

KELVO_REGISTER_CLASS(CHarbor, 0)

bool CHarbor::DeclareClass(CClassDeclaration<CHarbor>& c)
{
    using C = CHarbor;
    c.Field<&C::m_Links>("Links");
    c.Field<&C::m_CurShip>("Cur Ship");
    c.Field<&C::m_DestShip>("Dest Ship");
    c.Field<&C::m_Locked>("HarborLocked").Flags(FIELD_FLAG_MARKED);
    for (const char* name : {"OnShipDocked", "OnGoodShipDocked", "OnBadShipDocked", "OnShipLeave",
                             "OnGoodShipLeave", "OnBadShipLeave"})
        c.EventField(name);
    return true;
}

CHarbor::CHarbor() = default;

CHarbor::~CHarbor() = default;

std::shared_ptr<CHarbor> CHarbor::FindFreeLinkedHarbor()
{
    if (m_Locked)
        return nullptr;
    for (const reference_ptr<CHarbor>& link : m_Links)
        if (std::shared_ptr<CHarbor> harbor = link.Get(); harbor && !harbor->GetCurShip())
            return harbor;
    return nullptr;
}

void CHarbor::SetCurShip(const std::shared_ptr<CHarborMGShip>& ship)
{
    std::shared_ptr<CHarborMGShip> old = GetCurShip();
    if (old && old != ship) {
        std::shared_ptr<CHierarchyObject> keep = GetSelf();
        FireActionList("OnShipLeave");
        FireActionList(GetDestShip() == old ? "OnGoodShipLeave" : "OnBadShipLeave");
    }
    if (ship)
        m_CurShip = reference_ptr<CHarborMGShip>(ship);
    else
        m_CurShip.Reset();
}

void CHarbor::HandleShipDocked()
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    const bool good = IsCorrect();
    RaiseHarborDocked(*this, good);
    if (std::shared_ptr<CHarborMinigame> minigame = GetMinigame()) {
        RaiseHarborDocked(*minigame, good);
        minigame->CheckSolution();
        minigame->PlayShipDockSound();
    }
}

void CHarbor::NotifyShipStart()
{
    if (std::shared_ptr<CHarborMinigame> minigame = GetMinigame())
        minigame->PlayShipStartSound();
}

void CHarbor::PlaceDestShip()
{
    std::shared_ptr<CHarborMGShip> ship = GetDestShip();
    if (!ship)
        return;
    m_CurShip = reference_ptr<CHarborMGShip>(ship);
    ship->SetCurrentHarbor(SelfAs<CHarbor>());
    ship->SetGlobalPosition(GetGlobalPosition());
}

void CHarbor::CleanLinks()
{
    DropSelfAndRepeatedLinks(m_Links, GetSelf());
}

void CHarbor::PrepareRender()
{
    CPanel::PrepareRender();
    DrawLinkArrows(*this, m_Links);
}

void CHarbor::OnHierarchyActivated()
{
    CPanel::OnHierarchyActivated();
    if (std::shared_ptr<CHarborMGShip> ship = GetCurShip()) {
        ship->SetCurrentHarbor(SelfAs<CHarbor>());
        ship->StopAt(GetGlobalPosition());
    }
}

void CHarbor::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    if (!fromFile)
        SetPivotInCenter(true);
}

void CHarbor::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (!IsField<&CHarbor::m_Links>(field))
        return;
    CleanLinks();
    PropertyChanged(field, false);
    LinkBackFromEachLink(SelfAs<CHarbor>(), [&field](CHarbor& other) {
        other.CleanLinks();
        other.PropertyChanged(field, false);
    });
}

// ---- the ship ----

KELVO_REGISTER_CLASS(CHarborMGShip, 0)

bool CHarborMGShip::DeclareClass(CClassDeclaration<CHarborMGShip>& c)
{
    using C = CHarborMGShip;
    c.Field<&C::m_CurrentHarbor>("Current Harbor").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_OverCursor>("Over cursor").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

CHarborMGShip::CHarborMGShip() = default;

CHarborMGShip::~CHarborMGShip() = default;

void CHarborMGShip::SetCurrentHarbor(const std::shared_ptr<CHarbor>& harbor)
{
    if (m_CurrentHarbor.Get() == harbor)
        return;
    if (harbor)
        m_CurrentHarbor = reference_ptr<CHarbor>(harbor);
    else
        m_CurrentHarbor.Reset();
    NotifyPropertyChanged(FieldOf<&CHarborMGShip::m_CurrentHarbor>());
}

bool CHarborMGShip::CanMove()
{
    std::shared_ptr<CHarbor> harbor = GetCurrentHarbor();
    return !m_Moving && harbor && harbor->FindFreeLinkedHarbor();
}

void CHarborMGShip::StopAt(const vec2& position)
{
    SetGlobalPosition(position);
    m_Moving = false;
    m_TargetHarbor.reset();
}

void CHarborMGShip::TakeSpeedOf(const std::shared_ptr<CHarbor>& harbor)
{
    if (std::shared_ptr<CHarborMinigame> minigame = harbor->GetMinigame())
        m_Speed = minigame->GetShipSpeed();
}

void CHarborMGShip::Update(float seconds)
{
    CPanel::Update(seconds);
    std::shared_ptr<CHarbor> target = m_TargetHarbor.lock();
    if (!m_Moving || !target)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    if (SailTowards(*this, target->GetGlobalPosition(), seconds * m_Speed))
        Dock(target);
}

void CHarborMGShip::EndSailing()
{
    if (!m_Moving)
        return;
    if (std::shared_ptr<CHarbor> target = m_TargetHarbor.lock()) {
        SetGlobalPosition(target->GetGlobalPosition());
        m_CurrentHarbor = reference_ptr<CHarbor>(target);
    }
    m_TargetHarbor.reset();
    m_Moving = false;
}

void CHarborMGShip::Dock(const std::shared_ptr<CHarbor>& target)
{
    // Docking is no edit: the field changes without a report.
    m_CurrentHarbor = reference_ptr<CHarbor>(target);
    m_TargetHarbor.reset();
    m_Moving = false;
    target->HandleShipDocked();
}

bool CHarborMGShip::IsBusy(float& key)
{
    return m_Moving || CPanel::IsBusy(key);
}

void CHarborMGShip::FinishAnimations()
{
    CPanel::FinishAnimations();
    std::shared_ptr<CHarbor> target = m_TargetHarbor.lock();
    if (!m_Moving || !target)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    SetGlobalPosition(target->GetGlobalPosition());
    Dock(target);
}

void CHarborMGShip::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    if (!fromFile)
        SetPivotInCenter(true);
}

void CHarborMGShip::HandleDragStart(SDragGestureEventInfo& info)
{
    std::shared_ptr<CHarbor> harbor = GetCurrentHarbor();
    if (m_Moving || !harbor)
        return;
    std::shared_ptr<CHarbor> target = harbor->FindFreeLinkedHarbor();
    if (!target)
        return;
    TakeSpeedOf(harbor);
    info.grabOffset = vec2();
    m_TargetHarbor = target;
    harbor->NotifyShipStart();
}

void CHarborMGShip::HandleDragUpdate(SDragGestureEventInfo& info)
{
    std::shared_ptr<CHarbor> harbor = GetCurrentHarbor();
    std::shared_ptr<CHarbor> target = m_TargetHarbor.lock();
    if (!harbor || !target)
        return;
    info.position = PointAlongLink(info.position, harbor->GetGlobalPosition(), target->GetGlobalPosition());
    SetGlobalPosition(info.position);
}

void CHarborMGShip::HandleDragEnd(SDragGestureEventInfo&)
{
    std::shared_ptr<CHarbor> origin = GetCurrentHarbor();
    std::shared_ptr<CHarbor> target = m_TargetHarbor.lock();
    if (m_Moving || !target)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    m_Moving = true;
    if (origin && TurnsBackHome(origin->GetGlobalPosition(), target->GetGlobalPosition(), GetGlobalPosition())) {
        SetCurrentHarbor(target);
        m_TargetHarbor = origin;
        std::swap(origin, target);
    }
    if (origin)
        origin->SetCurShip(nullptr);
    target->SetCurShip(SelfAs<CHarborMGShip>());
}

void CHarborMGShip::OnClick(int32_t kind, const vec2&)
{
    if (m_Moving || kind != CLICK_LEFT)
        return;
    std::shared_ptr<CHarbor> harbor = GetCurrentHarbor();
    std::shared_ptr<CHarbor> target = harbor ? harbor->FindFreeLinkedHarbor() : nullptr;
    if (!target)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    m_TargetHarbor = target;
    m_Moving = true;
    TakeSpeedOf(harbor);
    harbor->SetCurShip(nullptr);
    harbor->NotifyShipStart();
    // The target counts the ship as its own from now on: no other ship picks it.
    target->SetCurShip(SelfAs<CHarborMGShip>());
}

void CHarborMGShip::GetExpectedGestures(GestureKindSet& kinds)
{
    if (!CanMove())
        return;
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_TAP);
}

void CHarborMGShip::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseEnter(sender, position);
    RequestMoverCursor(m_OverCursor);
}

void CHarborMGShip::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseLeave(sender, position);
    ReleaseMoverCursor(m_OverCursor);
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CHarborMinigame, 0)

bool CHarborMinigame::DeclareClass(CClassDeclaration<CHarborMinigame>& c)
{
    using C = CHarborMinigame;
    c.Field<&C::m_ShipStartSound>("Ship Start Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kHarborSoundFilter);
    c.Field<&C::m_ShipDockSound>("Ship Dock Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kHarborSoundFilter);
    c.Field<&C::m_ShipSpeed>("Ship Speed");
    for (const char* name : {"OnShipDocked", "OnGoodShipDocked", "OnBadShipDocked"})
        c.EventField(name);
    return true;
}

CHarborMinigame::CHarborMinigame() = default;

CHarborMinigame::~CHarborMinigame() = default;

void CHarborMinigame::CollectHarbors(const std::shared_ptr<CHierarchyObject>& object,
                                     std::vector<std::weak_ptr<CHarbor>>& harbors)
{
    if (object)
        CollectWeakDescendants(harbors, *object);
}

void CHarborMinigame::LinkHarbors()
{
    m_Harbors.clear();
    CollectHarbors(GetSelf(), m_Harbors);
    std::shared_ptr<CHarborMinigame> self = SelfAs<CHarborMinigame>();
    for (const std::weak_ptr<CHarbor>& entry : m_Harbors) {
        if (std::shared_ptr<CHarbor> harbor = entry.lock()) {
            harbor->SetMinigame(self);
            harbor->SetLocked(false);
        }
    }
}

void CHarborMinigame::LockHarbors()
{
    for (const std::weak_ptr<CHarbor>& entry : m_Harbors)
        if (std::shared_ptr<CHarbor> harbor = entry.lock())
            harbor->SetLocked(true);
}

void CHarborMinigame::CheckSolution()
{
    for (const std::weak_ptr<CHarbor>& entry : m_Harbors) {
        std::shared_ptr<CHarbor> harbor = entry.lock();
        if (harbor && !harbor->IsCorrect())
            return;
    }
    LockHarbors();
    FinishMinigame();
}

void CHarborMinigame::PlayShipStartSound()
{
    PlaySoundByName(m_ShipStartSound);
}

void CHarborMinigame::PlayShipDockSound()
{
    PlaySoundByName(m_ShipDockSound);
}

void CHarborMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    // A saved game in progress gets its harbors linked and unlocked again.
    if (IsActive() && !IsFinished())
        LinkHarbors();
}

void CHarborMinigame::OnMinigameStart()
{
    LinkHarbors();
}

void CHarborMinigame::EndSailings()
{
    for (const std::weak_ptr<CHarbor>& entry : m_Harbors)
        if (std::shared_ptr<CHarbor> harbor = entry.lock())
            if (std::shared_ptr<CHarborMGShip> ship = harbor->GetCurShip())
                ship->EndSailing();
}

void CHarborMinigame::FinishMinigame()
{
    if (!IsActive())
        return;
    // A ship still sailing would dock in the won board and raise its events.
    EndSailings();
    LockHarbors();
    CBaseMinigame::FinishMinigame();
}

void CHarborMinigame::PerformSkip()
{
    if (!IsActive())
        return;
    // Ended first, so the skip's ships are placed over the dockings.
    EndSailings();
    // A harbor still holding a ship the skip places elsewhere lets it go, or
    // it would claim the ship and draw it back at the next entry.
    std::vector<std::shared_ptr<CHarborMGShip>> placed;
    for (const std::weak_ptr<CHarbor>& entry : m_Harbors)
        if (std::shared_ptr<CHarbor> harbor = entry.lock(); harbor && harbor->GetDestShip())
            placed.push_back(harbor->GetDestShip());
    for (const std::weak_ptr<CHarbor>& entry : m_Harbors)
        if (std::shared_ptr<CHarbor> harbor = entry.lock()) {
            std::shared_ptr<CHarborMGShip> held = harbor->GetCurShip();
            if (held && held != harbor->GetDestShip() && std::find(placed.begin(), placed.end(), held) != placed.end())
                harbor->ReleaseShip();
        }
    for (const std::weak_ptr<CHarbor>& entry : m_Harbors)
        if (std::shared_ptr<CHarbor> harbor = entry.lock())
            harbor->PlaceDestShip();
    FinishMinigame();
}

void CHarborMinigame::ResetMinigame()
{
    if (IsActive())
        CBaseMinigame::ResetMinigame();
}

} // namespace Kelvo
