// Object id services: new ids, the null id, the text form and id remapping.
#pragma once

#include <string>

#include "core/reflection/MeskGuid.h"

namespace Kelvo {

class base_reference_ptr;

// A fresh GUID from the system's generator and a zero qualifier.
MESK_GUID NewGuid();
const MESK_GUID& GetNullGuid();

// Eleven numbers joined by ':' (Data1 signed); the qualifier is not written.
std::string GuidToString(const MESK_GUID& id);
void GuidToString(const MESK_GUID& id, std::string& out);
// The null id when fewer than eleven numbers are found; qualifier 0.
MESK_GUID ParseGuid(const char* text);
MESK_GUID StringToGuid(const std::string& text);
base_reference_ptr ReferenceFromText(const std::string& text);

// The mapped id, or the id itself when the map has no entry for it.
MESK_GUID RemapGuid(const GuidMap& table, const MESK_GUID& id);

} // namespace Kelvo
