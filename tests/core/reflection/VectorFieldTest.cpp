#include <gtest/gtest.h>

#include "core/reflection/GuidUtils.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/FieldImpl.h"
#include "tests/core/reflection/TestClasses.h"

namespace Kelvo::Test {
namespace {

class VectorFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CollectTestTypes();
        m_Slot = MakeTestObject<CTestSlot>();
    }

    static std::shared_ptr<CClassField> Field(const char* name)
    {
        return CTestSlot::GetStaticTypeInfo()->FindField(name);
    }

    static std::vector<MESK_GUID> Ids(const std::vector<reference_ptr<CTestBase>>& list)
    {
        std::vector<MESK_GUID> ids;
        for (auto& reference : list)
            ids.push_back(reference.GetId());
        return ids;
    }

    std::shared_ptr<CTestSlot> m_Slot;
};

TEST_F(VectorFieldTest, ListFieldsResolveAsVectorsOfTheirElement)
{
    struct SCase
    {
        const char* Name;
        uint32_t EditType;
        int TypeId;
        float Step;
    };
    const SCase cases[] = {{"Solution Items", 0x87, 13, 1.0f}, {"Numbers", 0x82, 7, 1.0f},
                           {"Names", 0x8C, 11, 1.0f},          {"Floats", 0x83, 9, 0.1f},
                           {"Points", 0x88, 14, 1.0f},         {"Colors", 0x8B, 16, 1.0f}};
    for (const SCase& c : cases) {
        auto field = Field(c.Name);
        ASSERT_NE(field, nullptr) << c.Name;
        EXPECT_TRUE(field->IsVector()) << c.Name;
        EXPECT_EQ(field->GetEditType(), c.EditType) << c.Name;
        EXPECT_EQ(field->GetValueTypeId(), c.TypeId) << c.Name;
        EXPECT_FLOAT_EQ(field->GetStep(), c.Step) << c.Name;
        EXPECT_EQ(field->GetFlags() & FIELD_FLAG_EDITOR_GROUPED, FIELD_FLAG_EDITOR_GROUPED) << c.Name;
    }
    EXPECT_EQ(Field("Solution Items")->GetDescriptor().Flags, DESCRIPTOR_REFERENCE | DESCRIPTOR_VECTOR);
}

TEST_F(VectorFieldTest, ReferenceListsPrintIdsJoinedByBarsAndReadThemBack)
{
    std::vector<MESK_GUID> ids = {NewGuid(), NewGuid(), NewGuid()};
    for (auto& id : ids)
        m_Slot->m_Solution.emplace_back(id);
    auto field = Field("Solution Items");
    std::string text;
    EXPECT_TRUE(field->GetValueText(m_Slot.get(), text));
    EXPECT_EQ(text, GuidToString(ids[0]) + "|" + GuidToString(ids[1]) + "|" + GuidToString(ids[2]));

    auto copy =
        MakeTestObject<CTestSlot>();
    EXPECT_TRUE(field->LoadFromText(copy.get(), text, 0));
    EXPECT_EQ(Ids(copy->m_Solution), ids);
    EXPECT_TRUE(field->LoadFromText(copy.get(), "|" + text + "|", 2));
    ASSERT_EQ(copy->m_Solution.size(), 3u);
    EXPECT_EQ(copy->m_Solution[0].GetId().Qualifier, 2u);
}

TEST_F(VectorFieldTest, EmptyPiecesAreSkippedAndTextsAreNotEscaped)
{
    struct SCase
    {
        const char* Text;
        std::vector<std::string> Names;
    };
    const SCase cases[] = {{"||", {}}, {"", {}}, {"a||b|", {"a", "b"}}, {"|a", {"a"}}, {"x y", {"x y"}}};
    auto field = Field("Names");
    for (const SCase& c : cases) {
        m_Slot->m_Names = {"old"};
        EXPECT_TRUE(field->LoadFromText(m_Slot.get(), c.Text, 0)) << c.Text;
        EXPECT_EQ(m_Slot->m_Names, c.Names) << c.Text;
    }
    m_Slot->m_Names = {"a|b", "c"};
    std::string text;
    EXPECT_TRUE(field->GetValueText(m_Slot.get(), text));
    EXPECT_EQ(text, "a|b|c");
    EXPECT_TRUE(field->LoadFromText(m_Slot.get(), text, 0));
    EXPECT_EQ(m_Slot->m_Names, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(VectorFieldTest, DefaultElementsGoInBeforeTheIndex)
{
    MESK_GUID a = NewGuid();
    MESK_GUID b = NewGuid();
    auto field = Field("Solution Items");
    struct SCase
    {
        int Index;
        std::vector<MESK_GUID> Expected;
    };
    const SCase cases[] = {{0, {MESK_GUID{}, a, b}}, {1, {a, MESK_GUID{}, b}}, {2, {a, b, MESK_GUID{}}}};
    for (const SCase& c : cases) {
        m_Slot->m_Solution = {reference_ptr<CTestBase>(a), reference_ptr<CTestBase>(b)};
        EXPECT_TRUE(field->InsertDefaultElement(m_Slot.get(), c.Index));
        EXPECT_EQ(Ids(m_Slot->m_Solution), c.Expected) << c.Index;
    }
    EXPECT_FALSE(field->InsertDefaultElement(m_Slot.get(), 4));
    EXPECT_FALSE(field->InsertDefaultElement(m_Slot.get(), -1));
    EXPECT_EQ(field->GetElementCount(m_Slot.get()), 3);
}

TEST_F(VectorFieldTest, ElementsAreEditedOneByOne)
{
    auto field = Field("Numbers");
    m_Slot->m_Numbers = {1, 2, 3};
    int seven = 7;
    EXPECT_TRUE(field->InsertElement(m_Slot.get(), 1, &seven, 0));
    EXPECT_TRUE(field->AppendElementFromText(m_Slot.get(), "9x", 0));
    EXPECT_TRUE(field->SetElementFromText(m_Slot.get(), 0, "-4", 0));
    EXPECT_EQ(m_Slot->m_Numbers, (std::vector<int>{-4, 7, 2, 3, 9}));
    EXPECT_TRUE(field->MoveElementUp(m_Slot.get(), 1));
    EXPECT_TRUE(field->MoveElementDown(m_Slot.get(), 3));
    EXPECT_EQ(m_Slot->m_Numbers, (std::vector<int>{7, -4, 2, 9, 3}));
    EXPECT_FALSE(field->MoveElementUp(m_Slot.get(), 0));
    EXPECT_FALSE(field->MoveElementDown(m_Slot.get(), 4));
    EXPECT_FALSE(field->MoveElementUp(m_Slot.get(), 5));
    EXPECT_EQ(m_Slot->m_Numbers, (std::vector<int>{7, -4, 2, 9, 3}));

    std::string text;
    int element = 0;
    EXPECT_TRUE(field->GetElementText(m_Slot.get(), 1, text));
    EXPECT_EQ(text, "-4");
    EXPECT_TRUE(field->GetElement(m_Slot.get(), 3, &element));
    EXPECT_EQ(element, 9);
    EXPECT_FALSE(field->GetElement(m_Slot.get(), 5, &element));
    EXPECT_FALSE(field->SetElement(m_Slot.get(), 5, &seven, 0));
    EXPECT_FALSE(field->RemoveElement(m_Slot.get(), 5));
    EXPECT_TRUE(field->RemoveElement(m_Slot.get(), 0));
    EXPECT_TRUE(field->RemoveLastElement(m_Slot.get()));
    EXPECT_EQ(m_Slot->m_Numbers, (std::vector<int>{-4, 2, 9}));
    EXPECT_TRUE(field->ResizeElements(m_Slot.get(), 5));
    EXPECT_EQ(m_Slot->m_Numbers, (std::vector<int>{-4, 2, 9, 0, 0}));
    EXPECT_FALSE(field->ResizeElements(m_Slot.get(), -1));
    EXPECT_TRUE(field->ResizeElements(m_Slot.get(), 0));
    EXPECT_TRUE(field->RemoveLastElement(m_Slot.get()));
    EXPECT_TRUE(field->IsDefault(m_Slot.get()));
}

TEST_F(VectorFieldTest, ReferenceElementsTakeIdsAndTheWordButNoCache)
{
    MESK_GUID id = NewGuid();
    auto target = CTestBase::GetStaticTypeInfo()->CreateInstance(&id, nullptr);
    target->SetStateFlags(STATE_FLAG_ATTACHED, true);
    GetObjectRegistry().Register(target);
    reference_ptr<CRttiClass> given(id);
    ASSERT_EQ(given.Get(), target);

    auto field = Field("Solution Items");
    EXPECT_TRUE(field->AppendElement(m_Slot.get(), static_cast<const base_reference_ptr*>(&given), 5));
    ASSERT_EQ(m_Slot->m_Solution.size(), 1u);
    EXPECT_EQ(m_Slot->m_Solution[0].GetId().Qualifier, 5u);
    EXPECT_EQ(m_Slot->m_Solution[0].Get(), nullptr);

    EXPECT_TRUE(field->SetElement(m_Slot.get(), 0, static_cast<const base_reference_ptr*>(&given), 0));
    reference_ptr<CTestBase> out;
    EXPECT_TRUE(field->GetElement(m_Slot.get(), 0, static_cast<base_reference_ptr*>(&out)));
    EXPECT_EQ(out.Get(), target);

    MESK_GUID moved = NewGuid();
    GuidMap map{{id, moved}};
    field->RemapIds(m_Slot.get(), map);
    EXPECT_EQ(m_Slot->m_Solution[0].GetId(), moved);
    EXPECT_EQ(m_Slot->m_Solution[0].Get(), nullptr);
    EXPECT_TRUE(field->SetFromText(m_Slot.get(), GuidToString(id) + "|" + GuidToString(id), 1, map));
    moved.Qualifier = 1;
    EXPECT_EQ(Ids(m_Slot->m_Solution), (std::vector<MESK_GUID>{moved, moved}));

    std::vector<reference_ptr<CTestBase>> range = {reference_ptr<CTestBase>(id)};
    EXPECT_TRUE(field->SetValueRaw(m_Slot.get(), &range, 4));
    EXPECT_EQ(m_Slot->m_Solution[0].GetId().Qualifier, 4u);
    GetObjectRegistry().Unregister(*target);
}

TEST_F(VectorFieldTest, BinaryFormIsACountThenTheElements)
{
    struct SCase
    {
        const char* Name;
        const char* Text;
        size_t Size;
    };
    const SCase cases[] = {{"Numbers", "1|2|3|4|5", 24},
                           {"Floats", "0.5|1", 12},
                           {"Points", "1:2|3:4", 20},
                           {"Colors", "1:0:0:1", 20},
                           {"Names", "ab|c", 4 + 6 + 5},
                           {"Solution Items", "1:2:3:4:5:6:7:8:9:10:11", 24},
                           {"Numbers", "", 4}};
    for (const SCase& c : cases) {
        auto field = Field(c.Name);
        auto copy =
            MakeTestObject<CTestSlot>();
        ASSERT_TRUE(field->LoadFromText(m_Slot.get(), c.Text, 0));
        CMemoryStreamWriter writer;
        EXPECT_EQ(field->WriteBinary(m_Slot.get(), writer), static_cast<int>(c.Size)) << c.Name;
        EXPECT_EQ(writer.GetData().size(), c.Size) << c.Name;
        CMemoryStreamReader reader(&writer.GetData());
        EXPECT_EQ(field->ReadBinary(copy.get(), reader), static_cast<int>(c.Size)) << c.Name;
        std::string original, restored;
        field->GetValueText(m_Slot.get(), original);
        field->GetValueText(copy.get(), restored);
        EXPECT_EQ(restored, original) << c.Name;
    }
}

TEST_F(VectorFieldTest, AStoredCountBeyondTheBytesLeftFailsCleanly)
{
    struct SCase
    {
        const char* Name;
        int32_t Count;
        size_t Extra;
    };
    // Counts the data cannot hold, huge ones included: nothing is allocated for them.
    const SCase cases[] = {{"Numbers", 3, 8},          {"Numbers", 0x7FFFFFFF, 0}, {"Numbers", -1, 0},
                           {"Solution Items", 2, 20},  {"Names", 0x40000000, 12},  {"Colors", 2, 31}};
    for (const SCase& c : cases) {
        auto field = Field(c.Name);
        CMemoryStreamWriter writer;
        writer.WriteInt(c.Count);
        writer.Write(std::vector<uint8_t>(c.Extra, 0).data(), static_cast<int>(c.Extra));
        m_Slot->m_Numbers = {1};
        m_Slot->m_Names = {"x"};
        CMemoryStreamReader reader(&writer.GetData());
        EXPECT_EQ(field->ReadBinary(m_Slot.get(), reader), 4) << c.Name << " " << c.Count;
        EXPECT_EQ(field->GetElementCount(m_Slot.get()), 0) << c.Name << " " << c.Count;
    }
    const uint8_t twoBytes[] = {1, 0};
    CMemoryStreamReader shortReader(twoBytes, sizeof(twoBytes));
    EXPECT_EQ(Field("Numbers")->ReadBinary(m_Slot.get(), shortReader), 2);
}

TEST_F(VectorFieldTest, SingleElementsAppendFromTheStream)
{
    CMemoryStreamWriter writer;
    writer.WriteInt(11);
    writer.WriteInt(12);
    CMemoryStreamReader reader(&writer.GetData());
    auto field = Field("Numbers");
    EXPECT_EQ(field->ReadBinaryElement(m_Slot.get(), reader), 4);
    EXPECT_EQ(field->ReadBinaryElement(m_Slot.get(), reader), 4);
    EXPECT_EQ(m_Slot->m_Numbers, (std::vector<int>{11, 12}));
}

TEST_F(VectorFieldTest, ListsOfOwnedObjectsHaveNoTextAndAnEmptyBinaryForm)
{
    auto field = Field("Owned");
    auto element = MakeTestObject<CTestBase>();
    EXPECT_TRUE(field->AppendElement(m_Slot.get(), &element, 0));
    EXPECT_EQ(m_Slot->m_Owned[0], element);
    std::string text;
    EXPECT_FALSE(field->GetValueText(m_Slot.get(), text));
    EXPECT_FALSE(field->LoadFromText(m_Slot.get(), "x", 0));
    EXPECT_FALSE(field->AppendElementFromText(m_Slot.get(), "x", 0));
    ASSERT_EQ(m_Slot->m_Owned.size(), 1u) << "a refused text leaves the list as it was";
    // Only a count of 0 is stored; reading it back consumes it and keeps the list.
    CMemoryStreamWriter writer;
    EXPECT_EQ(field->WriteBinary(m_Slot.get(), writer), 4);
    EXPECT_EQ(writer.WriteInt(77), 4);
    CMemoryStreamReader reader(&writer.GetData());
    EXPECT_EQ(field->ReadBinary(m_Slot.get(), reader), 4);
    int32_t next = 0;
    EXPECT_EQ(reader.ReadInt(next), 4);
    EXPECT_EQ(next, 77);
    ASSERT_EQ(m_Slot->m_Owned.size(), 1u);
    EXPECT_EQ(m_Slot->m_Owned[0], element);
}

TEST_F(VectorFieldTest, ListValuesOfferTheSameElementOperations)
{
    auto value = Field("Numbers")->CreateValue();
    EXPECT_TRUE(value->SetFromText("3|1", 0));
    EXPECT_TRUE(value->AppendElementFromText("2"));
    EXPECT_TRUE(value->InsertDefaultElement(0));
    EXPECT_TRUE(value->MoveElementDown(0));
    std::string text;
    EXPECT_TRUE(value->GetText(text));
    EXPECT_EQ(text, "3|0|1|2");
    EXPECT_EQ(value->GetElementCount(), 4);
    int five = 5;
    EXPECT_TRUE(value->SetElement(1, &five));
    EXPECT_TRUE(value->InsertElement(4, &five));
    EXPECT_FALSE(value->InsertElement(9, &five));
    EXPECT_TRUE(value->RemoveElement(0));
    int out = 0;
    EXPECT_TRUE(value->GetElement(0, &out));
    EXPECT_EQ(out, 5);
    auto clone = value->Clone();
    EXPECT_TRUE(value->ResizeElements(1));
    EXPECT_TRUE(clone->GetText(text));
    EXPECT_EQ(text, "5|1|2|5");
    EXPECT_TRUE(Field("Numbers")->SetValueRaw(m_Slot.get(), clone->GetDataPtr(), 0));
    EXPECT_EQ(m_Slot->m_Numbers, (std::vector<int>{5, 1, 2, 5}));

    // Handed-in references keep their cache in a value; parsed ones start without.
    MESK_GUID id = NewGuid();
    auto references = Field("Solution Items")->CreateValue();
    EXPECT_TRUE(references->AppendElementFromText(GuidToString(id)));
    reference_ptr<CTestBase> element;
    EXPECT_TRUE(references->GetElement(0, static_cast<base_reference_ptr*>(&element)));
    EXPECT_EQ(element.GetId(), id);
    EXPECT_TRUE(references->SetFromText(GuidToString(id), 6));
    EXPECT_TRUE(references->GetElement(0, static_cast<base_reference_ptr*>(&element)));
    EXPECT_EQ(element.GetId().Qualifier, 6u);
}

} // namespace
} // namespace Kelvo::Test
