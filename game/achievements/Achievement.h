// The base of every achievement kind: what the player sees of it, its
// progress from 0 to 1 (completed at exactly 1), its identifiers with the
// outside services and the networks it was posted to. It lives below an
// achievement container, which hands it the game events; the base answers
// every event with "nothing".
#pragma once

#include "core/engine/interface/GameEvent.h"
#include "core/hierarchy/HierarchyObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CAchievementContainer;
class IAchievement;
class IAchievementManager;

// What HandleEvent answers; the container keeps the last one per achievement.
enum EAchievementStatus : int32_t
{
    ACHIEVEMENT_STATUS_RUNNING = 1,
    ACHIEVEMENT_STATUS_NOTHING = 3,
    ACHIEVEMENT_STATUS_COMPLETED = 5,
};

// "Primary Type" and the service kinds of the platform services.
enum EAchievementService : int32_t
{
    ACHIEVEMENT_SERVICE_STORE = 0,
    ACHIEVEMENT_SERVICE_GAME_CENTER = 1,
    ACHIEVEMENT_SERVICE_FACEBOOK = 2,
};

class CAchievement : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CAchievement, CHierarchyObject)

public:
    CAchievement();
    ~CAchievement() override;

    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void SetParent(const std::shared_ptr<CHierarchyObject>& parent) override;
    using CHierarchyObject::SetParent;
    void OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void Destroy() override;

    virtual int32_t HandleEvent(const std::shared_ptr<CAchievementContainer>& container, const SGameEvent& event);
    virtual void PushProgress();
    virtual void PullProgress();
    virtual void ResetForNewGame();
    virtual bool IsCompleted();
    virtual const std::string& GetId() const { return m_Id; }
    virtual const std::string& GetTitle() const { return m_Title; }
    virtual const std::string& GetDescription() const { return m_Description; }
    virtual const std::string& GetCompletedDescription() const { return m_CompletedDescription; }
    virtual const std::string& GetIconName() const { return m_IconName; }
    virtual const std::string& GetCompletedIconName() const { return m_CompletedIconName; }
    virtual int32_t GetScore() const { return m_Score; }
    virtual bool IsHidden() const { return m_Hidden; }
    virtual float GetProgress() const { return m_Progress; }
    virtual bool IsPresentOnNextEnterEvent() const { return m_PresentOnNextEnterEvent; }
    virtual int32_t GetWasPosted() const { return m_WasPosted; }
    virtual void MarkPosted(int32_t bits);
    virtual void Bind();
    // Clamped to 0..1; only a rise is kept.
    virtual void SetProgress(float value);
    virtual void ResetState() {}

    void RebuildBackEnd();
    std::shared_ptr<CAchievementContainer> FindContainer() const;
    void Register();
    void Unregister();

    bool IsBound() const { return m_Bound; }
    bool HasBackEnd() const { return m_BackEnd != nullptr; }
    // The container it joined last; empty when it joined none.
    std::shared_ptr<CAchievementContainer> GetRegisteredContainer() const { return m_Container.lock(); }

private:
    // The identifier every service receives, chosen by "Primary Type".
    const std::string& ChooseId() const;
    void AddServiceBackEnd(int32_t kind, std::vector<std::shared_ptr<IAchievement>>& backEnds);
    static std::shared_ptr<IAchievementManager> GetAchievementManager(int32_t kind);

    int32_t m_PrimaryType = 0;
    std::string m_GameCenterId;
    std::string m_FacebookId;
    std::string m_Title;
    std::string m_Description;
    std::string m_CompletedDescription;
    std::string m_IconName;
    std::string m_CompletedIconName;
    int32_t m_Score = 0;
    bool m_Hidden = false;
    bool m_PresentOnNextEnterEvent = false;
    bool m_Persistent = false;
    float m_Progress = 0.0f;
    int32_t m_WasPosted = 0;

    bool m_Bound = false;
    std::shared_ptr<IAchievement> m_BackEnd;
    std::string m_Id;
    // Leaving goes to the container joined, wherever the achievement is now.
    std::weak_ptr<CAchievementContainer> m_Container;
};

} // namespace Kelvo
