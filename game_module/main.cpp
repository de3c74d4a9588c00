// The program's entry point.
#include "platform/win32/Application.h"

#include <string>

int main(int argc, char** argv)
{
    // One command line as the application takes it; it reads no switches.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return Kelvo::RunApplication(nullptr, nullptr, commandLine, Kelvo::SW_SHOWNORMAL);
}
