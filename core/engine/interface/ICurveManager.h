// The curve packs of the engine and the game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class ICurve;
class IStreamReader;

class ICurveManager
{
public:
    virtual ~ICurveManager() = default;
    // Only type 1 (Catmull-Rom spline) makes a curve.
    virtual std::shared_ptr<ICurve> CreateCurve(const std::string& packName, const std::string& curveName,
                                                int32_t type) = 0;
    virtual void LoadAll() = 0;
    virtual void SavePack(const std::string& packName) = 0;
    virtual void SaveAll() = 0;
    // Counting through all packs in order.
    virtual std::shared_ptr<ICurve> GetCurve(uint32_t index) = 0;
    // ASCII case ignored.
    virtual std::shared_ptr<ICurve> FindCurve(const std::string& name) = 0;
    virtual uint32_t GetCurveCount() = 0;
    virtual std::shared_ptr<ICurve> ReadCurve(std::shared_ptr<IStreamReader> reader, const std::string& packName) = 0;
    virtual void RemoveCurve(const std::string& name) = 0;
};

} // namespace Kelvo
