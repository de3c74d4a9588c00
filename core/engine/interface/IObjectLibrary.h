// A module's library of object classes, handed to the engine core at start-up
// and kept by it until teardown.
#pragma once

#include <string>

namespace Kelvo {

class IObjectLibrary
{
public:
    virtual ~IObjectLibrary() = default;
    virtual const std::string& GetName() const = 0;
};

} // namespace Kelvo
