#include "game/achievements/FinishGameAchievement.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/project/interface/IProfileMonitor.h"
#include "logic/actions/CommentTargets.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CFinishGameAchievement, 0)

namespace {

std::shared_ptr<IProfileManager> ProfileManager()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetProfileManager() : nullptr;
}

std::shared_ptr<IProfileObserverList> ProfileObservers()
{
    return std::dynamic_pointer_cast<IProfileObserverList>(ProfileManager());
}

// Holds its achievement weakly: the profile manager may outlive it.
class FinishGameAchievementProfileMonitor : public CProfileMonitorBase
{
public:
    explicit FinishGameAchievementProfileMonitor(std::weak_ptr<CFinishGameAchievement> achievement)
        : m_Achievement(std::move(achievement))
    {
    }

    void OnGameStarted(const std::shared_ptr<IProfile>& profile, int32_t contentType) override
    {
        if (std::shared_ptr<CFinishGameAchievement> achievement = m_Achievement.lock())
            achievement->OnNewGame(profile, contentType);
    }
    void OnGameStartedCleared(const std::shared_ptr<IProfile>& profile, int32_t contentType) override
    {
        if (std::shared_ptr<CFinishGameAchievement> achievement = m_Achievement.lock())
            achievement->OnGameFinished(profile, contentType);
    }

    std::weak_ptr<CFinishGameAchievement> m_Achievement;
};

} // namespace

bool CFinishGameAchievement::DeclareClass(CClassDeclaration<CFinishGameAchievement>& c)
{
    using C = CFinishGameAchievement;
    c.Field<&C::m_GameMode>("Game Mode").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_GameContentType>("Game Content Type").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DifficultyChangeCount>("Difficulty Change Count").Flags(FIELD_FLAG_MARKED);
    return true;
}

CFinishGameAchievement::CFinishGameAchievement()
    : m_Monitor(std::make_shared<FinishGameAchievementProfileMonitor>(std::weak_ptr<CFinishGameAchievement>()))
{
}

CFinishGameAchievement::~CFinishGameAchievement() = default;

int32_t CFinishGameAchievement::ModeOfDifficulty(int32_t difficulty)
{
    if (difficulty <= 0)
        return 1;
    return difficulty == 1 ? 2 : 3;
}

void CFinishGameAchievement::Bind()
{
    CAchievement::Bind();
    static_cast<FinishGameAchievementProfileMonitor&>(*m_Monitor).m_Achievement =
        SelfAs<CFinishGameAchievement>();
    if (std::shared_ptr<IProfileObserverList> observers = ProfileObservers()) {
        // Bound again (loaded after a preload): told once all the same.
        observers->RemoveObserver(m_Monitor);
        observers->AddObserver(m_Monitor);
    }
}

void CFinishGameAchievement::Destroy()
{
    if (std::shared_ptr<IProfileObserverList> observers = ProfileObservers())
        observers->RemoveObserver(m_Monitor);
    CAchievement::Destroy();
}

void CFinishGameAchievement::ResetState()
{
    // The reset a new game causes comes a frame after the game began; the
    // game it began is still the one to follow.
    if (m_NewGameFollowed) {
        m_NewGameFollowed = false;
        return;
    }
    m_GameContentType = kNoContent;
}

void CFinishGameAchievement::OnNewGame(const std::shared_ptr<IProfile>&, int32_t contentType)
{
    if (m_GameContentType != kNoContent)
        return;
    m_GameContentType = contentType;
    m_DifficultyChangeCount = 0;
    m_NewGameFollowed = true;
}

void CFinishGameAchievement::OnGameFinished(const std::shared_ptr<IProfile>&, int32_t contentType)
{
    if (contentType != m_GameContentType)
        return;
    m_GameContentType = kNoContent;
    m_NewGameFollowed = false;
    if (m_DifficultyChangeCount > 0) {
        m_Pending = ACHIEVEMENT_STATUS_NOTHING;
        return;
    }
    std::shared_ptr<IProfileManager> profiles = ProfileManager();
    std::shared_ptr<IProfile> active = profiles ? profiles->GetActiveProfile() : nullptr;
    auto difficulty = std::dynamic_pointer_cast<IDifficultyProfile>(active);
    const int32_t mode = difficulty ? ModeOfDifficulty(difficulty->GetDifficulty()) : 2;
    if (m_GameMode == 0 || m_GameMode == mode)
        m_Pending = ACHIEVEMENT_STATUS_COMPLETED;
}

int32_t CFinishGameAchievement::HandleEvent(const std::shared_ptr<CAchievementContainer>&, const SGameEvent& event)
{
    if (event.ObjectKind == GAME_EVENT_OBJECT_GAME && event.Action == GAME_EVENT_FINISH) {
        const int32_t result = std::exchange(m_Pending, ACHIEVEMENT_STATUS_NOTHING);
        if (result == ACHIEVEMENT_STATUS_COMPLETED)
            SetProgress(1.0f);
        return result;
    }
    if (event.ObjectKind == GAME_EVENT_OBJECT_DIFFICULTY && event.Action == GAME_EVENT_CHANGE)
        ++m_DifficultyChangeCount;
    return ACHIEVEMENT_STATUS_NOTHING;
}

} // namespace Kelvo
