// The project's nodes as the resource records see them: by registered class
// name and by field display name, so that the records need not link the
// project's node classes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Kelvo {

class CHierarchyObject;
class CRttiClass;

// The object's class is the registered class of that name or derives from
// it; false while no class of that name is registered.
bool IsKindOfClass(const CRttiClass* object, const std::string& className);
// The nearest ancestor (from the parent up) whose class name is exactly
// "CProject_GameContent"; empty when there is none.
std::shared_ptr<CHierarchyObject> FindGameContent(const std::shared_ptr<CHierarchyObject>& node);
// The nearest game content's "Content Type" for a map node
// ("CProject_Hierarchy"); 4 for any other node or without a game content.
int32_t GetNodeContentType(const std::shared_ptr<CHierarchyObject>& node);
// A close-up node ("CProject_Zoom") answers its "Use Own Res Group", any other false.
bool GetZoomOption(const std::shared_ptr<CHierarchyObject>& node);

// Field values by display name (fields without a group); empty when the
// object has no such field.
std::optional<int32_t> ReadIntField(CRttiClass& object, const std::string& name);
std::optional<bool> ReadBoolField(CRttiClass& object, const std::string& name);
std::optional<float> ReadFloatField(CRttiClass& object, const std::string& name);
std::optional<std::string> ReadTextField(CRttiClass& object, const std::string& name);
// A field the object does not have is skipped.
void WriteIntField(CRttiClass& object, const std::string& name, int32_t value);
void WriteBoolField(CRttiClass& object, const std::string& name, bool value);

} // namespace Kelvo
