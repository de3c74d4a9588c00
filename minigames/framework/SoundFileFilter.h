// The editor's file filter of the minigames' sound fields.
#pragma once

namespace Kelvo {

inline constexpr const char* kMinigameSoundFilter = "Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)";

} // namespace Kelvo
