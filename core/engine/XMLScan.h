// The searches of the XML tokenizer. The search for one of two bytes comes
// as a byte loop and as a search of 16 bytes a step (SSE2, always there on
// x86-64; on other targets both are the byte loop); the byte loop is the
// reference the tests hold the other to. The block search reads whole
// blocks: the buffer searched must be followed by kXmlScanPadding bytes.
// Names and white space are searched byte by byte: their runs are short, and
// a predicted byte loop lets the next step start before the search has read
// its bytes, where a block search makes it wait for the block (a word's test
// of their first bytes was tried, and waits as long).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Kelvo {

constexpr size_t kXmlScanPadding = 16;

// The reader's steps are short and each waits for the one before: they are
// worth inlining whole.
#if defined(__GNUC__)
#define KELVO_XML_INLINE __attribute__((always_inline))
#else
#define KELVO_XML_INLINE
#endif

// Byte classes of the tokenizer.
enum : uint8_t
{
    XML_CLASS_WHITE = 1,         // any byte of value 32 or less
    XML_CLASS_TAG_NAME_END = 2,  // "/" and ">"
    XML_CLASS_ATTRIBUTE_END = 4, // "="
};

constexpr std::array<uint8_t, 256> MakeXmlClasses()
{
    std::array<uint8_t, 256> classes{};
    for (int c = 0; c <= 32; ++c)
        classes[c] = XML_CLASS_WHITE;
    classes['/'] = XML_CLASS_TAG_NAME_END;
    classes['>'] = XML_CLASS_TAG_NAME_END;
    classes['='] = XML_CLASS_ATTRIBUTE_END;
    return classes;
}

inline constexpr std::array<uint8_t, 256> kXmlClasses = MakeXmlClasses();

inline bool IsXmlWhiteSpace(char c)
{
    return kXmlClasses[static_cast<unsigned char>(c)] & XML_CLASS_WHITE;
}

// The first byte from at that is a or b, or end.
KELVO_XML_INLINE inline const char* XmlFindEitherByBytes(const char* at, const char* end, char a, char b)
{
    while (at < end && *at != a && *at != b)
        ++at;
    return at;
}

// The first byte from at of the classes given, white space among them, so
// that the zero after the buffer stops the search.
template <uint8_t Classes>
KELVO_XML_INLINE inline const char* XmlFindClass(const char* at)
{
    static_assert(Classes & XML_CLASS_WHITE, "only white space stops at the buffer's end");
    while (!(kXmlClasses[static_cast<unsigned char>(*at)] & Classes))
        ++at;
    return at;
}

// The first byte from at that is not white space, or end.
KELVO_XML_INLINE inline const char* XmlSkipWhite(const char* at, const char* end)
{
    while (at < end && IsXmlWhiteSpace(*at))
        ++at;
    return at;
}

// The first a or b among the 8 bytes from at that come before end, or null
// when none is there: one word's test, for short texts and values whose end
// a block search finds later than a look at their first bytes. Reads 8 bytes
// from at, which the padding allows.
KELVO_XML_INLINE inline const char* XmlFindEitherNear(const char* at, const char* end, char a, char b)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native != std::endian::little)
        word = __builtin_bswap64(word);
    // A byte equal to the one sought becomes zero and marks its high bit; a
    // borrow may mark bytes above the lowest zero, never below it, so the
    // lowest mark is exact.
    const auto zeros = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    const uint64_t found = zeros(word ^ (kOnes * static_cast<unsigned char>(a))) |
                           zeros(word ^ (kOnes * static_cast<unsigned char>(b)));
    if (!found)
        return nullptr;
    const char* const first = at + (__builtin_ctzll(found) >> 3);
    return first < end ? first : nullptr;
}

#if defined(__SSE2__)

KELVO_XML_INLINE inline const char* XmlFindEither(const char* at, const char* end, char a, char b)
{
    const __m128i first = _mm_set1_epi8(a);
    const __m128i second = _mm_set1_epi8(b);
    for (; at < end; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, first), _mm_cmpeq_epi8(bytes, second)));
        if (found)
            return std::min(at + __builtin_ctz(static_cast<unsigned>(found)), end);
    }
    return end;
}

#else

KELVO_XML_INLINE inline const char* XmlFindEither(const char* at, const char* end, char a, char b)
{
    return XmlFindEitherByBytes(at, end, a, b);
}

#endif

} // namespace Kelvo
