// A playing copy of a sound script; the sound manager holds each started
// copy until it ends.
#pragma once

namespace Kelvo {

class ISoundInstance
{
public:
    virtual ~ISoundInstance() = default;
};

} // namespace Kelvo
