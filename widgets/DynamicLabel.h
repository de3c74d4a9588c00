// A label whose text code sets at run time. In a map loaded for the tools it
// stores "dynamic" instead, so that the text collectors see a marker.
#pragma once

#include "widgets/BaseLabel.h"

namespace Kelvo {

class CDynamicLabel : public CBaseLabel
{
    KELVO_DECLARE_CLASS(CDynamicLabel, CBaseLabel)

public:
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;

private:
    void MarkForTools();
};

} // namespace Kelvo
