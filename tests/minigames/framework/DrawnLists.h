// Lists of a drawn board's moves, of a bounded length. A list drawn under
// rc::gen::resize draws its entries at that small size too, and a ranged
// entry then shrinks to its low end (every move on the first piece): here
// only the length is bounded, the entries are drawn at the run's size.
#pragma once

#include <rapidcheck.h>

#include <cstddef>
#include <vector>

namespace Kelvo::test {

// From none to most entries.
template <class T>
rc::Gen<std::vector<T>> DrawnList(int most, rc::Gen<T> entry)
{
    return rc::gen::mapcat(rc::gen::inRange(0, most + 1), [entry](int count) {
        return rc::gen::container<std::vector<T>>(static_cast<size_t>(count), entry);
    });
}

} // namespace Kelvo::test
