// The widget's view of a 1-bit hit mask. The masks and their cache live on a
// higher floor; it installs the loader here.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Kelvo {

class IHitMask
{
public:
    virtual ~IHitMask() = default;
    // (u, v) in 0..1 across the mask; true where the mask is set.
    virtual bool IsHit(float u, float v) const = 0;
};

// Returns the shared mask of a file name, or null when the file is missing or unusable.
using HitMaskLoader = std::function<std::shared_ptr<IHitMask>(const std::string& fileName)>;

// Empty until the subsystem that reads masks installs itself.
HitMaskLoader& HitMaskSource();

} // namespace Kelvo
