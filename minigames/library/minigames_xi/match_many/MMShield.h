// A cover lying over the gem of its tile: it takes no input, hides the gem
// from hover and click, and goes when the gem under it goes.
#pragma once

#include "minigames/library/minigames_xi/match_many/MMObject.h"

namespace Kelvo {

class CMMShield : public CMMObject
{
    KELVO_DECLARE_CLASS(CMMShield, CMMObject)

public:
    CMMShield();
    ~CMMShield() override;

    void OnLoad() override;
};

} // namespace Kelvo
