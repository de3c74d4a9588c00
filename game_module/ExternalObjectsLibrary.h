// The game module's object library, "ExternalObjectsLibrary": the road from
// the game's own classes to the engine core, and the list of the classes whose
// records installing it asks for.
#pragma once

#include "core/engine/ModuleObjectLibrary.h"

#include <string>
#include <vector>

namespace Kelvo {

class IMesk;

class ExternalObjectsLibrary : public CModuleObjectLibrary<ExternalObjectsLibrary>
{
public:
    static constexpr const char* kName = "ExternalObjectsLibrary";

    using CModuleObjectLibrary::CModuleObjectLibrary;

    // The game's minigames and their pieces by registered name, in the order
    // installing the library asks for their records; the sample classes are
    // not asked.
    static const std::vector<std::string>& GetClassNames();
};

// The application's start-up hook: makes the library and hands it to the
// core, which ignores the empty answer of a second call.
void RegisterExternalObjectsLibrary(IMesk* core);

} // namespace Kelvo
