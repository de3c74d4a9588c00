// The start both cipher field kinds take on load: the initial symbol on the
// first load in play, the stored symbol on every later one, and the initial
// symbol on every load in the editor.
#include "minigames/library/minigames_x/CipherRotateField.h"
#include "minigames/library/minigames_x/CipherSlideField.h"

#include "core/hierarchy/Hierarchy.h"
#include "tests/minigames/library/minigames_x/CipherFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kelvo::test {
namespace {

// One symbol on, the way each field kind is moved, brought to rest.
void StepOn(CCipherRotateField& field)
{
    field.OnClick(CLICK_LEFT, vec2());
    field.FinishAnimations();
}

void StepOn(CCipherSlideField& field)
{
    field.SlideUpBy(1);
    field.FinishAnimations();
}

template <class Field>
class CipherStartTest : public CipherFixture
{
protected:
    std::shared_ptr<Field> MakeIn(const std::shared_ptr<CHierarchy>& map)
    {
        auto field = std::dynamic_pointer_cast<Field>(map->CreateObject("Field", Field::GetStaticTypeInfo(), nullptr));
        EXPECT_TRUE(field);
        if (field) {
            Set(field, "Symbol count", "5");
            Set(field, "Initial position", "2");
        }
        return field;
    }
};

using FieldKinds = ::testing::Types<CCipherRotateField, CCipherSlideField>;
TYPED_TEST_SUITE(CipherStartTest, FieldKinds);

TYPED_TEST(CipherStartTest, AMapInPlayTakesTheInitialSymbolOnlyOnTheFirstLoad)
{
    auto field = this->MakeIn(this->m_Map);
    ASSERT_TRUE(field);
    field->OnLoad();
    EXPECT_EQ(field->GetCurrent(), 2);
    EXPECT_EQ(field->GetTarget(), 2);
    StepOn(*field);
    ASSERT_EQ(field->GetCurrent(), 3);
    field->OnLoad();
    EXPECT_EQ(field->GetCurrent(), 3) << "a restored game keeps its symbol";
    EXPECT_EQ(field->GetTarget(), 3);
}

TYPED_TEST(CipherStartTest, AnEditorMapTakesTheInitialSymbolOnEveryLoad)
{
    auto editorMap = CHierarchy::Create(true);
    this->m_OtherMaps.push_back(editorMap);
    auto field = this->MakeIn(editorMap);
    ASSERT_TRUE(field);
    field->OnLoad();
    StepOn(*field);
    ASSERT_EQ(field->GetCurrent(), 3);
    field->OnLoad();
    EXPECT_EQ(field->GetCurrent(), 2) << "the editor never marks the start as taken";
    EXPECT_EQ(field->GetTarget(), 2);
}

} // namespace
} // namespace Kelvo::test
