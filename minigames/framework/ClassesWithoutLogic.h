// Listed minigame classes whose play is not built: each is a registered class
// with its base and nothing of its own, so maps naming it still load, keep
// and save the base's properties, and its objects act as the base does.
#pragma once

namespace Kelvo {

// Called by the constructor of such a class: the first object of each class
// in a run writes one log line naming the class; type collection's
// prototypes write none.
void NoteObjectWithoutLogic(const char* className);

// Forgets the noted classes, as at the start of a run.
void ForgetObjectsWithoutLogic();

} // namespace Kelvo
