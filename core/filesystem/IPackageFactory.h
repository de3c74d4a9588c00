// Writes one package entry by entry (the streamed layout).
#pragma once

#include <memory>

namespace Kelvo {

class IStreamReader;

class IPackageFactory
{
public:
    virtual ~IPackageFactory() = default;

    // The source's file-name part becomes the entry name; true when the entry was written.
    virtual bool AddFile(std::shared_ptr<IStreamReader> source) = 0;
    // Writes the trailer and closes the package; false when none is open, or
    // the trailer or any earlier byte did not reach the disk.
    virtual bool Finish() = 0;
};

} // namespace Kelvo
