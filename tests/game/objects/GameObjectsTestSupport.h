// A map for the game-object tests and an action that notes its firing in a
// shared journal, placed into an object's named action lists.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/ClassRegistration.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

std::vector<std::string>& ObjectsJournal();

// Fires as an action; also journals the triggers it is connected to.
class CObjectsJournalAction : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CObjectsJournalAction, CHierarchyObject)

public:
    bool Fire() override;
    void Note();
};

class GameObjectsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        ObjectsJournal().clear();
    }
    void TearDown() override
    {
        m_Map->Clear();
        SetMeskInstance(nullptr);
    }
    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className,
                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        return std::dynamic_pointer_cast<T>(m_Map->CreateObjectEx(name, className, parent));
    }
    // A journalling action in the object's list; it notes its own name.
    void AddAction(const std::shared_ptr<CHierarchyObject>& object, const std::string& list, const std::string& name)
    {
        auto container = object->FindChild(list);
        if (!container)
            container = m_Map->CreateObject(list, CHierarchyObject::GetStaticTypeInfo(), object);
        ASSERT_NE(m_Map->CreateObject(name, CObjectsJournalAction::GetStaticTypeInfo(), container), nullptr);
    }
    static std::vector<std::string> TakeJournal()
    {
        std::vector<std::string> taken;
        taken.swap(ObjectsJournal());
        return taken;
    }

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

} // namespace Kelvo::test
