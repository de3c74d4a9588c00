// The log lines that tell a map's author what a load could not use: an object
// whose class exists nowhere, and the fields and events its class does not take.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CHierarchyObject;
struct SUnreadNames;

// The path a stored object has, or would have had, under its parent, as the
// map's lookups take it ("root.Room.Sign").
std::string StoredObjectPath(const std::shared_ptr<CHierarchyObject>& parent, const std::string& name);

// below: the objects stored under it, skipped with it.
void LogUnknownClass(const std::string& file, const std::string& path, const std::string& className,
                     uint32_t below);

// A line for each name.
void LogUnreadNames(const std::string& file, const CHierarchyObject& object, const SUnreadNames& names);

} // namespace Kelvo
