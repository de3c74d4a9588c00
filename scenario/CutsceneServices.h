// What a cut-scene needs of subsystems built above it: the HUD's cut-scene
// parent, skip button and black bars, the hint glimmering and the comment
// voices. Each registers itself here while it exists; the slots hold weak
// links, and a missing service leaves its steps out.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class CHierarchyObject;
class CRttiClass;
class CWidget;

// The HUD.
class ICutsceneHud
{
public:
    virtual ~ICutsceneHud() = default;
    // Where a playing cut-scene sits; empty when the HUD has none.
    virtual std::shared_ptr<CHierarchyObject> GetCutsceneParent() = 0;
    virtual std::shared_ptr<CWidget> GetCutsceneSkipButton() = 0;
    virtual void ShowBlackbars() = 0;
    // Starts hiding the bars and connects the end of the hide to the object's
    // function; false when nothing was started (the caller then goes on alone).
    virtual bool HideBlackbarsThen(const std::shared_ptr<CRttiClass>& object, const std::string& function) = 0;
    // The object whose reflected "HideBlackbars" hides the bars.
    virtual std::shared_ptr<CRttiClass> GetBlackbarsObject() = 0;
};

// The hint system's glimmering of active objects.
class IHintGlimmering
{
public:
    virtual ~IHintGlimmering() = default;
    virtual void SetGlimmeringEnabled(bool enabled) = 0;
    virtual void RefreshHintLogic() = 0;
};

// The comment voices.
class ICommentVoices
{
public:
    virtual ~ICommentVoices() = default;
    // Cut-scenes forbid voices while they play.
    virtual void SetCommentSoundsAllowed(bool allowed) = 0;
    // The player's setting.
    virtual void SetCommentSoundsEnabled(bool enabled) = 0;
    // Stops the voice that plays now.
    virtual void StopCurrentCommentSound() = 0;
};

void SetCutsceneHud(const std::weak_ptr<ICutsceneHud>& hud);
std::shared_ptr<ICutsceneHud> GetCutsceneHud();
void SetHintGlimmering(const std::weak_ptr<IHintGlimmering>& hints);
std::shared_ptr<IHintGlimmering> GetHintGlimmering();
void SetCommentVoices(const std::weak_ptr<ICommentVoices>& voices);
std::shared_ptr<ICommentVoices> GetCommentVoices();

} // namespace Kelvo
