#include "platform/sys/window/MessageBox.h"

#include "platform/sys/window/SdlVideo.h"
#include "platform/sys/window/WindowState.h"
#include "core/base/Log.h"

#include <SDL.h>

#include <cerrno>
#include <string>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Kelvo {

using namespace WindowLayer;

namespace {

MessageBoxDisplay g_Display;

Uint32 BoxKind(UINT type)
{
    switch (type & 0xF0) {
    case MB_ICONERROR:
        return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
        return SDL_MESSAGEBOX_WARNING;
    default:
        return SDL_MESSAGEBOX_INFORMATION;
    }
}

void WriteAll(int descriptor, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(descriptor, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

// xmessage draws with the X server's built-in "fixed" font. The text goes
// through its standard input, so that no text is taken for an option; it is
// in the pipe before xmessage starts, so a reader that ends early cannot
// raise SIGPIPE here. True when the player pressed its button.
bool ShowWithXMessage(const char* text, const char* caption)
{
    // Well inside a pipe's buffer: the write never waits for the reader.
    constexpr size_t kMostText = 16 * 1024;
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return false;
    WriteAll(input[1], std::string(text).substr(0, kMostText) + "\n");
    close(input[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    // Its font warnings are no lines of the game's log.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string title = caption;
    char program[] = "xmessage";
    char center[] = "-center";
    char titleSwitch[] = "-title";
    char buttons[] = "-buttons";
    char ok[] = "OK:0";
    char defaultSwitch[] = "-default";
    char okName[] = "OK";
    char fileSwitch[] = "-file";
    char standardInput[] = "-";
    char* const arguments[] = {program, center, titleSwitch, title.data(), buttons, ok, defaultSwitch, okName,
                               fileSwitch, standardInput, nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    if (failed != 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// SDL's X11 box needs a proportional core font that an X server may not
// offer, and its other way is zenity, which may be missing: xmessage follows.
bool ShowOnDisplay(HWND owner, const char* text, const char* caption, UINT type)
{
    SDL_Window* parent = nullptr;
    {
        State& state = GetState();
        Lock lock(state.lock);
        if (!state.videoStarted || SdlDriverIsHeadless())
            return false;
        if (WindowRecord* record = LookUpWindow(state, owner))
            parent = record->sdl;
    }
    // The box runs its own loop; the lock is not held meanwhile.
    if (SDL_ShowSimpleMessageBox(BoxKind(type), caption, text, parent) == 0)
        return true;
    const std::string sdlFailure = SDL_GetError();
    if (ShowWithXMessage(text, caption))
        return true;
    Log("message box: neither SDL (%s) nor xmessage showed it", sdlFailure.c_str());
    return false;
}

} // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (!text)
        text = "";
    if (!caption)
        caption = "";
    // Written before the box waits for the player, so the line is there also
    // when the program is ended meanwhile.
    Log("%s: %s", caption, text);
    if (g_Display)
        g_Display(owner, text, caption, type);
    else
        ShowOnDisplay(owner, text, caption, type);
    return IDOK;
}

void SetMessageBoxDisplay(MessageBoxDisplay display)
{
    g_Display = std::move(display);
}

} // namespace Kelvo
