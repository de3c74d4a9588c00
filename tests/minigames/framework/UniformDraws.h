// RapidCheck scales an integer's range by the size it is drawn at: an index
// drawn inside a container resized to a few entries lands near its minimum
// nearly always. These draw over the whole range at any size, and still
// shrink towards the minimum.
#pragma once

#include <rapidcheck.h>

namespace Kelvo::test {

// An integer in [min, max), every value as likely at any size.
inline rc::Gen<int> UniformIn(int min, int max)
{
    return rc::gen::resize(rc::kNominalSize, rc::gen::inRange(min, max));
}

} // namespace Kelvo::test
