// The editor's file filter of the sound fields of the collection's minigames.
#pragma once

namespace Kelvo {

inline constexpr const char* kCollectionBSoundFilter = "Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)";

} // namespace Kelvo
