// A map's bytes in its source (XML) or compiled form, and a new map read
// from them: the trip every map object's stored state must survive.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/MapFileSupport.h"
#include "core/reflection/ChunkReader.h"

namespace Kelvo::Test {

enum class EMapForm
{
    Source,
    Compiled,
};

// Empty when the map could not be written.
inline std::vector<uint8_t> WriteMapForm(CHierarchy& map, EMapForm form)
{
    auto writer = std::make_shared<CMemoryStreamWriter>();
    const bool written = form == EMapForm::Source ? map.SaveXmlDocument(writer) : map.SaveBinary(writer);
    return written ? writer->GetData() : std::vector<uint8_t>();
}

// A new map holding what the bytes describe, of the project when one is
// given (as a loaded save's map is); read it while no map with the same
// objects is open, or the ids clash.
inline std::shared_ptr<CHierarchy> ReadMapForm(const std::vector<uint8_t>& bytes, EMapForm form,
                                               bool openedByTools = false,
                                               const std::shared_ptr<CHierarchyObject>& project = nullptr)
{
    auto map = CHierarchy::Create(openedByTools);
    if (project)
        map->SetProject(project);
    auto stream = std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (form == EMapForm::Source) {
        map->LoadSourceDocument(ReadXmlDocument(stream), nullptr);
    } else {
        CChunkReader reader;
        if (reader.Begin(stream))
            map->ReadCompiled(reader, nullptr);
    }
    return map;
}

} // namespace Kelvo::Test
