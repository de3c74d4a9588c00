// A fixture for the map objects' tests: an engine core with a renderer whose
// images keep their texture rectangles, a sound manager noting what it plays,
// a cursor and input (touch switchable) with a widget input manager, and one
// map; fields are set through their properties, as the editor sets them.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "tests/game/objects/GameObjectsTestSupport.h"
#include "tests/support/CursorStub.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/widgets/RecordingSounds.h"
#include "tests/widgets/TexRectRenderer.h"
#include "widgets/input/WidgetsInputManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Kelvo::test {

// Keeps the visibility of each cursor request it is told about.
class CMapCursor : public CCursorStub
{
public:
    void SetRequestVisible(int32_t priority, bool visible) override { m_Visible[priority] = visible; }
    void RemoveRequest(int32_t priority) override { m_Visible.erase(priority); }
    std::map<int32_t, bool> m_Visible;
};

class CMapInput : public FakeInput
{
public:
    bool HasTouch() override { return m_Touch; }
    bool m_Touch = false;
};

class GameMapFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        m_Input->source = std::make_shared<FakeSource>();
        m_Input->widgets = m_Widgets;
        MeskServices().m_Input = m_Input;
        MeskServices().m_Cursor = m_Cursor;
        MeskServices().m_Renderer = m_Renderer;
        MeskServices().m_SoundManager = m_Sounds;
        SetMeskInstance(&m_Core);
        ObjectsJournal().clear();
    }
    void TearDown() override
    {
        m_Map->Clear();
        SetMeskInstance(nullptr);
        MeskServices().m_SoundManager.reset();
        MeskServices().m_Renderer.reset();
        MeskServices().m_Cursor.reset();
        MeskServices().m_Input.reset();
    }

    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className,
                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto object = std::dynamic_pointer_cast<T>(m_Map->CreateObjectEx(name, className, parent));
        EXPECT_NE(object, nullptr) << className;
        return object;
    }
    // The object's property of that name, in whatever group its field is.
    static std::shared_ptr<IProperty> Property(const std::shared_ptr<CHierarchyObject>& object,
                                               const std::string& name)
    {
        std::shared_ptr<IProperty> property;
        for (auto type = object->GetTypeInfo(); type && !property; type = type->GetBaseType()) {
            for (int i = 0; i < type->GetFieldCount() && !property; ++i) {
                std::shared_ptr<CClassField> field = type->GetFieldAt(i);
                if (field && field->GetName() == name)
                    property = object->FindProperty(name, field->GetGroup());
            }
        }
        EXPECT_TRUE(property) << name;
        return property;
    }
    static void Set(const std::shared_ptr<CHierarchyObject>& object, const std::string& name, const std::string& text)
    {
        if (std::shared_ptr<IProperty> property = Property(object, name))
            property->SetText(text);
    }
    static void SetRef(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                       const std::shared_ptr<CHierarchyObject>& target)
    {
        if (std::shared_ptr<IProperty> property = Property(object, name))
            property->SetId(target->GetGUID());
    }
    // A journalling action named after itself in the object's list.
    void AddJournalAction(const std::shared_ptr<CHierarchyObject>& object, const std::string& list,
                          const std::string& name)
    {
        auto container = object->FindChild(list);
        if (!container)
            container = m_Map->CreateObject(list, CHierarchyObject::GetStaticTypeInfo(), object);
        ASSERT_NE(m_Map->CreateObject(name, CObjectsJournalAction::GetStaticTypeInfo(), container), nullptr);
    }
    static std::vector<std::string> TakeMapJournal()
    {
        std::vector<std::string> taken;
        taken.swap(ObjectsJournal());
        return taken;
    }

    CMesk m_Core;
    std::shared_ptr<CTexRectRenderer> m_Renderer = std::make_shared<CTexRectRenderer>();
    std::shared_ptr<CRecordingSounds> m_Sounds = std::make_shared<CRecordingSounds>();
    std::shared_ptr<CMapCursor> m_Cursor = std::make_shared<CMapCursor>();
    std::shared_ptr<CMapInput> m_Input = std::make_shared<CMapInput>();
    std::shared_ptr<CWidgetsInputManager> m_Widgets = std::make_shared<CWidgetsInputManager>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

} // namespace Kelvo::test
