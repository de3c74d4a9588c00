#include "game/objects/ExpertProfile.h"

#include "core/engine/interface/IMesk.h"
#include "game/project/interface/IProfileManager.h"

#include <cstdint>

namespace Kelvo {

namespace {

constexpr int32_t kOldExpertDifficulty = 2;
constexpr int32_t kExpertDifficulty = 3;

} // namespace

bool IsExpertProfileActive()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    std::shared_ptr<IProfile> profile = profiles ? profiles->GetActiveProfile() : nullptr;
    if (!profile)
        return false;
    const int32_t difficulty = profile->GetDifficulty();
    return difficulty == kOldExpertDifficulty || difficulty == kExpertDifficulty;
}

} // namespace Kelvo
