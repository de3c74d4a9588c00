#include "minigames/library/collection_a/MemoGem.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/collection_a/MemoGateMinigame.h"
#include "minigames/framework/SoundFileFilter.h"
#include "sound/interface/ISoundManager.h"

#include <algorithm>

namespace Kelvo {

namespace {

struct SEdgeLine
{
    vec2 normal;
    float offset = 0.0f;

    // Positive outside the quad.
    float Distance(const vec2& point) const { return normal.x * point.x + normal.y * point.y + offset; }
};

float GemDot(const vec2& a, const vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

SEdgeLine MakeEdgeLine(const vec2& a, const vec2& b)
{
    SEdgeLine line;
    line.normal = vec2(b.y - a.y, a.x - b.x).Normalize();
    line.offset = -GemDot(line.normal, b);
    return line;
}

// The foot of the point on the line through a and b.
vec2 FootOnLine(const vec2& a, const vec2& b, const vec2& point)
{
    const vec2 direction = (b - a).Normalize();
    return a + direction * GemDot(direction, point - a);
}

} // namespace

KELVO_REGISTER_CLASS(CMemoGem, 0)

bool CMemoGem::DeclareClass(CClassDeclaration<CMemoGem>& c)
{
    using C = CMemoGem;
    c.Field<&C::m_UseSimplePhysics>("Use Simple Physics");
    c.Field<&C::m_AddMouseSpeed>("Add Mouse Speed");
    c.Field<&C::m_Gravity>("Gravity Acceleration");
    c.Field<&C::m_SpeedHitMultiplier>("Speed Hit Multipler");
    c.Field<&C::m_Boundary>("Boundry");
    c.Field<&C::m_HitSound>("Hit Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_PickSound>("Pick Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_InsertSound>("Insert Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_GrabEffect>("Grab FX")
        .Describe("Provide a looped or infinite effect to be played, while the Gem is grabbed.");
    c.Field<&C::m_HomeSlot>("Home Slot").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Free>("Free").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_InHomeSlot>("In Home Slot").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_FirstHitPending>("First Hit Pending").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Velocity>("Velocity").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_TimeSinceHitSound>("Time Since Hit Sound").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CMemoGem::SetHomeSlot(const std::shared_ptr<CWidget>& slot)
{
    m_HomeSlot = reference_ptr<CWidget>(slot);
    m_InHomeSlot = false;
}

void CMemoGem::SetBoundary(const std::shared_ptr<CWidget>& boundary)
{
    m_Boundary = reference_ptr<CWidget>(boundary);
}

void CMemoGem::ResetToSlot(const std::shared_ptr<CWidget>& slot)
{
    SetHomeSlot(slot);
    m_Free = true;
    m_InHomeSlot = false;
    m_FirstHitPending = true;
    m_UseSimplePhysics = false;
    SetNoInput(true);
    if (slot)
        SetGlobalPosition(slot->GetGlobalPosition());
}

void CMemoGem::StartGrabEffect()
{
    if (std::shared_ptr<CParticleEffect2D> effect = m_GrabEffect.Get()) {
        effect->SetGlobalPosition(GetGlobalPosition());
        effect->Play();
    }
}

void CMemoGem::StopGrabEffect()
{
    if (std::shared_ptr<CParticleEffect2D> effect = m_GrabEffect.Get())
        effect->StopEmitters();
}

std::array<vec2, 4> CMemoGem::GetBoundaryQuad()
{
    std::shared_ptr<CWidget> boundary = m_Boundary.Get();
    // A widget without area would give edges without a normal, on which
    // every step counts as a bounce.
    if (!boundary || !(boundary->GetWidth() > 0.0f) || !(boundary->GetHeight() > 0.0f))
        return kDefaultBoundary;
    const std::array<vec2, 4> rect = boundary->GetGlobalRect();
    return {rect[0], rect[1], rect[3], rect[2]};
}

vec2 CMemoGem::ClampToBoundary(const vec2& point)
{
    const std::array<vec2, 4> quad = GetBoundaryQuad();
    vec2 clamped = point;
    for (size_t k = 0; k < 4; ++k) {
        const vec2& a = quad[k];
        const vec2& b = quad[(k + 1) % 4];
        if (MakeEdgeLine(a, b).Distance(clamped) >= -0.1f)
            clamped = FootOnLine(a, b, clamped);
    }
    return clamped;
}

void CMemoGem::UpdatePhysics(float seconds)
{
    m_TimeSinceHitSound += seconds;
    if (m_Held && seconds != 0.0f && m_AddMouseSpeed) {
        const vec2 position = GetGlobalPosition();
        m_PointerSpeed = (m_PointerSpeed + (position - m_LastHeldPosition) * (1.0f / seconds)) * 0.5f;
        m_LastHeldPosition = position;
    }
    if (!m_Free)
        return;
    const std::array<vec2, 4> quad = GetBoundaryQuad();
    std::array<SEdgeLine, 4> edges;
    for (size_t k = 0; k < 4; ++k)
        edges[k] = MakeEdgeLine(quad[k], quad[(k + 1) % 4]);
    const vec2 gravityStep = m_Gravity * seconds;
    m_Velocity = m_Velocity + gravityStep;
    const vec2 start = GetGlobalPosition();
    vec2 next = start + m_Velocity * seconds;
    int hits = 0;
    size_t k = 0;
    for (int tests = 0; tests < kMaxEdgeTests;) {
        if (edges[k].Distance(next) < 0.0f) {
            ++tests;
            if (++k == 4)
                break;
            continue;
        }
        // On or beyond the edge (or no number): bounce back inside.
        const vec2& a = quad[k];
        const vec2& b = quad[(k + 1) % 4];
        const float speed = m_Velocity.Length();
        const float keep = std::clamp(m_SpeedHitMultiplier, 0.0f, 1.0f);
        next = FootOnLine(a, b, next) * 2.0f - next;
        if (edges[k].Distance(next) < 0.01f)
            next = next - edges[k].normal * 0.01f;
        const vec2 direction = (b - a).Normalize();
        m_Velocity = direction * (2.0f * GemDot(direction, m_Velocity)) - m_Velocity;
        m_Velocity = m_Velocity.Normalize() * (keep * speed);
        ++hits;
        ++tests;
        k = 0;
    }
    if (hits > 0) {
        bool startInside = true;
        for (const SEdgeLine& edge : edges)
            startInside = startInside && edge.Distance(start) < 0.0f;
        if (0.8f * gravityStep.Length() > (m_Velocity + gravityStep).Length() && startInside) {
            m_Velocity = vec2();
            next = start;
        }
        IMesk* core = GetMeskInstance();
        const bool canSound = core && core->GetSoundManager();
        if (!m_HitSound.empty() && canSound && m_TimeSinceHitSound > kHitSoundGap && !(next == start)) {
            PlaySoundByName(m_HitSound);
            m_TimeSinceHitSound = 0.0f;
            std::shared_ptr<CMemoGateMinigame> owner = m_Owner.lock();
            if (m_FirstHitPending && owner) {
                owner->OnGemHit(SelfAs<CMemoGem>());
                m_FirstHitPending = false;
            }
        }
    }
    SetGlobalPosition(next);
}

void CMemoGem::Update(float seconds)
{
    CPanel::Update(seconds);
    if (m_UseSimplePhysics)
        UpdatePhysics(seconds);
}

void CMemoGem::PickUp()
{
    m_Held = true;
    m_Free = false;
    m_InHomeSlot = false;
    m_LastHeldPosition = GetGlobalPosition();
    m_Velocity = vec2();
    m_PointerSpeed = vec2();
    m_UseSimplePhysics = true;
    if (!m_PickSound.empty())
        PlaySoundByName(m_PickSound);
}

void CMemoGem::LetGo(const std::shared_ptr<CHierarchyObject>& dropTarget)
{
    m_Held = false;
    m_Free = true;
    m_Velocity = m_PointerSpeed;
    m_PointerSpeed = vec2();
    std::shared_ptr<CMemoGateMinigame> owner = m_Owner.lock();
    if (!owner || !owner->IsGemSlot(dropTarget))
        return;
    auto slot = std::dynamic_pointer_cast<CHierarchyObject2D>(dropTarget);
    if (slot)
        SetPosition(slot->GetPosition());
    m_Free = false;
    m_InHomeSlot = dropTarget == GetHomeSlot();
    owner->OnGemPlaced(SelfAs<CMemoGem>());
    if (!m_InsertSound.empty())
        PlaySoundByName(m_InsertSound);
}

void CMemoGem::HandleDragStart(SDragGestureEventInfo& info)
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<IPortingManager> porting = core ? core->GetPortingManager() : nullptr;
    info.grabOffset = porting ? porting->GetDragOffset() : vec2();
    PickUp();
}

void CMemoGem::HandleGrabStart(SGrabGestureEventInfo& info)
{
    info.grabOffset = vec2();
    PickUp();
    StartGrabEffect();
}

void CMemoGem::HandleDragUpdate(SDragGestureEventInfo& info)
{
    info.position = ClampToBoundary(info.position + info.grabOffset);
    SetGlobalPosition(info.position);
}

void CMemoGem::HandleGrabUpdate(SGrabGestureEventInfo& info)
{
    info.position = ClampToBoundary(info.position);
    SetGlobalPosition(info.position);
}

void CMemoGem::HandleDragEnd(SDragGestureEventInfo& info)
{
    if (m_Held)
        LetGo(info.dropTarget);
}

void CMemoGem::HandleGrabEnd(SGrabGestureEventInfo& info)
{
    if (!m_Held)
        return;
    StopGrabEffect();
    LetGo(info.dropTarget);
}

void CMemoGem::HandleDragCancel(SDragGestureEventInfo&)
{
    if (m_Held)
        LetGo(nullptr);
}

void CMemoGem::HandleGrabCancel(SGrabGestureEventInfo&)
{
    if (!m_Held)
        return;
    StopGrabEffect();
    LetGo(nullptr);
}

void CMemoGem::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_GRAB);
    kinds.insert(GESTURE_DRAG);
}

} // namespace Kelvo
