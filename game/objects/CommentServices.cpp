#include "game/objects/CommentServices.h"

#include "core/hierarchy/UpperClassHooks.h"
#include "game/objects/Comment.h"
#include "game/objects/CommentVoice.h"
#include "game/objects/GameObjectServices.h"
#include "logic/actions/CommentTargets.h"
#include "scenario/CutsceneServices.h"

#include <memory>

namespace Kelvo {

namespace {

class CCommentServices : public ICommentObjects, public ICommentVoices, public ICommentHider
{
public:
    bool ShowCommentOfType(const std::string& type, const std::string& presetName, const std::string& textKey,
                           float seconds, const std::shared_ptr<IHierarchy>&) override
    {
        return CComment::ShowCommentOfType(type, presetName, textKey, seconds);
    }
    bool GetCommentFont(const std::string& type, const std::string& presetName, std::string& fontName) override
    {
        return CComment::GetCommentFont(type, presetName, fontName);
    }
    void PlayCommentSound(const std::string& textKey) override { Kelvo::PlayCommentSound(textKey); }
    std::weak_ptr<ISoundInstance> GetCommentSound() override { return Kelvo::GetCommentSound(); }

    void SetCommentSoundsAllowed(bool allowed) override { Kelvo::SetCommentSoundsAllowed(allowed); }
    void SetCommentSoundsEnabled(bool enabled) override { Kelvo::SetCommentSoundsEnabled(enabled); }
    void StopCurrentCommentSound() override { StopCommentSound(false); }

    void HideAllComments() override { CComment::HideAllComments(); }
};

} // namespace

void InstallCommentServices()
{
    // The slots hold weak links; this object lives as long as the program.
    static const std::shared_ptr<CCommentServices> s_Services = std::make_shared<CCommentServices>();
    SetCommentObjects(s_Services);
    SetCommentVoices(s_Services);
    SetCommentHider(s_Services);
    SetCommentSoundInterrupter([](bool force) { StopCommentSound(force); });
}

} // namespace Kelvo
