// The file filter of the collection's sound-name fields.
#pragma once

namespace Kelvo {

inline constexpr const char* kCollectionBSoundFilter = "Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)";

} // namespace Kelvo
