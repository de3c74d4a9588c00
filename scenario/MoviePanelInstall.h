// How the movie panel plugs into the engine.
#pragma once

namespace Kelvo {

// Puts the movie panel class into the start-up class list.
void InstallMoviePanel();

} // namespace Kelvo
