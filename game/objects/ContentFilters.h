// Content filters: objects a map author places above a subtree so that it
// shows only in some configurations: a collector's edition build or not, a
// true or false variable of "game.json", external links allowed, a debug
// build, cheat mode, or the project's current game content. Five answer the
// tree's visibility question for their subtree; the game-content filter sets
// its own "Visible" each time its map is entered. Outside a project the five
// show their subtrees and the game-content filter does not match.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

// "Content Type" 0 shows the subtree in a build that is not a collector's
// edition, 1 in one; other values hide it inside a project.
class CContentFilter : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CContentFilter, CHierarchyObject2D)

public:
    CContentFilter();
    ~CContentFilter() override;

    bool IsVisibleInTree() override;

private:
    int32_t m_ContentType = 0;
};

class CExternalLinksFilter : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CExternalLinksFilter, CHierarchyObject2D)

public:
    CExternalLinksFilter();
    ~CExternalLinksFilter() override;

    bool IsVisibleInTree() override;

private:
    bool m_ShowIfAllowed = true;
};

// A variable is true when its text is "1" or "true" in any letter case; a
// missing variable is false.
class CVarFilter : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CVarFilter, CHierarchyObject2D)

public:
    CVarFilter();
    ~CVarFilter() override;

    bool IsVisibleInTree() override;

private:
    std::string m_VarName;
    bool m_ShowIfTrue = true;
};

// The game is built without debugging: by default the subtree stays hidden.
class CDebugFilter : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CDebugFilter, CHierarchyObject2D)

public:
    CDebugFilter();
    ~CDebugFilter() override;

    bool IsVisibleInTree() override;

private:
    bool m_ShowIfDebug = true;
};

// Shows its subtree while cheat mode is on, and follows each change of the
// active profile at once through an observer of the profile manager.
// "Only Cheat Profile" is kept and edited but changes nothing.
class CCheatProfileFilter : public CVisibleObject
{
    KELVO_DECLARE_CLASS(CCheatProfileFilter, CVisibleObject)

public:
    class ProfileMonitor;

    CCheatProfileFilter();
    ~CCheatProfileFilter() override;

    // A new observer replaces the one held before, in the filter and among
    // the profile manager's observers.
    void RegisterMonitor();

    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    bool IsVisibleInTree() override;

    const std::shared_ptr<ProfileMonitor>& GetMonitor() const { return m_Monitor; }

private:
    void DropMonitor();

    bool m_OnlyCheatProfile = true;
    std::shared_ptr<ProfileMonitor> m_Monitor;
};

// Visible when the project's current game content (0 standard, 1 collector's
// edition, 2 extras, 4 none) is "Content Type", or the opposite with "Invert
// function"; decided again at each entering of its map.
class CGameContentFilter : public CWidget
{
    KELVO_DECLARE_CLASS(CGameContentFilter, CWidget)

public:
    CGameContentFilter();
    ~CGameContentFilter() override;

    void OnHierarchyActivated() override;

private:
    int32_t m_ContentType = 0;
    bool m_Invert = false;
};

} // namespace Kelvo
