// The game-object fixture with a recording sound manager in the engine core,
// and a condition whose answer the test sets.
#pragma once

#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "tests/game/objects/GameObjectsTestSupport.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/PausingProject.h"

#include <memory>
#include <string>

namespace Kelvo::test {

class CAnswerCondition : public CHierarchyObject, public IConditionHook
{
    KELVO_DECLARE_CLASS(CAnswerCondition, CHierarchyObject)

public:
    bool Check() override { return m_Holds; }
    bool MatchesProbe() override { return false; }

    bool m_Holds = true;
};

class SoundObjectsFixture : public GameObjectsFixture
{
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        MeskServices().m_SoundManager = m_Sounds;
    }
    void TearDown() override
    {
        MeskServices().m_SoundManager.reset();
        GameObjectsFixture::TearDown();
    }
    // A condition in the owner's list that answers as told.
    std::shared_ptr<CAnswerCondition> AddCondition(const std::shared_ptr<CHierarchyObject>& owner,
                                                   const std::string& list, const std::string& name, bool holds)
    {
        auto container = owner->FindChild(list);
        if (!container)
            container = m_Map->CreateObject(list, CHierarchyObject::GetStaticTypeInfo(), owner);
        auto condition = std::dynamic_pointer_cast<CAnswerCondition>(
            m_Map->CreateObject(name, CAnswerCondition::GetStaticTypeInfo(), container));
        if (condition)
            condition->m_Holds = holds;
        return condition;
    }

    std::shared_ptr<Kelvo::Test::CFakeSoundManager> m_Sounds = std::make_shared<Kelvo::Test::CFakeSoundManager>();
};

} // namespace Kelvo::test
