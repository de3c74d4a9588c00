// The project nodes that name one map file of the game each: the base node
// and its plain kinds (locations, hidden-object scenes, minigames, items,
// diary, templates, start-up maps).
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CProject;
class CProject_GameContent;

class CProject_Hierarchy : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CProject_Hierarchy, CHierarchyObject)

public:
    // The project uses the node (its map has become the current map); the
    // content is the current game content.
    virtual void Activate(const std::shared_ptr<CProject_GameContent>& content);
    // Shown over the map it is opened from.
    virtual bool IsOverlay() const { return false; }
    // A close-up node's own resource-group choice.
    virtual bool GetZoomOption() const { return false; }
    virtual bool IsNoResGroup() const { return m_NoResGroup; }
    virtual bool IsMainMenu() const { return m_IsMainMenu; }
    virtual const std::string& GetFileName() const { return m_FileName; }
    // Asked before the in-game menu opens over the node's map.
    virtual bool IsInGameMenuEnabled() const { return true; }

    bool IsCEOnly() const { return m_CEOnly; }
    const std::string& GetCheat() const { return m_Cheat; }
    bool IsForceNoBack() const { return m_ForceNoBack; }
    // "Custom ZoomScene" while it names a live zoom scene.
    std::shared_ptr<CHierarchyObject> GetCustomZoomScene() const;
    // "Target" while it names a live scene object.
    std::shared_ptr<CHierarchyObject> GetTarget() const;
    // The project whose map holds the node; empty outside a loaded project.
    std::shared_ptr<CProject> GetContextObject() const;

private:
    std::string m_FileName;
    reference_ptr<IHierarchyObject> m_Target;
    // A zoom scene, checked by class name.
    reference_ptr<CHierarchyObject> m_CustomZoomScene;
    std::string m_Cheat;
    bool m_ForceNoBack = false;
    bool m_IsMainMenu = false;
    bool m_NoResGroup = false;
    bool m_CEOnly = false;
};

enum : uint32_t
{
    // "Disable InGameMenu" of a location.
    OBJECT_FLAG_DISABLE_IN_GAME_MENU = 0x10000,
};

class CProject_Location : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_Location, CProject_Hierarchy)

public:
    bool IsInGameMenuEnabled() const override;
    // Where the location's close-ups are attached; empty when unset or gone.
    std::shared_ptr<CHierarchyObject> GetZoomRoot() const;

private:
    reference_ptr<IHierarchyObject> m_ZoomRoot;
};

class CProject_HOGame : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_HOGame, CProject_Hierarchy)
};

class CProject_MiniGame : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_MiniGame, CProject_Hierarchy)
};

class CProject_Items : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_Items, CProject_Hierarchy)
};

class CProject_Diary : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_Diary, CProject_Hierarchy)
};

// Its map holds the objects the game copies by name.
class CProject_Templates : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_Templates, CProject_Hierarchy)
};

// Splash and first screens.
class CProject_StartupMap : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_StartupMap, CProject_Hierarchy)
};

} // namespace Kelvo
