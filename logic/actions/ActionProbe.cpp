#include "logic/actions/ActionProbe.h"

#include <map>

namespace Kelvo {

namespace {

struct SProbeState
{
    bool m_Mode = false;
    bool m_Result = false;
    // Keyed by owner, so a dead action's entry neither matches a new object
    // at the same address nor breaks the order.
    std::map<std::weak_ptr<CHierarchyObject>, int32_t, std::owner_less<std::weak_ptr<CHierarchyObject>>> m_Repeats;
};

SProbeState& State()
{
    static SProbeState s_State;
    return s_State;
}

} // namespace

void SetActionProbeMode(bool on)
{
    State().m_Mode = on;
}

bool IsActionProbeMode()
{
    return State().m_Mode;
}

bool GetActionProbeResult()
{
    return State().m_Result;
}

void SetActionProbeResult()
{
    State().m_Result = true;
}

void ResetActionProbe()
{
    State().m_Result = false;
    State().m_Repeats.clear();
}

int32_t NoteActionProbeRepeat(const std::shared_ptr<CHierarchyObject>& action)
{
    auto [entry, added] = State().m_Repeats.try_emplace(action, 0);
    if (!added)
        ++entry->second;
    return entry->second;
}

} // namespace Kelvo
