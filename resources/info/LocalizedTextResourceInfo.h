// A dictionary key of the localisation. Its voice script and lip-sync text
// are files named after the key; a key the dictionary cannot hold stands for
// its corrected form.
#pragma once

#include "resources/info/ResourceInfo.h"

namespace Kelvo {

class CLocalizedTextResourceInfo : public CResourceInfo
{
public:
    CLocalizedTextResourceInfo();

    std::string GetGroupName() const override;
    // key + ".snd", then key + ".liptext", those the file system has.
    bool GetDependencies(std::vector<std::string>& paths) override;
    // A key longer than 150 bytes or holding a reserved character stands for
    // its ASCII characters, cut to 150 bytes, reserved ones turned to '_'.
    std::string GetRedirectPath() override;
};

} // namespace Kelvo
