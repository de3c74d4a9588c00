// Callable objects: a connection of an event holds one, bound to a named
// function of a target object through a caller. Copies share the caller.
#pragma once

#include "core/reflection/FunctionSignature.h"
#include "core/reflection/FunctionType.h"
#include "core/reflection/MeskGuid.h"

#include <memory>
#include <string>

namespace Kelvo {

class CFunctionDef;

// What a connection calls through. The reference count is a plain integer:
// events, connections and callers live on the main thread.
class CallerBase
{
public:
    virtual ~CallerBase() = default;
    virtual std::shared_ptr<CFunctionDef> GetFunctionDef() const = 0;
    virtual std::shared_ptr<CFunctionType> GetFunctionType() const = 0;
    virtual MESK_GUID GetTargetId() const = 0;
    virtual void SetTargetId(const MESK_GUID& id) = 0;
    virtual bool IsCallable() const = 0;
    virtual bool HasFunction() const = 0;
    // The result of a function returning bool; false for the others.
    virtual bool Invoke(int argumentCount, void* const* arguments) = 0;
    // IsCallable, then Invoke when it is: true when the function was called.
    // Callers that find their target override it to find it once.
    virtual bool InvokeIfCallable(int argumentCount, void* const* arguments)
    {
        if (!IsCallable())
            return false;
        Invoke(argumentCount, arguments);
        return true;
    }

    void AddRef() { ++m_RefCount; }
    void Release()
    {
        if (--m_RefCount == 0)
            delete this;
    }

private:
    int m_RefCount = 0;
};

// Tags a caller with the return type of the functions it calls.
template <typename R>
class CallerTmp : public CallerBase
{
};

template <typename F>
class NullCaller;

// The caller of an empty connection: nothing bound, never callable.
template <typename R, typename... A>
class NullCaller<R(A...)> : public CallerTmp<R>
{
public:
    std::shared_ptr<CFunctionDef> GetFunctionDef() const override { return {}; }
    std::shared_ptr<CFunctionType> GetFunctionType() const override { return {}; }
    MESK_GUID GetTargetId() const override { return MESK_GUID(); }
    void SetTargetId(const MESK_GUID&) override {}
    bool IsCallable() const override { return false; }
    bool HasFunction() const override { return false; }
    bool Invoke(int, void* const*) override { return false; }
};

class IFunctionBase
{
public:
    virtual ~IFunctionBase() = default;
    virtual bool IsCallable() const = 0;
    virtual const std::string& GetFunctionName() const = 0;
    virtual MESK_GUID GetTargetId() const = 0;
    virtual void Reset() = 0;
    virtual std::shared_ptr<CFunctionType> GetFunctionType() const = 0;
    // With any = false only a caller that has a function bound, else null.
    virtual CallerBase* GetCaller(bool any) const = 0;
    virtual bool Invoke(int argumentCount, void* const* arguments) = 0;
    // Refused (false, old caller kept) when this callable's type does not
    // accept the caller's type.
    virtual bool SetCaller(CallerBase* caller) = 0;
    virtual void ReleaseCaller() = 0;

    std::shared_ptr<CFunctionDef> GetFunctionDef() const
    {
        CallerBase* caller = GetCaller(false);
        return caller ? caller->GetFunctionDef() : std::shared_ptr<CFunctionDef>();
    }
};

// Tags a callable with the return type of the functions it may call.
template <typename R>
class FunctionLowBase : public IFunctionBase
{
};

template <typename F>
class Function;

template <typename R, typename... A>
class Function<R(A...)> : public FunctionLowBase<R>
{
public:
    Function() { Take(new NullCaller<R(A...)>()); }
    Function(const Function& other) { Take(other.m_Caller); }
    Function& operator=(const Function& other)
    {
        if (this != &other) {
            CallerBase* old = m_Caller;
            m_Caller = nullptr;
            Take(other.m_Caller);
            if (old)
                old->Release();
        }
        return *this;
    }
    ~Function() override { ReleaseCaller(); }

    bool IsCallable() const override
    {
        CallerBase* caller = GetCaller(false);
        return caller && caller->IsCallable();
    }

    const std::string& GetFunctionName() const override;

    MESK_GUID GetTargetId() const override
    {
        CallerBase* caller = GetCaller(false);
        return caller ? caller->GetTargetId() : MESK_GUID();
    }

    void Reset() override
    {
        ReleaseCaller();
        Take(new NullCaller<R(A...)>());
    }

    std::shared_ptr<CFunctionType> GetFunctionType() const override { return SignatureType<R(A...)>::Get(); }

    CallerBase* GetCaller(bool any) const override
    {
        if (any)
            return m_Caller;
        return m_Caller && m_Caller->HasFunction() ? m_Caller : nullptr;
    }

    bool Invoke(int argumentCount, void* const* arguments) override
    {
        return m_Caller ? m_Caller->Invoke(argumentCount, arguments) : false;
    }

    // What a raise does with each connection: the call when it is callable,
    // true when the call was made.
    bool InvokeIfCallable(int argumentCount, void* const* arguments)
    {
        CallerBase* caller = GetCaller(false);
        return caller && caller->InvokeIfCallable(argumentCount, arguments);
    }

    bool SetCaller(CallerBase* caller) override
    {
        if (caller) {
            std::shared_ptr<CFunctionType> theirs = caller->GetFunctionType();
            std::shared_ptr<CFunctionType> mine = GetFunctionType();
            if (!theirs || !mine || !mine->IsCompatible(theirs))
                return false;
        }
        CallerBase* old = m_Caller;
        m_Caller = nullptr;
        Take(caller ? caller : new NullCaller<R(A...)>());
        if (old)
            old->Release();
        return true;
    }

    void ReleaseCaller() override
    {
        if (m_Caller)
            m_Caller->Release();
        m_Caller = nullptr;
    }

private:
    void Take(CallerBase* caller)
    {
        m_Caller = caller;
        if (m_Caller)
            m_Caller->AddRef();
    }

    CallerBase* m_Caller = nullptr;
};

const std::string& FunctionNameOf(const IFunctionBase& function);

template <typename R, typename... A>
const std::string& Function<R(A...)>::GetFunctionName() const
{
    return FunctionNameOf(*this);
}

} // namespace Kelvo
