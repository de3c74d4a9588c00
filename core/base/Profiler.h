// A process-wide timing profiler: per thread, a tree of named scopes with
// their accumulated performance-counter ticks and calls, and a summary that
// folds the trees into one table of per-name statistics.
#pragma once

#include "core/base/Threads.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

namespace ProfilerDetails {

// One row per distinct scope name over all threads.
struct SProfileRow
{
    std::string m_Name;
    uint64_t m_TotalTicks = 0;
    // Each node's ticks less its children's.
    uint64_t m_SelfTicks = 0;
    int32_t m_Calls = 0;
    double m_TotalMs = 0.0;
    double m_SelfMs = 0.0;
    double m_ChildrenMs = 0.0;
    double m_TotalMsPerCall = 0.0;
    double m_SelfMsPerCall = 0.0;
    double m_ChildrenMsPerCall = 0.0;
    // Of the time since the profiler was made.
    double m_TotalPercent = 0.0;
    double m_SelfPercent = 0.0;
    double m_ChildrenPercent = 0.0;
};

class ProfilerImpl
{
public:
    static constexpr size_t kMaxNameLength = 128;
    static constexpr size_t kNodesPerBlock = 256;

    ProfilerImpl();
    ProfilerImpl(const ProfilerImpl&) = delete;
    ProfilerImpl& operator=(const ProfilerImpl&) = delete;

    // Opens the scope of the name (cut to kMaxNameLength) below the calling
    // thread's current scope; the same name there reuses its node.
    void EnterScope(const std::string& name);
    // Closes the calling thread's current scope with the ticks it took; a
    // thread without an open scope changes nothing.
    void LeaveScope(int64_t ticks);

    // Sorted by total ticks, largest first; names of equal totals in name order.
    std::vector<SProfileRow> Summarize() const;

private:
    struct SNode
    {
        std::string m_Name;
        SNode* m_Parent = nullptr;
        std::vector<SNode*> m_Children;
        int64_t m_Ticks = 0;
        int32_t m_Calls = 0;
    };
    struct SThreadTree
    {
        SNode* m_Root = nullptr;
        SNode* m_Current = nullptr;
    };

    SNode* NewNode(const std::string& name, SNode* parent);

    uint32_t m_CreatorThread;
    std::vector<std::unique_ptr<SNode[]>> m_Blocks;
    size_t m_UsedInLastBlock = kNodesPerBlock;
    std::map<uint32_t, SThreadTree> m_Threads;
    int64_t m_Start;
    mutable CriticalSection m_Lock;
};

} // namespace ProfilerDetails

// Made on first use; the same profiler for every caller afterwards.
std::shared_ptr<ProfilerDetails::ProfilerImpl> GetProfiler();
// Called by the engine teardown: the summary is made and dropped, nothing is
// written.
void ShutdownProfiler();

} // namespace Kelvo
