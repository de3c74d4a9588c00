// The minigames module's object library, "Minigames": the road from every
// minigame class to the engine core, and the list of the module's classes.
#pragma once

#include "core/engine/ModuleObjectLibrary.h"

#include <string>
#include <vector>

namespace Kelvo {

class KelvoMinigamesObjectsLibrary : public CModuleObjectLibrary<KelvoMinigamesObjectsLibrary>
{
public:
    static constexpr const char* kName = "Minigames";

    using CModuleObjectLibrary::CModuleObjectLibrary;

    // Every class of the minigame collections by its registered name, once
    // each, in the order installing the library asks for their records.
    static const std::vector<std::string>& GetClassNames();
};

} // namespace Kelvo
