// The minigame played inside a hidden-object scene: a widget in the scene's
// map with its run state (active, paused, finished), the scene it belongs
// to, its background panel and its configuration container. While it runs it
// posts the same start and stop messages as a framework minigame.
#pragma once

#include "core/reflection/Reference.h"
#include "game/achievements/HiddenObjectProgress.h"
#include "game/hidden_object/HOPlugins.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class CHOInstance;
class CHoMinigameBackground;

// Holds a minigame's configuration objects; derived kinds add the fields.
class CHoMinigameConfig : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CHoMinigameConfig, CHierarchyObject)
};

class CHoMinigameBase : public CWidget, public IHOMinigame, public IHiddenObjectProgress
{
    KELVO_DECLARE_CLASS(CHoMinigameBase, CWidget)

public:
    CHoMinigameBase();
    ~CHoMinigameBase() override;

    void ShowMinigame() override;
    void HideMinigame() override;
    bool IsMinigameActive() override { return m_Active; }
    bool IsPaused() override { return m_Paused; }
    bool IsFinished() override { return m_Finished; }
    bool IsShown() override;
    // The scene's content goes: the owed stop messages are posted.
    void OnSceneHidden() override;
    virtual bool IsHintTarget() { return false; }
    virtual void OnSolveRequest() {}
    virtual void ShowHint() {}
    // A plain minigame never starts.
    virtual bool PrepareStart() { return false; }
    virtual bool CanPause() { return true; }
    virtual bool CanResume() { return true; }
    void OnSceneEntered() override {}
    virtual bool OnCancelling() { return true; }

    void Start() override;
    void Pause() override;
    void Resume() override;
    void Cancel() override;
    void Win();
    std::shared_ptr<CHoMinigameBackground> GetBackground() const;
    std::shared_ptr<CHoMinigameConfig> GetConfig() const;
    std::shared_ptr<CHOInstance> GetHOInstance() const;
    void HideHOVisuals() { SetHOVisible(false); }
    void ShowHOVisuals() { SetHOVisible(true); }
    // Gives the minigame of a loaded minigame map its own copy of its
    // background (and configuration) and ties it to the scene.
    bool BindToInstance(const std::shared_ptr<CHOInstance>& instance) override;
    // A player move: 1 good, 2 wrong, anything else plain.
    void PostActionMessage(int32_t value);

    // Its scene has found items already.
    bool HasFoundItems() override;

    void OnHierarchyActivated() override;

    // Whether the start messages were posted and the stop messages are owed.
    bool IsRegistered() const { return m_Registered; }

private:
    void PostStartMessages();
    void PostStopMessages();
    void SetHOVisible(bool visible);

    bool m_Active = false;
    bool m_Paused = false;
    bool m_FirstEnter = true;
    bool m_Finished = false;
    reference_ptr<CHoMinigameBackground> m_Background;
    reference_ptr<CHoMinigameConfig> m_Config;
    reference_ptr<CHOInstance> m_HOInstance;
    bool m_Registered = false;
};

} // namespace Kelvo
