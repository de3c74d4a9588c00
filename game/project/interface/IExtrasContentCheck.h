// The one question a finished minigame asks of the project before the next
// map switch.
#pragma once

namespace Kelvo {

// CProject
class IExtrasContentCheck
{
public:
    virtual ~IExtrasContentCheck() = default;
    // True while the extras content is played; otherwise, unless the game
    // is paused, marks that the game is to be saved at the next map switch.
    virtual bool IsExtrasContent() = 0;
};

} // namespace Kelvo
