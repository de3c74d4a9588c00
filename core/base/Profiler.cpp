#include "core/base/Profiler.h"

#include "platform/sys/os/Thread.h"
#include "core/base/Clock.h"

#include <algorithm>

namespace Kelvo {

namespace ProfilerDetails {

ProfilerImpl::ProfilerImpl() : m_CreatorThread(os::GetCurrentThreadId()), m_Start(GetPerformanceCounter()) {}

ProfilerImpl::SNode* ProfilerImpl::NewNode(const std::string& name, SNode* parent)
{
    if (m_UsedInLastBlock == kNodesPerBlock) {
        m_Blocks.push_back(std::make_unique<SNode[]>(kNodesPerBlock));
        m_UsedInLastBlock = 0;
    }
    SNode* node = &m_Blocks.back()[m_UsedInLastBlock++];
    node->m_Name = name.substr(0, kMaxNameLength);
    node->m_Parent = parent;
    return node;
}

void ProfilerImpl::EnterScope(const std::string& name)
{
    ScopedLock lock(m_Lock);
    SThreadTree& tree = m_Threads[os::GetCurrentThreadId()];
    if (!tree.m_Root)
        tree.m_Current = tree.m_Root = NewNode({}, nullptr);
    const std::string key = name.substr(0, kMaxNameLength);
    auto& children = tree.m_Current->m_Children;
    auto found = std::find_if(children.begin(), children.end(), [&](SNode* child) { return child->m_Name == key; });
    SNode* node = found != children.end() ? *found : children.emplace_back(NewNode(key, tree.m_Current));
    tree.m_Current = node;
}

void ProfilerImpl::LeaveScope(int64_t ticks)
{
    ScopedLock lock(m_Lock);
    auto it = m_Threads.find(os::GetCurrentThreadId());
    if (it == m_Threads.end() || it->second.m_Current == it->second.m_Root)
        return;
    SNode* node = it->second.m_Current;
    node->m_Ticks += ticks;
    ++node->m_Calls;
    it->second.m_Current = node->m_Parent;
}

std::vector<SProfileRow> ProfilerImpl::Summarize() const
{
    ScopedLock lock(m_Lock);
    const int64_t now = GetPerformanceCounter();
    const int64_t frequency = GetPerformanceFrequency();
    const int64_t elapsed = now - m_Start;

    std::map<std::string, SProfileRow> byName;
    std::vector<const SNode*> pending;
    for (const auto& [thread, tree] : m_Threads)
        if (tree.m_Root)
            pending.insert(pending.end(), tree.m_Root->m_Children.begin(), tree.m_Root->m_Children.end());
    while (!pending.empty()) {
        const SNode* node = pending.back();
        pending.pop_back();
        int64_t childTicks = 0;
        for (const SNode* child : node->m_Children) {
            childTicks += child->m_Ticks;
            pending.push_back(child);
        }
        SProfileRow& row = byName[node->m_Name];
        row.m_Name = node->m_Name;
        row.m_TotalTicks += static_cast<uint64_t>(std::max<int64_t>(node->m_Ticks, 0));
        // A scope still open has no ticks yet while its closed children do;
        // its own time is then none rather than a wrapped-around count.
        row.m_SelfTicks += static_cast<uint64_t>(std::max<int64_t>(node->m_Ticks - childTicks, 0));
        row.m_Calls += node->m_Calls;
    }

    std::vector<SProfileRow> rows;
    rows.reserve(byName.size());
    for (auto& [name, row] : byName) {
        const double toMs = frequency > 0 ? 1000.0 / static_cast<double>(frequency) : 0.0;
        row.m_TotalMs = static_cast<double>(row.m_TotalTicks) * toMs;
        row.m_SelfMs = static_cast<double>(row.m_SelfTicks) * toMs;
        row.m_ChildrenMs = row.m_TotalMs - row.m_SelfMs;
        if (row.m_Calls > 0) {
            row.m_TotalMsPerCall = row.m_TotalMs / row.m_Calls;
            row.m_SelfMsPerCall = row.m_SelfMs / row.m_Calls;
            row.m_ChildrenMsPerCall = row.m_ChildrenMs / row.m_Calls;
        }
        if (elapsed > 0) {
            row.m_TotalPercent = static_cast<double>(row.m_TotalTicks) * 100.0 / static_cast<double>(elapsed);
            row.m_SelfPercent = static_cast<double>(row.m_SelfTicks) * 100.0 / static_cast<double>(elapsed);
        } else {
            row.m_TotalPercent = 100.0;
            row.m_SelfPercent = 0.0;
        }
        row.m_ChildrenPercent = row.m_TotalPercent - row.m_SelfPercent;
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SProfileRow& a, const SProfileRow& b) { return a.m_TotalTicks > b.m_TotalTicks; });
    return rows;
}

} // namespace ProfilerDetails

std::shared_ptr<ProfilerDetails::ProfilerImpl> GetProfiler()
{
    // Never destroyed: teardown may run during exit.
    static CriticalSection* s_Lock = new CriticalSection;
    static std::shared_ptr<ProfilerDetails::ProfilerImpl>* s_Profiler =
        new std::shared_ptr<ProfilerDetails::ProfilerImpl>;
    ScopedLock lock(*s_Lock);
    if (!*s_Profiler)
        *s_Profiler = std::make_shared<ProfilerDetails::ProfilerImpl>();
    return *s_Profiler;
}

void ShutdownProfiler()
{
    GetProfiler()->Summarize();
}

} // namespace Kelvo
