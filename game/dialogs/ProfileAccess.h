// The dialogs reach the players' profiles only through the engine core's
// profile manager; these answer empty when it or an active profile is missing.
#pragma once

#include <cstdint>
#include <memory>

namespace Kelvo {

class IProfile;
class IProfileManager;

std::shared_ptr<IProfileManager> CurrentProfileManager();
std::shared_ptr<IProfile> CurrentActiveProfile();
// The active profile's place in the manager's list; -1 when none is active
// or it is not listed.
int32_t ActiveProfileIndex(IProfileManager& manager);

} // namespace Kelvo
