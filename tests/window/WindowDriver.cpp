#include "tests/window/WindowDriver.h"

#include "resources/images/PngDecoder.h"
#include "tests/support/StbImage.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: Xlib's macros (None, Status, Bool...) stay out of everything above.
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

extern char** environ;

namespace Kelvo::Test {
namespace {

using Clock = std::chrono::steady_clock;

Display* X(void* display)
{
    return static_cast<Display*>(display);
}

// Windows vanish while the program switches modes; their errors are not the test's.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Tail(const std::string& text, size_t lines)
{
    size_t at = text.size();
    while (lines > 0 && at > 0) {
        at = text.rfind('\n', at - 1);
        if (at == std::string::npos) {
            at = 0;
            break;
        }
        --lines;
    }
    return text.substr(at);
}

// The name of the running case, fit for a file name.
std::string CaseName()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "window";
    for (char& c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'))
            c = '_';
    return name;
}

std::string TestProgramFolder()
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

// Waits up to `seconds` for the process to end; its exit code, or -1000 -
// signal, or INT32_MIN when it still runs.
int Reap(pid_t pid, double seconds)
{
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (true) {
        pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid || got < 0) {
            if (got < 0)
                return -1;
            if (WIFEXITED(status))
                return WEXITSTATUS(status);
            if (WIFSIGNALED(status))
                return -1000 - WTERMSIG(status);
            return -1;
        }
        if (Clock::now() >= until)
            return INT32_MIN;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Ends a process group of ours: SIGTERM, then SIGKILL; reaps its leader.
int EndGroup(pid_t pid, double seconds)
{
    if (pid <= 0)
        return -1;
    kill(-pid, SIGTERM);
    int code = Reap(pid, seconds);
    kill(-pid, SIGKILL);
    if (code == INT32_MIN)
        code = Reap(pid, 5.0);
    return code;
}

// In the child after fork: its own process group (ended as a whole), killed
// with the test program, output to `log`.
void BecomeChild(const std::string& log)
{
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int in = open("/dev/null", O_RDONLY);
    if (in >= 0)
        dup2(in, 0);
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
}

struct KeyName
{
    const char* name;
    KeySym keysym;
};

KeySym KeysymOf(const std::string& name)
{
    static const KeyName kModifiers[] = {
        {"ctrl", XK_Control_L}, {"control", XK_Control_L}, {"alt", XK_Alt_L},     {"shift", XK_Shift_L},
        {"super", XK_Super_L},  {"esc", XK_Escape},        {"enter", XK_Return},  {"space", XK_space},
        {"-", XK_minus},        {"'", XK_apostrophe},      {".", XK_period},      {" ", XK_space},
        {"`", XK_grave},        {"tab", XK_Tab},           {"backspace", XK_BackSpace},
    };
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const KeyName& key : kModifiers)
        if (lower == key.name)
            return key.keysym;
    return XStringToKeysym(name.c_str());
}

} // namespace

bool Near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

Rgb Image::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

Rgb Image::Mean(Rect area) const
{
    uint64_t r = 0, g = 0, b = 0, n = 0;
    for (int y = std::max(0, area.y); y < std::min(height, area.y + area.height); ++y)
        for (int x = std::max(0, area.x); x < std::min(width, area.x + area.width); ++x) {
            const Rgb c = At(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    if (n == 0)
        return {};
    return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n)};
}

double Image::Share(Rect area, const std::function<bool(Rgb)>& test) const
{
    uint64_t hits = 0, n = 0;
    for (int y = std::max(0, area.y); y < std::min(height, area.y + area.height); ++y)
        for (int x = std::max(0, area.x); x < std::min(width, area.x + area.width); ++x) {
            hits += test(At(x, y)) ? 1 : 0;
            ++n;
        }
    return n ? static_cast<double>(hits) / static_cast<double>(n) : 0.0;
}

double Image::Share(Rect area, Rgb colour, int tolerance) const
{
    return Share(area, [&](Rgb c) { return Near(c, colour, tolerance); });
}

bool Image::SavePng(const std::string& path) const
{
    if (Empty())
        return false;
    std::ofstream out(path, std::ios::binary);
    out << EncodePng(width, height, 3, rgb);
    return static_cast<bool>(out);
}

namespace Probes {

Probe Shows(Rect area, Rgb colour, double share, int tolerance)
{
    return [=](const Image& screen) { return screen.Share(area, colour, tolerance) >= share; };
}

Probe Lacks(Rect area, Rgb colour, int tolerance)
{
    return [=](const Image& screen) { return screen.Share(area, colour, tolerance) == 0.0; };
}

Probe All(std::vector<Probe> probes)
{
    return [probes = std::move(probes)](const Image& screen) {
        for (const Probe& probe : probes)
            if (!probe(screen))
                return false;
        return true;
    };
}

} // namespace Probes

CursorImage CursorImage::FromPng(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    CursorImage image;
    std::vector<uint8_t> rgba;
    CPngDecoder decoder;
    decoder.DecodeInto(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), EPngPixelOrder::Rgba,
                       [&](const SPngInfo& info) {
                           rgba.resize(size_t{info.width} * info.height * 4);
                           return SPngTarget{rgba.data(), size_t{info.width} * 4};
                       });
    if (decoder.error != 0 || rgba.empty())
        return image;
    image.width = static_cast<int>(decoder.info.width);
    image.height = static_cast<int>(decoder.info.height);
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        image.argb.push_back(uint32_t{rgba[i + 3]} << 24 | uint32_t{rgba[i]} << 16 | uint32_t{rgba[i + 1]} << 8 |
                             rgba[i + 2]);
    return image;
}

bool CursorImage::Looks(const CursorImage& other, int tolerance) const
{
    if (width != other.width || height != other.height || argb.size() != other.argb.size() || argb.empty())
        return false;
    size_t opaque = 0, differ = 0;
    for (size_t i = 0; i < argb.size(); ++i) {
        const bool a = (argb[i] >> 24) >= 128, b = (other.argb[i] >> 24) >= 128;
        if (a != b) {
            ++differ;
            continue;
        }
        if (!a || (argb[i] >> 24) < 255 || (other.argb[i] >> 24) < 255)
            continue;
        ++opaque;
        const Rgb x{uint8_t(argb[i] >> 16), uint8_t(argb[i] >> 8), uint8_t(argb[i])};
        const Rgb y{uint8_t(other.argb[i] >> 16), uint8_t(other.argb[i] >> 8), uint8_t(other.argb[i])};
        if (!Near(x, y, tolerance))
            ++differ;
    }
    // Edge pixels may round either way.
    return opaque > 0 && differ * 50 <= argb.size();
}

Rgb CursorImage::Mean() const
{
    uint64_t r = 0, g = 0, b = 0, n = 0;
    for (uint32_t p : argb)
        if ((p >> 24) >= 128) {
            r += (p >> 16) & 255;
            g += (p >> 8) & 255;
            b += p & 255;
            ++n;
        }
    if (n == 0)
        return {};
    return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n)};
}

bool CursorImage::SavePng(const std::string& path) const
{
    if (Empty())
        return false;
    std::vector<uint8_t> rgba;
    for (uint32_t p : argb) {
        rgba.push_back(static_cast<uint8_t>(p >> 16));
        rgba.push_back(static_cast<uint8_t>(p >> 8));
        rgba.push_back(static_cast<uint8_t>(p));
        rgba.push_back(static_cast<uint8_t>(p >> 24));
    }
    std::ofstream out(path, std::ios::binary);
    out << EncodePng(width, height, 4, rgba);
    return static_cast<bool>(out);
}

WindowDriver::WindowDriver() : WindowDriver(Options{})
{
}

WindowDriver::WindowDriver(Options options) : m_Options(std::move(options))
{
    if (m_Options.program.empty())
        m_Options.program = TestProgramFolder() + "/kelvo";
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-window-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "no temporary folder";
        return;
    }
    m_Folder = pattern;
    m_Home = m_Folder + "/home";
    std::filesystem::create_directories(DataHome());
    std::filesystem::create_directories(m_Home + "/run");
    std::filesystem::permissions(m_Home + "/run", std::filesystem::perms::owner_all);
    StartServer();
}

WindowDriver::~WindowDriver()
{
    if (m_ProgramPid > 0) {
        m_ExitCode = EndGroup(m_ProgramPid, 5.0);
        m_ProgramPid = -1;
    }
    StopServer();
    if (!m_Options.keepHome && !m_Folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
}

void WindowDriver::StartServer()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "no pipe for Xvfb";
        return;
    }
    const std::string log = m_Folder + "/xvfb.log";
    const std::string screen =
        std::to_string(m_Options.screenWidth) + "x" + std::to_string(m_Options.screenHeight) + "x24";
    const std::string fd = std::to_string(pipeFds[1]);
    m_ServerPid = fork();
    if (m_ServerPid == 0) {
        BecomeChild(log);
        close(pipeFds[0]);
        // Xvfb finds a free display number itself and writes it to the pipe
        // once it takes clients.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (m_ServerPid < 0) {
        close(pipeFds[0]);
        ADD_FAILURE() << "Xvfb could not be started";
        return;
    }
    std::string number;
    const auto until = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < until) {
        pollfd wait{pipeFds[0], POLLIN, 0};
        if (poll(&wait, 1, 100) > 0) {
            char buffer[32];
            ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            number.append(buffer, static_cast<size_t>(got));
            if (number.find('\n') != std::string::npos)
                break;
        }
    }
    close(pipeFds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
        number.pop_back();
    if (number.empty()) {
        ADD_FAILURE() << "Xvfb gave no display number:\n" << ReadFile(log);
        return;
    }
    m_DisplayName = ":" + number;
    XSetErrorHandler(IgnoreXError);
    m_Display = XOpenDisplay(m_DisplayName.c_str());
    if (!m_Display) {
        ADD_FAILURE() << "cannot open Xvfb's display " << m_DisplayName;
        return;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(X(m_Display), &event, &error, &major, &minor))
        ADD_FAILURE() << "Xvfb offers no XTEST";
    if (!XFixesQueryExtension(X(m_Display), &event, &error))
        ADD_FAILURE() << "Xvfb offers no XFIXES";
}

void WindowDriver::StopServer()
{
    if (m_Display) {
        XCloseDisplay(X(m_Display));
        m_Display = nullptr;
    }
    if (m_ServerPid > 0) {
        EndGroup(m_ServerPid, 5.0);
        m_ServerPid = -1;
    }
}

void WindowDriver::StartProgram()
{
    if (!std::filesystem::exists(GameFolder())) {
        ADD_FAILURE() << "no program " << m_Options.program << " with its Game/ beside it (build kelvo first)";
        return;
    }
    if (!LaunchProgram())
        return;
    const auto until = Clock::now() + std::chrono::duration<double>(m_Options.startSeconds);
    while (Clock::now() < until) {
        if (!Running()) {
            ADD_FAILURE() << "the program ended (exit code " << m_ExitCode << ") before it showed a window; its log:\n"
                          << Tail(Log(), 40);
            return;
        }
        if (FindWindow() != 0)
            return;
        Pause(0.1);
    }
    ADD_FAILURE() << "the program showed no window in " << m_Options.startSeconds << " s; its log:\n"
                  << Tail(Log(), 40);
    // Ended, so that the steps after it fail at once.
    m_ExitCode = EndGroup(m_ProgramPid, 5.0);
    m_ProgramPid = -1;
}

bool WindowDriver::LaunchProgram()
{
    if (!m_Display) {
        ADD_FAILURE() << "no X server to start the program on";
        return false;
    }
    if (m_ProgramPid > 0) {
        ADD_FAILURE() << "the program runs already";
        return false;
    }
    if (!std::filesystem::exists(m_Options.program)) {
        ADD_FAILURE() << "no program " << m_Options.program << " (build kelvo first)";
        return false;
    }
    // Each run's log is kept beside the others'.
    ++m_Runs;
    m_LogPath = m_Folder + "/run-" + std::to_string(m_Runs) + ".log";

    std::vector<std::string> environment;
    const char* own[] = {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "DISPLAY=", "HOME=", "XDG_DATA_HOME=",
                         "XDG_RUNTIME_DIR=", "XDG_CONFIG_HOME=", "XDG_CACHE_HOME=", "WAYLAND_DISPLAY="};
    bool asan = false;
    for (char** entry = environ; *entry; ++entry) {
        const std::string line(*entry);
        bool skip = false;
        for (const char* prefix : own)
            skip = skip || line.rfind(prefix, 0) == 0;
        for (const auto& [name, value] : m_Options.environment)
            skip = skip || line.rfind(name + "=", 0) == 0;
        asan = asan || line.rfind("ASAN_OPTIONS=", 0) == 0;
        if (!skip)
            environment.push_back(line);
    }
    // The CTest entries run the test program with the dummy video driver; the
    // program needs X. There is no sound card.
    environment.push_back("SDL_VIDEODRIVER=x11");
    environment.push_back("SDL_AUDIODRIVER=dummy");
    environment.push_back("DISPLAY=" + m_DisplayName);
    environment.push_back("HOME=" + m_Home);
    environment.push_back("XDG_DATA_HOME=" + DataHome());
    environment.push_back("XDG_RUNTIME_DIR=" + m_Home + "/run");
    environment.push_back("XDG_CONFIG_HOME=" + m_Home + "/config");
    environment.push_back("XDG_CACHE_HOME=" + m_Home + "/cache");
    if (!asan)
        environment.push_back("ASAN_OPTIONS=intercept_tls_get_addr=0");
    for (const auto& [name, value] : m_Options.environment)
        environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& line : environment)
        envp.push_back(line.data());
    envp.push_back(nullptr);
    std::string program = m_Options.program;
    char* argv[] = {program.data(), nullptr};

    m_ProgramPid = fork();
    if (m_ProgramPid == 0) {
        BecomeChild(m_LogPath);
        if (chdir(m_Folder.c_str()) != 0)
            _exit(126);
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    if (m_ProgramPid < 0) {
        m_ProgramPid = -1;
        ADD_FAILURE() << "the program could not be started";
        return false;
    }
    return true;
}

bool WindowDriver::Running()
{
    if (m_ProgramPid <= 0)
        return false;
    const int code = Reap(m_ProgramPid, 0.0);
    if (code == INT32_MIN)
        return true;
    m_ExitCode = code;
    // Whatever it left behind goes with it.
    kill(-m_ProgramPid, SIGKILL);
    m_ProgramPid = -1;
    return false;
}

int WindowDriver::EndProgram()
{
    if (!Running())
        return m_ExitCode;
    if (FindWindow() != 0) {
        Key("alt+F4");
        const int code = Reap(m_ProgramPid, 20.0);
        if (code != INT32_MIN) {
            m_ExitCode = code;
            kill(-m_ProgramPid, SIGKILL);
            m_ProgramPid = -1;
            return m_ExitCode;
        }
    }
    m_ExitCode = EndGroup(m_ProgramPid, 10.0);
    m_ProgramPid = -1;
    return m_ExitCode;
}

testing::AssertionResult WindowDriver::WaitForExit(double seconds)
{
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Running()) {
        if (Clock::now() >= until) {
            Fail("the program's end");
            return testing::AssertionFailure() << "the program still runs after " << seconds << " s; screenshot "
                                               << KeepScreenshot("the program's end");
        }
        Pause(0.05);
    }
    return testing::AssertionSuccess();
}

void WindowDriver::Restart()
{
    EndProgram();
    StartProgram();
}

unsigned long WindowDriver::FindWindow()
{
    if (!m_Display || m_ProgramPid <= 0)
        return 0;
    ::Display* display = X(m_Display);
    const ::Window root = DefaultRootWindow(display);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    ::Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
        return 0;
    ::Window found = 0;
    // Bottom to top: the last one is the one the pointer reaches.
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data) {
            if (format == 32 && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == m_ProgramPid)
                found = children[i];
            XFree(data);
        }
    }
    if (children)
        XFree(children);
    return found;
}

std::vector<WindowDriver::TopWindow> WindowDriver::TopWindows()
{
    std::vector<TopWindow> windows;
    if (!m_Display)
        return windows;
    ::Display* display = X(m_Display);
    const ::Window root = DefaultRootWindow(display);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8Atom = XInternAtom(display, "UTF8_STRING", False);
    ::Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
        return windows;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.c_class == InputOnly)
            continue;
        TopWindow window;
        window.id = children[i];
        window.viewable = attributes.map_state == IsViewable;
        window.rect = {attributes.x, attributes.y, attributes.width, attributes.height};
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data) {
            if (format == 32 && items == 1)
                window.pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
            XFree(data);
        }
        data = nullptr;
        if (XGetWindowProperty(display, children[i], nameAtom, 0, 256, False, utf8Atom, &type, &format, &items,
                               &after, &data) == Success &&
            data) {
            window.title.assign(reinterpret_cast<const char*>(data), items);
            XFree(data);
        }
        char* name = nullptr;
        if (window.title.empty() && XFetchName(display, children[i], &name) && name) {
            window.title = name;
            XFree(name);
        }
        // Unnamed, unowned helper windows of the server or the toolkits are no one's.
        if (!window.title.empty() || window.pid != 0)
            windows.push_back(window);
    }
    if (children)
        XFree(children);
    return windows;
}

testing::AssertionResult WindowDriver::WaitForBox(const std::string& title, double seconds)
{
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    do {
        for (const TopWindow& window : TopWindows())
            if (window.viewable && window.title == title)
                return testing::AssertionSuccess();
        Pause(0.05);
    } while (Clock::now() < until && Running());
    for (const TopWindow& window : TopWindows())
        if (window.viewable && window.title == title)
            return testing::AssertionSuccess();
    Fail("the box \"" + title + "\"");
    std::string seen;
    for (const TopWindow& window : TopWindows())
        seen += " \"" + window.title + "\"" + (window.viewable ? "" : " (unmapped)");
    return testing::AssertionFailure() << "waited " << seconds << " s for a box titled \"" << title << "\""
                                       << (Running() ? "" : " (the program has ended)") << "; the windows:"
                                       << (seen.empty() ? " none" : seen) << "; screenshot "
                                       << KeepScreenshot("box " + title) << "; the log ends:\n"
                                       << Tail(Log(), 15);
}

void WindowDriver::AnswerBox(const std::string& title)
{
    for (const TopWindow& window : TopWindows()) {
        if (!window.viewable || window.title != title)
            continue;
        ::Display* display = X(m_Display);
        XTestFakeMotionEvent(display, DefaultScreen(display), window.rect.x + window.rect.width / 2,
                             window.rect.y + window.rect.height / 2, CurrentTime);
        XSetInputFocus(display, window.id, RevertToPointerRoot, CurrentTime);
        Sync();
        Pause(0.1);
        FakeKey(XK_Return, true);
        FakeKey(XK_Return, false);
        return;
    }
}

Rect WindowDriver::Window()
{
    const unsigned long window = FindWindow();
    if (!window)
        return {};
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(X(m_Display), window, &attributes))
        return {};
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(X(m_Display), window, DefaultRootWindow(X(m_Display)), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

void WindowDriver::CoverWindow(double seconds)
{
    const Rect window = Window();
    if (!m_Display || window.width <= 0)
        return;
    ::Display* display = X(m_Display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    const ::Window cover = XCreateWindow(display, DefaultRootWindow(display), window.x, window.y,
                                         static_cast<unsigned>(window.width), static_cast<unsigned>(window.height), 0,
                                         CopyFromParent, InputOutput, CopyFromParent,
                                         CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    Sync();
    Pause(seconds);
    XDestroyWindow(display, cover);
    Sync();
}

void WindowDriver::ScreenPoint(int x, int y, int& sx, int& sy)
{
    const Rect window = Window();
    if (window.width <= 0) {
        sx = x;
        sy = y;
        return;
    }
    sx = window.x + static_cast<int>(std::lround(x * static_cast<double>(window.width) / kGameWidth));
    sy = window.y + static_cast<int>(std::lround(y * static_cast<double>(window.height) / kGameHeight));
}

void WindowDriver::Sync()
{
    if (m_Display)
        XSync(X(m_Display), False);
}

void WindowDriver::Pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void WindowDriver::MoveTo(int x, int y, int steps)
{
    if (!m_Display)
        return;
    ::Display* display = X(m_Display);
    int tx = 0, ty = 0;
    ScreenPoint(x, y, tx, ty);
    ::Window rootReturn = 0, child = 0;
    int fx = tx, fy = ty, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &rootReturn, &child, &fx, &fy, &wx, &wy, &mask);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        const int sx = fx + (tx - fx) * i / steps;
        const int sy = fy + (ty - fy) * i / steps;
        XTestFakeMotionEvent(display, DefaultScreen(display), sx, sy, CurrentTime);
        Sync();
        Pause(0.016);
    }
    Pause(0.05);
}

void WindowDriver::Button(int button, bool down)
{
    if (!m_Display)
        return;
    XTestFakeButtonEvent(X(m_Display), static_cast<unsigned int>(button), down ? True : False, CurrentTime);
    Sync();
    // A press is held over a few frames of the sanitized build.
    Pause(down ? 0.15 : 0.08);
}

void WindowDriver::Press(int button)
{
    Button(button, true);
}

void WindowDriver::Release(int button)
{
    Button(button, false);
}

void WindowDriver::PressAt(int x, int y, int button)
{
    if (!m_Display)
        return;
    int tx = 0, ty = 0;
    ScreenPoint(x, y, tx, ty);
    ::Display* display = X(m_Display);
    XTestFakeMotionEvent(display, DefaultScreen(display), tx, ty, CurrentTime);
    Button(button, true);
}

void WindowDriver::Click(int x, int y, int button)
{
    MoveTo(x, y);
    Press(button);
    Release(button);
}

void WindowDriver::Drag(int x0, int y0, int x1, int y1, int steps)
{
    MoveTo(x0, y0);
    Press(1);
    MoveTo(x1, y1, steps);
    Release(1);
}

void WindowDriver::FakeKey(unsigned long keysym, bool down)
{
    ::Display* display = X(m_Display);
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (code == 0) {
        ADD_FAILURE() << "no key for keysym " << keysym;
        return;
    }
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    Sync();
    Pause(0.03);
}

bool WindowDriver::Focus()
{
    if (!m_Display)
        return false;
    // Without a window manager the keys go where the focus is set.
    if (const unsigned long window = FindWindow())
        XSetInputFocus(X(m_Display), window, RevertToPointerRoot, CurrentTime);
    return true;
}

void WindowDriver::Type(const std::string& text)
{
    if (!Focus())
        return;
    for (char c : text) {
        const KeySym keysym = KeysymOf(std::string(1, c));
        const KeyCode code = XKeysymToKeycode(X(m_Display), keysym);
        // A character on the key's second level is typed with Shift.
        const bool shift = code != 0 && XkbKeycodeToKeysym(X(m_Display), code, 0, 0) != keysym &&
                           XkbKeycodeToKeysym(X(m_Display), code, 0, 1) == keysym;
        if (shift)
            FakeKey(XK_Shift_L, true);
        FakeKey(keysym, true);
        FakeKey(keysym, false);
        if (shift)
            FakeKey(XK_Shift_L, false);
    }
    Pause(0.05);
}

void WindowDriver::Key(const std::string& combo)
{
    if (!Focus())
        return;
    std::vector<KeySym> keys;
    std::stringstream parts(combo);
    std::string part;
    while (std::getline(parts, part, '+')) {
        const KeySym keysym = KeysymOf(part);
        if (keysym == NoSymbol) {
            ADD_FAILURE() << "no key named \"" << part << "\" in \"" << combo << "\"";
            return;
        }
        keys.push_back(keysym);
    }
    for (KeySym keysym : keys)
        FakeKey(keysym, true);
    Pause(0.05);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        FakeKey(*it, false);
    Pause(0.05);
}

Image WindowDriver::Grab()
{
    Image image;
    const Rect window = Window();
    if (window.width <= 0 || window.height <= 0)
        return image;
    ::Display* display = X(m_Display);
    // What the screen shows there: the root's pixels, clipped to the screen.
    const int x0 = std::max(0, window.x), y0 = std::max(0, window.y);
    const int x1 = std::min(DisplayWidth(display, DefaultScreen(display)), window.x + window.width);
    const int y1 = std::min(DisplayHeight(display, DefaultScreen(display)), window.y + window.height);
    if (x1 <= x0 || y1 <= y0)
        return image;
    XImage* shot = XGetImage(display, DefaultRootWindow(display), x0, y0, static_cast<unsigned>(x1 - x0),
                             static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
    if (!shot)
        return image;
    image.width = window.width;
    image.height = window.height;
    image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        if (mask == 0)
            return uint8_t{0};
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        const unsigned long max = mask >> shift;
        return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / max);
    };
    for (int y = 0; y < y1 - y0; ++y)
        for (int x = 0; x < x1 - x0; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            const size_t at = (static_cast<size_t>(y + y0 - window.y) * image.width + (x + x0 - window.x)) * 3;
            image.rgb[at] = channel(pixel, shot->red_mask);
            image.rgb[at + 1] = channel(pixel, shot->green_mask);
            image.rgb[at + 2] = channel(pixel, shot->blue_mask);
        }
    XDestroyImage(shot);
    return image;
}

CursorImage WindowDriver::Cursor()
{
    CursorImage cursor;
    if (!m_Display)
        return cursor;
    XFixesCursorImage* image = XFixesGetCursorImage(X(m_Display));
    if (!image)
        return cursor;
    cursor.width = image->width;
    cursor.height = image->height;
    cursor.xhot = image->xhot;
    cursor.yhot = image->yhot;
    cursor.serial = image->cursor_serial;
    for (int i = 0; i < image->width * image->height; ++i)
        cursor.argb.push_back(static_cast<uint32_t>(image->pixels[i]));
    XFree(image);
    return cursor;
}

bool WindowDriver::PollScreen(const std::function<bool(const Image&)>& test, double seconds)
{
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    do {
        const Image image = Grab();
        if (!image.Empty() && test(image))
            return true;
        Pause(0.05);
    } while (Clock::now() < until && Running());
    return false;
}

testing::AssertionResult WindowDriver::ActUntil(const std::function<testing::AssertionResult()>& act,
                                                const std::function<bool(const Image&)>& test, double seconds,
                                                double retrySeconds, const std::string& what, int attempts)
{
    for (int attempt = 1;; ++attempt) {
        if (testing::AssertionResult acted = act(); !acted)
            return acted;
        if (attempt >= attempts)
            return WaitForScreen(test, seconds, what);
        if (PollScreen(test, retrySeconds))
            return testing::AssertionSuccess();
        std::fprintf(stderr, "window: %s did not show after try %d; trying again\n", what.c_str(), attempt);
    }
}

testing::AssertionResult WindowDriver::WaitForScreen(const std::function<bool(const Image&)>& test, double seconds,
                                                     const std::string& what)
{
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    do {
        const Image image = Grab();
        if (!image.Empty() && test(image))
            return testing::AssertionSuccess();
        if (!Running())
            break;
        Pause(0.05);
    } while (Clock::now() < until);
    Fail(what);
    return testing::AssertionFailure() << "waited " << seconds << " s for " << what
                                       << (Running() ? "" : " (the program has ended)") << "; screenshot "
                                       << KeepScreenshot(what) << "; the log ends:\n"
                                       << Tail(Log(), 15);
}

testing::AssertionResult WindowDriver::WaitForCursor(const std::function<bool(const CursorImage&)>& test,
                                                     double seconds, const std::string& what)
{
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    do {
        const CursorImage cursor = Cursor();
        if (test(cursor))
            return testing::AssertionSuccess();
        if (!Running())
            break;
        Pause(0.05);
    } while (Clock::now() < until);
    Fail(what);
    return testing::AssertionFailure() << "waited " << seconds << " s for " << what << "; screenshot and cursor "
                                       << KeepScreenshot(what);
}

std::string WindowDriver::Log() const
{
    return m_LogPath.empty() ? std::string() : ReadFile(m_LogPath);
}

testing::AssertionResult WindowDriver::WaitForLog(const std::string& text, double seconds)
{
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    do {
        if (Log().find(text) != std::string::npos)
            return testing::AssertionSuccess();
        Pause(0.05);
    } while (Clock::now() < until && Running());
    if (Log().find(text) != std::string::npos)
        return testing::AssertionSuccess();
    Fail("log: " + text);
    return testing::AssertionFailure() << "waited " << seconds << " s for \"" << text << "\" in the log; screenshot "
                                       << KeepScreenshot("log") << "; the log ends:\n"
                                       << Tail(Log(), 15);
}

void WindowDriver::Fail(const std::string& what)
{
    std::fprintf(stderr, "window: waiting for %s failed\n", what.c_str());
}

std::string WindowDriver::ScreenshotFolder()
{
    return TestProgramFolder() + "/window-screenshots";
}

std::string WindowDriver::GameFolder() const
{
    return (std::filesystem::path(m_Options.program).parent_path() / "Game").string();
}

std::string WindowDriver::KeepScreenshot(const std::string& name)
{
    std::error_code ignored;
    std::filesystem::create_directories(ScreenshotFolder(), ignored);
    std::string stem = CaseName() + "-" + std::to_string(++m_Shots) + "-";
    for (char c : name)
        stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    const std::string base = ScreenshotFolder() + "/" + stem.substr(0, 160);
    Grab().SavePng(base + ".png");
    Cursor().SavePng(base + "-cursor.png");
    std::ofstream(base + ".log") << Log();
    return base + ".png";
}

} // namespace Kelvo::Test
