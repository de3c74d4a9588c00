// What the music asks the project that owns a playlist: whether it is
// switching maps, when a song that follows the cut-scenes holds still.
#pragma once

namespace Kelvo {

class IMapSwitchState
{
public:
    virtual ~IMapSwitchState() = default;
    virtual bool IsSwitchingMap() const = 0;
};

} // namespace Kelvo
