// The rules the cipher fields share on their own fields: how many symbols a
// stored count gives, how a step goes round the ring of symbols, and the
// start a field takes on its first load in play.
#pragma once

#include <cstdint>

namespace Kelvo {

class CHierarchyObject;

// The stored "Symbol count" as used: 1 to the number of texture fields, so
// no count divides by zero.
int32_t UsedCipherSymbolCount(int32_t stored, int32_t textures);
// The symbol on a ring of count symbols: steps past either end go round.
int32_t WrapCipherSymbol(int32_t symbol, int32_t count);
// A field its map has not taken yet starts on the initial symbol; a map in
// play then marks it taken, so a restored game keeps its stored symbol.
// Editor maps and loose copies keep it open. Either start is brought onto
// the ring of count symbols, the one the field draws, so the symbol shown
// is the one compared with the solution.
void TakeCipherStart(const CHierarchyObject& field, bool& loadedFromSave, int32_t initial, int32_t count,
                     int32_t& current, int32_t& target);

} // namespace Kelvo
