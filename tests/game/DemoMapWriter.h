// Builds one file of the demo game through the engine's own map writer:
// objects made by class name through the registry, fields set by their
// display names, ids derived from each object's path so that every run
// writes the same bytes and no two files share an id.
#pragma once

#include "core/reflection/MeskGuid.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace Kelvo {

class CHierarchy;
class CHierarchyObject;

// The id of the object at that path ("Demo/Game/RoomA") in that file.
MESK_GUID DemoObjectId(const std::string& file, const std::string& path);
std::string DemoObjectIdText(const std::string& file, const std::string& path);

class CDemoMapWriter
{
public:
    explicit CDemoMapWriter(std::string file);
    ~CDemoMapWriter();

    // The root when parentPath is empty, else a child of the object at that
    // path; empty, with the first error kept, for an unknown class or parent.
    std::shared_ptr<CHierarchyObject> Add(const std::string& parentPath, const std::string& name,
                                          const std::string& className);
    // A field by display name, "Group.Name" for a grouped field, set from its
    // text form. A name the class lacks stops the writer.
    void Set(const std::string& path, const std::string& field, const std::string& text);
    // A reference field naming an object of this or another demo file.
    void Refer(const std::string& path, const std::string& field, const std::string& file,
               const std::string& targetPath);
    // A list field naming objects of this file, or of the other demo file.
    void List(const std::string& path, const std::string& field, std::initializer_list<std::string> targetPaths,
              const std::string& file = "");

    // The object's event calls a function of another object of this file.
    void Connect(const std::string& path, const std::string& event, const std::string& targetPath,
                 const std::string& function);

    // The source form; empty when anything failed (see Error()).
    std::string Save();
    const std::string& Error() const { return m_Error; }
    const std::string& File() const { return m_File; }

private:
    std::shared_ptr<CHierarchyObject> At(const std::string& path);
    void Fail(const std::string& text);

    std::string m_File;
    std::shared_ptr<CHierarchy> m_Map;
    std::string m_Error;
    std::map<std::string, std::weak_ptr<CHierarchyObject>> m_Objects;
};

} // namespace Kelvo
