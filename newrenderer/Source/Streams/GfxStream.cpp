#include "newrenderer/Source/Streams/GfxStream.h"

#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/Stream.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Kelvo {

CGfxStream::CGfxStream(const std::string& path, bool load)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (files)
        m_Stream = files->OpenFileEx(path, false);
    if (m_Stream && load)
        LoadWhole();
}

CGfxStream::CGfxStream(std::shared_ptr<IStreamReader> stream, bool load) : m_Stream(std::move(stream))
{
    if (m_Stream && load)
        LoadWhole();
}

CGfxStream::CGfxStream(const void* data, std::uint32_t size)
    : m_Buffer(static_cast<const std::uint8_t*>(data)), m_BufferSize(data ? size : 0)
{
}

CGfxStream::~CGfxStream() = default;

// One read of the whole stream; what it does not deliver stays zero, so the
// buffer always has the size the stream reported. An empty stream keeps no
// buffer and the reads go on to the engine stream.
void CGfxStream::LoadWhole()
{
    const std::uint32_t size = m_Stream->GetSize();
    if (size == 0)
        return;
    m_Owned.assign(size, 0);
    m_Stream->Read(m_Owned.data(), static_cast<int>(std::min<std::uint32_t>(size, INT_MAX)));
    m_Buffer = m_Owned.data();
    m_BufferSize = size;
}

std::uint32_t CGfxStream::Read(void* destination, std::uint32_t count)
{
    if (m_Buffer) {
        const std::uint32_t n = std::min(count, m_BufferSize - m_Position);
        if (n > 0)
            std::memcpy(destination, m_Buffer + m_Position, n);
        m_Position += n;
        return n;
    }
    if (!m_Stream)
        return 0;
    const int got = m_Stream->Read(destination, static_cast<int>(std::min<std::uint32_t>(count, INT_MAX)));
    return got > 0 ? static_cast<std::uint32_t>(got) : 0;
}

bool CGfxStream::Seek(std::uint32_t position)
{
    if (m_Buffer) {
        if (position > m_BufferSize)
            return false;
        m_Position = position;
        return true;
    }
    if (!m_Stream)
        return false;
    m_Stream->Seek(position);
    return m_Stream->GetPosition() == position;
}

std::uint32_t CGfxStream::Tell()
{
    if (m_Buffer)
        return m_Position;
    return m_Stream ? m_Stream->GetPosition() : 0;
}

std::uint32_t CGfxStream::GetSize()
{
    if (m_Buffer)
        return m_BufferSize;
    return m_Stream ? m_Stream->GetSize() : 0;
}

std::uint32_t CGfxStream::GetRemaining()
{
    const std::uint32_t size = GetSize();
    const std::uint32_t position = Tell();
    return position < size ? size - position : 0;
}

} // namespace Kelvo
