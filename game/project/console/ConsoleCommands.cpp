// The console's browsing commands: a cursor over the current map's object
// tree, moved by name or path and printed in several forms.
#include "game/project/console/Console.h"

#include "core/base/TextConversions.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/IHierarchy.h"
#include "graphics/interface/IGfxRenderer.h"
#include "resources/interface/IMeskAtlasManager.h"

#include <string>
#include <vector>

namespace Kelvo {
namespace {

// A word ends at a word boundary: trailing dots and hyphens stay outside.
constexpr const char* kWordPattern = "[.A-Za-z0-9_-]+\\b";

std::vector<std::string> SplitWords(const std::string& line)
{
    IMesk* core = GetMeskInstance();
    return core ? core->RegexFindAll(kWordPattern, line) : std::vector<std::string>{};
}

} // namespace

void CConsole::Execute(const std::string& line)
{
    if (!m_CurrentObject.lock() || !m_Open)
        return;
    AddLine(line, kEchoColor, true);
    m_ScrollOffset = 0;
    const std::vector<std::string> words = SplitWords(line);
    if (words.size() == 1) {
        RunSingleWordCommand(line);
    } else if (words.size() == 2) {
        if (StringIEquals(words[0], "cd"))
            GoTo(words[1]);
        else if (StringIEquals(words[0], "language"))
            SetLanguage(words[1]);
    }
}

bool CConsole::RunSingleWordCommand(const std::string& line)
{
    // The whole line is compared, so " cls" or "cd .." name no command.
    if (StringIEquals(line, "cls"))
        ClearOutput();
    else if (StringIEquals(line, "cd.."))
        GoToParent();
    else if (StringIEquals(line, "roots"))
        PrintRoot();
    else if (StringIEquals(line, "dir"))
        PrintChildren();
    else if (StringIEquals(line, "subtree"))
        PrintSubtree(m_CurrentObject.lock(), "");
    else if (StringIEquals(line, "chcount"))
        PrintDescendantCount();
    else if (StringIEquals(line, "print"))
        PrintObject();
    else if (StringIEquals(line, "exit"))
        m_Open = false;
    else
        return false;
    return true;
}

void CConsole::GoToParent()
{
    std::shared_ptr<CHierarchyObject> cursor = m_CurrentObject.lock();
    if (std::shared_ptr<CHierarchyObject> parent = cursor ? cursor->GetParent() : nullptr)
        m_CurrentObject = parent;
}

void CConsole::PrintRoot()
{
    std::shared_ptr<CHierarchyObject> cursor = m_CurrentObject.lock();
    std::shared_ptr<IHierarchy> map = cursor ? cursor->GetHierarchy() : nullptr;
    if (!map || !map->HasRoot())
        return;
    AddLine(map->GetRoot()->GetName(), kOutputColor, true);
}

void CConsole::PrintChildren()
{
    std::shared_ptr<CHierarchyObject> cursor = m_CurrentObject.lock();
    for (int i = 0; cursor && i < cursor->GetChildCount(); ++i)
        if (std::shared_ptr<CHierarchyObject> child = cursor->GetChild(i))
            Print(child->GetName());
}

void CConsole::PrintSubtree(const std::shared_ptr<CHierarchyObject>& object, const std::string& indent)
{
    if (!object)
        return;
    Print(indent + object->GetName());
    for (int i = 0; i < object->GetChildCount(); ++i)
        PrintSubtree(object->GetChild(i), indent + "  ");
}

void CConsole::PrintDescendantCount()
{
    int total = 0;
    CountDescendants(m_CurrentObject.lock(), total);
    Print(std::to_string(total));
}

void CConsole::CountDescendants(const std::shared_ptr<CHierarchyObject>& object, int& total)
{
    if (!object)
        return;
    total += object->GetChildCount();
    for (int i = 0; i < object->GetChildCount(); ++i)
        CountDescendants(object->GetChild(i), total);
}

void CConsole::GoTo(const std::string& name)
{
    std::shared_ptr<CHierarchyObject> cursor = m_CurrentObject.lock();
    for (int i = 0; cursor && i < cursor->GetChildCount(); ++i) {
        std::shared_ptr<CHierarchyObject> child = cursor->GetChild(i);
        if (child && StringIEquals(child->GetName(), name)) {
            m_CurrentObject = child;
            return;
        }
    }
    if (std::shared_ptr<IHierarchy> map = m_Hierarchy.lock())
        if (std::shared_ptr<CHierarchyObject> found = map->FindObjectByPath(name))
            m_CurrentObject = found;
}

void CConsole::SetLanguage(const std::string& code)
{
    IMesk* core = GetMeskInstance();
    if (!core)
        return;
    if (std::shared_ptr<IFileSystem> files = core->GetFileSystem())
        files->SetLanguage(code);
    // An empty list takes the platform's dictionaries, as at start.
    if (std::shared_ptr<ILocaleSystem> texts = core->GetLocaleSystem())
        texts->LoadDictionaries("");
    if (std::shared_ptr<IMeskAtlasManager> atlases = core->GetAtlasManager())
        atlases->LoadAtlases();
    std::shared_ptr<CHierarchyObject> cursor = m_CurrentObject.lock();
    std::shared_ptr<IHierarchy> map = cursor ? cursor->GetHierarchy() : nullptr;
    if (map)
        map->StopObjects();
    if (std::shared_ptr<IGfxRenderer> renderer = core->GetRenderer())
        renderer->FreeUnusedResources(true);
    // Started again, the objects take their texts, images and fonts anew.
    if (map)
        map->StartObjects();
}

} // namespace Kelvo
