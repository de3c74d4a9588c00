// An invisible widget that turns the release of one key into a scripted
// event: its "OnKeyPressed" list runs when the key is released. Meant for
// debugging: while "Debug mode only" is set it runs only with debugging on,
// which nothing in the game switches on.
#pragma once

#include "widgets/Widget.h"

#include <cstdint>

namespace Kelvo {

class CKeyTrigger : public CWidget
{
    KELVO_DECLARE_CLASS(CKeyTrigger, CWidget)

public:
    CKeyTrigger();
    ~CKeyTrigger() override;

    void HandleKeyUp(int32_t keyCode) override;

    void SetDebugEnabled(bool enabled) { m_DebugEnabled = enabled; }
    int32_t GetCharacter() const { return m_Character; }
    bool IsDebugModeOnly() const { return m_DebugModeOnly; }

private:
    int32_t m_Character;
    bool m_DebugModeOnly = true;
    bool m_DebugEnabled = false;
};

} // namespace Kelvo
