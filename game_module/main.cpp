// The program's entry point.
#include "core/base/Log.h"
#include "game_module/Subsystems.h"
#include "platform/sys/os/Memory.h"
#include "platform/win32/Application.h"

#include <string>

#if defined(KELVO_SANITIZED)
// SDL's search for a display starts D-Bus, whose library keeps an allocation
// it never frees; the leak checker of sanitizer builds looks past it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv)
{
    // One command line as the application takes it; it reads no switches.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    if (!Kelvo::os::KeepLargeBlocks())
        Kelvo::Log("The C library keeps its own thresholds for returning memory");
    Kelvo::InstallSubsystems();
    return Kelvo::RunApplication(nullptr, nullptr, commandLine, Kelvo::SW_SHOWNORMAL);
}
