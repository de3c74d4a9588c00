#include "minigames/library/collection_b/ChapelMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "game/objects/GameObject.h"
#include "logic/actions/ItemTargets.h"
#include "minigames/framework/MinigameObject.h"
#include "platform/input/GestureEventInfo.h"
#include "platform/input/IInput.h"

#include <algorithm>
#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CChapelMinigame, 0)

namespace {

// The name older maps gave the missing head's effect.
constexpr const char* kLegacyMissingEffectName = "head inserted Particle Effect";
// Touch drags: each event and its handler.
constexpr std::pair<const char*, const char*> kHeadDragHandlers[] = {{"OnDragStart", "HeadDragStart"},
                                                                     {"OnDragUpdate", "HeadDragUpdate"},
                                                                     {"OnDragEnd", "HeadDragEnd"},
                                                                     {"OnDragCancel", "HeadDragCancel"},
                                                                     {"OnGetExpectedGestures", "OnMGGetExpectedGestures"}};

std::shared_ptr<IInput> ChapelInput()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetInput() : nullptr;
}

// Draws can only be refused so often before a head is found; a bound keeps
// a damaged layout from spinning.
constexpr int kMaxDraws = 100000;

} // namespace

bool CChapelMinigame::DeclareClass(CClassDeclaration<CChapelMinigame>& c)
{
    using C = CChapelMinigame;
    c.Field<&C::m_MissingHeadInsertedEffect>("Missing Head Inserted Particle Effect")
        .Describe("Select a Particle Effect to be played when a head is placed correctly.");
    c.Field<&C::m_HeadInsertedEffect>("Head Inserted Particle Effect");
    c.Field<&C::m_HeadPickedEffect>("Head Picked Particle Effect");
    c.Field<&C::m_CanShuffleKeyElement>("Can Shuffle Key Element")
        .Describe("When this flag is set, the inital layout can be randomized.");
    c.Field<&C::m_InsertHeadAction>("Insert head action")
        .Describe("Select a custom action to be fired when a head is inserted.");
    c.Field<&C::m_IdiotMode>("Idiot mode");
    c.EventField("OnHeadPick");
    c.EventField("OnHeadInsert");
    c.Function("HeadInserted", &C::HeadInserted);
    c.Function("HeadPressed", &C::HeadPressed);
    c.Function("HeadGameObjectPressed", &C::HeadGameObjectPressed);
    c.Function("OnMGGetExpectedGestures", &C::OnMGGetExpectedGestures);
    c.Function("HeadDragStart", &C::HeadDragStart);
    c.Function("HeadDragUpdate", &C::HeadDragUpdate);
    c.Function("HeadDragEnd", &C::HeadDragEnd);
    c.Function("HeadDragCancel", &C::HeadDragCancel);
    return true;
}

std::shared_ptr<CClassField> CChapelMinigame::GetLegacyField(const std::string& name, const std::string& group,
                                                             bool& wholeValue)
{
    if (group.empty() && name == kLegacyMissingEffectName)
        return FieldOf<&CChapelMinigame::m_MissingHeadInsertedEffect>();
    return CBaseMinigame::GetLegacyField(name, group, wholeValue);
}

// ---- set-up ----

void CChapelMinigame::InitMinigame()
{
    std::shared_ptr<IInput> input = ChapelInput();
    m_Touch = input && input->HasTouch();
    std::vector<std::shared_ptr<CMinigameObject>> pieces;
    CollectMinigameObjects(pieces, GetSelf());
    m_Heads.clear();
    std::shared_ptr<CRttiClass> self = LockSelf();
    for (const auto& piece : pieces) {
        auto head = std::make_shared<CHeadElement>(piece, IsFirstTimeInitialized());
        std::shared_ptr<IHierarchyObjectCollection> found = piece->CollectObjects(CGameObject::GetStaticTypeInfo());
        if (auto receptacle =
                std::dynamic_pointer_cast<CGameObject>(found && found->GetCount() > 0 ? found->GetAt(0) : nullptr)) {
            head->SetGameObject(receptacle);
            receptacle->RemoveTrigger("OnMouseLeftButtonDown");
            receptacle->ConnectTrigger("OnMouseLeftButtonDown", self, "HeadGameObjectPressed");
        }
        m_Heads.push_back(head);
        piece->RemoveTrigger("OnMouseLeftButtonDown");
        piece->ConnectTrigger("OnMouseLeftButtonDown", self, "HeadPressed");
        if (!m_Touch)
            continue;
        piece->SetMoveWithDrag(false);
        piece->SetDragWithOffset(false);
        for (const auto& [event, handler] : kHeadDragHandlers) {
            piece->RemoveTrigger(event);
            piece->ConnectTrigger(event, self, handler);
        }
    }
    if (!IsFirstTimeInitialized())
        return;
    ShuffleHeads();
    for (const auto& head : m_Heads)
        head->Deselect();
}

bool CChapelMinigame::IsEligibleForShuffle(const std::shared_ptr<CHeadElement>& head) const
{
    if (m_CanShuffleKeyElement)
        return true;
    std::shared_ptr<CMinigameObject> piece = head->GetObject();
    return piece && !head->IsDetached() && !head->IsMissing() && piece->IsVisibleFlagSet();
}

// An eligible head other than the given one (pass the count for none).
size_t CChapelMinigame::DrawHead(size_t other) const
{
    const size_t count = m_Heads.size();
    size_t index = static_cast<size_t>(NextRandom()) % count;
    for (int draw = 0; draw < kMaxDraws && (index == other || !IsEligibleForShuffle(m_Heads[index])); ++draw)
        index = static_cast<size_t>(NextRandom()) % count;
    return index;
}

void CChapelMinigame::ShuffleHeads()
{
    if (m_Heads.size() < 2)
        return;
    // Without two eligible heads no pair can be drawn: the layout stays.
    if (std::count_if(m_Heads.begin(), m_Heads.end(), [this](const auto& head) { return IsEligibleForShuffle(head); }) < 2)
        return;
    for (int exchange = 0; exchange < kShuffleExchanges; ++exchange) {
        const size_t first = DrawHead(m_Heads.size());
        const size_t second = DrawHead(first);
        const vec2 a = m_Heads[first]->GetGlobalPosition();
        const vec2 b = m_Heads[second]->GetGlobalPosition();
        m_Heads[first]->SetGlobalPosition(b);
        m_Heads[second]->SetGlobalPosition(a);
        if (m_CanShuffleKeyElement && !AnyHeadCorrect())
            return;
    }
}

bool CChapelMinigame::AnyHeadCorrect()
{
    for (const auto& head : m_Heads) {
        const bool missing = head->IsMissing();
        if (missing)
            head->ShowHead();
        const bool correct = head->IsCorrect();
        if (missing)
            head->HideHead();
        if (correct)
            return true;
    }
    return false;
}

// ---- start, frame, skip ----

void CChapelMinigame::OnMinigameStart()
{
    ShowHeads(true);
}

void CChapelMinigame::ShowHeads(bool show)
{
    for (const auto& head : m_Heads) {
        if (!show) {
            head->Deselect();
            continue;
        }
        if (std::shared_ptr<CMinigameObject> piece = head->GetObject())
            piece->ShowDirect();
        head->Select();
    }
}

bool CChapelMinigame::IsSolved() const
{
    return std::all_of(m_Heads.begin(), m_Heads.end(),
                       [](const auto& head) { return !head->IsMoving() && head->IsCorrect(); });
}

void CChapelMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (!IsActive() || !IsSolved())
        return;
    ShowHeads(false);
    FinishMinigame();
}

void CChapelMinigame::PerformSkip()
{
    for (const auto& head : m_Heads) {
        if (std::shared_ptr<CForwarder> mover = head->GetMover())
            mover->Finish();
        if (!head->IsCorrect())
            MoveHead(head, head->GetSavedPosition(), kSkipSeconds);
        // A missing head's receptacle below it must still take the head:
        // the chapel finishes only after that insertion.
        if (head->IsMissing())
            continue;
        if (std::shared_ptr<CMinigameObject> piece = head->GetObject())
            piece->SetEnabled(false);
    }
}

void CChapelMinigame::Destroy()
{
    m_Heads.clear();
    m_HeldHead.reset();
    CBaseMinigame::Destroy();
}

// ---- heads ----

std::shared_ptr<CHeadElement> CChapelMinigame::FindHeadByObject(const std::shared_ptr<CHierarchyObject>& piece) const
{
    if (!piece)
        return {};
    for (const auto& head : m_Heads)
        if (head->GetObject() == piece)
            return head;
    return {};
}

void CChapelMinigame::MoveHead(const std::shared_ptr<CHeadElement>& head, const vec2& place, float seconds)
{
    if (!head)
        return;
    head->SetMover(MoveObject(head->GetObject(), place, seconds));
}

void CChapelMinigame::PlayEffect(const reference_ptr<CParticleEffect2D>& effect,
                                 const std::shared_ptr<CHeadElement>& head)
{
    std::shared_ptr<CParticleEffect2D> source = effect.Get();
    std::shared_ptr<CMinigameObject> piece = head ? head->GetObject() : nullptr;
    if (!source || !piece)
        return;
    // The effect in the map is a template; a copy beside it plays.
    std::shared_ptr<CParticleEffect2D> copy = CreateParticleEffect2D(source->GetParent(), source);
    if (!copy)
        return;
    copy->SetDestroyOnStop(true);
    copy->SetGlobalPosition(piece->GetGlobalPosition());
    copy->Play();
}

bool CChapelMinigame::HoldsInventoryItem() const
{
    std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory();
    return inventory && inventory->GetSelectedItem();
}

// ---- clicks ----

void CChapelMinigame::HeadPressed(const SEventCallInfo& call)
{
    if (!IsActive() || HoldsInventoryItem())
        return;
    if (std::shared_ptr<CHeadElement> head =
            FindHeadByObject(std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender)))
        OnHeadClicked(head);
}

// No inventory test: an item used on the receptacle reaches the minigame too.
void CChapelMinigame::HeadGameObjectPressed(const SEventCallInfo& call)
{
    if (!IsActive())
        return;
    auto receptacle = std::dynamic_pointer_cast<CGameObject>(call.m_Sender);
    std::shared_ptr<CHierarchyObject> parent = receptacle ? receptacle->GetParent() : nullptr;
    if (std::shared_ptr<CHeadElement> head = FindHeadByObject(std::dynamic_pointer_cast<CMinigameObject>(parent)))
        OnHeadClicked(head);
}

void CChapelMinigame::OnHeadClicked(const std::shared_ptr<CHeadElement>& head)
{
    m_ClickMode = true;
    if (head->IsMoving())
        return;
    if (m_HeldHead)
        PlaceHeldHead(head);
    else
        PickHead(head);
}

void CChapelMinigame::PickHead(const std::shared_ptr<CHeadElement>& head)
{
    std::shared_ptr<CMinigameObject> piece = head->GetObject();
    if (!piece || head->IsDetached())
        return;
    SetCustomCursorAtOrigin(piece->GetTextureName());
    m_HeldHead = head;
    head->HideHead();
    FireActionList("OnHeadPick");
    SetExclusiveMinigameInput(true);
    if (m_PlayPickEffect)
        PlayEffect(m_HeadPickedEffect, head);
}

void CChapelMinigame::PlaceHeldHead(const std::shared_ptr<CHeadElement>& target)
{
    const std::shared_ptr<CHeadElement> held = m_HeldHead;
    const vec2 targetPlace = target->GetGlobalPosition();
    PlayEffect(m_HeadInsertedEffect, target);
    MoveHead(target, held->GetGlobalPosition(), 0.0f);
    std::shared_ptr<CMinigameObject> heldPiece = held->GetObject();
    if (target->IsDetached()) {
        // An empty place: a missing head's, or the held head's own.
        MoveHead(held, targetPlace, 0.0f);
        held->ShowHead();
        if (heldPiece)
            heldPiece->OnMouseEnter(nullptr, vec2());
        m_HeldHead.reset();
        SetCustomCursorAtOrigin(std::string());
        FireActionList("OnHeadInsert");
        SetExclusiveMinigameInput(false);
        m_ClickMode = false;
    } else {
        // The held head flies from the pointer into the clicked head's place,
        // and the clicked head goes into the hand.
        std::shared_ptr<IInput> input = ChapelInput();
        if (heldPiece && input)
            heldPiece->SetGlobalPosition(input->GetPointerPosition());
        MoveHead(held, targetPlace, kFlySeconds);
        held->ShowHead();
        m_HeldHead.reset();
        m_PlayPickEffect = false;
        PickHead(target);
        m_PlayPickEffect = true;
    }
    AfterInsertion(held);
}

void CChapelMinigame::AfterInsertion(const std::shared_ptr<CHeadElement>& placed)
{
    if (std::shared_ptr<CCustomAction> action = m_InsertHeadAction.Get())
        action->Trigger(false);
    if (!m_IdiotMode || !placed->IsCorrect())
        return;
    if (std::shared_ptr<CMinigameObject> piece = placed->GetObject())
        piece->SetNoInput(true);
}

void CChapelMinigame::DropHoldObject()
{
    CBaseMinigame::DropHoldObject();
    if (!m_HeldHead)
        return;
    std::shared_ptr<CMinigameObject> piece = m_HeldHead->GetObject();
    if (piece && piece->GetPieceFlagA() && !m_ClickMode) {
        MoveHead(m_HeldHead, m_HeldHeadOrigin, kFlySeconds);
        m_HeldHead.reset();
    } else {
        PlayEffect(m_HeadInsertedEffect, m_HeldHead);
        m_HeldHead->ShowHead();
        m_HeldHead.reset();
        SetCustomCursorAtOrigin(std::string());
    }
    FireActionList("OnHeadInsert");
    SetExclusiveMinigameInput(false);
    m_ClickMode = false;
}

void CChapelMinigame::HeadInserted()
{
    for (const auto& head : m_Heads)
        if (head != m_HeldHead && head->CompleteInsertion())
            PlayEffect(m_MissingHeadInsertedEffect, head);
}

// ---- touch drags ----

void CChapelMinigame::OnMGGetExpectedGestures(const SEventCallInfo& call)
{
    std::shared_ptr<IInput> input = ChapelInput();
    if (!input || !input->HasTouch() || m_ClickMode)
        return;
    auto piece = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
    if (!piece)
        return;
    const bool anyMoving = std::any_of(m_Heads.begin(), m_Heads.end(), [](const auto& head) { return head->IsMoving(); });
    piece->SetPieceFlagA(!anyMoving);
}

void CChapelMinigame::HeadDragStart(const SEventCallInfo& call, SDragGestureEventInfo* info)
{
    if (!IsActive() || HoldsInventoryItem() || m_ClickMode)
        return;
    auto piece = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
    std::shared_ptr<CHeadElement> head = FindHeadByObject(piece);
    if (!head)
        return;
    m_HeldHead = head;
    m_HeldHeadOrigin = head->GetGlobalPosition();
    while (piece->MoveDownInParent()) {
    }
    FireActionList("OnHeadPick");
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IPortingManager> porting = core ? core->GetPortingManager() : nullptr;
    if (info)
        info->grabOffset = porting ? porting->GetDragOffset() : vec2();
}

void CChapelMinigame::HeadDragUpdate(const SEventCallInfo& call, SDragGestureEventInfo* info)
{
    if (!m_HeldHead || m_ClickMode || !info)
        return;
    if (auto piece = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender))
        piece->SetGlobalPosition(info->position + info->grabOffset);
}

void CChapelMinigame::HeadDragEnd(const SEventCallInfo&, SDragGestureEventInfo*)
{
    if (!m_HeldHead || m_ClickMode)
        return;
    std::shared_ptr<CMinigameObject> piece = m_HeldHead->GetObject();
    if (!piece)
        return;
    const std::shared_ptr<CHeadElement> held = m_HeldHead;
    std::shared_ptr<CHeadElement> target = FindHeadByObject(piece->GetDropTarget());
    if (!target || target == held) {
        MoveHead(held, m_HeldHeadOrigin, kFlySeconds);
        m_HeldHead.reset();
        return;
    }
    MoveHead(held, target->GetGlobalPosition(), 0.0f);
    if (std::shared_ptr<CMinigameObject> targetPiece = target->GetObject())
        while (targetPiece->MoveDownInParent()) {
        }
    MoveHead(target, m_HeldHeadOrigin, kDropTargetSeconds);
    FireActionList("OnHeadInsert");
    AfterInsertion(held);
    m_HeldHead.reset();
}

void CChapelMinigame::HeadDragCancel(const SEventCallInfo&, SDragGestureEventInfo*)
{
    if (!m_HeldHead)
        return;
    MoveHead(m_HeldHead, m_HeldHeadOrigin, kFlySeconds);
    m_HeldHead.reset();
}

} // namespace Kelvo
