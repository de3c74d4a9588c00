// The storage of one XML document tree: the parser whose buffer holds the
// parsed texts, and an arena with the nodes, their attribute and child
// arrays and the texts set on them. All of it is freed together with the
// document, and a node handed out keeps its whole document alive.
#pragma once

#include "core/engine/XMLSaxParser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CXMLDocument : public std::enable_shared_from_this<CXMLDocument>
{
public:
    CXMLDocument() = default;
    ~CXMLDocument();
    CXMLDocument(const CXMLDocument&) = delete;
    CXMLDocument& operator=(const CXMLDocument&) = delete;

    CXMLSaxParser& GetParser() { return m_Parser; }

    // Uninitialised room for count objects of T, freed with the document;
    // nothing in it is ever destroyed.
    template <typename T>
    T* Allocate(size_t count)
    {
        return static_cast<T*>(Allocate(sizeof(T) * count, alignof(T)));
    }
    // The first block's size, for a document whose size is known.
    void Reserve(size_t bytes);
    // A zero-terminated copy of the text. A previous copy made here is
    // reused when the text fits into it.
    const char* CopyText(const std::string& text, const char* previous);
    // Keeps another document alive as long as this one: the content of a
    // node of this one loaded from a stream.
    void Keep(std::shared_ptr<CXMLDocument> document);

private:
    struct SBlock
    {
        SBlock* previous;
    };

    // Inline: the reader takes room for every node's lists.
    void* Allocate(size_t size, size_t alignment)
    {
        const uintptr_t free = reinterpret_cast<uintptr_t>(m_Free);
        const uintptr_t aligned = (free + alignment - 1) & ~(uintptr_t(alignment) - 1);
        if (m_Free && aligned + size <= reinterpret_cast<uintptr_t>(m_Limit)) {
            m_Free = reinterpret_cast<char*>(aligned + size);
            return reinterpret_cast<void*>(aligned);
        }
        return AllocateInNewBlock(size, alignment);
    }
    void* AllocateInNewBlock(size_t size, size_t alignment);

    CXMLSaxParser m_Parser;
    SBlock* m_Blocks = nullptr;
    char* m_Free = nullptr;
    char* m_Limit = nullptr;
    size_t m_NextBlockSize = 1024;
    std::vector<std::shared_ptr<CXMLDocument>> m_Kept;
};

} // namespace Kelvo
