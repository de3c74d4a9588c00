#include "game/hidden_object/HOProfile.h"

#include "core/engine/interface/IMesk.h"
#include "game/project/interface/IProfileManager.h"

namespace Kelvo {

namespace {

std::shared_ptr<IProfileManager> Profiles()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetProfileManager() : nullptr;
}

} // namespace

bool IsHOCheatModeOn()
{
    std::shared_ptr<IProfileManager> profiles = Profiles();
    return profiles && profiles->IsCheatModeOn();
}

bool GetHODifficulty(int32_t& difficulty)
{
    std::shared_ptr<IProfileManager> profiles = Profiles();
    std::shared_ptr<IProfile> profile = profiles ? profiles->GetActiveProfile() : nullptr;
    if (!profile)
        return false;
    difficulty = profile->GetDifficulty();
    return true;
}

} // namespace Kelvo
