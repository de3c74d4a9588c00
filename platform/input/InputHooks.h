// How the input service reaches the widget input routing, which lives above
// the maps and the widgets: the routing's install function fills the maker.
#pragma once

#include <functional>
#include <memory>

namespace Kelvo {

class IWidgetsInputManager;

struct SInputHooks
{
    // Makes the widget input manager of a new input service; without it no
    // input service can be made.
    std::function<std::shared_ptr<IWidgetsInputManager>()> m_CreateWidgetsInputManager;
};

SInputHooks& InputHooks();

} // namespace Kelvo
