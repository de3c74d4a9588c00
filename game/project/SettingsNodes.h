// The game-wide settings nodes of the project tree: the settings group and
// the touch-input settings.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <cstdint>

namespace Kelvo {

class CProject_Settings : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CProject_Settings, CHierarchyObject)

public:
    // The group marks itself dynamic whenever it is loaded or preloaded.
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
};

// Which taps show the project's tap indicator, when missed taps count, and
// how switchers and hidden-object items treat touch.
class CProject_TapSettings : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CProject_TapSettings, CHierarchyObject)

public:
    // Registers with the project that holds the node; the first one stays.
    void OnLoad() override;

    bool IsTapInMenu() const { return m_TapInMenu; }
    bool IsTapInGame() const { return m_TapInGame; }
    bool IsMissTapInMenu() const { return m_MissTapInMenu; }
    bool IsMissTapInGame() const { return m_MissTapInGame; }
    bool IsMissTapInHO() const { return m_MissTapInHO; }
    bool IsTouchEffectsOnSwitchers() const { return m_TouchEffectsOnSwitchers; }
    int32_t GetMissTapCount() const { return m_MissTapCount; }
    float GetMinimalHOItemSize() const { return m_MinimalHOItemSize; }

private:
    bool m_TapInMenu = false;
    bool m_TapInGame = true;
    bool m_MissTapInMenu = false;
    bool m_MissTapInGame = true;
    bool m_MissTapInHO = true;
    bool m_TouchEffectsOnSwitchers = true;
    int32_t m_MissTapCount = 10;
    // Centimetres.
    float m_MinimalHOItemSize = 1.0f;
};

} // namespace Kelvo
