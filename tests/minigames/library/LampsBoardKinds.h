// The lamps tests lay their boards from rows of characters: '#' a disabled
// tile, 'S' a solution tile, 'L' a tile a lantern stands on at the start.
#pragma once

#include "minigames/library/minigames_xi/LampsMinigame.h"
#include "tests/support/FieldSetters.h"

#include <memory>

namespace Kelvo::test {

inline void MarkLampsTile(const std::shared_ptr<CLampsTile>& tile, char kind)
{
    if (kind == '#')
        SetLibraryField(tile, "Is disabled", "1");
    if (kind == 'S')
        SetLibraryField(tile, "Is solution", "1");
    if (kind == 'L')
        SetLibraryField(tile, "Is initially occupied", "1");
}

} // namespace Kelvo::test
