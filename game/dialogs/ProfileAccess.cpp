#include "game/dialogs/ProfileAccess.h"

#include "core/engine/interface/IMesk.h"
#include "game/project/interface/IProfileManager.h"

namespace Kelvo {

std::shared_ptr<IProfileManager> CurrentProfileManager()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetProfileManager() : nullptr;
}

std::shared_ptr<IProfile> CurrentActiveProfile()
{
    std::shared_ptr<IProfileManager> manager = CurrentProfileManager();
    return manager ? manager->GetActiveProfile() : nullptr;
}

int32_t ActiveProfileIndex(IProfileManager& manager)
{
    std::shared_ptr<IProfile> active = manager.GetActiveProfile();
    if (!active)
        return -1;
    const int32_t count = manager.GetProfileCount();
    for (int32_t index = 0; index < count; ++index)
        if (manager.GetProfile(index) == active)
            return index;
    return -1;
}

} // namespace Kelvo
