// The process heap's policy. glibc gives large freed blocks back to the system
// at once, so every operation that makes a large temporary buffer pays for
// fresh pages again (a first write to a page costs far more than a reused
// one); the engine keeps them instead.
#pragma once

namespace Kelvo::os {

// Blocks below 64 MB come from the heap and freed memory stays in the process
// until 512 MB of it lie unused at the top. False when the C library refuses.
bool KeepLargeBlocks();

} // namespace Kelvo::os
