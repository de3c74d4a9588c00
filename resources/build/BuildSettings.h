// The base of every build settings object and the root class of a build
// settings map. The build settings are ordinary map objects, so the editor
// edits them and the map files store them like any scene.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"

#include <string>
#include <utility>
#include <vector>

namespace Kelvo {

// Pairs of class name and the label the editor shows for it.
using CreatableClassList = std::vector<std::pair<std::string, std::string>>;

// Every field of the build settings carries this flag.
constexpr uint32_t kBuildSettingsFieldFlag = FIELD_FLAG_EDITOR_GROUPED;
// A field whose values come from a list (an enumeration, the device names or
// the multivalue group names); such a field also gets the tag 0.
constexpr uint32_t kValueListFieldFlag = FIELD_FLAG_EDITOR_HINT;

// The three kinds of build settings field, each declared as one statement in
// the order every field follows: its marks, its description, then the flag
// of all build settings fields. A null description leaves none.
void DeclarePlainField(CFieldDeclaration&& field, const char* description, uint32_t extraFlags = 0);
void DeclareValueListField(CFieldDeclaration&& field, const char* description);
void DeclareFileNameField(CFieldDeclaration&& field, const char* filter, const char* description);

class CBuildSettings : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CBuildSettings, CHierarchyObject)

public:
    // Appends the classes that may be created below this object.
    virtual void GetCreatableChildClasses(CreatableClassList& classes) const;
    // Constants per class that no operation asks.
    virtual bool TraitA() const { return false; }
    virtual bool TraitB() const { return false; }
    virtual bool TraitC() const { return false; }
    // Fills the fields whose defaults depend on the object's place in the
    // tree; the build system runs it on what it creates, construction never.
    virtual void ApplyDefaults() {}
};

// Registered for build settings maps; the build system itself roots its map
// in a plain CHierarchyRoot.
class CBuildSettings_Root : public CHierarchyRoot
{
    KELVO_DECLARE_CLASS(CBuildSettings_Root, CHierarchyRoot)
};

} // namespace Kelvo
