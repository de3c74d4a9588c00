// An achievement for finishing a whole game content at a required game mode
// without changing the difficulty on the way. A profile observer follows the
// content from its start to its end; the project's Game / Finish event,
// delivered a frame later, completes the achievement.
#pragma once

#include "game/achievements/Achievement.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class IProfile;
class IProfileMonitor;

class CFinishGameAchievement : public CAchievement
{
    KELVO_DECLARE_CLASS(CFinishGameAchievement, CAchievement)

public:
    static constexpr int32_t kNoContent = 4;

    CFinishGameAchievement();
    ~CFinishGameAchievement() override;

    int32_t HandleEvent(const std::shared_ptr<CAchievementContainer>& container, const SGameEvent& event) override;
    void Bind() override;
    void Destroy() override;
    void ResetState() override;

    // The profile manager's notifications, through the monitor.
    void OnNewGame(const std::shared_ptr<IProfile>& profile, int32_t contentType);
    void OnGameFinished(const std::shared_ptr<IProfile>& profile, int32_t contentType);

    int32_t GetGameContentType() const { return m_GameContentType; }
    int32_t GetDifficultyChangeCount() const { return m_DifficultyChangeCount; }
    const std::shared_ptr<IProfileMonitor>& GetMonitor() const { return m_Monitor; }

    // The game mode of a difficulty: 0 gives 1, 1 gives 2, 2 and above 3;
    // below 0 counts as the easiest.
    static int32_t ModeOfDifficulty(int32_t difficulty);

private:
    int32_t m_GameMode = 0;
    int32_t m_GameContentType = kNoContent;
    int32_t m_DifficultyChangeCount = 0;

    int32_t m_Pending = ACHIEVEMENT_STATUS_NOTHING;
    // Set by a new game until the reset that the new game causes has passed.
    bool m_NewGameFollowed = false;
    std::shared_ptr<IProfileMonitor> m_Monitor;
};

} // namespace Kelvo
