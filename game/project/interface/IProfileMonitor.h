// Observers of the player profiles: the profile manager tells each one about
// profile events, in the order they were added. Those that care about only a
// few events derive from CProfileMonitorBase and override just those.
#pragma once

#include "game/project/interface/IProfileManager.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class IProfileMonitor
{
public:
    virtual ~IProfileMonitor() = default;
    // Edition index 0 standard, 1 collector's edition.
    virtual void OnGameStarted(const std::shared_ptr<IProfile>& profile, int32_t edition) = 0;
    virtual void OnGameStartedCleared(const std::shared_ptr<IProfile>& profile, int32_t edition) = 0;
    virtual void OnProfilesSaved() = 0;
    virtual void OnProfileDeleted(const std::shared_ptr<IProfile>& profile) = 0;
    virtual void OnSaveDeleted(const std::shared_ptr<IProfile>& profile, int32_t saveKind) = 0;
    // After the active profile changed; the profile may be empty.
    virtual void OnActiveProfileChanged(const std::shared_ptr<IProfile>& profile) = 0;
    virtual void OnDifficultyChanged(const std::shared_ptr<IProfile>& profile, int32_t difficulty) = 0;
};

class CProfileMonitorBase : public IProfileMonitor
{
public:
    void OnGameStarted(const std::shared_ptr<IProfile>&, int32_t) override {}
    void OnGameStartedCleared(const std::shared_ptr<IProfile>&, int32_t) override {}
    void OnProfilesSaved() override {}
    void OnProfileDeleted(const std::shared_ptr<IProfile>&) override {}
    void OnSaveDeleted(const std::shared_ptr<IProfile>&, int32_t) override {}
    void OnActiveProfileChanged(const std::shared_ptr<IProfile>&) override {}
    void OnDifficultyChanged(const std::shared_ptr<IProfile>&, int32_t) override {}
};

// The profile manager's list of observers; users find it by casting the
// manager the engine core hands out.
class IProfileObserverList
{
public:
    virtual ~IProfileObserverList() = default;
    // The same observer may be added twice; it is then told twice.
    virtual void AddObserver(const std::shared_ptr<IProfileMonitor>& observer) = 0;
    // Removes every entry of the observer.
    virtual void RemoveObserver(const std::shared_ptr<IProfileMonitor>& observer) = 0;
};

} // namespace Kelvo
