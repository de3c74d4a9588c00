// The program-wide dry run of actions: while the probe mode is on, firing an
// action asks whether it would do something instead of doing it. The
// inventory's drop-target test and the hint search switch it on around one
// object's use logic and read the result afterwards. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

namespace Kelvo {

class CHierarchyObject;

// Sets or clears the mode; the result and the repeat counts stay.
void SetActionProbeMode(bool on);
bool IsActionProbeMode();
// Set by the first probe hit of a pass.
bool GetActionProbeResult();
void SetActionProbeResult();
// Clears the result and forgets the repeat counts; the mode stays.
void ResetActionProbe();

// Counts one more probe of the action in this pass: 0 the first time, then
// 1, 2 ...; lets self-refiring actions stop instead of looping forever.
int32_t NoteActionProbeRepeat(const std::shared_ptr<CHierarchyObject>& action);

} // namespace Kelvo
