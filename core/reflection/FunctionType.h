// Interned function signatures: equal signatures share one object, so pointer
// identity means equal signatures.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace Kelvo {

class CFunctionType
{
public:
    static constexpr int kMaxArguments = 10;

    virtual ~CFunctionType() = default;
    // A type with more arguments accepts one that takes a leading part of
    // them: same return type, other's arguments equal to this one's first ones.
    virtual bool IsCompatible(const std::shared_ptr<CFunctionType>& other) const = 0;
    virtual bool IsSame(const std::shared_ptr<CFunctionType>& other) const = 0;
};

class CFunctionTypeImpl : public CFunctionType
{
public:
    struct Pair
    {
        uint32_t m_Flags = 0;
        int32_t m_TypeNumber = 0;
        auto operator<=>(const Pair&) const = default;
    };
    struct Key
    {
        int32_t m_ArgumentCount = 0;
        uint32_t m_ReturnFlags = 0;
        int32_t m_ReturnTypeNumber = 0;
        std::array<Pair, kMaxArguments> m_Arguments{};
        auto operator<=>(const Key&) const = default;
    };

    explicit CFunctionTypeImpl(const Key& key) : m_Key(key) {}

    bool IsCompatible(const std::shared_ptr<CFunctionType>& other) const override;
    bool IsSame(const std::shared_ptr<CFunctionType>& other) const override;

    const Key& GetKey() const { return m_Key; }
    int32_t GetArgumentCount() const { return m_Key.m_ArgumentCount; }

private:
    Key m_Key;
};

// The one type of a signature; empty for more than ten arguments. Interned
// types live as long as the program.
std::shared_ptr<CFunctionType> InternFunctionType(const CFunctionTypeImpl::Key& key);

} // namespace Kelvo
