#include "fuzz/FuzzSavedGame.h"
#include "fuzz/FuzzTargets.h"

namespace Kelvo::Fuzz {

// The bytes as the player's save of the demo game's content: the content is
// entered from it (the package mounted, every map it holds loaded, the others
// from the game's files) and left again.
int FuzzSaveRestore(const uint8_t* data, size_t size)
{
    // One game folder for the process; each input replaces its save.
    static CFuzzSavedGame game;
    game.Restore(data, size);
    return 0;
}

} // namespace Kelvo::Fuzz
