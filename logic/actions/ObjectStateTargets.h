// What the object-state actions need of game objects, item owners, hidden-
// object items, active elements and the project. Those subsystems implement
// these interfaces on their classes; the actions find the classes by their
// registered names (given at each interface) and call through them.
#pragma once

#include "logic/actions/ItemTargets.h"

#include <cstdint>
#include <string>

namespace Kelvo {

// "CGameObject": deactivation goes through IDeactivatable.
class IActivatable
{
public:
    virtual ~IActivatable() = default;
    virtual void Activate() = 0;
};

// "CItemV2Owner"
class IItemOwnerActivation
{
public:
    virtual ~IItemOwnerActivation() = default;
    virtual void SetActive(bool active) = 0;
};

// "CHOItemBase"
class IHOItemActivation
{
public:
    virtual ~IHOItemActivation() = default;
    virtual void ActivateItem() = 0;
    virtual void DeactivateItem() = 0;
};

// "CActiveElement"
class IStateSwitch
{
public:
    virtual ~IStateSwitch() = default;
    // "Default" is the element's own look; resizing takes the state image's size.
    virtual bool SetState(const std::string& state, bool resize) = 0;
    // The saved "m_CurState".
    virtual std::string GetCurrentState() = 0;
};

// The project, for the game progress.
class IGameContentHolder
{
public:
    virtual ~IGameContentHolder() = default;
    // The current game content's "Content Type"; false without a current content.
    virtual bool GetCurrentContentType(int32_t& type) = 0;
};

} // namespace Kelvo
