// What a version label needs of the project it belongs to: the version text
// and the edition. The game project answers it.
#pragma once

#include <string>

namespace Kelvo {

class IBuildVersionSource
{
public:
    virtual ~IBuildVersionSource() = default;
    virtual const std::string& GetVersion() const = 0;
    // A collector's edition build.
    virtual bool IsCE() const = 0;
};

} // namespace Kelvo
