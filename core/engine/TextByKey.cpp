#include "core/engine/TextByKey.h"

#include "core/engine/interface/IJSONManager.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IMesk.h"

#include <memory>

namespace Kelvo {

namespace {

constexpr const char kJsonKeyPrefix[] = "json:";

} // namespace

std::string GetTextByKey(const std::string& key)
{
    IMesk* core = GetMeskInstance();
    if (key.rfind(kJsonKeyPrefix, 0) == 0) {
        std::shared_ptr<IJSONManager> variables = core ? core->GetJSONManager() : nullptr;
        std::string value;
        if (variables && variables->GetString(key.substr(sizeof(kJsonKeyPrefix) - 1), value))
            return value;
        return key;
    }
    std::shared_ptr<ILocaleSystem> locale = core ? core->GetLocaleSystem() : nullptr;
    std::string text;
    if (locale && locale->GetText(key.c_str(), text))
        return text;
    return key;
}

} // namespace Kelvo
