// Movie descriptions (".kelvomovie"): small XML files naming the movie file
// to play, with per-device overrides.
#pragma once

#include <string>

namespace Kelvo {

// Turns a movie description's name, or the name of a movie file with a
// description beside it, into the movie file for the running device. The
// output is left alone on failure, except in a build without the description,
// where the movie file of the build's extension is stored before it is looked for.
bool ResolveMoviePath(const std::string& name, std::string& movieFile);

} // namespace Kelvo
