// The real program played through its window: one Xvfb on a free display and
// one run of the built program (the dev build, the demo beside it) with its
// own HOME and XDG folders, driven through the X server's test extension and
// judged by what the server shows (the window's pixels, the cursor image) and
// by the program's log. Coordinates are the game's (1024x768), mapped onto
// the window as it stands.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Test {

struct Rgb
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// Each channel within `tolerance` of the other's.
bool Near(Rgb a, Rgb b, int tolerance = 24);

struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the window shows, rows from the top, three bytes a pixel.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    bool Empty() const { return width <= 0 || height <= 0; }
    // Black outside the image.
    Rgb At(int x, int y) const;
    // The mean colour of the rectangle's pixels inside the image.
    Rgb Mean(Rect area) const;
    // The share (0..1) of the rectangle's pixels that pass the test.
    double Share(Rect area, const std::function<bool(Rgb)>& test) const;
    // The share of the rectangle's pixels near the colour.
    double Share(Rect area, Rgb colour, int tolerance = 24) const;
    bool SavePng(const std::string& path) const;
};

// Tests of the screen, each what a player looks at in a rectangle of it.
namespace Probes {
using Probe = std::function<bool(const Image&)>;
// At least `share` of the rectangle near the colour.
Probe Shows(Rect area, Rgb colour, double share = 0.9, int tolerance = 16);
// None of the rectangle near the colour.
Probe Lacks(Rect area, Rgb colour, int tolerance = 16);
// Every one of the probes.
Probe All(std::vector<Probe> probes);
} // namespace Probes

// The X server's cursor image (a screen grab leaves the cursor out).
struct CursorImage
{
    int width = 0;
    int height = 0;
    int xhot = 0;
    int yhot = 0;
    unsigned long serial = 0;
    // Alpha, red, green, blue per pixel (alpha in the top byte).
    std::vector<uint32_t> argb;

    bool Empty() const { return argb.empty(); }
    // The picture of a PNG file (for the game's cursor pictures); empty when
    // it does not read.
    static CursorImage FromPng(const std::string& path);
    // Same size, the same pixels opaque and their colours near.
    bool Looks(const CursorImage& other, int tolerance = 24) const;
    // The mean colour of the opaque pixels.
    Rgb Mean() const;
    bool SavePng(const std::string& path) const;
};

class WindowDriver
{
public:
    struct Options
    {
        // Leaves the temporary folder (HOME, the logs) on disk at the end.
        bool keepHome = false;
        // The program; empty: "kelvo" beside the test program (the demo beside it).
        std::string program;
        // Variables set for the program on top of the driver's own.
        std::vector<std::pair<std::string, std::string>> environment;
        // The virtual screen.
        int screenWidth = 1280;
        int screenHeight = 1024;
        // How long the program may take to show its window.
        double startSeconds = 90.0;
    };

    // Xvfb on a free display and the temporary HOME; the program is not started.
    WindowDriver();
    explicit WindowDriver(Options options);
    // Ends the program and Xvfb (their process groups), also after a failure.
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // A variable for the program's next starts.
    void SetEnvironment(const std::string& name, const std::string& value)
    {
        m_Options.environment.emplace_back(name, value);
    }
    // Starts the program and waits for its window (fails the test if none shows).
    void StartProgram();
    // Starts the program and returns at once: for a start that shows no
    // window of the game. False (the test failed) when it could not start.
    bool LaunchProgram();
    // The program to start from now on, instead of the built one.
    void SetProgram(const std::string& path) { m_Options.program = path; }
    const std::string& Program() const { return m_Options.program; }
    // Asks the window to close (Alt+F4, then SIGTERM, then SIGKILL) and waits;
    // the exit code, or -1000 - signal when a signal ended it.
    int EndProgram();
    // Waits for the program to end by itself (a "Quit"); ExitCode() then holds its code.
    testing::AssertionResult WaitForExit(double seconds);
    // EndProgram and StartProgram with the same HOME.
    void Restart();
    bool Running();
    // The exit code of the run that ended last (see EndProgram).
    int ExitCode() const { return m_ExitCode; }
    pid_t ProgramPid() const { return m_ProgramPid; }

    // Input through the X server, in game coordinates.
    void MoveTo(int x, int y, int steps = 10);
    void Press(int button = 1);
    // The pointer jumps there and the button goes down with it, as a quick
    // hand's click does within one frame.
    void PressAt(int x, int y, int button = 1);
    void Release(int button = 1);
    void Click(int x, int y, int button = 1);
    // Press at the start, moves in steps, release at the end.
    void Drag(int x0, int y0, int x1, int y1, int steps = 12);
    // Typed key by key (letters, digits, space, - ' .).
    void Type(const std::string& text);
    // A key or a combination: "Escape", "Return", "alt+Return", "ctrl+alt+i", "alt+F4".
    void Key(const std::string& combo);
    // Lets the program run.
    static void Pause(double seconds);

    // The window's place and size on the screen (zero size when none shows).
    Rect Window();
    // A top-level window of the screen, mapped or not: the program's own
    // (its process id set) and the message boxes it shows (their title).
    struct TopWindow
    {
        unsigned long id = 0;
        std::string title;
        pid_t pid = 0;
        bool viewable = false;
        Rect rect;
    };
    std::vector<TopWindow> TopWindows();
    // Waits for a box on the screen, a window of that title; on a timeout the
    // result names the windows there are.
    testing::AssertionResult WaitForBox(const std::string& title, double seconds);
    // Presses Return in the box of that title: its default button.
    void AnswerBox(const std::string& title);
    // The window's pixels (empty without a window).
    Image Grab();
    // Grabs until the test passes. On a timeout the screenshot and the log are
    // kept (KeepScreenshot) and the result names what was waited for.
    testing::AssertionResult WaitForScreen(const std::function<bool(const Image&)>& test, double seconds,
                                           const std::string& what = "the screen");
    // Grabs until the test passes or the time is up; keeps nothing (for a
    // step that may or may not come).
    bool PollScreen(const std::function<bool(const Image&)>& test, double seconds);
    // Acts and waits for the screen to pass the test, `attempts` times at
    // most: a loaded machine may let an act land too early or too late. An
    // act that fails ends it with its own result. The earlier attempts wait
    // `retrySeconds` and keep nothing; the last waits `seconds` and keeps its
    // screenshot as WaitForScreen does.
    testing::AssertionResult ActUntil(const std::function<testing::AssertionResult()>& act,
                                      const std::function<bool(const Image&)>& test, double seconds,
                                      double retrySeconds, const std::string& what, int attempts = 3);
    // Lays a black window of another client over the program's window for a
    // while and takes it away, as another program's window would: what the
    // program's window then shows it has drawn anew (the server keeps no copy).
    void CoverWindow(double seconds);
    CursorImage Cursor();
    testing::AssertionResult WaitForCursor(const std::function<bool(const CursorImage&)>& test, double seconds,
                                           const std::string& what = "the cursor");

    // The program's standard error (and output) of the current run.
    std::string Log() const;
    testing::AssertionResult WaitForLog(const std::string& text, double seconds);

    // Saves the screen (and the cursor and the log) as <case>-<name>.png in
    // ScreenshotFolder(); the path of the PNG.
    std::string KeepScreenshot(const std::string& name);
    static std::string ScreenshotFolder();

    // The program's folders: its temporary HOME, XDG_DATA_HOME, the demo's
    // player folder below it, and the game's data folder beside the program.
    const std::string& Home() const { return m_Home; }
    std::string DataHome() const { return m_Home + "/data"; }
    std::string ProfileFolder() const { return DataHome() + "/Kelvo/Demo/CE/profile"; }
    std::string GameFolder() const;
    // The display the program runs on, e.g. ":3".
    const std::string& Display() const { return m_DisplayName; }

    static constexpr int kGameWidth = 1024;
    static constexpr int kGameHeight = 768;

private:
    void StartServer();
    void StopServer();
    unsigned long FindWindow();
    void ScreenPoint(int x, int y, int& sx, int& sy);
    void FakeKey(unsigned long keysym, bool down);
    void Button(int button, bool down);
    // False without an X server.
    bool Focus();
    void Sync();
    void Fail(const std::string& what);

    Options m_Options;
    std::string m_Folder;
    std::string m_Home;
    std::string m_LogPath;
    std::string m_DisplayName;
    void* m_Display = nullptr;
    pid_t m_ServerPid = -1;
    pid_t m_ProgramPid = -1;
    int m_ExitCode = 0;
    int m_Runs = 0;
    int m_Shots = 0;
};

} // namespace Kelvo::Test
