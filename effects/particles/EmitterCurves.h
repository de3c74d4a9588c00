// The curves a particle step reads, fetched once per step: each curve's
// published value table, which the particles then read without a lock.
#pragma once

#include "core/engine/interface/CurveTable.h"

#include <memory>

namespace Kelvo {

class ICurve;
struct SEmitterDesc;

// One curve as a step reads it.
struct SCurveLookup
{
    ICurve* curve = nullptr;
    // Empty when the curve publishes no table: then each value is asked of it.
    std::shared_ptr<const SCurveTable> table;

    // The curve's value at the normalised age t; a curve the data left out
    // counts as the constant 1, so the value drawn at birth stays as it is.
    float Factor(float t) const { return table ? table->ValueAt(t) : FactorOfCurve(t); }

private:
    float FactorOfCurve(float t) const;
};

struct SEmitterCurves
{
    SCurveLookup color[4];
    SCurveLookup size[2];
    SCurveLookup rotationSpeed;
    SCurveLookup gravity[2];
    SCurveLookup damping[2];

    // The tables of the curves the emitter's step reads, taken now.
    static SEmitterCurves Snapshot(const SEmitterDesc& emitter);
    // No tables: every value is asked of its curve when it is read.
    static SEmitterCurves Live(const SEmitterDesc& emitter);
};

} // namespace Kelvo
