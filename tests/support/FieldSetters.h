// Sets reflected fields of objects the way a map does: by display name,
// through their properties. Without a group the field is looked for in the
// default group, then in the widgets' "Graphics" and "Logic"; with one, only there.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Property.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

inline std::shared_ptr<IProperty> LibraryField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                                               const std::string* group = nullptr)
{
    std::shared_ptr<IProperty> property;
    if (group && object)
        property = object->FindProperty(name, *group);
    for (const char* widgetGroup : {"", "Graphics", "Logic"})
        if (!group && !property && object)
            property = object->FindProperty(name, widgetGroup);
    EXPECT_TRUE(property) << name;
    return property;
}

inline void SetLibraryField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                            const std::string& text, const std::string* group = nullptr)
{
    if (std::shared_ptr<IProperty> property = LibraryField(object, name, group)) {
        EXPECT_TRUE(property->SetText(text)) << name << " = " << text;
    }
}

inline void SetLibraryTexts(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                            const std::vector<std::string>& texts)
{
    std::shared_ptr<IProperty> property = LibraryField(object, name);
    if (!property)
        return;
    ASSERT_TRUE(property->ResizeElements(static_cast<int>(texts.size())));
    for (size_t i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(property->SetElementText(static_cast<int>(i), texts[i]));
}

inline void AppendLibraryReference(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                                   const std::shared_ptr<CHierarchyObject>& target, const std::string* group = nullptr)
{
    std::shared_ptr<IProperty> property = LibraryField(object, name, group);
    EXPECT_TRUE(target) << name;
    if (property && target) {
        ASSERT_TRUE(property->InsertElementId(property->GetElementCount(), target->GetGUID()));
    }
}

} // namespace Kelvo::test
