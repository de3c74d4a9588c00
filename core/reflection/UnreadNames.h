// The names a stored object gave that its class takes nowhere: fields that no
// field, legacy field or legacy hook takes, and events that give no trigger.
// A map's loader collects them per object to tell the author; the readers of
// the stored forms note them into the collector the loading thread set up.
#pragma once

#include <string>
#include <vector>

namespace Kelvo {

struct SUnreadNames
{
    // Each name once, in the order first met.
    std::vector<std::string> Fields;
    std::vector<std::string> Events;

    bool Empty() const { return Fields.empty() && Events.empty(); }
};

// While it lives, this thread's notes go into the names given; the collector
// before it comes back at its end.
class CUnreadNamesScope
{
public:
    explicit CUnreadNamesScope(SUnreadNames& names);
    ~CUnreadNamesScope();
    CUnreadNamesScope(const CUnreadNamesScope&) = delete;
    CUnreadNamesScope& operator=(const CUnreadNamesScope&) = delete;

private:
    SUnreadNames* m_Previous;
};

// Without a collector on the thread the name is dropped, as before.
void NoteUnreadField(const std::string& name);
void NoteUnreadEvent(const std::string& name);

} // namespace Kelvo
