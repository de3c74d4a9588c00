// What a track asks its parent before it packs its keys on save: the
// scenario implements it.
#pragma once

namespace Kelvo {

class ITrackKeyPacking
{
public:
    virtual ~ITrackKeyPacking() = default;
    virtual bool CanPackTrackKeys() const = 0;
};

} // namespace Kelvo
