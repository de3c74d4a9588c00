// A container whose play step starts one child, chosen by weight.
#pragma once

#include "sound/scripts/SoundContainer.h"

namespace Kelvo {

class CRandomContainer : public CSoundContainer
{
public:
    const char* GetTypeName() override { return "CRandomContainer"; }
    // A child of weight 0 is never chosen; nothing plays when the weights
    // sum to 0 or less.
    void ExecutePlay() override;

protected:
    std::shared_ptr<CSoundContainer> MakeEmpty() const override;
};

} // namespace Kelvo
