// One object's instance of an event: the ordered list of its connections,
// each a callable bound to a named function of a target object.
#pragma once

#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Function.h"
#include "core/reflection/TriggerDef.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CRttiClass;

class ITrigger
{
public:
    virtual ~ITrigger() = default;
};

class CTrigger : public ITrigger, public std::enable_shared_from_this<CTrigger>
{
public:
    // Raising results.
    static constexpr int kCalled = 1;
    static constexpr int kNoneCalled = 2;
    static constexpr int kNoInstance = 3;
    static constexpr int kNoCallRecord = 4;

    explicit CTrigger(std::shared_ptr<CTriggerDef> definition) : m_Definition(std::move(definition)) {}
    CTrigger(const CTrigger&) = delete;
    CTrigger& operator=(const CTrigger&) = delete;

    virtual int GetConnectionCount() const = 0;
    // Valid until the connection list next changes; null past the end.
    virtual IFunctionBase* GetConnection(int index) = 0;
    virtual bool AddConnection(const IFunctionBase& callable) = 0;
    virtual bool ConnectFunction(const std::shared_ptr<CRttiClass>& target, const std::string& functionName) = 0;
    virtual bool CopyConnections(const std::shared_ptr<CTrigger>& source, bool clearFirst) = 0;
    virtual bool HasConnection(const std::shared_ptr<CRttiClass>& target, const std::string& functionName);
    // Index of the first connection to that function of that target; -1 when none.
    virtual int FindConnection(const std::shared_ptr<CRttiClass>& target, const std::string& functionName);
    virtual bool CollectCompatibleFunctions(const std::shared_ptr<CRttiClass>& target, std::vector<std::string>& names);
    virtual const std::string& GetName() const;
    virtual std::shared_ptr<CFunctionType> GetFunctionType() const;
    virtual void ClearConnections() = 0;
    virtual bool RemoveConnectionAt(int index) = 0;
    virtual void Reset() = 0;
    virtual CTrigger* GetTriggerObject() { return this; }
    virtual int Fire(int argumentCount, void* const* arguments) = 0;
    virtual IFunctionBase* GetConnectionAt(int index) { return GetConnection(index); }
    virtual std::shared_ptr<CTriggerDef> GetDef() const { return m_Definition; }
    virtual void RemoveAllConnections() = 0;
    // Appends an empty connection.
    virtual IFunctionBase* CreateConnection() = 0;

    int Raise(std::shared_ptr<CRttiClass> sender);
    // data points at the argument value (for a pointer argument, at the pointer).
    int RaiseWithArgument(std::shared_ptr<CRttiClass> sender, void* data);

    bool IsInstanceOf(const CTriggerDef* definition) const { return m_Definition.get() == definition; }

    // Link of the owning object's trigger list.
    const std::shared_ptr<CTrigger>& GetNext() const { return m_Next; }
    void SetNext(std::shared_ptr<CTrigger> next) { m_Next = std::move(next); }

protected:
    // Binds the callable to the target's function of that name.
    static bool BindTargetFunction(const std::shared_ptr<CRttiClass>& target, const std::string& functionName,
                                   IFunctionBase& callable);

    // Counts nested raises on this thread; refuses (with a log line) past
    // the limit instead of overflowing the stack.
    class RaiseDepthGuard
    {
    public:
        explicit RaiseDepthGuard(const CTrigger& trigger);
        ~RaiseDepthGuard();
        bool Entered() const { return m_Entered; }

    private:
        bool m_Entered;
    };

    std::shared_ptr<CTriggerDef> m_Definition;
    std::shared_ptr<CTrigger> m_Next;
};

template <typename F>
class CTriggerImpl : public CTrigger
{
public:
    using CTrigger::CTrigger;

    int GetConnectionCount() const override { return static_cast<int>(m_Connections.size()); }

    IFunctionBase* GetConnection(int index) override
    {
        if (index < 0 || index >= GetConnectionCount())
            return nullptr;
        return &m_Connections[index].m_Function;
    }

    bool AddConnection(const IFunctionBase& callable) override
    {
        std::shared_ptr<CFunctionType> theirs = callable.GetFunctionType();
        std::shared_ptr<CFunctionType> mine = GetFunctionType();
        if (!theirs || !mine || !mine->IsCompatible(theirs))
            return false;
        CallerBase* caller = callable.GetCaller(false);
        if (!caller)
            return false;
        Function<F> connection;
        if (!connection.SetCaller(caller))
            return false;
        Append(std::move(connection));
        return true;
    }

    bool ConnectFunction(const std::shared_ptr<CRttiClass>& target, const std::string& functionName) override
    {
        if (!target)
            return false;
        Function<F> connection;
        if (!BindTargetFunction(target, functionName, connection))
            return false;
        Append(std::move(connection));
        return true;
    }

    bool CopyConnections(const std::shared_ptr<CTrigger>& source, bool clearFirst) override
    {
        auto* other = dynamic_cast<CTriggerImpl<F>*>(source.get());
        std::shared_ptr<CFunctionType> mine = GetFunctionType();
        if (!source || !mine || !source->GetFunctionType() || !mine->IsSame(source->GetFunctionType()) || !other)
            return false;
        if (clearFirst)
            m_Connections.clear();
        // Copy first: the source may be this trigger.
        const std::vector<SConnection> copies = other->m_Connections;
        for (const SConnection& copy : copies)
            Append(copy.m_Function);
        return !copies.empty();
    }

    void ClearConnections() override { m_Connections.clear(); }

    bool RemoveConnectionAt(int index) override
    {
        if (index < 0 || index >= GetConnectionCount())
            return false;
        m_Connections.erase(m_Connections.begin() + index);
        return true;
    }

    void Reset() override { m_Connections.clear(); }

    int Fire(int argumentCount, void* const* arguments) override
    {
        if (argumentCount == 0)
            return kNoCallRecord;
        // A called function may drop the object that owns this trigger.
        std::shared_ptr<CTrigger> keep = weak_from_this().lock();
        RaiseDepthGuard depth(*this);
        if (!depth.Entered())
            return kNoneCalled;
        int called = 0;
        // A called function may add or remove connections. The list stays in
        // serial order, so the next connection is the first one with a later
        // serial than the last called: every connection still connected when
        // its turn comes runs once, and those added during the raise run too.
        std::size_t index = 0;
        while (index < m_Connections.size()) {
            const std::uint64_t serial = m_Connections[index].m_Serial;
            // The copy holds the caller while it runs, even if its connection is removed.
            Function<F> connection = m_Connections[index].m_Function;
            if (connection.InvokeIfCallable(argumentCount, arguments))
                ++called;
            if (index < m_Connections.size() && m_Connections[index].m_Serial == serial)
                ++index;
            else
                index = NextAfter(serial);
        }
        return called > 0 ? kCalled : kNoneCalled;
    }

    void RemoveAllConnections() override { m_Connections.clear(); }

    IFunctionBase* CreateConnection() override
    {
        Append(Function<F>());
        return &m_Connections.back().m_Function;
    }

private:
    struct SConnection
    {
        Function<F> m_Function;
        // Rises with every connection made, so the list is always in serial order.
        std::uint64_t m_Serial;
    };

    void Append(Function<F> function) { m_Connections.push_back({std::move(function), m_NextSerial++}); }

    // Index of the first connection made after the one with that serial
    // (only walked when a removal moved the list under a raise).
    std::size_t NextAfter(std::uint64_t serial) const
    {
        auto next = std::partition_point(m_Connections.begin(), m_Connections.end(),
                                         [serial](const SConnection& entry) { return entry.m_Serial <= serial; });
        return static_cast<std::size_t>(next - m_Connections.begin());
    }

    std::vector<SConnection> m_Connections;
    std::uint64_t m_NextSerial = 0;
};

template <typename F>
std::shared_ptr<CTrigger> cTriggerDefImpl<F>::CreateTrigger()
{
    return std::make_shared<CTriggerImpl<F>>(GetSelf());
}

} // namespace Kelvo
