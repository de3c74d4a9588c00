#include "game/zoom/SceneSwitchers.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/zoom/ZoomSwitcher.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CLocationSwitcher, 0)
KELVO_REGISTER_CLASS(CBackSwitcher, 0)
KELVO_REGISTER_CLASS(CFullscreenZoomSwitcher, 0)
KELVO_REGISTER_CLASS(CMinigameSwitcher, 0)
KELVO_REGISTER_CLASS(CExitGameSwitcher, 0)
KELVO_REGISTER_CLASS(CForceNewGameSwitcher, 0)

namespace {

constexpr const char* kCloseUpCursorName = "Close Up";
// The project node class a back switcher refuses unless allowed.
constexpr const char* kHOGameNodeClass = "CProject_HOGame";

// The defaults every switcher to a location shares.
void InitLocationDefaults(uint32_t& flags)
{
    flags |= OBJECT_FLAG_ON_DIARY_MAP;
}

} // namespace

bool CLocationSwitcher::DeclareClass(CClassDeclaration<CLocationSwitcher>& c)
{
    c.DefaultCategory("Logic");
    c.Flag<&CLocationSwitcher::m_ObjectFlags, OBJECT_FLAG_ON_DIARY_MAP>("Is On Diary Map");
    c.DefaultCategory("");
    return true;
}

bool CBackSwitcher::DeclareClass(CClassDeclaration<CBackSwitcher>& c)
{
    c.DefaultCategory("Logic");
    c.Field<&CBackSwitcher::m_CanBackToHO>("Can back to HO").Describe("Allow back to HO");
    c.DefaultCategory("");
    return true;
}

bool CFullscreenZoomSwitcher::DeclareClass(CClassDeclaration<CFullscreenZoomSwitcher>& c)
{
    c.DefaultCategory("Logic");
    c.Flag<&CFullscreenZoomSwitcher::m_ObjectFlags, OBJECT_FLAG_GLIMMER_OFF_AFTER_VISIT>(
        "Turn off glimmering after visit");
    c.DefaultCategory("");
    return true;
}

bool CMinigameSwitcher::DeclareClass(CClassDeclaration<CMinigameSwitcher>& c)
{
    c.DefaultCategory("Logic");
    c.Flag<&CMinigameSwitcher::m_ObjectFlags, OBJECT_FLAG_GLIMMER_OFF_AFTER_VISIT>("Turn off glimmering after visit");
    c.DefaultCategory("");
    return true;
}

bool CExitGameSwitcher::DeclareClass(CClassDeclaration<CExitGameSwitcher>&)
{
    return true;
}

bool CForceNewGameSwitcher::DeclareClass(CClassDeclaration<CForceNewGameSwitcher>&)
{
    return true;
}

// ---- locations ----

CLocationSwitcher::CLocationSwitcher()
{
    InitLocationDefaults(m_ObjectFlags);
    SetShowsCursorContext(true);
    SetTapPreview(1);
}

CLocationSwitcher::~CLocationSwitcher() = default;

CBackSwitcher::CBackSwitcher()
{
    SetBack(true);
}

CBackSwitcher::~CBackSwitcher() = default;

void CBackSwitcher::SetTarget(const std::shared_ptr<CHierarchyObject>& target)
{
    if (!target)
        return;
    if (!m_CanBackToHO && target->GetClassName() == kHOGameNodeClass)
        return;
    CLocationSwitcher::SetTarget(target);
}

void CBackSwitcher::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CLocationSwitcher::OnMouseEnter(sender, position);
    if (!IsActive())
        return;
    // Replaces the base request of the same priority.
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kCursorPriority, kBackCursor);
}

void CBackSwitcher::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CLocationSwitcher::OnMouseLeave(sender, position);
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kCursorPriority, "");
}

// ---- close-ups and minigames ----

CFullscreenZoomSwitcher::CFullscreenZoomSwitcher()
{
    m_ObjectFlags &= ~static_cast<uint32_t>(OBJECT_FLAG_GLIMMER_OFF_AFTER_VISIT);
}

CFullscreenZoomSwitcher::~CFullscreenZoomSwitcher() = default;

void CFullscreenZoomSwitcher::PreloadResources(bool fromFile)
{
    CLocationSwitcher::PreloadResources(fromFile);
    if (fromFile)
        return;
    // A close-up needs no cursor context text.
    SetCursorName(kCloseUpCursorName);
    SetShowsCursorContext(false);
}

void CFullscreenZoomSwitcher::DoSwitchTarget()
{
    CLocationSwitcher::DoSwitchTarget();
    if ((m_ObjectFlags & OBJECT_FLAG_GLIMMER_OFF_AFTER_VISIT) != 0)
        SetGlimmeringEnabled(false);
}

CMinigameSwitcher::CMinigameSwitcher()
{
    m_ObjectFlags &= ~static_cast<uint32_t>(OBJECT_FLAG_GLIMMER_OFF_AFTER_VISIT);
}

CMinigameSwitcher::~CMinigameSwitcher() = default;

void CMinigameSwitcher::FixPreloadedCursor(CHierarchySwitcher& switcher, bool fromFile)
{
    if (!fromFile)
        switcher.SetCursorName(kCloseUpCursorName);
}

void CMinigameSwitcher::FixLoadedCursor(CHierarchySwitcher& switcher)
{
    if (switcher.IsFixedSwitcher())
        return;
    switcher.SetCursorName(kCloseUpCursorName);
    switcher.SetObjectFlags(switcher.GetObjectFlags() | OBJECT_FLAG_FIXED_SWITCHER);
}

void CMinigameSwitcher::PreloadResources(bool fromFile)
{
    CHierarchySwitcher::PreloadResources(fromFile);
    FixPreloadedCursor(*this, fromFile);
}

void CMinigameSwitcher::OnLoad()
{
    CHierarchySwitcher::OnLoad();
    FixLoadedCursor(*this);
}

void CMinigameSwitcher::DoSwitchTarget()
{
    CHierarchySwitcher::DoSwitchTarget();
    if ((m_ObjectFlags & OBJECT_FLAG_GLIMMER_OFF_AFTER_VISIT) != 0)
        SetGlimmeringEnabled(false);
}

// ---- leaving ----

CExitGameSwitcher::CExitGameSwitcher()
{
    SetExitGame(true);
}

CExitGameSwitcher::~CExitGameSwitcher() = default;

CForceNewGameSwitcher::CForceNewGameSwitcher()
{
    SetForceNewGame(true);
}

CForceNewGameSwitcher::~CForceNewGameSwitcher() = default;

} // namespace Kelvo
