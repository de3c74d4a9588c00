// The parts of the hidden-object scenes that are built elsewhere and plug in
// here: the minigame played inside a scene and the play-test survey. Until a
// part plugs in, the steps that need it do nothing: a scene has no HO
// minigame and no survey holds clicks back.
#pragma once

#include <memory>

namespace Kelvo {

class CHOInstance;

// The minigame played inside a scene ("Ho Minigame").
class IHOMinigame
{
public:
    virtual ~IHOMinigame() = default;
    virtual bool IsMinigameActive() = 0;
    virtual bool IsPaused() = 0;
    virtual bool IsFinished() = 0;
    // Shown over the scene.
    virtual bool IsShown() = 0;
    // False when the minigame has no parent or no background to copy.
    virtual bool BindToInstance(const std::shared_ptr<CHOInstance>& instance) = 0;
    virtual void ShowMinigame() = 0;
    virtual void HideMinigame() = 0;
    virtual void Start() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Cancel() = 0;
    virtual void OnSceneEntered() = 0;
    virtual void OnSceneHidden() = 0;
};

// The play-test survey: while it is active it handles clicks on items itself.
class IHOSurvey
{
public:
    virtual ~IHOSurvey() = default;
    virtual bool IsSurveyActive() = 0;
};

void SetHOSurvey(const std::weak_ptr<IHOSurvey>& survey);
std::shared_ptr<IHOSurvey> GetHOSurvey();

} // namespace Kelvo
