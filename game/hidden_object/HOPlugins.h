// The parts of the hidden-object scenes that are built elsewhere and plug in
// here: the list's found-item effects and labels, the frog lists' type
// mechanics, the minigame played inside a scene and the play-test survey.
// Until a part plugs in, the steps that need it do nothing: a list without
// effects counts a found item at once, a frog list runs the standard
// mechanics, a scene has no HO minigame and no survey holds clicks back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHOInstance;
class CHOInventory;
class CHOItemBase;
class CHOTypeMechanics;

// A list's effects object: labels, found-item visuals and the image hint.
class IHOEffects
{
public:
    virtual ~IHOEffects() = default;
    // Lays out or refreshes the labels of the items; found is the item just
    // found (may be empty); a non-empty completion names the list's reflected
    // function told when the effects end.
    virtual void UpdateList(const std::vector<std::weak_ptr<CHOItemBase>>& items,
                            const std::shared_ptr<CHOItemBase>& found, const std::string& completion) = 0;
    // Starts the visuals of a found item; false when no callback will come,
    // so the caller ends the item's way at once.
    virtual bool PlayItemFoundEffects(const std::shared_ptr<CHOItemBase>& item, bool onHitmap) = 0;
    virtual void UpdateImageHint(float seconds) = 0;
    // Brings every running effect to its end at once.
    virtual void FinishAll() = 0;
    virtual void OnListFinished(const std::vector<std::weak_ptr<CHOItemBase>>& items) = 0;
};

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
    virtual void BindToInstance(const std::shared_ptr<CHOInstance>& instance) = 0;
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

using HOEffectsMaker = std::function<std::shared_ptr<IHOEffects>(const std::shared_ptr<CHOInventory>& list, bool frog)>;
using HOFrogMechanicsMaker = std::function<std::shared_ptr<CHOTypeMechanics>(const std::shared_ptr<CHOInventory>& list)>;

void SetHOEffectsMaker(HOEffectsMaker maker);
const HOEffectsMaker& GetHOEffectsMaker();
void SetHOFrogMechanicsMaker(HOFrogMechanicsMaker maker);
const HOFrogMechanicsMaker& GetHOFrogMechanicsMaker();
void SetHOSurvey(const std::weak_ptr<IHOSurvey>& survey);
std::shared_ptr<IHOSurvey> GetHOSurvey();

} // namespace Kelvo
