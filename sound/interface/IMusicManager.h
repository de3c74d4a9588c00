// The music manager: the current song.
#pragma once

namespace Kelvo {

class IMusicManager
{
public:
    virtual ~IMusicManager() = default;
    // False pauses the current song, true resumes it.
    virtual void SetActive(bool active) = 0;
};

} // namespace Kelvo
