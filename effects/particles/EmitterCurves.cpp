#include "effects/particles/EmitterCurves.h"

#include "core/engine/interface/ICurve.h"
#include "effects/particles/EmitterDesc.h"

namespace Kelvo {

namespace {

// Only the curves the step reads get tables.
SCurveLookup Take(const std::shared_ptr<ICurve>& curve, bool used, bool snapshot)
{
    SCurveLookup lookup;
    lookup.curve = curve.get();
    if (curve && used && snapshot)
        lookup.table = curve->GetTable();
    return lookup;
}

template <size_t N>
void TakeAll(SCurveLookup (&lookups)[N], const std::shared_ptr<ICurve> (&curves)[N], bool used, bool snapshot)
{
    for (size_t i = 0; i < N; ++i)
        lookups[i] = Take(curves[i], used, snapshot);
}

SEmitterCurves Make(const SEmitterDesc& emitter, bool snapshot)
{
    SEmitterCurves curves;
    TakeAll(curves.color, emitter.m_Color.m_Curves, emitter.m_Color.m_UseCurve, snapshot);
    TakeAll(curves.size, emitter.m_Size.m_Curves, emitter.m_Size.m_UseCurve, snapshot);
    curves.rotationSpeed = Take(emitter.m_RotationSpeed.m_Curve, emitter.m_RotationSpeed.m_UseCurve, snapshot);
    TakeAll(curves.gravity, emitter.m_Gravity.m_Curves, emitter.m_Gravity.m_UseCurve, snapshot);
    TakeAll(curves.damping, emitter.m_Damping.m_Curves, emitter.m_Damping.m_UseCurve, snapshot);
    return curves;
}

} // namespace

float SCurveLookup::FactorOfCurve(float t) const
{
    return curve ? curve->GetValue(t) : 1.0f;
}

SEmitterCurves SEmitterCurves::Snapshot(const SEmitterDesc& emitter)
{
    return Make(emitter, true);
}

SEmitterCurves SEmitterCurves::Live(const SEmitterDesc& emitter)
{
    return Make(emitter, false);
}

} // namespace Kelvo
