// Writes a reflected field from its text form and tells the object, as the
// editor and map loading do.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvo::test {

inline void SetFieldText(CHierarchyObject& object, const std::string& name, const std::string& text)
{
    const std::shared_ptr<CClassField>& field = object.GetTypeInfo()->FindField(name);
    ASSERT_NE(field, nullptr) << name;
    ASSERT_TRUE(field->SetFromText(&object, text, 0, {})) << name;
    object.NotifyPropertyChanged(field);
}

} // namespace Kelvo::test
