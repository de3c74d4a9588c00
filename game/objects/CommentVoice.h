// The comment voice: one recorded line at a time, played from the sound
// script named after the comment's text key with ".snd". Two switches must
// both be on for a line to start: "allowed" (off while a cut-scene plays) and
// "enabled" (the player's setting). Main thread only.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class ISoundInstance;

// A line that still plays is not started again; a line that cannot start
// leaves the one playing alone.
void PlayCommentSound(const std::string& textKey);
// Ends the voice that plays now: forced, through its ForceEnd, else its Stop.
void StopCommentSound(bool force);
// Turning either switch off stops and forgets the voice; turning it on again
// starts nothing.
void SetCommentSoundsAllowed(bool allowed);
void SetCommentSoundsEnabled(bool enabled);
// The voice started last; expired when it has been forgotten or has ended.
std::weak_ptr<ISoundInstance> GetCommentSound();

} // namespace Kelvo
