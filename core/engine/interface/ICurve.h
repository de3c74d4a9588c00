// A named one-dimensional curve y = f(x), evaluated through a value table.
#pragma once

#include "core/base/MathTypes.h"
#include "core/engine/interface/CurveTable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class IStreamReader;
class IStreamWriter;

class ICurve
{
public:
    virtual ~ICurve() = default;
    virtual const std::string& GetName() = 0;
    virtual std::string GetPackName() = 0;
    // 1 for a Catmull-Rom spline, 0 for the base curve.
    virtual int32_t GetType() = 0;
    virtual float GetMinX() = 0;
    virtual float GetMaxX() = 0;
    virtual float GetMinY() = 0;
    virtual float GetMaxY() = 0;
    // From the control points.
    virtual float Evaluate(float x) = 0;
    // From the value table.
    virtual float GetValue(float x) = 0;
    virtual void BuildTable(uint32_t size) = 0;
    virtual void Load(std::shared_ptr<IStreamReader> reader) = 0;
    virtual void Save(std::shared_ptr<IStreamWriter> writer) = 0;
    virtual void AddPoint(const vec2& point) = 0;
    virtual void SetPoint(uint32_t index, const vec2& point, bool resort) = 0;
    virtual void RemovePoint(uint32_t index) = 0;
    // A shared zero point when the index is out of range.
    virtual const vec2& GetPoint(uint32_t index) = 0;
    virtual uint32_t GetPointCount() = 0;
    virtual void Refresh(bool adaptive) = 0;
    // The value table as last published, for a reader that reads many values
    // at once (a particle step) without a lock per value; GetValue reads the
    // same table. Empty for a curve that publishes none: ask GetValue.
    virtual std::shared_ptr<const SCurveTable> GetTable() { return {}; }
};

} // namespace Kelvo
