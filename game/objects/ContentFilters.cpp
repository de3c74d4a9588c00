#include "game/objects/ContentFilters.h"

#include "core/base/TextConversions.h"
#include "core/engine/interface/IJSONManager.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/project/interface/IProfileMonitor.h"
#include "logic/actions/ObjectStateTargets.h"
#include "widgets/BuildVersionSource.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CContentFilter, 0)
KELVO_REGISTER_CLASS(CExternalLinksFilter, 0)
KELVO_REGISTER_CLASS(CVarFilter, 0)
KELVO_REGISTER_CLASS(CDebugFilter, 0)
KELVO_REGISTER_CLASS(CCheatProfileFilter, 0)
KELVO_REGISTER_CLASS(CGameContentFilter, 0)

namespace {

// What the project reports while it has no current game content.
constexpr int32_t kNoGameContent = 4;

// The test runs only for a visible object inside a project: a hidden filter
// hides its subtree, and outside a project the subtree shows.
template <class Test>
bool FilterVisibility(CVisibleObject& filter, bool baseAnswer, Test test)
{
    if (!baseAnswer)
        return false;
    std::shared_ptr<CHierarchyObject> project = filter.GetOwnerProject();
    return !project || test(project);
}

// "1" and "true" in any letter case are true; any other text and a missing
// variable are false.
bool IsVariableTrue(const std::string& name)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IJSONManager> variables = core ? core->GetJSONManager() : nullptr;
    if (!variables)
        return false;
    const std::string& text = variables->FindString(name);
    return !text.empty() && StringToBool(text);
}

std::shared_ptr<IProfileManager> ProfileManager()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetProfileManager() : nullptr;
}

std::shared_ptr<IProfileObserverList> ProfileObservers()
{
    return std::dynamic_pointer_cast<IProfileObserverList>(ProfileManager());
}

} // namespace

// Holds its filter weakly: a notice after the filter is gone does nothing.
class CCheatProfileFilter::ProfileMonitor : public CProfileMonitorBase
{
public:
    explicit ProfileMonitor(std::weak_ptr<CCheatProfileFilter> filter) : m_Filter(std::move(filter)) {}

    void OnActiveProfileChanged(const std::shared_ptr<IProfile>&) override
    {
        std::shared_ptr<CCheatProfileFilter> filter = m_Filter.lock();
        if (!filter)
            return;
        filter->OnVisibilityChanged();
        filter->RefreshVisibility();
    }

private:
    std::weak_ptr<CCheatProfileFilter> m_Filter;
};

bool CContentFilter::DeclareClass(CClassDeclaration<CContentFilter>& c)
{
    c.Field<&CContentFilter::m_ContentType>("Content Type").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

CContentFilter::CContentFilter() = default;

CContentFilter::~CContentFilter() = default;

bool CContentFilter::IsVisibleInTree()
{
    return FilterVisibility(*this, CHierarchyObject2D::IsVisibleInTree(),
                            [this](const std::shared_ptr<CHierarchyObject>& project) {
                                auto* build = dynamic_cast<IBuildVersionSource*>(project.get());
                                const bool collectorsEdition = build && build->IsCE();
                                return (m_ContentType == 1 && collectorsEdition) ||
                                       (m_ContentType == 0 && !collectorsEdition);
                            });
}

bool CExternalLinksFilter::DeclareClass(CClassDeclaration<CExternalLinksFilter>& c)
{
    c.Field<&CExternalLinksFilter::m_ShowIfAllowed>("Show children if external links allowed");
    return true;
}

CExternalLinksFilter::CExternalLinksFilter() = default;

CExternalLinksFilter::~CExternalLinksFilter() = default;

bool CExternalLinksFilter::IsVisibleInTree()
{
    return FilterVisibility(*this, CHierarchyObject2D::IsVisibleInTree(), [this](const auto&) {
        return IsVariableTrue("allow_external_links") == m_ShowIfAllowed;
    });
}

bool CVarFilter::DeclareClass(CClassDeclaration<CVarFilter>& c)
{
    using C = CVarFilter;
    c.Field<&C::m_VarName>("Var name").Describe("Provide a name for the var in game.json to be checked.");
    c.Field<&C::m_ShowIfTrue>("Show children if var is true")
        .Describe("When selected, contents are filtered out if the var is false or does not exist.");
    return true;
}

CVarFilter::CVarFilter() = default;

CVarFilter::~CVarFilter() = default;

bool CVarFilter::IsVisibleInTree()
{
    return FilterVisibility(*this, CHierarchyObject2D::IsVisibleInTree(),
                            [this](const auto&) { return IsVariableTrue(m_VarName) == m_ShowIfTrue; });
}

bool CDebugFilter::DeclareClass(CClassDeclaration<CDebugFilter>& c)
{
    c.Field<&CDebugFilter::m_ShowIfDebug>("Show children if debug is enabled")
        .Describe("When selected, contents are filtered out if the game is built in Debug or RD mode.");
    return true;
}

CDebugFilter::CDebugFilter() = default;

CDebugFilter::~CDebugFilter() = default;

bool CDebugFilter::IsVisibleInTree()
{
    // The game is never built with debugging on.
    return FilterVisibility(*this, CHierarchyObject2D::IsVisibleInTree(),
                            [this](const auto&) { return !m_ShowIfDebug; });
}

bool CCheatProfileFilter::DeclareClass(CClassDeclaration<CCheatProfileFilter>& c)
{
    c.Field<&CCheatProfileFilter::m_OnlyCheatProfile>("Only Cheat Profile");
    return true;
}

CCheatProfileFilter::CCheatProfileFilter() = default;

CCheatProfileFilter::~CCheatProfileFilter() = default;

void CCheatProfileFilter::RegisterMonitor()
{
    DropMonitor();
    m_Monitor = std::make_shared<ProfileMonitor>(SelfAs<CCheatProfileFilter>());
    if (std::shared_ptr<IProfileObserverList> observers = ProfileObservers())
        observers->AddObserver(m_Monitor);
}

void CCheatProfileFilter::DropMonitor()
{
    if (!m_Monitor)
        return;
    if (std::shared_ptr<IProfileObserverList> observers = ProfileObservers())
        observers->RemoveObserver(m_Monitor);
    m_Monitor.reset();
}

void CCheatProfileFilter::Destroy()
{
    CVisibleObject::Destroy();
    DropMonitor();
}

void CCheatProfileFilter::PreloadResources(bool fromFile)
{
    CVisibleObject::PreloadResources(fromFile);
    // Objects read from a map register from their load step instead.
    if (!fromFile)
        RegisterMonitor();
}

void CCheatProfileFilter::OnLoad()
{
    CVisibleObject::OnLoad();
    RegisterMonitor();
}

bool CCheatProfileFilter::IsVisibleInTree()
{
    return FilterVisibility(*this, CVisibleObject::IsVisibleInTree(), [](const auto&) {
        std::shared_ptr<IProfileManager> profiles = ProfileManager();
        return profiles && profiles->IsCheatModeOn();
    });
}

bool CGameContentFilter::DeclareClass(CClassDeclaration<CGameContentFilter>& c)
{
    using C = CGameContentFilter;
    c.Field<&C::m_ContentType>("Content Type")
        .Describe("Select Game Content Type in which the contents should be visible. See also the description of "
                  "Invert function property.")
        .Tag(0)
        .Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_Invert>("Invert function")
        .Describe("If selected, the children will be hidden in selected Game Content, and visible in others.");
    return true;
}

CGameContentFilter::CGameContentFilter() = default;

CGameContentFilter::~CGameContentFilter() = default;

void CGameContentFilter::OnHierarchyActivated()
{
    bool matches = false;
    if (std::shared_ptr<CHierarchyObject> project = GetOwnerProject()) {
        int32_t current = kNoGameContent;
        auto* contents = dynamic_cast<IGameContentHolder*>(project.get());
        if (!contents || !contents->GetCurrentContentType(current))
            current = kNoGameContent;
        matches = current == m_ContentType;
    }
    SetVisible(matches != m_Invert);
}

} // namespace Kelvo
