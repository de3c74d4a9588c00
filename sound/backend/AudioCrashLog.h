// Crash logs of the audio working thread: "./Out/AudioCrash000.txt" and up,
// never overwriting an existing log. The "Out" folder is not created.
#pragma once

#include <string>

namespace Kelvo {

// The first name whose file cannot be opened for reading; empty when every
// number is taken.
std::string FirstFreeAudioCrashLogName();

// Writes two line breaks and the call stack into the first free log (and the
// lines to the engine log); false when the log could not be opened.
bool WriteAudioCrashLog(const char* reason);

} // namespace Kelvo
