// A build and the parameters it carries; a build names the resources sets
// group of its platform.
#pragma once

#include "resources/build/BuildSettings.h"

namespace Kelvo {

class CBuildSettings_Parameters : public CBuildSettings
{
    KELVO_DECLARE_CLASS(CBuildSettings_Parameters, CBuildSettings)
};

class CBuildSettings_Build : public CBuildSettings_Parameters
{
    KELVO_DECLARE_CLASS(CBuildSettings_Build, CBuildSettings_Parameters)

public:
    bool TraitA() const override { return true; }
    bool TraitB() const override { return true; }
};

} // namespace Kelvo
