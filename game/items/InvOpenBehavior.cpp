#include "game/items/InvOpenBehavior.h"

#include "core/hierarchy/HierarchyObject2D.h"
#include "game/items/InventoryBase.h"
#include "logic/actions/ActionLogic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Kelvo {

KELVO_REGISTER_CLASS(CInvOpenBehavior, CLASS_FLAG_ABSTRACT)
KELVO_REGISTER_CLASS(CInvOpenBehaviorScenario, 0)
KELVO_REGISTER_CLASS(CInvOpenBehaviorColor, 0)
KELVO_REGISTER_CLASS(CInvOpenBehaviorMove, 0)
KELVO_REGISTER_CLASS(CInvOpenBehaviorItemsBlock, 0)

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A move between two equal points still divides by something.
constexpr float kShortestMove = 0.001f;

// Starts and ends slowly: (1 - cos(pi p)) / 2.
float Ease(float p)
{
    return (std::sin(kPi * p - kPi / 2.0f) + 1.0f) / 2.0f;
}

float Unease(float t)
{
    return (std::asin(2.0f * t - 1.0f) + kPi / 2.0f) / kPi;
}

} // namespace

bool CInvOpenBehavior::DeclareClass(CClassDeclaration<CInvOpenBehavior>& c)
{
    DeclareShowFields(c);
    return true;
}

CInvOpenBehavior::CInvOpenBehavior() = default;
CInvOpenBehavior::~CInvOpenBehavior() = default;

bool CInvOpenBehaviorScenario::DeclareClass(CClassDeclaration<CInvOpenBehaviorScenario>& c)
{
    DeclareScenarioFields(c);
    return true;
}

CInvOpenBehaviorScenario::CInvOpenBehaviorScenario() = default;
CInvOpenBehaviorScenario::~CInvOpenBehaviorScenario() = default;

bool CInvOpenBehaviorColor::DeclareClass(CClassDeclaration<CInvOpenBehaviorColor>& c)
{
    DeclareColorFields(c);
    return true;
}

CInvOpenBehaviorColor::CInvOpenBehaviorColor() = default;
CInvOpenBehaviorColor::~CInvOpenBehaviorColor() = default;

bool CInvOpenBehaviorMove::DeclareClass(CClassDeclaration<CInvOpenBehaviorMove>& c)
{
    using C = CInvOpenBehaviorMove;
    c.Field<&C::m_Time>("Time");
    c.Field<&C::m_Start>("Start");
    c.Field<&C::m_End>("End");
    c.Field<&C::m_Linear>("Linear");
    return true;
}

CInvOpenBehaviorMove::CInvOpenBehaviorMove() = default;
CInvOpenBehaviorMove::~CInvOpenBehaviorMove() = default;

void CInvOpenBehaviorMove::SetProgress(float progress, const std::shared_ptr<CHierarchyObject>& owner)
{
    auto object = std::dynamic_pointer_cast<CHierarchyObject2D>(owner);
    if (!object)
        return;
    float p = ClampProgress(progress);
    if (!m_Linear)
        p = Ease(p);
    object->SetPosition(m_Start + (m_End - m_Start) * p);
}

float CInvOpenBehaviorMove::ProgressFromPosition(const vec2& point, const std::shared_ptr<CHierarchyObject>& owner)
{
    const vec2 path = m_End - m_Start;
    const float length = path.Length();
    const vec2 direction = length > 0.0f ? path * (1.0f / length) : vec2();
    const float span = std::clamp(length, kShortestMove, std::numeric_limits<float>::max());
    // Into the space the owner's "Position" is measured in, the one the move places it in.
    vec2 local = point;
    if (auto parent = std::dynamic_pointer_cast<CHierarchyObject2D>(owner ? owner->GetParent() : nullptr))
        local = parent->GlobalToLocal(point, false);
    const vec2 along = local - m_Start;
    const float t = ClampProgress((along.x * direction.x + along.y * direction.y) / span);
    return m_Linear ? t : Unease(t);
}

bool CInvOpenBehaviorItemsBlock::DeclareClass(CClassDeclaration<CInvOpenBehaviorItemsBlock>& c)
{
    using C = CInvOpenBehaviorItemsBlock;
    c.Field<&C::m_Time>("Time");
    c.Field<&C::m_BlockThreshold>("Block Threshold");
    return true;
}

CInvOpenBehaviorItemsBlock::CInvOpenBehaviorItemsBlock() = default;
CInvOpenBehaviorItemsBlock::~CInvOpenBehaviorItemsBlock() = default;

void CInvOpenBehaviorItemsBlock::SetProgress(float progress, const std::shared_ptr<CHierarchyObject>& owner)
{
    // Only the inventory that holds items, not a plain bar.
    if (!owner || !IsOfClassNamed(*owner, "CInventory"))
        return;
    if (auto bar = std::dynamic_pointer_cast<CInventoryBase>(owner))
        bar->SetItemsEnabled(ClampProgress(progress) > m_BlockThreshold);
}

} // namespace Kelvo
