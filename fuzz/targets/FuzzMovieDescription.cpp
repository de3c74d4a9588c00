#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/MovieDescription.h"

#include <string>

namespace Kelvo::Fuzz {

// The bytes as a movie description, resolved under each name that leads to
// it, first with no device and then for a device its overrides may name.
int FuzzMovieDescription(const uint8_t* data, size_t size)
{
    // The description is read with the core's XML reader.
    StartEngine();
    CFuzzFiles files;
    files.Put("fuzz.kelvomovie", data, size);
    for (const bool device : {false, true}) {
        if (device)
            files.GetCore().SetDeviceTypeInfo(CDeviceTypeInfo::Create(100, "ipad", "ipad", {{1024, 768, 1.0f}}, 0));
        for (const char* name : {"fuzz.kelvomovie", "fuzz.ogv", "fuzz.webm"}) {
            std::string movie;
            ResolveMoviePath(name, movie);
        }
    }
    return 0;
}

} // namespace Kelvo::Fuzz
