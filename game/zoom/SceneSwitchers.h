// The switchers that lead to other maps: to a location, back to the place
// the player came from, to a close-up that is a map of its own, to a
// minigame, out of the game or into a new game. They only change defaults
// and a few decisions of the hierarchy switcher: whether the hint search may
// pass over them, whether a held item forbids the switch, whether their
// conditions count, and the "Close Up" cursor of switchers into close-ups.
#pragma once

#include "game/objects/HierarchySwitcher.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

enum : uint32_t
{
    // "Is On Diary Map": the hint search treats the switcher as a way on.
    OBJECT_FLAG_ON_DIARY_MAP = 0x8000000u,
};

class CLocationSwitcher : public CHierarchySwitcher
{
    KELVO_DECLARE_CLASS(CLocationSwitcher, CHierarchySwitcher)

public:
    CLocationSwitcher();
    ~CLocationSwitcher() override;

    bool IsOnDiaryMap() const { return (m_ObjectFlags & OBJECT_FLAG_ON_DIARY_MAP) != 0; }
    bool CanSwitch() override { return IsOnDiaryMap(); }
};

class CBackSwitcher : public CLocationSwitcher
{
    KELVO_DECLARE_CLASS(CBackSwitcher, CLocationSwitcher)

public:
    // The cursor preset a hovered back switcher asks for.
    static constexpr const char* kBackCursor = "Nav Back";

    CBackSwitcher();
    ~CBackSwitcher() override;

    // A hidden-object game node is refused unless "Can back to HO".
    void SetTarget(const std::shared_ptr<CHierarchyObject>& target) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;

    bool CanBackToHO() const { return m_CanBackToHO; }

private:
    bool m_CanBackToHO = true;
};

// Switchers into close-ups glimmer as game objects do, switch while an item
// is held and show the "Close Up" cursor once their resources are in.
class CFullscreenZoomSwitcher : public CLocationSwitcher
{
    KELVO_DECLARE_CLASS(CFullscreenZoomSwitcher, CLocationSwitcher)

public:
    CFullscreenZoomSwitcher();
    ~CFullscreenZoomSwitcher() override;

    void PreloadResources(bool fromFile) override;
    bool CanGlimmer() override { return CGameObject::CanGlimmer(); }
    void DoSwitchTarget() override;
    bool CanSwitch() override { return false; }
    bool IsSwitchAllowedNow() override { return true; }
};

class CMinigameSwitcher : public CHierarchySwitcher
{
    KELVO_DECLARE_CLASS(CMinigameSwitcher, CHierarchySwitcher)

public:
    CMinigameSwitcher();
    ~CMinigameSwitcher() override;

    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    bool CanGlimmer() override { return CGameObject::CanGlimmer(); }
    void DoSwitchTarget() override;
    bool CanSwitch() override { return false; }
    bool CheckConditions() override { return true; }
    bool IsSwitchAllowedNow() override { return true; }

    // The cursor fix of switchers into close-ups and minigames: after a
    // preload outside a list-only pass, or a load that found it unfixed.
    static void FixPreloadedCursor(CHierarchySwitcher& switcher, bool fromFile);
    static void FixLoadedCursor(CHierarchySwitcher& switcher);
};

class CExitGameSwitcher : public CHierarchySwitcher
{
    KELVO_DECLARE_CLASS(CExitGameSwitcher, CHierarchySwitcher)

public:
    CExitGameSwitcher();
    ~CExitGameSwitcher() override;

    bool IsInOpenZoom() override { return false; }
};

class CForceNewGameSwitcher : public CHierarchySwitcher
{
    KELVO_DECLARE_CLASS(CForceNewGameSwitcher, CHierarchySwitcher)

public:
    CForceNewGameSwitcher();
    ~CForceNewGameSwitcher() override;
};

} // namespace Kelvo
