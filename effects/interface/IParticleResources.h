// The curves of a particle-system object (an emitter or its particle
// settings), as the engine core writes and reads them with the editor form
// of an effect. A parameter's curves come in component order.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class ICurve;

class IParticleResources
{
public:
    virtual ~IParticleResources() = default;
    virtual int GetResourcePropertyCount() const = 0;
    // The parameter's group name; empty out of range.
    virtual std::string GetResourcePropertyName(int index) const = 0;
    // Empty slots stay empty; an unknown name (or no record) gives none.
    virtual std::vector<std::shared_ptr<ICurve>> GetResourceValues(const std::string& name) const = 0;
    // Takes the first entries, one per component; a shorter list changes
    // nothing.
    virtual void SetResourceValues(const std::string& name, const std::vector<std::shared_ptr<ICurve>>& values) = 0;
};

} // namespace Kelvo
