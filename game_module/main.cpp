// The program's entry point.
#include <cstdio>

int main()
{
    std::fprintf(stderr,
                 "kelvo: the engine's libraries are built, but the game runtime (window, main loop, "
                 "start-up project) is not there yet; nothing to run.\n");
    return 0;
}
