// Doubles and a fixture for the achievement tests: a project with an
// achievements node that records the game events posted and the container
// registered, a current content type and a HUD map; outside achievement
// services that note what they are told; a profile manager with observers.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/IPlatformService.h"
#include "core/hierarchy/Hierarchy.h"
#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementContainer.h"
#include "game/project/interface/IAchievements.h"
#include "game/project/interface/IHUDSceneHolder.h"
#include "game/project/interface/IProfileMonitor.h"
#include "logic/actions/ObjectStateTargets.h"
#include "tests/support/EventQueueProject.h"
#include "tests/support/ProfileDoubles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

class CAchievementsProject : public CEventQueueProject,
                             public IGameContentHolder,
                             public IHUDSceneHolder,
                             public IAchievementsNode
{
public:
    bool GetCurrentContentType(int32_t& type) override;
    std::shared_ptr<IHierarchy> GetHUDScene() override { return m_Hud.lock(); }
    void SetContainer(const std::shared_ptr<IAchievementContainer>& container) override { m_Container = container; }

    // Negative: no current game content.
    int32_t m_ContentType = 0;
    std::weak_ptr<IHierarchy> m_Hud;
    std::shared_ptr<IAchievementContainer> m_Container;
};

class CAchvServiceAchievement;

// One outside service's achievements: "Id" made, released.
class CAchvManager : public IAchievementManager, public std::enable_shared_from_this<CAchvManager>
{
public:
    explicit CAchvManager(std::string name) : m_Name(std::move(name)) {}
    std::shared_ptr<IAchievement> CreateAchievement(const std::string& identifier) override;
    void ReleaseAchievement(const std::shared_ptr<IAchievement>& achievement) override;

    std::string m_Name;
    std::vector<std::string> m_Log;
    std::vector<std::shared_ptr<CAchvServiceAchievement>> m_Made;
};

class CAchvServiceAchievement : public IAchievement
{
public:
    void GetManager(std::shared_ptr<IAchievementManager>& manager) override { manager = m_Manager.lock(); }
    std::string GetIdentifier() override { return m_Id; }
    bool IsHidden() override { return false; }
    bool IsCompleted() override { return m_Progress == 1.0f; }
    void Refresh() override {}
    void SetProgress(float progress) override;
    float GetProgress() override { return m_Progress; }

    std::weak_ptr<CAchvManager> m_Manager;
    std::string m_Id;
    float m_Progress = 0.0f;
    std::vector<float> m_Pushed;
};

class CAchvNotifier : public IAchievementNotifier
{
public:
    void AchievementCompleted(const std::string& identifier) override { m_Completed.push_back(identifier); }
    std::vector<std::string> m_Completed;
};

// Service kinds 0, 1 and 2 with a manager each unless removed.
class CAchvPlatform : public IPlatformService
{
public:
    CAchvPlatform();
    std::shared_ptr<IOutsideService> GetService(int32_t kind) override;
    std::shared_ptr<IAchievementManager> GetAchievementManager(const std::shared_ptr<IOutsideService>& service) override;
    std::shared_ptr<IAchievementNotifier> GetAchievementNotifier() override { return m_Notifier; }

    std::map<int32_t, std::shared_ptr<IOutsideService>> m_Services;
    std::map<IOutsideService*, std::shared_ptr<CAchvManager>> m_Managers;
    std::shared_ptr<CAchvNotifier> m_Notifier = std::make_shared<CAchvNotifier>();
    std::vector<int32_t> m_Asked;

    std::shared_ptr<CAchvManager> Manager(int32_t kind) { return m_Managers[m_Services[kind].get()]; }
};

class CAchvProfiles : public CFakeProfiles, public IProfileObserverList
{
public:
    void AddObserver(const std::shared_ptr<IProfileMonitor>& observer) override { m_Observers.push_back(observer); }
    void RemoveObserver(const std::shared_ptr<IProfileMonitor>& observer) override;
    void StartGame(int32_t contentType);
    void FinishGame(int32_t contentType);

    std::vector<std::shared_ptr<IProfileMonitor>> m_Observers;
};

// A game event; a negative time is left for the node to stamp.
SGameEvent AchvEvent(int32_t kind, int32_t action, const std::shared_ptr<CHierarchyObject>& subject = nullptr,
                     int32_t outcome = GAME_EVENT_OUTCOME_NONE, float time = 0.0f);

class AchievementsFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        return std::dynamic_pointer_cast<T>(m_Map->CreateObject(name, T::GetStaticTypeInfo(), parent));
    }
    // An achievement of class T below the container.
    template <class T>
    std::shared_ptr<T> Add(const std::string& name)
    {
        return Make<T>(name, m_Container);
    }
    // The container takes the event; true when something completed.
    bool Deliver(const SGameEvent& event) { return m_Container->HandleEvent(event); }
    bool Deliver(int32_t kind, int32_t action, const std::shared_ptr<CHierarchyObject>& subject = nullptr,
                 int32_t outcome = GAME_EVENT_OUTCOME_NONE, float time = 0.0f)
    {
        return Deliver(AchvEvent(kind, action, subject, outcome, time));
    }
    // Sets a field through its property, as the editor does.
    static void Edit(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                     const std::string& value, const std::string& group = {});
    static std::string Field(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                             const std::string& group = {});
    // Appends the target to a list of references.
    static void Append(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                       const std::string& group, const std::shared_ptr<CHierarchyObject>& target);

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CAchievementsProject> m_Project = std::make_shared<CAchievementsProject>();
    std::shared_ptr<CAchievementContainer> m_Container;
};

} // namespace Kelvo::test
