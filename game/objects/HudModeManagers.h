// The HUD's modes: one strategy object per mode, of which the HUD keeps one
// current. Switching lets the old one leave and the new one enter; they show,
// hide or animate the inventory bar and the minigame buttons.
#pragma once

#include <cstdint>

namespace Kelvo {

class CHUD;

class cHudModeManager
{
public:
    explicit cHudModeManager(int32_t type) : m_Type(type) {}
    virtual ~cHudModeManager() = default;
    virtual void Enter(CHUD& hud, bool argument) = 0;
    virtual void Leave(CHUD& hud, bool argument) = 0;
    virtual int32_t GetType() const { return m_Type; }

private:
    int32_t m_Type;
};

// Mode 0: the inventory bar is shown whole while the mode lasts.
class cInventoryHudModeManager : public cHudModeManager
{
public:
    cInventoryHudModeManager();
    void Enter(CHUD& hud, bool argument) override;
    void Leave(CHUD& hud, bool argument) override;
};

// Mode 1: the skip and guidelines buttons, the skip progress bar and the help.
class cMinigameHudModeManager : public cHudModeManager
{
public:
    cMinigameHudModeManager();
    void Enter(CHUD& hud, bool argument) override;
    // With the argument the buttons go within the call, else when the
    // show-skip animation has run backward.
    void Leave(CHUD& hud, bool argument) override;
};

// Mode 2: nothing of its own.
class cHOHudModeManager : public cHudModeManager
{
public:
    cHOHudModeManager();
    void Enter(CHUD& hud, bool argument) override;
    void Leave(CHUD& hud, bool argument) override;
};

// Mode 3: leaving hides the inventory hidden-object list of the HUD's map.
class cIHOSHudModeManager : public cHudModeManager
{
public:
    cIHOSHudModeManager();
    void Enter(CHUD& hud, bool argument) override;
    void Leave(CHUD& hud, bool argument) override;
};

} // namespace Kelvo
