// Observers of the profile manager's events, and their registration.
#pragma once

#include <cstdint>
#include <memory>

namespace Kelvo {

class IProfile;

class IProfileMonitor
{
public:
    virtual ~IProfileMonitor() = default;
    // Edition 0 is the standard edition, 1 the collector's edition.
    virtual void OnGameStarted(const std::shared_ptr<IProfile>& profile, int32_t edition) = 0;
    virtual void OnGameStartedCleared(const std::shared_ptr<IProfile>& profile, int32_t edition) = 0;
    virtual void OnProfilesSaved() = 0;
    virtual void OnProfileDeleted(const std::shared_ptr<IProfile>& profile) = 0;
    // Save kinds 0 standard, 1 collector's edition, 2 extras.
    virtual void OnSaveDeleted(const std::shared_ptr<IProfile>& profile, int32_t saveKind) = 0;
    virtual void OnActiveProfileChanged(const std::shared_ptr<IProfile>& profile) = 0;
    virtual void OnDifficultyChanged(const std::shared_ptr<IProfile>& profile, int32_t difficulty) = 0;
};

// Observers override the events they need.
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

// The profile manager's observer list; found by casting the engine core's
// profile manager.
class IProfileObservers
{
public:
    virtual ~IProfileObservers() = default;
    // Observers are told in the order they were added; one may be added twice.
    virtual void AddObserver(const std::shared_ptr<IProfileMonitor>& observer) = 0;
    // Removes every entry of the observer.
    virtual void RemoveObserver(const std::shared_ptr<IProfileMonitor>& observer) = 0;
};

} // namespace Kelvo
