#include "minigames/framework/ClassesWithoutLogic.h"

#include "core/base/Log.h"
#include "core/reflection/PrototypeBuild.h"

#include <mutex>
#include <set>
#include <string>

namespace Kelvo {

namespace {

// Maps may load on a background thread.
std::mutex s_NotedLock;

std::set<std::string>& NotedClasses()
{
    static std::set<std::string> s_Noted;
    return s_Noted;
}

} // namespace

void NoteObjectWithoutLogic(const char* className)
{
    // Type collection's prototype of every class is no object of the game's.
    if (CPrototypeBuild::IsActive())
        return;
    {
        std::lock_guard<std::mutex> lock(s_NotedLock);
        if (!NotedClasses().insert(className).second)
            return;
    }
    Log("%s has no game logic: its objects act as its base class", className);
}

void ForgetObjectsWithoutLogic()
{
    std::lock_guard<std::mutex> lock(s_NotedLock);
    NotedClasses().clear();
}

} // namespace Kelvo
