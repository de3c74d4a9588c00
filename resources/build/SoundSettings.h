// The last links of the resources set chain: the audio and the video
// conversion settings, and the class every resources set is made of.
#pragma once

#include "resources/build/TextSettings.h"

namespace Kelvo {

class CBuildSettings_Sounds : public CBuildSettings_Texts
{
    KELVO_DECLARE_CLASS(CBuildSettings_Sounds, CBuildSettings_Texts)
};

class CBuildSettings_Videos : public CBuildSettings_Sounds
{
    KELVO_DECLARE_CLASS(CBuildSettings_Videos, CBuildSettings_Sounds)
};

// Declares no field of its own: it holds every kind's settings through the chain.
class CBuildSettings_ResourcesSet : public CBuildSettings_Videos
{
    KELVO_DECLARE_CLASS(CBuildSettings_ResourcesSet, CBuildSettings_Videos)

public:
    bool TraitA() const override { return true; }
    bool TraitB() const override { return true; }
};

} // namespace Kelvo
