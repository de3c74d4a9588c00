#include "minigames/framework/Movers.h"

#include "core/hierarchy/HierarchyObject2D.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <limits>

namespace Kelvo {

namespace {

// A rotation given no time still ends within its first step.
constexpr float kInstantRotationTime = 0.01f;

} // namespace

CForwarder::CForwarder(const std::shared_ptr<CHierarchyObject2D>& target) : m_Target(target) {}

CForwarder::~CForwarder() = default;

void CForwarder::Detach()
{
    m_Target.reset();
}

// ---- fader ----

CSimpleFader::CSimpleFader(const std::shared_ptr<CHierarchyObject2D>& target, bool fadeIn, float duration)
    : CForwarder(target), m_FadeIn(fadeIn), m_Duration(duration)
{
}

void CSimpleFader::Update(float seconds)
{
    m_Elapsed += seconds;
    const float progress = m_Duration > 0.0f ? std::min(m_Elapsed / m_Duration, 1.0f) : 1.0f;
    ApplyAlpha(m_FadeIn ? progress : 1.0f - progress);
}

void CSimpleFader::ApplyAlpha(float alpha)
{
    std::shared_ptr<CHierarchyObject2D> target = GetTarget();
    if (!target)
        return;
    color value = target->GetColor();
    value.a = alpha;
    target->SetColor(value);
    if (alpha <= 0.0f && !m_FadeIn)
        if (auto widget = std::dynamic_pointer_cast<CWidget>(target))
            widget->Hide();
}

void CSimpleFader::Finish()
{
    m_Elapsed = 1.0f;
    m_Duration = 1.0f;
    Update(0.0f);
}

bool CSimpleFader::IsFinished()
{
    return !GetTarget() || m_Elapsed >= m_Duration;
}

// ---- rotator ----

CRotator::CRotator(const std::shared_ptr<CHierarchyObject2D>& target, float angle, float duration)
    : CForwarder(target)
{
    if (!target)
        return;
    m_FinalRotation = target->GetGlobalRotation() + angle;
    m_Speed = angle / (duration == 0.0f ? kInstantRotationTime : duration);
}

void CRotator::Update(float seconds)
{
    if (IsFinished())
        return;
    std::shared_ptr<CHierarchyObject2D> target = GetTarget();
    const float before = target->GetGlobalRotation();
    const float turned = before + m_Speed * seconds;
    target->SetGlobalRotation(turned);
    // The last step overshoots: the piece ends on the end angle exactly. A
    // step too small to change the rotation would never get there.
    if (IsFinished() || (seconds > 0.0f && turned == before))
        Finish();
}

void CRotator::Finish()
{
    if (std::shared_ptr<CHierarchyObject2D> target = GetTarget()) {
        target->SetGlobalRotation(m_FinalRotation);
        Detach();
    }
}

bool CRotator::IsFinished()
{
    std::shared_ptr<CHierarchyObject2D> target = GetTarget();
    if (!target || m_Speed == 0.0f)
        return true;
    const float rotation = target->GetGlobalRotation();
    return m_Speed > 0.0f ? rotation >= m_FinalRotation : rotation <= m_FinalRotation;
}

// ---- path walker ----

CPathWalker::CPathWalker(const std::shared_ptr<CHierarchyObject2D>& target) : CForwarder(target) {}

void CPathWalker::AddPath(const CLinePath& path)
{
    if (path.GetDuration() != 0.0f)
        m_Paths.push_back(std::make_shared<CLinePath>(path));
}

void CPathWalker::Update(float seconds)
{
    while (seconds > 0.0f && !m_Paths.empty()) {
        const CPath& front = *m_Paths.front();
        const float duration = front.GetDuration();
        const float remaining = duration - m_PathTime;
        // Reaching the end is decided here, not by adding times up: a sum
        // that rounds short of the end would leave a sliver no step covers.
        const bool reachesEnd = seconds >= remaining;
        const float step = reachesEnd ? remaining : seconds;
        const float to = reachesEnd ? duration : m_PathTime + step;
        if (std::shared_ptr<CHierarchyObject2D> target = GetTarget())
            target->MoveBy(GetPathDisplacement(front, m_PathTime, to));
        if (reachesEnd) {
            m_Paths.erase(m_Paths.begin());
            m_PathTime = 0.0f;
        } else {
            m_PathTime = to;
        }
        seconds -= step;
    }
}

void CPathWalker::Finish()
{
    Update(std::numeric_limits<float>::max());
}

bool CPathWalker::IsFinished()
{
    return m_Paths.empty();
}

vec2 CPathWalker::RemainingDisplacement() const
{
    vec2 rest;
    float from = m_PathTime;
    for (const auto& path : m_Paths) {
        rest = rest + GetPathDisplacement(*path, from, path->GetDuration());
        from = 0.0f;
    }
    return rest;
}

vec2 CPathWalker::GetFinalPosition()
{
    std::shared_ptr<CHierarchyObject2D> target = GetTarget();
    return target ? target->GetPosition() + RemainingDisplacement() : vec2();
}

vec2 CPathWalker::GetFinalGlobalPosition()
{
    std::shared_ptr<CHierarchyObject2D> target = GetTarget();
    // The paths run in the parent's space.
    return target ? target->GetGlobalPosition() + target->ParentToGlobalVector(RemainingDisplacement()) : vec2();
}

} // namespace Kelvo
