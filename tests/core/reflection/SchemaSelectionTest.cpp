#include <gtest/gtest.h>

#include <algorithm>

#include "core/reflection/ClassField.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/PropertySelection.h"
#include "core/reflection/SchemaSelection.h"
#include "core/reflection/Variant.h"

namespace Kelvo::Test {

// An abstract base with two fields and three concrete descendants, and an
// unrelated branch.
class CSelBase : public CRttiClass
{
    KELVO_DECLARE_CLASS(CSelBase, CRttiClass)

public:
    int m_Count = 0;
    std::string m_Label;
};

class CSelLeft : public CSelBase
{
    KELVO_DECLARE_CLASS(CSelLeft, CSelBase)

public:
    float m_Left = 0.0f;
};

class CSelLeftChild : public CSelLeft
{
    KELVO_DECLARE_CLASS(CSelLeftChild, CSelLeft)
};

class CSelRight : public CSelBase
{
    KELVO_DECLARE_CLASS(CSelRight, CSelBase)

public:
    int m_Right = 0;
};

class CSelOther : public CRttiClass
{
    KELVO_DECLARE_CLASS(CSelOther, CRttiClass)

public:
    int m_Count = 0;
};

class CSelOtherChild : public CSelOther
{
    KELVO_DECLARE_CLASS(CSelOtherChild, CSelOther)
};

KELVO_REGISTER_CLASS(CSelBase, CLASS_FLAG_ABSTRACT)
KELVO_REGISTER_CLASS(CSelLeft, 0)
KELVO_REGISTER_CLASS(CSelLeftChild, 0)
KELVO_REGISTER_CLASS(CSelRight, 0)
KELVO_REGISTER_CLASS(CSelOther, 0)
KELVO_REGISTER_CLASS(CSelOtherChild, 0)

bool CSelBase::DeclareClass(CClassDeclaration<CSelBase>& c)
{
    c.Field<&CSelBase::m_Count>("Count");
    c.Group("Texts");
    c.Field<&CSelBase::m_Label>("Label");
    return true;
}

bool CSelLeft::DeclareClass(CClassDeclaration<CSelLeft>& c)
{
    c.Field<&CSelLeft::m_Left>("Left");
    return true;
}

bool CSelLeftChild::DeclareClass(CClassDeclaration<CSelLeftChild>&)
{
    return true;
}

bool CSelRight::DeclareClass(CClassDeclaration<CSelRight>& c)
{
    c.Field<&CSelRight::m_Right>("Right");
    return true;
}

bool CSelOther::DeclareClass(CClassDeclaration<CSelOther>& c)
{
    c.Field<&CSelOther::m_Count>("Count");
    return true;
}

bool CSelOtherChild::DeclareClass(CClassDeclaration<CSelOtherChild>&)
{
    return true;
}

namespace {

template <class C>
std::shared_ptr<C> Make()
{
    return std::static_pointer_cast<C>(C::GetStaticTypeInfo()->CreateInstance(nullptr, nullptr));
}

class SchemaSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override { CollectTypes(); }

    // Each common property as "full name:number of gathered properties".
    std::vector<std::string> Properties() const
    {
        std::vector<std::string> list;
        for (int i = 0; i < m_Selection->GetPropertyCount(); ++i) {
            std::shared_ptr<IProperty> property = m_Selection->GetProperty(i);
            list.push_back(property->GetFullName() + ":" + std::to_string(property->GetSubPropertyCount()));
        }
        return list;
    }

    std::shared_ptr<CSchemaSelection> m_Selection = CSchemaSelection::Create();
};

TEST_F(SchemaSelectionTest, CommonFieldsOfTheSelectedObjects)
{
    auto left = Make<CSelLeft>();
    auto right = Make<CSelRight>();
    m_Selection->AddObject(left);
    m_Selection->AddObject(left);
    m_Selection->AddObject(nullptr);
    EXPECT_EQ(m_Selection->GetObjectCount(), 1);
    EXPECT_EQ(m_Selection->GetClassName(), "CSelLeft");
    EXPECT_EQ(Properties(), (std::vector<std::string>{"Count:1", "Texts.Label:1", "Left:1"}));

    m_Selection->AddObject(right);
    EXPECT_EQ(m_Selection->GetTypeInfo(), CSelBase::GetStaticTypeInfo());
    EXPECT_EQ(Properties(), (std::vector<std::string>{"Count:2", "Texts.Label:2"}));
    EXPECT_EQ(m_Selection->FindProperty("Label", "Texts"), m_Selection->GetProperty(1));
    EXPECT_FALSE(m_Selection->FindProperty("Label", ""));
    EXPECT_TRUE(m_Selection->HasFieldGroup("Texts"));

    // Back to one object: its own fields come back at the end.
    m_Selection->RemoveObject(right);
    EXPECT_EQ(m_Selection->GetClassName(), "CSelLeft");
    EXPECT_EQ(Properties(), (std::vector<std::string>{"Count:2", "Texts.Label:2", "Left:1"}));
    // The added property knows its declaring class: adding a sibling drops it again.
    m_Selection->AddObject(Make<CSelLeftChild>());
    EXPECT_EQ(Properties(), (std::vector<std::string>{"Count:3", "Texts.Label:3", "Left:2"}));
    m_Selection->AddObject(right);
    EXPECT_EQ(Properties(), (std::vector<std::string>{"Count:4", "Texts.Label:4"}));

    m_Selection->Clear();
    EXPECT_EQ(m_Selection->GetObjectCount(), 0);
    EXPECT_EQ(m_Selection->GetPropertyCount(), 0);
    EXPECT_FALSE(m_Selection->GetTypeInfo());
}

TEST_F(SchemaSelectionTest, UnrelatedClassesMeetAtTheirCommonBase)
{
    auto left = Make<CSelLeft>();
    auto other = Make<CSelOtherChild>();
    m_Selection->AddObject(left);
    m_Selection->AddObject(other);
    EXPECT_EQ(m_Selection->GetTypeInfo(), CRttiClass::GetStaticTypeInfo());
    EXPECT_EQ(m_Selection->GetPropertyCount(), 0);
    EXPECT_EQ(m_Selection->GetFunctionCount(), CRttiClass::GetStaticTypeInfo()->GetFunctionCount());
}

TEST_F(SchemaSelectionTest, GoneObjectsArePrunedAndLeaveTheClassAlone)
{
    auto left = Make<CSelLeft>();
    auto right = Make<CSelRight>();
    m_Selection->AddObject(left);
    m_Selection->AddObject(right);
    m_Selection->AddObject(Make<CSelRight>()); // gone at once
    EXPECT_EQ(m_Selection->GetObjectCount(), 3);
    EXPECT_FALSE(m_Selection->GetObject(2));
    m_Selection->RemoveObject(Make<CSelLeft>());
    EXPECT_EQ(m_Selection->GetObjectCount(), 2);
    EXPECT_EQ(m_Selection->GetTypeInfo(), CSelBase::GetStaticTypeInfo());
    right.reset();
    left.reset();
    m_Selection->RemoveObject(nullptr);
    EXPECT_EQ(m_Selection->GetObjectCount(), 0);
    EXPECT_EQ(m_Selection->GetPropertyCount(), 0);
    std::vector<std::string> names;
    EXPECT_FALSE(m_Selection->CollectFunctionsOfType(nullptr, names));
    m_Selection->Synchronize();
}

TEST_F(SchemaSelectionTest, WritesReachEveryObjectExceptThroughVariants)
{
    auto a = Make<CSelLeft>();
    auto b = Make<CSelRight>();
    m_Selection->AddObject(a);
    m_Selection->AddObject(b);
    std::shared_ptr<IProperty> count = m_Selection->FindProperty("Count", "");
    ASSERT_TRUE(count);
    EXPECT_FALSE(count->HasMixedValues());
    count->SetInt(5);
    EXPECT_EQ(a->m_Count, 5);
    EXPECT_EQ(b->m_Count, 5);
    EXPECT_EQ(count->GetIntValue(), 5);

    b->m_Count = 6;
    EXPECT_TRUE(count->HasMixedValues());
    auto other = Make<CSelOther>();
    other->m_Count = 9;
    EXPECT_TRUE(count->SetVariant(other->FindProperty("Count", "")->GetValue()));
    EXPECT_EQ(a->m_Count, 9);
    EXPECT_EQ(b->m_Count, 6);
    count->SetText("4");
    EXPECT_EQ(b->m_Count, 4);
    EXPECT_FALSE(count->IsDefault());
    count->SetInt(0);
    EXPECT_TRUE(count->IsDefault());
}

TEST_F(SchemaSelectionTest, MixedValuesWithGoneObjects)
{
    auto a = Make<CSelLeft>();
    auto b = Make<CSelLeft>();
    CPropertySelection one;
    one.Gather(a->FindProperty("Count", ""));
    CPropertySelection two;
    two.Gather(a->FindProperty("Count", ""));
    two.Gather(b->FindProperty("Count", ""));
    EXPECT_FALSE(two.HasMixedValues());
    a.reset();
    EXPECT_FALSE(one.HasMixedValues());
    EXPECT_TRUE(two.HasMixedValues());
}

TEST_F(SchemaSelectionTest, AnEmptySelectionPropertyAnswersItsDefaults)
{
    CPropertySelection empty;
    EXPECT_EQ(empty.GetEditType(), 1u);
    EXPECT_EQ(empty.GetPrecision(), 2);
    EXPECT_EQ(empty.GetStep(), 0.1f);
    EXPECT_EQ(empty.GetDisplayScale(), 1.0f);
    EXPECT_EQ(empty.GetElementCount(), -1);
    EXPECT_EQ(empty.GetColorValue(), color(0, 0, 0, 1));
    quaternion buffer{1, 2, 3, 4};
    EXPECT_EQ(empty.GetQuaternionValue(buffer), (quaternion{0, 0, 0, 1}));
    EXPECT_TRUE(empty.IsDefault());
    EXPECT_FALSE(empty.SetVariant(nullptr));
    EXPECT_TRUE(empty.SetText("x"));
    int32_t untouched = 7;
    empty.GetInt(untouched);
    EXPECT_EQ(untouched, 7);
    EXPECT_EQ(empty.GetName(), "");
    EXPECT_FALSE(empty.GetSubProperty(0));
}

TEST(DropDownListTest, ValuesAndLookups)
{
    CollectTypes();
    EXPECT_FALSE(CreateDropDownList(4));
    EXPECT_FALSE(CreateDropDownList(12));
    std::shared_ptr<CDropDownList> numbers = CreateDropDownList(7);
    ASSERT_TRUE(numbers);
    for (int value : {10, 20, 30})
        numbers->AddInt(value, "n" + std::to_string(value));
    numbers->AddInt(-3, "minus");
    EXPECT_EQ(numbers->GetStringAt(3), "-3");
    EXPECT_EQ(numbers->GetTextAt(1), "n20");
    auto object = Make<CSelOther>();
    std::shared_ptr<IProperty> count = object->FindProperty("Count", "");
    for (auto [value, index] : std::vector<std::pair<int, int>>{{20, 1}, {25, 0}, {10, 0}, {-3, 3}}) {
        object->m_Count = value;
        EXPECT_EQ(numbers->FindValueOf(*count), index) << value;
    }

    std::shared_ptr<CDropDownList> floats = CreateDropDownList(10);
    floats->AddDouble(0.5, "half");
    floats->AddDouble(2.0, "two");
    EXPECT_EQ(floats->GetStringAt(0), "0.5");
    EXPECT_EQ(floats->GetStringAt(1), "2");
    EXPECT_EQ(floats->GetDoubleAt(1), 2.0);
    floats->Clear();
    EXPECT_EQ(floats->GetCount(), 0);
    EXPECT_EQ(floats->GetKind(), 10);
}

TEST(DropDownListTest, ClassNamesOfAnAbstractBase)
{
    CollectTypes();
    CDropDownList list(11);
    FillClassNameList(list, "CSelBase");
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i) {
        EXPECT_EQ(list.GetTextAt(i), list.GetStringAt(i));
        names.push_back(list.GetTextAt(i));
    }
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "...");
    std::vector<std::string> classes(names.begin() + 1, names.end());
    std::sort(classes.begin(), classes.end());
    EXPECT_EQ(classes, (std::vector<std::string>{"CSelLeft", "CSelLeftChild", "CSelRight"}));
    // Depth first: a class right before its descendants.
    const auto left = std::find(names.begin(), names.end(), "CSelLeft");
    EXPECT_EQ(*(left + 1), "CSelLeftChild");

    CDropDownList unknown(11);
    FillClassNameList(unknown, "CNoSuchClass");
    EXPECT_EQ(unknown.GetCount(), 1);
}

} // namespace
} // namespace Kelvo::Test
