// Named member functions that a class publishes, and the callers that bind a
// callable object to one of them on a target found again by id at each call.
#pragma once

#include "core/engine/interface/IMesk.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Function.h"
#include "core/reflection/ObjectRegistry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Kelvo {

class CRttiClass;
class CClassTypeInfo;

// Flags and type record of a return value or an argument.
struct SArgumentDescriptor
{
    uint32_t m_Flags = 0;
    std::weak_ptr<CTypeInfo> m_Type;
};

// "%d.%s": the flags and the type's name; empty when the record is gone.
std::string FormatArgumentType(const SArgumentDescriptor& descriptor);

class CFunctionDef
{
public:
    // The function may be called with text arguments (CallDirect).
    static constexpr uint32_t kFlagDirectCall = 0x2;

    CFunctionDef(const std::string& name, uint32_t flags);
    virtual ~CFunctionDef() = default;
    CFunctionDef(const CFunctionDef&) = delete;
    CFunctionDef& operator=(const CFunctionDef&) = delete;

    // Binds the callable to this function of the object with the given id.
    virtual bool BindCaller(IFunctionBase& callable, const MESK_GUID& target);
    // Calls the function with its arguments given as texts; the result is always false.
    virtual bool CallDirect(const std::string* texts, int count, CRttiClass* object);
    // Binds the type records and builds the function type and the signature text.
    virtual bool Resolve();
    // arguments[0] points at the call record, the following ones at the
    // declared arguments. The result of a function returning bool, else false.
    virtual bool Invoke(int argumentCount, void* const* arguments, CRttiClass* target);

    const std::string& GetName() const { return m_Name; }
    const std::string& GetSignature() const { return m_Signature; }
    std::shared_ptr<CFunctionType> GetFunctionType() const { return m_FunctionType; }
    std::shared_ptr<CClassTypeInfo> GetOwnerType() const { return m_Owner.lock(); }
    std::shared_ptr<CFunctionDef> GetNextOverload() const { return m_NextOverload.lock(); }
    void SetNextOverload(const std::shared_ptr<CFunctionDef>& previous) { m_NextOverload = previous; }
    std::shared_ptr<CFunctionDef> GetSelf() const { return m_Self.lock(); }
    void SetSelf(const std::shared_ptr<CFunctionDef>& self) { m_Self = self; }
    // Null when the index is negative or not below the argument count.
    const SArgumentDescriptor* GetArgument(int index) const;
    const SArgumentDescriptor& GetReturnDescriptor() const { return m_Return; }
    int32_t GetArgumentCount() const { return m_ArgumentCount; }
    uint32_t GetFlags() const { return m_Flags; }
    bool IsResolved() const { return m_Resolved; }
    int32_t GetFunctionNumber() const { return m_FunctionNumber; }

protected:
    // The common steps of resolution, given the records the signature names.
    bool ResolveWith(const std::shared_ptr<CTypeInfo>& returnType, const std::shared_ptr<CTypeInfo>* argumentTypes,
                     int count, const std::shared_ptr<CClassTypeInfo>& owner);

    uint32_t m_Flags;
    SArgumentDescriptor* m_Arguments = nullptr;
    SArgumentDescriptor m_Return;
    std::weak_ptr<CClassTypeInfo> m_Owner;
    std::shared_ptr<CFunctionType> m_FunctionType;
    std::weak_ptr<CFunctionDef> m_NextOverload;
    std::string m_Signature;
    std::string m_Name;
    int32_t m_ArgumentCount = 0;
    bool m_Resolved = false;
    std::weak_ptr<CFunctionDef> m_Self;
    int32_t m_FunctionNumber;
};

// Caller bound to a function of class C: it keeps the target's id, never the
// target, and finds the target again through the object registry. Between
// raises it remembers what it found, and uses that again only while it
// stands for what the registry would answer now.
template <typename R, typename C>
class cCallerMid : public CallerTmp<R>
{
public:
    cCallerMid(const MESK_GUID& target, CFunctionDef* definition) : m_Target(target), m_Definition(definition) {}

    std::shared_ptr<CFunctionDef> GetFunctionDef() const override
    {
        return m_Definition ? m_Definition->GetSelf() : std::shared_ptr<CFunctionDef>();
    }
    std::shared_ptr<CFunctionType> GetFunctionType() const override
    {
        return m_Definition ? m_Definition->GetFunctionType() : std::shared_ptr<CFunctionType>();
    }
    MESK_GUID GetTargetId() const override { return m_Target; }
    void SetTargetId(const MESK_GUID& id) override
    {
        m_Target = id;
        m_Found.reset();
    }
    bool IsCallable() const override { return m_Definition && ResolveTarget(); }
    bool HasFunction() const override { return m_Definition != nullptr; }
    bool Invoke(int argumentCount, void* const* arguments) override
    {
        // Held for the call: the function may destroy its own object.
        std::shared_ptr<C> target = ResolveTarget();
        if (!target || !m_Definition)
            return false;
        return m_Definition->Invoke(argumentCount, arguments, target.get());
    }
    bool InvokeIfCallable(int argumentCount, void* const* arguments) override
    {
        std::shared_ptr<C> target = m_Definition ? ResolveTarget() : nullptr;
        if (!target)
            return false;
        m_Definition->Invoke(argumentCount, arguments, target.get());
        return true;
    }

private:
    std::shared_ptr<C> ResolveTarget() const
    {
        IMesk* core = GetMeskInstance();
        if (!core)
            return {};
        // Read before any lookup: a write after it makes the next call look again.
        const uint64_t generation = GetObjectRegistry().GetGeneration();
        if (core == m_FoundBy && generation == m_FoundAt) {
            // The registry has not changed since; the object must still be in
            // a map under the same id, or a core of its own may answer otherwise.
            std::shared_ptr<C> found = m_Found.lock();
            if (found && found->IsFlag0Set() && found->GetGUID() == m_Target)
                return found;
        }
        std::shared_ptr<C> found = std::dynamic_pointer_cast<C>(core->FindObjectByGuid(m_Target));
        m_Found = found;
        m_FoundBy = core;
        m_FoundAt = generation;
        return found;
    }

    MESK_GUID m_Target;
    // Definitions live in their class records for the whole run.
    CFunctionDef* m_Definition;
    // What the last lookup found, through which core and at which registry
    // generation; never keeps the target alive.
    mutable std::weak_ptr<C> m_Found;
    mutable IMesk* m_FoundBy = nullptr;
    mutable uint64_t m_FoundAt = 0;
};

namespace FunctionDetail {

template <typename... T>
struct Parameters
{
    static constexpr bool kTakesCallInfo = false;
    using Declared = std::tuple<std::remove_cvref_t<T>...>;
};

// The call record is passed implicitly and is no declared argument.
template <typename... T>
struct Parameters<const SEventCallInfo&, T...>
{
    static constexpr bool kTakesCallInfo = true;
    using Declared = std::tuple<std::remove_cvref_t<T>...>;
};

// Text arguments of direct calls exist for bool and vec2 only.
bool TextToArgument(const std::string& text, bool& out);
bool TextToArgument(const std::string& text, vec2& out);
template <typename T>
bool TextToArgument(const std::string&, T&)
{
    return false;
}

} // namespace FunctionDetail

template <typename M>
class CFunctionDefImpl;

template <typename C, typename R, typename... P>
class CFunctionDefImpl<R (C::*)(P...)> : public CFunctionDef
{
    static_assert(std::is_void_v<R> || std::is_same_v<R, bool>, "published functions return void or bool");
    using Shape = FunctionDetail::Parameters<P...>;
    using Declared = typename Shape::Declared;
    static constexpr int kCount = static_cast<int>(std::tuple_size_v<Declared>);

public:
    using Method = R (C::*)(P...);

    CFunctionDefImpl(const std::string& name, Method method, uint32_t flags) : CFunctionDef(name, flags), m_Method(method)
    {
        m_Arguments = m_Descriptors.data();
    }

    bool BindCaller(IFunctionBase& callable, const MESK_GUID& target) override
    {
        if (!dynamic_cast<FunctionLowBase<R>*>(&callable))
            return false;
        auto* caller = new cCallerMid<R, C>(target, this);
        caller->AddRef();
        const bool bound = callable.SetCaller(caller);
        caller->Release(); // destroys a refused caller
        return bound;
    }

    bool Resolve() override
    {
        if (m_Resolved)
            return true;
        return ResolveArguments(std::make_index_sequence<kCount>());
    }

    bool Invoke(int argumentCount, void* const* arguments, CRttiClass* target) override
    {
        C* object = dynamic_cast<C*>(target);
        // A raise that carries fewer values than the function takes calls nothing.
        if (!object || !arguments || argumentCount < 1 + kCount || (Shape::kTakesCallInfo && !arguments[0]))
            return false;
        return Call(object, arguments, std::make_index_sequence<kCount>());
    }

    bool CallDirect(const std::string* texts, int count, CRttiClass* object) override
    {
        // A function of no arguments needs no texts.
        if (!(m_Flags & kFlagDirectCall) || count < kCount || (kCount > 0 && !texts))
            return false;
        C* target = dynamic_cast<C*>(object);
        if (!target)
            return false;
        Declared values{};
        if (!ConvertTexts(texts, values, std::make_index_sequence<kCount>()))
            return false;
        SEventCallInfo record;
        std::array<void*, kCount + 1> arguments{};
        arguments[0] = &record;
        std::apply([&](auto&... value) {
            int i = 1;
            ((arguments[i++] = static_cast<void*>(&value)), ...);
        }, values);
        Invoke(kCount + 1, arguments.data(), target);
        return false;
    }

private:
    template <std::size_t... I>
    bool ResolveArguments(std::index_sequence<I...>)
    {
        const std::shared_ptr<CTypeInfo> types[] = {ArgumentRecord<std::tuple_element_t<I, Declared>>::Get()..., nullptr};
        return ResolveWith(ArgumentRecord<R>::Get(), types, kCount, C::GetStaticTypeInfo());
    }

    template <std::size_t... I>
    R Apply(C* object, void* const* arguments, std::index_sequence<I...>) const
    {
        if constexpr (Shape::kTakesCallInfo)
            return (object->*m_Method)(*static_cast<SEventCallInfo*>(arguments[0]),
                                       *static_cast<std::tuple_element_t<I, Declared>*>(arguments[1 + I])...);
        else
            return (object->*m_Method)(*static_cast<std::tuple_element_t<I, Declared>*>(arguments[1 + I])...);
    }

    template <std::size_t... I>
    bool Call(C* object, void* const* arguments, std::index_sequence<I...> sequence)
    {
        if constexpr (std::is_void_v<R>) {
            Apply(object, arguments, sequence);
            return false;
        } else {
            return Apply(object, arguments, sequence);
        }
    }

    template <std::size_t... I>
    static bool ConvertTexts(const std::string* texts, Declared& values, std::index_sequence<I...>)
    {
        return (FunctionDetail::TextToArgument(texts[I], std::get<I>(values)) && ...);
    }

    Method m_Method;
    std::array<SArgumentDescriptor, kCount> m_Descriptors{};
};

// A new definition in a shared pointer with its self reference set. A virtual
// member function reaches the override of the target's class.
template <typename M>
std::shared_ptr<CFunctionDef> CreateFunctionDef(std::shared_ptr<CFunctionDef>& out, const std::string& name, M method,
                                                uint32_t flags = 0)
{
    out = std::make_shared<CFunctionDefImpl<M>>(name, method, flags);
    out->SetSelf(out);
    return out;
}

} // namespace Kelvo
