// A timed message for an object, posted by scene objects and queued by the project.
#pragma once

#include <cstdint>
#include <memory>

namespace Kelvo {

class IHierarchyObject;

struct SProjectMessage
{
    int32_t Argument = 0;
    std::weak_ptr<IHierarchyObject> Target;
    float Delay = 0.0f;
    // Without a delay of its own the project's default delay applies.
    bool HasDelay = false;
    int32_t Kind = 0;
    int32_t ExtraArgument = 0;
};

} // namespace Kelvo
