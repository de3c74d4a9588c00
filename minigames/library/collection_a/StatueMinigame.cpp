#include "minigames/library/collection_a/StatueMinigame.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "platform/input/GestureEventInfo.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CStatueObjectSlot, 0)
KELVO_REGISTER_CLASS(CStatueObject, 0)
KELVO_REGISTER_CLASS(CStatueMinigame, 0)

namespace {

constexpr int32_t kStatueCursorPriority = 8;
constexpr int32_t kHandCursorId = 2;

std::shared_ptr<ICursor> StatueCursor()
{
    return GetCurrentCursor();
}

} // namespace

// ---- the slot ----

bool CStatueObjectSlot::DeclareClass(CClassDeclaration<CStatueObjectSlot>& c)
{
    using C = CStatueObjectSlot;
    c.Field<&C::m_AllowedMask>("Allowed Mask");
    c.Field<&C::m_AllowedOnlyStartObject>("Allowed Only Start Object");
    c.Field<&C::m_StartObject>("Start Object");
    c.Field<&C::m_RequiredObject>("Required Object");
    c.Field<&C::m_CurObject>("Cur Object");
    c.Field<&C::m_FirstLoad>("First Load");
    for (const char* event :
         {"OnInserted", "OnGoodInserted", "OnBadInserted", "OnPulledOut", "OnGoodPulledOut", "OnBadPulledOut"})
        c.EventField(event);
    return true;
}

bool CStatueObjectSlot::SharesMaskWith(const CStatueObject& piece) const
{
    return (piece.GetObjectMask() & m_AllowedMask) != 0;
}

bool CStatueObjectSlot::CanAccept(const std::shared_ptr<CStatueObject>& piece)
{
    return !m_CurObject.Get() && piece && SharesMaskWith(*piece);
}

bool CStatueObjectSlot::IsSatisfied() const
{
    std::shared_ptr<CStatueObject> required = m_RequiredObject.Get();
    return !required || required == m_CurObject.Get();
}

bool CStatueObjectSlot::InsertObject(const std::shared_ptr<CStatueObject>& piece)
{
    if (!CanAccept(piece))
        return false;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    m_CurObject = piece;
    piece->SetWidth(GetWidth());
    piece->SetHeight(GetHeight());
    piece->SetCurrentSlot(SelfAs<CStatueObjectSlot>());
    piece->SetGlobalPosition(GetGlobalPosition());
    if (piece != m_StartObject.Get())
        piece->SetTextureName(piece->GetInsertedTexture());
    FireActionList("OnInserted");
    FireActionList(piece == m_RequiredObject.Get() ? "OnGoodInserted" : "OnBadInserted");
    return true;
}

std::shared_ptr<CStatueObject> CStatueObjectSlot::PullOutObject()
{
    std::shared_ptr<CStatueObject> piece = m_CurObject.Get();
    if (!piece)
        return {};
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    FireActionList("OnPulledOut");
    FireActionList(piece == m_RequiredObject.Get() ? "OnGoodPulledOut" : "OnBadPulledOut");
    // Cleared before the piece reports its move, so the solution test sees
    // the slot empty.
    m_CurObject = std::shared_ptr<CStatueObject>();
    piece->SetCurrentSlot(nullptr);
    piece->SetTextureName(piece->GetDefaultTexture());
    return piece;
}

bool CStatueObjectSlot::MakeRoom()
{
    std::shared_ptr<CStatueObject> piece = m_CurObject.Get();
    return !piece || piece->ReturnToStartSlot();
}

void CStatueObjectSlot::PlaceRequiredObject()
{
    std::shared_ptr<CStatueObject> required = m_RequiredObject.Get();
    if (!required || m_CurObject.Get() || !CanAccept(required))
        return;
    // Out of the slot it sits in first, so no two slots hold it.
    if (std::shared_ptr<CStatueObjectSlot> current = required->GetCurrentSlot())
        current->PullOutObject();
    InsertObject(required);
}

void CStatueObjectSlot::InsertStartObject()
{
    if (!m_FirstLoad || IsInToolsMap())
        return;
    if (std::shared_ptr<CStatueObject> start = m_StartObject.Get())
        if (InsertObject(start))
            start->SetStartSlot(SelfAs<CStatueObjectSlot>());
    m_FirstLoad = false;
}

void CStatueObjectSlot::Update(float seconds)
{
    CWidget::Update(seconds);
    InsertStartObject();
}

void CStatueObjectSlot::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (fromFile)
        return;
    // Drops find the slot as their target; it never takes input itself.
    SetPivotInCenter(true);
    SetNoInput(true);
}

// ---- the piece ----

bool CStatueObject::DeclareClass(CClassDeclaration<CStatueObject>& c)
{
    using C = CStatueObject;
    c.Field<&C::m_ObjectMask>("Object Mask");
    c.Field<&C::m_InsertedTexture>("Inserted Texture").EditAs(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_StartSlot>("Start Slot");
    c.Field<&C::m_DefaultTexture>("Default Texture");
    c.Field<&C::m_CurrentSlot>("Current Slot");
    c.Field<&C::m_CorrectPos>("Correct Pos");
    c.Field<&C::m_DefaultSize>("Default Size");
    c.Field<&C::m_PostLoadInit>("Post Load Init");
    c.Field<&C::m_ParticleEffect>("Particle Effect");
    return true;
}

CStatueObject::CStatueObject() = default;

CStatueObject::~CStatueObject() = default;

std::shared_ptr<CStatueObject> CStatueObject::Self()
{
    return SelfAs<CStatueObject>();
}

bool CStatueObject::IsPlaying() const
{
    std::shared_ptr<CStatueMinigame> minigame = m_Minigame.lock();
    return minigame && minigame->IsActive();
}

void CStatueObject::SetCurrentSlot(const std::shared_ptr<CStatueObjectSlot>& slot)
{
    m_CurrentSlot = slot;
    m_CorrectPos = slot && slot->GetRequiredObject().get() == this;
    if (std::shared_ptr<CStatueMinigame> minigame = m_Minigame.lock())
        minigame->CheckSolution();
}

void CStatueObject::SetStartSlot(const std::shared_ptr<CStatueObjectSlot>& slot)
{
    m_StartSlot = slot;
}

bool CStatueObject::ReturnToStartSlot()
{
    std::shared_ptr<CStatueObjectSlot> start = m_StartSlot.Get();
    std::shared_ptr<CStatueObject> self = Self();
    if (!start || !start->CanAccept(self))
        return false;
    std::shared_ptr<CStatueObjectSlot> current = m_CurrentSlot.Get();
    if (current && current != start)
        current->PullOutObject();
    start->InsertObject(self);
    return true;
}

bool CStatueObject::TakeSlotOf(const std::shared_ptr<CStatueObject>& other)
{
    std::shared_ptr<CStatueObjectSlot> slot = other ? other->GetCurrentSlot() : nullptr;
    if (!slot || !slot->SharesMaskWith(*this) || !other->ReturnToStartSlot())
        return false;
    return slot->InsertObject(Self());
}

void CStatueObject::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    if (!fromFile)
        SetPivotInCenter(true);
}

void CStatueObject::OnLoad()
{
    CPanel::OnLoad();
    if (IsInToolsMap() || m_PostLoadInit)
        return;
    if (m_DefaultTexture.empty())
        m_DefaultTexture = GetTextureName();
    if (m_InsertedTexture.empty())
        m_InsertedTexture = m_DefaultTexture;
    m_DefaultSize = vec2(GetWidth(), GetHeight());
    m_PostLoadInit = true;
}

void CStatueObject::BeginCarry()
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    SetTextureName(m_DefaultTexture);
    SetWidth(m_DefaultSize.x);
    SetHeight(m_DefaultSize.y);
    m_Dragging = true;
    // A grab takes the piece out of its slot as a drag does: else the slot
    // would go on holding a piece that has left it.
    if (std::shared_ptr<CStatueObjectSlot> slot = m_CurrentSlot.Get()) {
        m_PreviousSlot = slot;
        slot->PullOutObject();
        m_CurrentSlot = std::shared_ptr<CStatueObjectSlot>();
    }
    if (std::shared_ptr<ICursor> cursor = StatueCursor())
        cursor->SetRequestVisible(kStatueCursorPriority, false);
}

void CStatueObject::HandleDragStart(SDragGestureEventInfo& info)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IPortingManager> porting = core ? core->GetPortingManager() : nullptr;
    info.grabOffset = porting ? porting->GetDragOffset() : vec2{0.0f, 0.0f};
    BeginCarry();
}

void CStatueObject::HandleGrabStart(SGrabGestureEventInfo& info)
{
    info.grabOffset = vec2(0.0f, 0.0f);
    BeginCarry();
    if (!IsMobileDevice())
        return;
    if (std::shared_ptr<CParticleEffect2D> effect = m_ParticleEffect.Get()) {
        std::shared_ptr<CHierarchyObject> parent = effect->GetParent();
        m_RunningEffect = CreateParticleEffect2D(parent ? parent : effect, effect);
        if (m_RunningEffect) {
            m_RunningEffect->SetDestroyOnStop(true);
            m_RunningEffect->SetGlobalPosition(GetGlobalPosition());
            m_RunningEffect->Play();
        }
    }
}

std::shared_ptr<CStatueObjectSlot> CStatueMinigame::FindSlotAt(const vec2& point)
{
    const std::vector<std::shared_ptr<CStatueObjectSlot>> slots = FindSubtreeObjectsOfType<CStatueObjectSlot>(GetSelf());
    // The last in the tree is drawn on top.
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot)
        if ((*slot)->IsVisibleInTree() && (*slot)->HitTest(point.x, point.y))
            return *slot;
    return nullptr;
}

void CStatueObject::Drop(const std::shared_ptr<CHierarchyObject>& target, const vec2& point)
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    m_Dragging = false;
    if (std::shared_ptr<ICursor> cursor = StatueCursor())
        cursor->SetRequestVisible(kStatueCursorPriority, true);
    std::shared_ptr<CStatueObject> self = Self();
    auto slot = std::dynamic_pointer_cast<CStatueObjectSlot>(target);
    // Slots take no input, so the pick under the pointer passes over them:
    // an empty slot there is the target unless a piece was found.
    if (!slot && !std::dynamic_pointer_cast<CStatueObject>(target))
        if (std::shared_ptr<CStatueMinigame> minigame = m_Minigame.lock())
            slot = minigame->FindSlotAt(point);
    if (slot)
        if (slot->SharesMaskWith(*this) && slot->MakeRoom() && slot->InsertObject(self))
            return;
    if (auto other = std::dynamic_pointer_cast<CStatueObject>(target))
        if (other != self && TakeSlotOf(other))
            return;
    if (std::shared_ptr<CStatueObjectSlot> previous = m_PreviousSlot.lock())
        previous->InsertObject(self);
}

void CStatueObject::HandleDragEnd(SDragGestureEventInfo& info)
{
    CPanel::HandleDragEnd(info);
    Drop(info.dropTarget, info.position + info.grabOffset);
}

void CStatueObject::HandleDragCancel(SDragGestureEventInfo& info)
{
    HandleDragEnd(info);
    if (std::shared_ptr<ICursor> cursor = StatueCursor())
        cursor->SetCursor(kStatueCursorPriority, "");
}

void CStatueObject::HandleGrabEnd(SGrabGestureEventInfo& info)
{
    CPanel::HandleGrabEnd(info);
    if (IsMobileDevice() && m_RunningEffect) {
        m_RunningEffect->Stop();
        m_RunningEffect.reset();
    }
    Drop(info.dropTarget, info.position + info.grabOffset);
}

void CStatueObject::HandleGrabCancel(SGrabGestureEventInfo& info)
{
    HandleGrabEnd(info);
    if (std::shared_ptr<ICursor> cursor = StatueCursor())
        cursor->SetCursor(kStatueCursorPriority, "");
}

void CStatueObject::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseEnter(sender, position);
    if (!IsPlaying())
        return;
    if (std::shared_ptr<ICursor> cursor = StatueCursor())
        cursor->SetCursorById(kStatueCursorPriority, kHandCursorId);
}

void CStatueObject::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseLeave(sender, position);
    if (std::shared_ptr<ICursor> cursor = StatueCursor())
        cursor->SetCursor(kStatueCursorPriority, "");
}

void CStatueObject::GetExpectedGestures(GestureKindSet& kinds)
{
    if (!IsPlaying())
        return;
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_GRAB);
}

// ---- the minigame ----

bool CStatueMinigame::DeclareClass(CClassDeclaration<CStatueMinigame>&)
{
    return true;
}

void CStatueMinigame::CheckSolution()
{
    if (!IsActive())
        return;
    for (const auto& slot : FindSubtreeObjectsOfType<CStatueObjectSlot>(GetSelf()))
        if (!slot->IsSatisfied())
            return;
    FinishMinigame();
}

void CStatueMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    if (IsInToolsMap())
        return;
    m_Pieces = FindSubtreeObjectsOfType<CStatueObject>(GetSelf());
    std::shared_ptr<CStatueMinigame> self = SelfAs<CStatueMinigame>();
    for (const auto& piece : m_Pieces)
        piece->SetMinigame(self);
}

void CStatueMinigame::Destroy()
{
    m_Pieces.clear();
    CBaseMinigame::Destroy();
}

void CStatueMinigame::FinishMinigame()
{
    if (!IsActive())
        return;
    CBaseMinigame::FinishMinigame();
    m_Pieces.clear();
}

void CStatueMinigame::ResetMinigame()
{
    if (!IsActive())
        return;
    // A copy: the finish a move may cause empties the list.
    const std::vector<std::shared_ptr<CStatueObject>> pieces = m_Pieces;
    for (const auto& piece : pieces) {
        std::shared_ptr<CStatueObjectSlot> start = piece->GetStartSlot();
        if (!start || !start->CanAccept(piece))
            continue;
        std::shared_ptr<CStatueObjectSlot> current = piece->GetCurrentSlot();
        if (current && current != start)
            current->PullOutObject();
        start->InsertObject(piece);
    }
}

void CStatueMinigame::PerformSkip()
{
    if (!IsActive())
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    ResetMinigame();
    for (const auto& slot : FindSubtreeObjectsOfType<CStatueObjectSlot>(GetSelf()))
        slot->PlaceRequiredObject();
    FinishMinigame();
}

} // namespace Kelvo
