#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/Config.h"

namespace Kelvo::Fuzz {

// The configuration is read only from its file, so the bytes become one.
int FuzzConfig(const uint8_t* data, size_t size)
{
    CTempInputFile file(data, size, ".mesk");
    CConfig config(file.GetBase().c_str());
    std::string text;
    int number = 0;
    bool flag = false;
    config.GetString("FileSystem.RootPaths", text);
    config.GetInt("WIDTH", number);
    config.GetBool("FULLSCREEN", flag);
    config.IsWidescreen(true);
    config.GetDesignWidth();
    config.GetDesignHeight();
    return 0;
}

} // namespace Kelvo::Fuzz
