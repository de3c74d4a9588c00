#include "game/project/console/Console.h"

#include "core/base/Log.h"
#include "core/base/MatrixMath.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/hierarchy/VisibleObject.h"
#include "core/reflection/Property.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "graphics/interface/IGfxScene2D.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Kelvo {
namespace {

constexpr color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr color kRowGrey{0.8f, 0.8f, 0.8f, 1.0f};
constexpr int32_t kPanelOrder = 65000;
constexpr float kInputY = 370.0f;

std::shared_ptr<CConsole>& InstanceSlot()
{
    static std::shared_ptr<CConsole> s_Console;
    return s_Console;
}

std::string FormatNumber(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

const char* Flag(bool on)
{
    return on ? "1" : "0";
}

} // namespace

CConsole::CConsole() = default;
CConsole::~CConsole() = default;

std::shared_ptr<CConsole> CConsole::GetInstance()
{
    std::shared_ptr<CConsole>& slot = InstanceSlot();
    if (!slot)
        slot = std::make_shared<CConsole>();
    return slot;
}

std::shared_ptr<CConsole> CConsole::FindInstance()
{
    return InstanceSlot();
}

void CConsole::ReleaseInstance()
{
    InstanceSlot().reset();
}

bool CConsole::IsOpenNow()
{
    const std::shared_ptr<CConsole>& console = InstanceSlot();
    return console && console->IsOpen();
}

// --- Screen ---

bool CConsole::CreateScreen(const std::shared_ptr<IGfxRenderer>& renderer)
{
    if (!renderer || m_Scene.lock())
        return false;
    std::shared_ptr<IGfxScene2D> scene = renderer->GetDefaultScene();
    if (!scene)
        return false;
    std::shared_ptr<IGfxImage2D> background = renderer->CreateImage2D();
    std::shared_ptr<IGfxImage2D> inputBar = renderer->CreateImage2D();
    std::shared_ptr<IGfxText2D> prompt = renderer->CreateText2D();
    std::vector<std::shared_ptr<IGfxText2D>> rows;
    for (int i = 0; i < kRowCount; ++i)
        rows.push_back(renderer->CreateText2D());
    // Half a screen would be worse than none: the frame would fill rows
    // that are not there.
    if (!background || !inputBar || !prompt ||
        std::any_of(rows.begin(), rows.end(), [](const auto& row) { return !row; })) {
        Log("Developer console: the renderer could not make its drawables; the console has no screen");
        return false;
    }

    background->SetImage("_blacktex.png");
    background->SetBlendMode(1);
    background->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    background->SetScale(1920.0f, 384.0f);
    background->SetRenderOrder(kPanelOrder);
    background->Activate();
    background->SetVisible(false);

    inputBar->SetImage("_whitetex.png");
    inputBar->SetBlendMode(1);
    inputBar->SetColor({1.0f, 1.0f, 1.0f, 0.2f});
    inputBar->SetScale(1920.0f, 14.0f);
    inputBar->SetRenderOrder(kPanelOrder + 1);
    inputBar->Activate();
    inputBar->SetTransform(CreateTranslationMatrix(0.0f, kInputY, 0.0f));
    inputBar->SetVisible(false);

    prompt->SetRenderOrder(kPanelOrder + 2);
    prompt->Activate();
    prompt->SetText("root > ");
    prompt->SetTransform(CreateTranslationMatrix(0.0f, kInputY, 0.0f));
    prompt->SetVisible(false);

    m_Scene = scene;
    m_Background = background;
    m_InputBar = inputBar;
    m_Prompt = prompt;
    scene->AddObject(background);
    scene->AddObject(inputBar);
    scene->AddObject(prompt);

    for (int i = 0; i < kRowCount; ++i) {
        const std::shared_ptr<IGfxText2D>& row = rows[static_cast<size_t>(i)];
        row->SetRenderOrder(kPanelOrder + 2);
        row->Activate();
        row->SetColor(kRowGrey);
        row->SetText("");
        const float spacing = row->GetFontLineSpacing();
        row->SetTransform(CreateTranslationMatrix(0.0f, spacing * static_cast<float>(i), 0.0f));
        row->SetVisible(false);
        m_LineTexts.push_back(row);
        scene->AddObject(row);
    }
    return true;
}

void CConsole::SetOpen(bool open)
{
    m_Open = open;
    if (m_Prompt)
        m_Prompt->SetVisible(open);
    if (m_InputBar)
        m_InputBar->SetVisible(open);
    if (m_Background)
        m_Background->SetVisible(open);
    for (const std::shared_ptr<IGfxText2D>& row : m_LineTexts)
        row->SetVisible(open);
}

void CConsole::UpdateDisplay()
{
    if (!m_Background)
        return;
    if (m_Background->IsVisible() != m_Open)
        SetOpen(m_Open);
    if (!m_Open)
        return;
    EnsureCursor();
    if (m_Prompt)
        m_Prompt->SetText(GetCursorPath() + " > " + m_Input);
    const int count = static_cast<int>(m_Output.size());
    for (int i = 0; i < static_cast<int>(m_LineTexts.size()); ++i) {
        const std::shared_ptr<IGfxText2D>& row = m_LineTexts[static_cast<size_t>(i)];
        const int index = count - kRowCount - m_ScrollOffset + i;
        if (index < 0 || index >= count) {
            row->SetText(m_EmptyLine);
            row->SetColor(kBlack);
        } else {
            const SConsoleLine& line = m_Output[static_cast<size_t>(index)];
            row->SetText(line.m_Text);
            row->SetColor(line.m_Color);
        }
    }
}

// --- Output and input ---

void CConsole::AddLine(const std::string& text, const color& colour, bool remember)
{
    m_Output.push_back({text, colour});
    if (remember) {
        m_History.push_back(text);
        m_HistoryPos = static_cast<int>(m_History.size());
    }
    if (m_Output.size() > kMaxLines)
        m_Output.erase(m_Output.begin());
}

void CConsole::ClearOutput()
{
    m_Output.clear();
}

void CConsole::Print(const std::string& text)
{
    AddLine(text, kOutputColor, false);
}

void CConsole::AppendCharacter(int32_t character)
{
    if (character < 1 || character > 254 || character == '\t' || !std::isprint(character))
        return;
    m_Input.push_back(static_cast<char>(character));
}

void CConsole::DeleteLastCharacter()
{
    if (!m_Input.empty())
        m_Input.pop_back();
}

void CConsole::Scroll(int lines)
{
    const int oldest = std::max(0, static_cast<int>(m_Output.size()) - kRowCount);
    m_ScrollOffset = std::clamp(m_ScrollOffset + lines, 0, oldest);
}

// --- Cursor ---

void CConsole::SetHierarchy(const std::weak_ptr<IHierarchy>& map)
{
    m_Hierarchy = map;
    if (std::shared_ptr<IHierarchy> alive = map.lock(); alive && alive->HasRoot())
        m_CurrentObject = alive->GetRoot();
}

void CConsole::EnsureCursor()
{
    if (m_CurrentObject.lock())
        return;
    if (std::shared_ptr<IHierarchy> map = m_Hierarchy.lock(); map && map->HasRoot())
        m_CurrentObject = map->GetRoot();
}

const std::string& CConsole::GetCursorPath()
{
    static const std::string s_None;
    std::shared_ptr<CHierarchyObject> cursor = m_CurrentObject.lock();
    if (!cursor)
        return s_None;
    m_CurrentPath = cursor->GetFullName();
    return m_CurrentPath;
}

void CConsole::PrintObject()
{
    std::shared_ptr<CHierarchyObject> cursor = m_CurrentObject.lock();
    if (!cursor || !cursor->GetSelf())
        return;
    Print("Object " + cursor->GetFullName() + " [" + cursor->GetClassName() + "] properties:");
    Print("Globals:");
    Print(std::string("  Visible: ") + Flag(cursor->IsVisibleInTree()));
    if (auto widget = std::dynamic_pointer_cast<CWidget>(cursor)) {
        const uint32_t flags = widget->GetObjectFlags();
        Print(std::string("  Enabled: ") + Flag((flags & OBJECT_FLAG_ENABLED) != 0));
        Print(std::string("  No input: ") + Flag((flags & OBJECT_FLAG_NO_INPUT) != 0));
        const vec2 position = widget->GetGlobalPosition();
        Print("  Absolute position: " + FormatNumber("%g", position.x) + ", " + FormatNumber("%g", position.y));
    }
    Print("Locals:");
    for (int i = 0; i < cursor->GetPropertyCount(); ++i) {
        std::shared_ptr<IProperty> property = cursor->GetProperty(i);
        if (!property)
            continue;
        std::string value;
        property->GetString(value);
        Print("  " + property->GetName() + ": " + value);
    }
}

} // namespace Kelvo
