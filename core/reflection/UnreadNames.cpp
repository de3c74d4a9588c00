#include "core/reflection/UnreadNames.h"

#include <algorithm>

namespace Kelvo {
namespace {

thread_local SUnreadNames* t_Current = nullptr;

void NoteOnce(std::vector<std::string>& names, const std::string& name)
{
    // A number the dictionary lacks gives no name to tell.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

} // namespace

CUnreadNamesScope::CUnreadNamesScope(SUnreadNames& names)
    : m_Previous(t_Current)
{
    t_Current = &names;
}

CUnreadNamesScope::~CUnreadNamesScope()
{
    t_Current = m_Previous;
}

void NoteUnreadField(const std::string& name)
{
    if (t_Current)
        NoteOnce(t_Current->Fields, name);
}

void NoteUnreadEvent(const std::string& name)
{
    if (t_Current)
        NoteOnce(t_Current->Events, name);
}

} // namespace Kelvo
