// The outside achievement services (the platform's store, Game Center,
// Facebook) as the platform-services object hands them out. The program
// implements none of them: achievements keep their progress in their own
// fields and only forward to these when they exist.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class IAchievementManager;

// One achievement as one outside service keeps it.
class IAchievement
{
public:
    virtual ~IAchievement() = default;
    // The manager that made it; it lets go of the achievement again.
    virtual void GetManager(std::shared_ptr<IAchievementManager>& manager) = 0;
    virtual std::string GetIdentifier() = 0;
    virtual bool IsHidden() = 0;
    virtual bool IsCompleted() = 0;
    // Asks the service for its current state.
    virtual void Refresh() = 0;
    // 0 to 1.
    virtual void SetProgress(float progress) = 0;
    virtual float GetProgress() = 0;
};

// A service's achievements by identifier.
class IAchievementManager
{
public:
    virtual ~IAchievementManager() = default;
    // Empty when the service knows no such achievement.
    virtual std::shared_ptr<IAchievement> CreateAchievement(const std::string& identifier) = 0;
    virtual void ReleaseAchievement(const std::shared_ptr<IAchievement>& achievement) = 0;
    // Forgets every achievement the player has on the service.
    virtual void ClearAll() {}
};

// Told of every completed achievement, by its identifier.
class IAchievementNotifier
{
public:
    virtual ~IAchievementNotifier() = default;
    virtual void AchievementCompleted(const std::string& identifier) = 0;
};

// One outside service of the platform.
class IOutsideService
{
public:
    virtual ~IOutsideService() = default;
};

} // namespace Kelvo
