// Where a build's resources are found and how the build is deployed.
#pragma once

#include "resources/build/BuildSettings.h"

namespace Kelvo {

class CBuildSettings_ResourcesLocation : public CBuildSettings
{
    KELVO_DECLARE_CLASS(CBuildSettings_ResourcesLocation, CBuildSettings)
};

class CBuildSettings_Deployment : public CBuildSettings
{
    KELVO_DECLARE_CLASS(CBuildSettings_Deployment, CBuildSettings)
};

} // namespace Kelvo
