#include "tests/game/achievements/AchievementTestSupport.h"

#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"

#include <algorithm>

namespace Kelvo::test {

bool CAchievementsProject::GetCurrentContentType(int32_t& type)
{
    if (m_ContentType < 0)
        return false;
    type = m_ContentType;
    return true;
}

std::shared_ptr<IAchievement> CAchvManager::CreateAchievement(const std::string& identifier)
{
    m_Log.push_back("create " + identifier);
    if (identifier == "unknown")
        return {};
    auto made = std::make_shared<CAchvServiceAchievement>();
    made->m_Manager = weak_from_this();
    made->m_Id = identifier;
    m_Made.push_back(made);
    return made;
}

void CAchvManager::ReleaseAchievement(const std::shared_ptr<IAchievement>& achievement)
{
    m_Log.push_back("release " + achievement->GetIdentifier());
}

void CAchvServiceAchievement::SetProgress(float progress)
{
    m_Progress = progress;
    m_Pushed.push_back(progress);
}

CAchvPlatform::CAchvPlatform()
{
    for (int32_t kind : {0, 1, 2}) {
        auto service = std::make_shared<IOutsideService>();
        m_Services[kind] = service;
        m_Managers[service.get()] = std::make_shared<CAchvManager>("service " + std::to_string(kind));
    }
}

std::shared_ptr<IOutsideService> CAchvPlatform::GetService(int32_t kind)
{
    m_Asked.push_back(kind);
    auto found = m_Services.find(kind);
    return found == m_Services.end() ? nullptr : found->second;
}

std::shared_ptr<IAchievementManager> CAchvPlatform::GetAchievementManager(
    const std::shared_ptr<IOutsideService>& service)
{
    auto found = m_Managers.find(service.get());
    return found == m_Managers.end() ? nullptr : found->second;
}

void CAchvProfiles::RemoveObserver(const std::shared_ptr<IProfileMonitor>& observer)
{
    m_Observers.erase(std::remove(m_Observers.begin(), m_Observers.end(), observer), m_Observers.end());
}

void CAchvProfiles::StartGame(int32_t contentType)
{
    for (const std::shared_ptr<IProfileMonitor>& observer : std::vector(m_Observers))
        observer->OnGameStarted(m_Active, contentType);
}

void CAchvProfiles::FinishGame(int32_t contentType)
{
    for (const std::shared_ptr<IProfileMonitor>& observer : std::vector(m_Observers))
        observer->OnGameStartedCleared(m_Active, contentType);
}

SGameEvent AchvEvent(int32_t kind, int32_t action, const std::shared_ptr<CHierarchyObject>& subject,
                     int32_t outcome, float time)
{
    SGameEvent event;
    event.ObjectKind = kind;
    event.Action = action;
    event.Subject = subject;
    event.Outcome = outcome;
    event.Time = time;
    event.TimeGiven = time >= 0.0f;
    return event;
}

void AchievementsFixture::SetUp()
{
    ASSERT_TRUE(CollectTypes());
    SetMeskInstance(&m_Core);
    m_Map->SetProject(m_Project);
    m_Project->m_Hud = m_Map;
    m_Container = Make<CAchievementContainer>("Achievements");
    ASSERT_TRUE(m_Container);
}

void AchievementsFixture::TearDown()
{
    m_Map->Clear();
    m_Map->SetProject(nullptr);
    m_Core.SetPlatformService(nullptr);
    SetMeskInstance(nullptr);
}

void AchievementsFixture::Edit(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                               const std::string& value, const std::string& group)
{
    std::shared_ptr<IProperty> property = object->FindProperty(field, group);
    ASSERT_TRUE(property) << field;
    property->SetString(value);
}

std::string AchievementsFixture::Field(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                                       const std::string& group)
{
    std::shared_ptr<IProperty> property = object->FindProperty(field, group);
    EXPECT_TRUE(property) << field;
    return property ? property->GetText() : std::string();
}

void AchievementsFixture::Append(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                                 const std::string& group, const std::shared_ptr<CHierarchyObject>& target)
{
    std::shared_ptr<IProperty> property = object->FindProperty(field, group);
    ASSERT_TRUE(property) << field;
    ASSERT_TRUE(property->InsertElementId(property->GetElementCount(), target->GetGUID()));
}

} // namespace Kelvo::test
