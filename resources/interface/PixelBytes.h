// The bytes of a decoded image: a byte vector that a decoder may size without
// clearing what it is about to overwrite anyway.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace Kelvo {

// std::allocator's memory, but an element made without a value is left as
// the memory holds it.
template <class T>
struct SUnclearedAllocator
{
    using value_type = T;

    SUnclearedAllocator() noexcept = default;
    template <class U>
    SUnclearedAllocator(const SUnclearedAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return std::allocator<T>().allocate(count); }
    void deallocate(T* at, std::size_t count) noexcept { std::allocator<T>().deallocate(at, count); }
    template <class U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }

    template <class U>
    bool operator==(const SUnclearedAllocator<U>&) const noexcept
    {
        return true;
    }
};

// Behaves as std::vector<uint8_t> does, cleared growth included, is made
// from one and compares with one; only ResizeForOverwrite leaves the new
// bytes as they are, for a writer that fills every one of them next. Copies
// go through memcpy: the standard library copies a vector of any other
// allocator than its own element by element.
class CPixelBytes : public std::vector<std::uint8_t, SUnclearedAllocator<std::uint8_t>>
{
public:
    using Base = std::vector<std::uint8_t, SUnclearedAllocator<std::uint8_t>>;

    CPixelBytes() = default;
    explicit CPixelBytes(size_type count) : Base(count, 0) {}
    CPixelBytes(size_type count, std::uint8_t value) : Base(count, value) {}
    template <std::input_iterator Iterator>
    CPixelBytes(Iterator first, Iterator last)
    {
        assign(first, last);
    }
    CPixelBytes(std::initializer_list<std::uint8_t> bytes) { Copy(bytes.begin(), bytes.size()); }
    CPixelBytes(const std::vector<std::uint8_t>& bytes) { Copy(bytes.data(), bytes.size()); }
    CPixelBytes(const CPixelBytes& other) : Base() { Copy(other.data(), other.size()); }
    CPixelBytes(CPixelBytes&&) noexcept = default;

    CPixelBytes& operator=(const CPixelBytes& other)
    {
        if (this != &other)
            Copy(other.data(), other.size());
        return *this;
    }
    CPixelBytes& operator=(CPixelBytes&&) noexcept = default;
    CPixelBytes& operator=(const std::vector<std::uint8_t>& bytes)
    {
        Copy(bytes.data(), bytes.size());
        return *this;
    }
    CPixelBytes& operator=(std::initializer_list<std::uint8_t> bytes)
    {
        Copy(bytes.begin(), bytes.size());
        return *this;
    }

    void assign(size_type count, std::uint8_t value) { Base::assign(count, value); }
    template <std::input_iterator Iterator>
    void assign(Iterator first, Iterator last)
    {
        if constexpr (std::contiguous_iterator<Iterator> &&
                      std::is_same_v<std::iter_value_t<Iterator>, std::uint8_t>)
            Copy(std::to_address(first), static_cast<size_type>(last - first));
        else
            Base::assign(first, last);
    }
    void assign(std::initializer_list<std::uint8_t> bytes) { Copy(bytes.begin(), bytes.size()); }

    void resize(size_type count) { Base::resize(count, 0); }
    void resize(size_type count, std::uint8_t value) { Base::resize(count, value); }
    void ResizeForOverwrite(size_type count) { Base::resize(count); }

    friend bool operator==(const CPixelBytes& bytes, const std::vector<std::uint8_t>& other)
    {
        return std::equal(bytes.begin(), bytes.end(), other.begin(), other.end());
    }

private:
    void Copy(const std::uint8_t* bytes, size_type count)
    {
        clear();
        ResizeForOverwrite(count);
        if (count != 0)
            std::memcpy(data(), bytes, count);
    }
};

} // namespace Kelvo
