#include "minigames/library/minigames1/MoveTokensMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/LinkedStations.h"

#include <algorithm>
#include <utility>

namespace Kelvo {

namespace {

constexpr const char* kSoundFilter = "Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)";

void RaiseJudged(CHierarchyObject& object, const char* all, const char* good, const char* bad, bool isGood)
{
    object.FireActionList(all);
    object.FireActionList(isGood ? good : bad);
}

void RaisePlaced(CHierarchyObject& object, bool isGood)
{
    RaiseJudged(object, "OnTokenPlaced", "OnGoodTokenPlaced", "OnBadTokenPlaced", isGood);
}

} // namespace

bool TokenAttributesMatch(const std::vector<int32_t>& a, const std::vector<int32_t>& b)
{
    return a == b;
}

// ---- the slot ----

KELVO_REGISTER_CLASS(CMoveTokensMGSlot, 0)

bool CMoveTokensMGSlot::DeclareClass(CClassDeclaration<CMoveTokensMGSlot>& c)
{
    using C = CMoveTokensMGSlot;
    c.Field<&C::m_Links>("Links");
    c.Field<&C::m_Token>("Starting Token");
    c.Field<&C::m_SkippedToken>("Game Skipped Token").Describe("Token placed in this slot when game is skipped");
    c.Field<&C::m_Attributes>("Attributes").Describe("List of attributes used to find matching tokens");
    c.Field<&C::m_Locked>("Slot is Locked").Flags(FIELD_FLAG_MARKED);
    for (const char* name : {"OnTokenPlaced", "OnGoodTokenPlaced", "OnBadTokenPlaced", "OnTokenMoved",
                             "OnGoodTokenMoved", "OnBadTokenMoved"})
        c.EventField(name);
    return true;
}

CMoveTokensMGSlot::CMoveTokensMGSlot() = default;

CMoveTokensMGSlot::~CMoveTokensMGSlot() = default;

std::vector<std::shared_ptr<CMoveTokensMGSlot>> CMoveTokensMGSlot::GetFreeLinkedSlots()
{
    std::vector<std::shared_ptr<CMoveTokensMGSlot>> free;
    if (m_Locked)
        return free;
    for (const reference_ptr<CMoveTokensMGSlot>& link : m_Links)
        if (std::shared_ptr<CMoveTokensMGSlot> slot = link.Get(); slot && !slot->GetToken())
            free.push_back(slot);
    return free;
}

void CMoveTokensMGSlot::SetStartingToken(const std::shared_ptr<CMoveTokensMGToken>& token)
{
    if (token)
        m_Token = reference_ptr<CMoveTokensMGToken>(token);
    else
        m_Token.Reset();
}

void CMoveTokensMGSlot::SetSkippedToken(const std::shared_ptr<CMoveTokensMGToken>& token)
{
    m_SkippedToken = reference_ptr<CMoveTokensMGToken>(token);
}

void CMoveTokensMGSlot::SetToken(const std::shared_ptr<CMoveTokensMGToken>& token)
{
    std::shared_ptr<CMoveTokensMGToken> leaving = GetToken();
    if (leaving && leaving != token) {
        std::shared_ptr<CHierarchyObject> keep = GetSelf();
        RaiseJudged(*this, "OnTokenMoved", "OnGoodTokenMoved", "OnBadTokenMoved",
                    TokenAttributesMatch(leaving->GetAttributes(), m_Attributes));
    }
    SetStartingToken(token);
}

bool CMoveTokensMGSlot::HoldsMatchingToken()
{
    std::shared_ptr<CMoveTokensMGToken> token = GetToken();
    return token && TokenAttributesMatch(token->GetAttributes(), m_Attributes);
}

void CMoveTokensMGSlot::NotifyTokenPlaced()
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    const bool good = HoldsMatchingToken();
    RaisePlaced(*this, good);
    if (std::shared_ptr<CMoveTokensMinigame> minigame = GetMinigame()) {
        RaisePlaced(*minigame, good);
        minigame->CheckSolution();
        minigame->PlayTokenEndMoveSound();
    }
}

bool CMoveTokensMGSlot::IsSolved()
{
    return m_Attributes.empty() || HoldsMatchingToken();
}

void CMoveTokensMGSlot::PlaceSkippedToken()
{
    std::shared_ptr<CMoveTokensMGToken> token = m_SkippedToken.Get();
    if (!token)
        return;
    SetStartingToken(token);
    token->SetCurrentSlot(SelfAs<CMoveTokensMGSlot>());
    token->SetGlobalPosition(GetGlobalPosition());
}

void CMoveTokensMGSlot::RemoveInvalidLinks()
{
    DropSelfAndRepeatedLinks(m_Links, GetSelf());
}

void CMoveTokensMGSlot::PlayTokenStartMoveSound()
{
    if (std::shared_ptr<CMoveTokensMinigame> minigame = GetMinigame())
        minigame->PlayTokenStartMoveSound();
}

void CMoveTokensMGSlot::PrepareRender()
{
    CPanel::PrepareRender();
    DrawLinkArrows(*this, m_Links);
}

void CMoveTokensMGSlot::OnHierarchyActivated()
{
    CPanel::OnHierarchyActivated();
    if (std::shared_ptr<CMoveTokensMGToken> token = GetToken()) {
        // A token that was travelling here when the room was left goes on:
        // its arrival is the move's end, with its events and the win test.
        if (token->IsMoving() && token->GetTargetSlot().get() == this)
            return;
        token->SetCurrentSlot(SelfAs<CMoveTokensMGSlot>());
        token->StopAt(GetGlobalPosition());
    }
}

void CMoveTokensMGSlot::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    if (!fromFile)
        SetPivotInCenter(true);
}

void CMoveTokensMGSlot::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (!IsField<&CMoveTokensMGSlot::m_Links>(field))
        return;
    RemoveInvalidLinks();
    LinkBackFromEachLink(SelfAs<CMoveTokensMGSlot>(), [](CMoveTokensMGSlot& other) { other.RemoveInvalidLinks(); });
}

// ---- the token ----

KELVO_REGISTER_CLASS(CMoveTokensMGToken, 0)

bool CMoveTokensMGToken::DeclareClass(CClassDeclaration<CMoveTokensMGToken>& c)
{
    using C = CMoveTokensMGToken;
    c.Field<&C::m_CurrentSlot>("Current Slot").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Attributes>("Attributes").Describe("List of attributes used to find matching slots");
    c.Field<&C::m_OverCursor>("Over cursor").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

CMoveTokensMGToken::CMoveTokensMGToken() = default;

CMoveTokensMGToken::~CMoveTokensMGToken() = default;

void CMoveTokensMGToken::SetCurrentSlot(const std::shared_ptr<CMoveTokensMGSlot>& slot)
{
    if (m_CurrentSlot.Get() != slot)
        m_CurrentSlot = reference_ptr<CMoveTokensMGSlot>(slot);
}

bool CMoveTokensMGToken::CanMove()
{
    std::shared_ptr<CMoveTokensMGSlot> slot = GetCurrentSlot();
    return !m_Moving && slot && !slot->GetFreeLinkedSlots().empty();
}

void CMoveTokensMGToken::StopAt(const vec2& position)
{
    SetGlobalPosition(position);
    m_Moving = false;
    m_Target.reset();
}

void CMoveTokensMGToken::TakeSpeedOf(const std::shared_ptr<CMoveTokensMGSlot>& slot)
{
    if (std::shared_ptr<CMoveTokensMinigame> minigame = slot->GetMinigame())
        m_Speed = minigame->GetTokenSpeed();
}

void CMoveTokensMGToken::Update(float seconds)
{
    CPanel::Update(seconds);
    std::shared_ptr<CMoveTokensMGSlot> target = m_Target.lock();
    if (!m_Moving || !target)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    if (SailTowards(*this, target->GetGlobalPosition(), seconds * m_Speed))
        Arrive(target);
}

void CMoveTokensMGToken::Arrive(const std::shared_ptr<CMoveTokensMGSlot>& target)
{
    SetCurrentSlot(target);
    m_Target.reset();
    m_Moving = false;
    target->NotifyTokenPlaced();
}

void CMoveTokensMGToken::EndFlight()
{
    std::shared_ptr<CMoveTokensMGSlot> target = m_Target.lock();
    if (!m_Moving)
        return;
    if (target) {
        SetGlobalPosition(target->GetGlobalPosition());
        SetCurrentSlot(target);
    }
    m_Moving = false;
    m_Target.reset();
}

bool CMoveTokensMGToken::IsBusy(float& key)
{
    return (m_Moving && !m_Target.expired()) || CPanel::IsBusy(key);
}

void CMoveTokensMGToken::FinishAnimations()
{
    CPanel::FinishAnimations();
    std::shared_ptr<CMoveTokensMGSlot> target = m_Target.lock();
    if (!m_Moving || !target)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    SetGlobalPosition(target->GetGlobalPosition());
    Arrive(target);
}

void CMoveTokensMGToken::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    if (!fromFile)
        SetPivotInCenter(true);
}

void CMoveTokensMGToken::HandleDragStart(SDragGestureEventInfo& info)
{
    std::shared_ptr<CMoveTokensMGSlot> slot = GetCurrentSlot();
    if (m_Moving || !slot)
        return;
    const std::vector<std::shared_ptr<CMoveTokensMGSlot>> free = slot->GetFreeLinkedSlots();
    if (free.empty())
        return;
    TakeSpeedOf(slot);
    info.grabOffset = vec2();
    // The first free neighbour in link order, wherever the pointer heads.
    m_Target = free.front();
    slot->PlayTokenStartMoveSound();
}

void CMoveTokensMGToken::HandleDragUpdate(SDragGestureEventInfo& info)
{
    std::shared_ptr<CMoveTokensMGSlot> slot = GetCurrentSlot();
    std::shared_ptr<CMoveTokensMGSlot> target = m_Target.lock();
    if (!slot || !target)
        return;
    info.position = PointAlongLink(info.position, slot->GetGlobalPosition(), target->GetGlobalPosition());
    SetGlobalPosition(info.position);
}

void CMoveTokensMGToken::HandleDragEnd(SDragGestureEventInfo&)
{
    std::shared_ptr<CMoveTokensMGSlot> origin = GetCurrentSlot();
    std::shared_ptr<CMoveTokensMGSlot> target = m_Target.lock();
    if (m_Moving || !origin || !target)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    m_Moving = true;
    if (TurnsBackHome(origin->GetGlobalPosition(), target->GetGlobalPosition(), GetGlobalPosition())) {
        SetCurrentSlot(target);
        m_Target = origin;
        std::swap(origin, target);
    }
    origin->SetToken(nullptr);
    target->SetToken(SelfAs<CMoveTokensMGToken>());
}

void CMoveTokensMGToken::OnClick(int32_t kind, const vec2&)
{
    std::shared_ptr<CMoveTokensMGSlot> slot = GetCurrentSlot();
    if (m_Moving || kind != CLICK_LEFT || !slot)
        return;
    const std::vector<std::shared_ptr<CMoveTokensMGSlot>> free = slot->GetFreeLinkedSlots();
    if (free.size() != 1)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    m_Target = free.front();
    m_Moving = true;
    TakeSpeedOf(slot);
    slot->SetToken(nullptr);
    slot->PlayTokenStartMoveSound();
    free.front()->SetToken(SelfAs<CMoveTokensMGToken>());
}

void CMoveTokensMGToken::GetExpectedGestures(GestureKindSet& kinds)
{
    std::shared_ptr<CMoveTokensMGSlot> slot = GetCurrentSlot();
    std::shared_ptr<CMoveTokensMinigame> minigame = slot ? slot->GetMinigame() : nullptr;
    if (!CanMove() || !minigame || minigame->IsFinished())
        return;
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_TAP);
}

void CMoveTokensMGToken::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseEnter(sender, position);
    RequestMoverCursor(m_OverCursor);
}

void CMoveTokensMGToken::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseLeave(sender, position);
    ReleaseMoverCursor(m_OverCursor);
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CMoveTokensMinigame, 0)

bool CMoveTokensMinigame::DeclareClass(CClassDeclaration<CMoveTokensMinigame>& c)
{
    using C = CMoveTokensMinigame;
    c.Field<&C::m_StartSound>("Token Start Move Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kSoundFilter);
    c.Field<&C::m_EndSound>("Token End Move Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kSoundFilter);
    c.Field<&C::m_TokenSpeed>("Token Speed");
    for (const char* name : {"OnTokenPlaced", "OnGoodTokenPlaced", "OnBadTokenPlaced"})
        c.EventField(name);
    return true;
}

CMoveTokensMinigame::CMoveTokensMinigame() = default;

CMoveTokensMinigame::~CMoveTokensMinigame() = default;

void CMoveTokensMinigame::CollectSlots(const std::shared_ptr<CHierarchyObject>& object,
                                       std::vector<std::weak_ptr<CMoveTokensMGSlot>>& slots)
{
    if (object)
        CollectWeakDescendants(slots, *object);
}

void CMoveTokensMinigame::RebuildSlots()
{
    m_Slots.clear();
    CollectSlots(GetSelf(), m_Slots);
    std::shared_ptr<CMoveTokensMinigame> self = SelfAs<CMoveTokensMinigame>();
    for (const std::weak_ptr<CMoveTokensMGSlot>& entry : m_Slots)
        if (std::shared_ptr<CMoveTokensMGSlot> slot = entry.lock())
            slot->SetMinigame(self);
}

void CMoveTokensMinigame::LockSlots(bool on)
{
    for (const std::weak_ptr<CMoveTokensMGSlot>& entry : m_Slots)
        if (std::shared_ptr<CMoveTokensMGSlot> slot = entry.lock())
            slot->SetLocked(on);
}

void CMoveTokensMinigame::CheckSolution()
{
    for (const std::weak_ptr<CMoveTokensMGSlot>& entry : m_Slots) {
        std::shared_ptr<CMoveTokensMGSlot> slot = entry.lock();
        if (slot && !slot->IsSolved())
            return;
    }
    LockSlots(true);
    FinishMinigame();
}

void CMoveTokensMinigame::PlayTokenStartMoveSound()
{
    PlaySoundByName(m_StartSound);
}

void CMoveTokensMinigame::PlayTokenEndMoveSound()
{
    PlaySoundByName(m_EndSound);
}

void CMoveTokensMinigame::OnLoad()
{
    RebuildSlots();
    CBaseMinigame::OnLoad();
    CheckSolution();
}

void CMoveTokensMinigame::OnMinigameStart()
{
    RebuildSlots();
    LockSlots(false);
}

void CMoveTokensMinigame::EndFlights()
{
    for (const std::weak_ptr<CMoveTokensMGSlot>& entry : m_Slots)
        if (std::shared_ptr<CMoveTokensMGSlot> slot = entry.lock())
            if (std::shared_ptr<CMoveTokensMGToken> token = slot->GetToken())
                token->EndFlight();
}

void CMoveTokensMinigame::FinishMinigame()
{
    if (!IsActive())
        return;
    // A token still flying would land on the won board and raise its events.
    EndFlights();
    LockSlots(true);
    CBaseMinigame::FinishMinigame();
}

void CMoveTokensMinigame::PerformSkip()
{
    if (!IsActive())
        return;
    // Ended first, so the skip's tokens are placed over the landings.
    EndFlights();
    // A slot still holding a token the skip places elsewhere lets it go, or
    // it would claim the token and draw it back at the next entry.
    std::vector<std::shared_ptr<CMoveTokensMGToken>> placed;
    for (const std::weak_ptr<CMoveTokensMGSlot>& entry : m_Slots)
        if (std::shared_ptr<CMoveTokensMGSlot> slot = entry.lock(); slot && slot->GetSkippedToken())
            placed.push_back(slot->GetSkippedToken());
    for (const std::weak_ptr<CMoveTokensMGSlot>& entry : m_Slots)
        if (std::shared_ptr<CMoveTokensMGSlot> slot = entry.lock()) {
            std::shared_ptr<CMoveTokensMGToken> held = slot->GetToken();
            if (held && held != slot->GetSkippedToken() && std::find(placed.begin(), placed.end(), held) != placed.end())
                slot->SetStartingToken(nullptr);
        }
    for (const std::weak_ptr<CMoveTokensMGSlot>& entry : m_Slots)
        if (std::shared_ptr<CMoveTokensMGSlot> slot = entry.lock())
            slot->PlaceSkippedToken();
    FinishMinigame();
}

void CMoveTokensMinigame::ResetMinigame()
{
    if (IsActive())
        CBaseMinigame::ResetMinigame();
}

} // namespace Kelvo
