// The one kind of stream the graphics code reads through: either a window on
// an engine stream, or bytes in memory (the whole file read at once, or a
// block the caller lends).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IStreamReader;

class CGfxStream
{
public:
    // Opens the file through the engine core's file system; with load set,
    // a non-empty file is read whole into a buffer of its own.
    CGfxStream(const std::string& path, bool load);
    CGfxStream(std::shared_ptr<IStreamReader> stream, bool load);
    // A read-only view: the caller keeps the block alive and frees it.
    CGfxStream(const void* data, std::uint32_t size);
    virtual ~CGfxStream();
    CGfxStream(const CGfxStream&) = delete;
    CGfxStream& operator=(const CGfxStream&) = delete;

    // Up to count bytes; the count read, 0 at the end.
    std::uint32_t Read(void* destination, std::uint32_t count);
    // An absolute position; a buffer allows its size but nothing past it.
    bool Seek(std::uint32_t position);
    std::uint32_t Tell();
    std::uint32_t GetSize();
    bool IsValid() const { return m_Buffer != nullptr || m_Stream != nullptr; }

    // The bytes of a buffered stream or memory view, null otherwise.
    const std::uint8_t* GetBuffer() const { return m_Buffer; }
    // Bytes between the position and the end.
    std::uint32_t GetRemaining();

private:
    void LoadWhole();

    std::shared_ptr<IStreamReader> m_Stream;
    std::vector<std::uint8_t> m_Owned;
    const std::uint8_t* m_Buffer = nullptr;
    std::uint32_t m_BufferSize = 0;
    std::uint32_t m_Position = 0;
};

} // namespace Kelvo
