// The hub of the achievements map: it takes the game events from the
// project's achievements node once per frame, keeps the stack of contexts the
// player is in (game, level, hidden-object scene, minigame), offers each
// event to every achievement not yet completed, reports and announces the
// newly completed ones and presents them one after another by cloning a
// scenario under a widget of the HUD map.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"
#include "game/project/interface/IAchievements.h"
#include "scenario/Scenario.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace Kelvo {

class CAchievement;

// The part of an Enter event that a context level keeps.
struct SAchievementContext
{
    int32_t ObjectKind = GAME_EVENT_OBJECT_UNKNOWN;
    std::shared_ptr<CHierarchyObject> Subject;
    float Time = 0.0f;
    bool TimeGiven = false;
};

using AchievementContextLevel = std::vector<SAchievementContext>;
using AchievementContextStack = std::vector<AchievementContextLevel>;

class CAchievementContainer : public CHierarchyObject, public IAchievementContainer
{
    KELVO_DECLARE_CLASS(CAchievementContainer, CHierarchyObject)

public:
    // The content type a project without a current game content answers.
    static constexpr int32_t kNoContent = 4;
    static constexpr int32_t kExtrasContent = 2;

    CAchievementContainer();
    ~CAchievementContainer() override;

    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void Destroy() override;
    void CollectFontTexts(FontTextList& texts) override;

    // True when an achievement became completed through the event.
    bool HandleEvent(const SGameEvent& event) override;
    virtual void PushProgress();
    virtual void PullProgress();
    // Every achievement not completed starts again.
    virtual void ResetForNewGame();
    virtual const AchievementContextStack& GetContextStack() const { return m_ContextStack; }
    virtual const std::vector<std::shared_ptr<CAchievement>>& GetEventList() const { return m_EventList; }

    void PushAllProgress() override { PushProgress(); }
    void ResetUncompletedForNewGame() override { ResetForNewGame(); }
    // Completes every achievement not completed and announces each.
    void CompleteAll() override;

    // Stores the container in the achievements node of its map's project.
    void RegisterWithNode();
    // An achievement attached to a map also receives events.
    void AddAchievement(const std::shared_ptr<CAchievement>& achievement);
    void RemoveAchievement(const std::shared_ptr<CAchievement>& achievement);

    void PresentNextAchievement();
    void PresentNextAchievementEnd();
    void DebugPresentFirstAchievement();

    const std::vector<std::shared_ptr<CAchievement>>& GetAchievements() const { return m_Achievements; }
    const std::deque<std::shared_ptr<CAchievement>>& GetPresentationQueue() const { return m_Queue; }
    bool IsPresenting() const { return m_Presenting; }
    bool IsEnterSeen() const { return m_EnterSeen; }

    // The container of the running game; empty when none is loaded.
    static std::shared_ptr<CAchievementContainer> GetInstance();

private:
    void SetNode(const std::shared_ptr<IAchievementContainer>& container);
    int32_t GetContentType() const;
    void OpenContext(const SGameEvent& event);
    void CloseContext(const SGameEvent& event);
    // "Scenario Target", else "Secondary Scenario Target".
    std::shared_ptr<CWidget> GetTarget() const;
    bool IsOnHudMap(const std::shared_ptr<CWidget>& target) const;
    void ShowTexts(const std::string& title, const std::string& description, const std::string& completed,
                   const std::string& icon, const std::string& completedIcon);

    bool m_Enabled = true;
    bool m_EnabledInExtras = false;
    reference_ptr<CWidget> m_ScenarioTarget;
    reference_ptr<CWidget> m_SecondaryScenarioTarget;
    reference_ptr<CScenario> m_Scenario;
    reference_ptr<CLabel> m_TitleLabel;
    reference_ptr<CLabel> m_DescriptionLabel;
    reference_ptr<CLabel> m_CompletedDescriptionLabel;
    reference_ptr<CPanel> m_Icon;
    reference_ptr<CPanel> m_CompletedIcon;

    std::vector<std::shared_ptr<CAchievement>> m_Achievements;
    std::vector<std::shared_ptr<CAchievement>> m_EventList;
    // Kept for the container's life, also for achievements that left.
    std::map<std::weak_ptr<CAchievement>, int32_t, std::owner_less<>> m_Statuses;
    std::deque<std::shared_ptr<CAchievement>> m_Queue;
    AchievementContextStack m_ContextStack;
    bool m_Presenting = false;
    bool m_EnterSeen = false;
    // The clone being played, while it lives.
    std::weak_ptr<CScenario> m_Running;
};

} // namespace Kelvo
