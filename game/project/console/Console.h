// The developer console: a text panel over the game through which a
// developer walks the object tree of the current map, prints an object's
// fields and runs commands. One console per process, made on first use; the
// engine builds its screen once the renderer exists and releases it at
// teardown. The project feeds it typed characters, the current map and the
// submitted lines.
//
// Console.cpp holds the object, its output and its screen;
// ConsoleCommands.cpp the browsing commands that Execute runs.
#pragma once

#include "core/base/MathTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHierarchyObject;
class IGfxImage2D;
class IGfxRenderer;
class IGfxScene;
class IGfxText2D;
class IHierarchy;

struct SConsoleLine
{
    std::string m_Text;
    color m_Color;
};

class CConsole
{
public:
    static constexpr size_t kMaxLines = 300;
    static constexpr int kRowCount = 36;
    // Command echoes are green, every other output line white.
    static constexpr color kEchoColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr color kOutputColor{1.0f, 1.0f, 1.0f, 1.0f};

    CConsole();
    ~CConsole();
    CConsole(const CConsole&) = delete;
    CConsole& operator=(const CConsole&) = delete;

    // Made on the first call; the same console afterwards until released.
    static std::shared_ptr<CConsole> GetInstance();
    // The console when one exists; never makes one.
    static std::shared_ptr<CConsole> FindInstance();
    // Drops the process's reference (engine teardown).
    static void ReleaseInstance();
    // Whether a console exists and is open; what cheat keys elsewhere ask.
    static bool IsOpenNow();

    // Builds the 39 hidden drawables in the renderer's default scene. False,
    // with nothing built, without a renderer or default scene, while the
    // scene built earlier still lives, or when a drawable cannot be made.
    bool CreateScreen(const std::shared_ptr<IGfxRenderer>& renderer);

    // Appends a line; the buffer keeps the newest 300. A remembered line
    // also goes into the history.
    void AddLine(const std::string& text, const color& colour, bool remember);
    void ClearOutput();
    // One submitted line: the echo and at most one browsing command.
    void Execute(const std::string& line);
    // The per-frame refresh of the screen's visibility, prompt and rows.
    void UpdateDisplay();

    void SetOpen(bool open);
    bool IsOpen() const { return m_Open; }
    const std::string& GetInput() const { return m_Input; }
    void SetInput(const std::string& text) { m_Input = text; }
    // Appends a typed character: printable ones below 255, never a tab.
    void AppendCharacter(int32_t character);
    // Drops the input line's last character.
    void DeleteLastCharacter();
    // Moves the view by that many lines back (positive) or forward; it
    // stays between the newest line and the oldest.
    void Scroll(int lines);
    int GetScrollOffset() const { return m_ScrollOffset; }

    // Makes the map the browsed one and puts the cursor on its root.
    void SetHierarchy(const std::weak_ptr<IHierarchy>& map);
    // A cursor whose object is gone goes back to the map's root.
    void EnsureCursor();
    std::shared_ptr<CHierarchyObject> GetCursor() const { return m_CurrentObject.lock(); }
    // The cursor's dotted full name, or the empty text without a cursor.
    const std::string& GetCursorPath();
    // The cursor object's header, its global state and every field.
    void PrintObject();

    const std::vector<SConsoleLine>& GetLines() const { return m_Output; }
    const std::vector<std::string>& GetHistory() const { return m_History; }
    int GetHistoryPosition() const { return m_HistoryPos; }

    // The screen, for the frame and its tests.
    std::shared_ptr<IGfxScene> GetScene() const { return m_Scene.lock(); }
    const std::shared_ptr<IGfxImage2D>& GetBackground() const { return m_Background; }
    const std::shared_ptr<IGfxImage2D>& GetInputBar() const { return m_InputBar; }
    const std::shared_ptr<IGfxText2D>& GetPrompt() const { return m_Prompt; }
    const std::vector<std::shared_ptr<IGfxText2D>>& GetRows() const { return m_LineTexts; }

private:
    // The browsing commands (ConsoleCommands.cpp).
    void GoToParent();
    void PrintRoot();
    void PrintChildren();
    void PrintSubtree(const std::shared_ptr<CHierarchyObject>& object, const std::string& indent);
    void PrintDescendantCount();
    static void CountDescendants(const std::shared_ptr<CHierarchyObject>& object, int& total);
    void GoTo(const std::string& name);
    void SetLanguage(const std::string& code);
    // Runs the one-word command the whole line names; false when none does.
    bool RunSingleWordCommand(const std::string& line);
    void Print(const std::string& text);

    // Released in the reverse order of declaration, the drawables first.
    bool m_Open = false;
    std::vector<SConsoleLine> m_Output;
    std::string m_Input;
    int m_ScrollOffset = 0;
    std::string m_EmptyLine;
    std::vector<std::string> m_History;
    int m_HistoryPos = 0;
    std::weak_ptr<IHierarchy> m_Hierarchy;
    std::weak_ptr<CHierarchyObject> m_CurrentObject;
    std::string m_CurrentPath;
    std::weak_ptr<IGfxScene> m_Scene;
    std::shared_ptr<IGfxImage2D> m_Background;
    std::shared_ptr<IGfxImage2D> m_InputBar;
    std::shared_ptr<IGfxText2D> m_Prompt;
    std::vector<std::shared_ptr<IGfxText2D>> m_LineTexts;
};

} // namespace Kelvo
