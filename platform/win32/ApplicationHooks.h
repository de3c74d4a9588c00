// What the application takes from subsystems it does not link: the module
// libraries of object classes. The minigames and the game module install
// their makers here; an empty hook does nothing.
#pragma once

#include <functional>
#include <memory>

namespace Kelvo {

class IMesk;
class IObjectLibrary;
struct SMeskEngineRecord;

struct SApplicationHooks
{
    // The minigames library, made once; the application registers it.
    std::function<std::shared_ptr<IObjectLibrary>(IMesk* core)> m_CreateMinigamesLibrary;
    // Makes the game's own library and registers it with the core.
    std::function<void(IMesk* core)> m_RegisterGameObjectLibrary;
    // Last word on the engine-creation record, for programs and tests that run
    // on other data than the executable's own configuration.
    std::function<void(SMeskEngineRecord& record)> m_AdjustEngineRecord;
};

SApplicationHooks& ApplicationHooks();

} // namespace Kelvo
