// The sound scripts' log: lines go to the sound manager's log stream and are
// dropped while there is none. Lines about a node or sample file carry a tag,
// the playing copy's serial and the node depth, indented by the depth.
#pragma once

#include <string>

namespace Kelvo {

// One finished line, written as it is (never taken as a format again).
void SoundLogText(const std::string& line);
void SoundLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "<tag>:[serial,depth]" then 2 x depth spaces (one at depth 0), a space and
// the message.
std::string SoundNodeLine(char tag, int serial, int depth, const std::string& message);
void SoundNodeLog(char tag, int serial, int depth, const char* format, ...) __attribute__((format(printf, 4, 5)));

} // namespace Kelvo
