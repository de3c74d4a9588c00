#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/Config.h"
#include "core/engine/CurveManager.h"
#include "core/engine/interface/MeskServices.h"

#include <string>

namespace Kelvo::Fuzz {
namespace {

bool IsPackName(const std::string& name, const std::string& value)
{
    const std::string extension = ".curves";
    return name.size() > extension.size() && name.compare(name.size() - extension.size(), std::string::npos,
                                                           extension) == 0 &&
           name.find_first_of("\\/:*?\"<>|") == std::string::npos && value.find(name) != std::string::npos;
}

} // namespace

// The bytes as the configuration, whose "CurvePacks" value the curve service
// splits into pack names with the regular-expression kit at start-up. Every
// pack it then opens, after the engine's own, is a name ending in ".curves"
// without path characters, taken from the value.
int FuzzCurvePackNames(const uint8_t* data, size_t size)
{
    CTempInputFile file(data, size, ".mesk");
    auto config = std::make_shared<CConfig>(file.GetBase().c_str());
    CFuzzFiles files;
    const std::shared_ptr<IConfig> previous = MeskServices().m_Config;
    MeskServices().m_Config = config;
    CCurveManager curves;
    curves.LoadAll();
    MeskServices().m_Config = previous;

    std::string value;
    config->GetString("CurvePacks", value);
    const std::vector<std::string>& opened = files.GetFiles().m_Opened;
    for (size_t i = 1; i < opened.size(); ++i)
        if (!IsPackName(opened[i], value))
            __builtin_trap();
    return 0;
}

} // namespace Kelvo::Fuzz
