#include "core/engine/XMLDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace Kelvo {

namespace {

// Blocks stay below the C library's threshold for mapping memory of its own:
// mapped blocks come back as fresh pages on every parse, and each first touch
// of a page costs far more than the parse itself on some machines.
constexpr size_t kMaxBlockGrowth = size_t(64) << 10;

// Copies made by CopyText carry their room in front of the text.
using TextRoom = uint32_t;

} // namespace

CXMLDocument::~CXMLDocument()
{
    while (m_Blocks) {
        SBlock* previous = m_Blocks->previous;
        ::operator delete(m_Blocks);
        m_Blocks = previous;
    }
}

void CXMLDocument::Reserve(size_t bytes)
{
    if (!m_Blocks)
        m_NextBlockSize = std::max(m_NextBlockSize, bytes);
}

void* CXMLDocument::AllocateInNewBlock(size_t size, size_t alignment)
{
    const size_t header = (sizeof(SBlock) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    const size_t room = std::max(m_NextBlockSize, size + alignment);
    auto* block = static_cast<SBlock*>(::operator new(header + room));
    block->previous = m_Blocks;
    m_Blocks = block;
    m_Free = reinterpret_cast<char*>(block) + header;
    m_Limit = m_Free + room;
    // Blocks grow with the document, up to a size past which growing saves
    // nothing.
    m_NextBlockSize = std::min(std::max(m_NextBlockSize, room) * 2, std::max(room, kMaxBlockGrowth));
    return Allocate(size, alignment);
}

const char* CXMLDocument::CopyText(const std::string& text, const char* previous)
{
    const size_t size = text.size() + 1;
    if (previous && !m_Parser.HoldsText(previous)) {
        TextRoom room;
        std::memcpy(&room, previous - sizeof(TextRoom), sizeof(TextRoom));
        if (size <= room) {
            char* reused = const_cast<char*>(previous);
            std::memcpy(reused, text.c_str(), size);
            return reused;
        }
    }
    char* copy = Allocate<char>(sizeof(TextRoom) + size);
    const TextRoom room = static_cast<TextRoom>(std::min<size_t>(size, UINT32_MAX));
    std::memcpy(copy, &room, sizeof(TextRoom));
    std::memcpy(copy + sizeof(TextRoom), text.c_str(), size);
    return copy + sizeof(TextRoom);
}

void CXMLDocument::Keep(std::shared_ptr<CXMLDocument> document)
{
    m_Kept.push_back(std::move(document));
}

} // namespace Kelvo
