#include "game/objects/CommentVoice.h"

#include "core/engine/interface/IMesk.h"
#include "sound/interface/ISoundManager.h"

namespace Kelvo {

namespace {

struct SCommentVoice
{
    std::weak_ptr<ISoundInstance> m_Sound;
    // The key the voice was started for; kept when the voice is forgotten.
    std::string m_Key;
    bool m_Allowed = true;
    bool m_Enabled = true;
};

SCommentVoice& Voice()
{
    static SCommentVoice s_Voice;
    return s_Voice;
}

// The voice while it plays; empty otherwise.
std::shared_ptr<ISoundInstance> PlayingVoice()
{
    std::shared_ptr<ISoundInstance> sound = Voice().m_Sound.lock();
    return sound && sound->IsPlaying() ? sound : nullptr;
}

void SilenceWhenSwitchedOff()
{
    SCommentVoice& voice = Voice();
    if (voice.m_Allowed && voice.m_Enabled)
        return;
    if (std::shared_ptr<ISoundInstance> sound = PlayingVoice())
        sound->Stop();
    voice.m_Sound.reset();
}

} // namespace

void PlayCommentSound(const std::string& textKey)
{
    SCommentVoice& voice = Voice();
    if (!voice.m_Allowed || !voice.m_Enabled)
        return;
    if (PlayingVoice() && voice.m_Key == textKey)
        return;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ISoundManager> sounds = core ? core->GetSoundManager() : nullptr;
    std::shared_ptr<ISoundInstance> started;
    if (sounds && !textKey.empty())
        started = sounds->PlaySound(textKey + ".snd");
    if (started) {
        if (std::shared_ptr<ISoundInstance> previous = PlayingVoice())
            previous->Stop();
        voice.m_Sound = started;
    }
    voice.m_Key = textKey;
}

void StopCommentSound(bool force)
{
    std::shared_ptr<ISoundInstance> sound = PlayingVoice();
    if (!sound)
        return;
    if (force)
        sound->ForceEnd();
    else
        sound->Stop();
}

void SetCommentSoundsAllowed(bool allowed)
{
    Voice().m_Allowed = allowed;
    SilenceWhenSwitchedOff();
}

void SetCommentSoundsEnabled(bool enabled)
{
    Voice().m_Enabled = enabled;
    SilenceWhenSwitchedOff();
}

std::weak_ptr<ISoundInstance> GetCommentSound()
{
    return Voice().m_Sound;
}

} // namespace Kelvo
