#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/FunctionType.h"
#include "core/reflection/RTTISystem.h"
#include "tests/core/reflection/StoredTestClasses.h"
#include "tests/core/reflection/TestClasses.h"

namespace Kelvo::Test {
namespace {

// Two class records over the same members: one declared step by step with the
// field helpers, one with the builder. Their fields must come out equal.
bool DeclareWithHelpers(const std::shared_ptr<CClassTypeInfo>& type)
{
    using C = CTestSlot;
    SetDefaultFieldGroup("Logic");
    std::shared_ptr<CClassField> field = DeclareField<&C::m_Angle>(type, "Turn", "Rotation");
    SetFieldPrecision(field, 3);
    SetFieldStep(field, 0.25f);
    SetFieldFlags(field, FIELD_FLAG_DEGREES);
    SetFieldDescription(field, "The angle.");
    field = DeclareField<&C::m_Texture>(type, "", "Texture", FIELD_FLAG_FILE_NAME);
    SetFieldFlags(field, FIELD_FLAG_MARKED | FIELD_FLAG_TEXTURE);
    SetFieldFileFilter(field, "Png (*.png)");
    SetFieldCategory(field, "Textures");
    field = DeclareField<&C::m_Names>(type, "", "Names", FIELD_FLAG_FONT_NAME);
    SetFieldFlags(DeclareField<&C::m_Count>(type, "", "Count"), FIELD_FLAG_STRING_14);
    SetFieldTag(DeclareFlagField<&C::m_Bits>(type, "", "Both Bits", 0x6), 42);
    DeclareField<&C::m_Floats>(type, "", "Floats");
    SetDefaultFieldGroup("");
    DeclareField<&C::m_Current>(type, "", "Current Item");
    SetFieldTag(DeclareEvent(type, "OnSolved"), 7);
    return true;
}

bool DeclareWithBuilder(const std::shared_ptr<CClassTypeInfo>& type)
{
    using C = CTestSlot;
    CClassDeclaration<C> c(type);
    c.DefaultCategory("Logic");
    c.Group("Turn");
    c.Field<&C::m_Angle>("Rotation").Precision(3).Step(0.25f).Flags(FIELD_FLAG_DEGREES).Describe("The angle.");
    c.Group("");
    c.Field<&C::m_Texture>("Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .Flags(FIELD_FLAG_MARKED | FIELD_FLAG_TEXTURE)
        .FileFilter("Png (*.png)")
        .Category("Textures");
    c.Field<&C::m_Names>("Names").EditAs(FIELD_FLAG_FONT_NAME);
    c.Field<&C::m_Count>("Count").Flags(FIELD_FLAG_STRING_14);
    c.Flag<&C::m_Bits, 0x6>("Both Bits").Tag(42);
    c.Field<&C::m_Floats>("Floats");
    c.DefaultCategory("");
    c.Field<&C::m_Current>("Current Item");
    c.EventField("OnSolved").Tag(7);
    return true;
}

bool LinkNothing(const std::shared_ptr<CClassTypeInfo>&)
{
    return true;
}

const SClassRoutines kHelperRoutines = {&LinkNothing, &DeclareWithHelpers};
const SClassRoutines kBuilderRoutines = {&LinkNothing, &DeclareWithBuilder};

bool DeclareEvents(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareEvent(type, "OnDropped");
    CClassDeclaration<CTestSlot>(type).EventField("OnUsed");
    return true;
}

// The record of "CActionLogic" while a test registers classes below it.
std::shared_ptr<CClassTypeInfo> g_ActionBase;

bool LinkToActionLogic(const std::shared_ptr<CClassTypeInfo>& type)
{
    type->SetBaseType(g_ActionBase);
    return true;
}

const SClassRoutines kEventRoutines = {&LinkNothing, &DeclareEvents};
const SClassRoutines kBareRoutines = {&LinkNothing, &LinkNothing};
const SClassRoutines kActionRoutines = {&LinkToActionLogic, &LinkNothing};

// A record over CTestSlot's members, registered for one test.
struct SSlotRecord
{
    SSlotRecord(const std::string& name, const SClassRoutines* routines, uint32_t classFlags = 0)
        : Record(RegisterClass(name, sizeof(CTestSlot), alignof(CTestSlot), nullptr,
                               &Registration::ConstructObject<CTestSlot>, routines, classFlags)),
          Guard(Record)
    {
    }
    std::shared_ptr<CClassTypeInfo> Record;
    TypeRegistration Guard;
};

auto Attributes(const CClassField& field)
{
    return std::make_tuple(field.GetFullName(), field.GetCategory(), field.GetDescription(), field.GetFileFilter(),
                           field.GetFlags(), field.GetEditType(), field.GetValueTypeId(), field.GetBitMask(),
                           static_cast<int>(field.GetPrecision()), field.GetStep(), field.GetTag(), field.GetIndex(),
                           field.GetAccessorKey());
}

class ClassDeclarationTest : public ::testing::Test
{
protected:
    void SetUp() override { CollectTestTypes(); }
};

TEST_F(ClassDeclarationTest, TheBuilderMakesTheFieldsTheHelpersMakeInTheSameOrder)
{
    SSlotRecord byHelpers("CTestSlotByHelpers", &kHelperRoutines);
    SSlotRecord byBuilder("CTestSlotByBuilder", &kBuilderRoutines);
    CollectTestTypes();
    ASSERT_EQ(byBuilder.Record->GetFieldCount(), byHelpers.Record->GetFieldCount());
    ASSERT_EQ(byBuilder.Record->GetFieldCount(), 8);
    for (int i = 0; i < byHelpers.Record->GetFieldCount(); ++i)
        EXPECT_EQ(Attributes(*byBuilder.Record->GetFieldAt(i)), Attributes(*byHelpers.Record->GetFieldAt(i))) << i;
}

TEST_F(ClassDeclarationTest, AttributesAfterTheFieldApplyToTheResolvedField)
{
    SSlotRecord byBuilder("CTestSlotByBuilder", &kBuilderRoutines);
    CollectTestTypes();
    const CClassTypeInfo& type = *byBuilder.Record;
    // Resolution gives floats precision 2 and step 0.1; the chained values come after it.
    std::shared_ptr<CClassField> rotation = type.FindField("Rotation", "Turn");
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->GetPrecision(), 3);
    EXPECT_FLOAT_EQ(rotation->GetStep(), 0.25f);
    EXPECT_EQ(rotation->GetCategory(), "Logic");
    EXPECT_FLOAT_EQ(type.FindField("Floats")->GetStep(), 0.1f);
    EXPECT_EQ(type.FindField("Texture")->GetEditType(), EDIT_TYPE_FILE_NAME);
    EXPECT_EQ(type.FindField("Texture")->GetCategory(), "Textures");
    EXPECT_EQ(type.FindField("Names")->GetEditType(), EDIT_TYPE_FONT_NAME | EDIT_TYPE_VECTOR);
    // String flags mean nothing to an int.
    EXPECT_EQ(type.FindField("Count")->GetFlags(), 0u);
    // The default category is the one in force when the field was added.
    EXPECT_EQ(type.FindField("Current Item")->GetCategory(), "");
    std::shared_ptr<CClassField> event = type.FindField("OnSolved", "Events");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->GetEditType(), EDIT_TYPE_EVENT);
    EXPECT_EQ(event->GetFlags(), 0x3A0u);
    EXPECT_EQ(event->GetTag(), 7u);
    EXPECT_EQ(event->GetAccessorKey(), nullptr);
}

std::vector<std::string> Texts(const std::shared_ptr<CDropDownList>& list)
{
    std::vector<std::string> texts;
    for (int i = 0; list && i < list->GetCount(); ++i)
        texts.push_back(list->GetStringAt(i));
    return texts;
}

TEST_F(ClassDeclarationTest, EventFieldsOfferTheActionClassesKnownWhenAsked)
{
    SSlotRecord events("CTestEvents", &kEventRoutines);
    CollectTestTypes();
    std::vector<DropDownProvider> providers;
    for (const char* name : {"OnDropped", "OnUsed"}) {
        std::shared_ptr<CClassField> event = events.Record->FindField(name, "Events");
        ASSERT_NE(event, nullptr) << name;
        ASSERT_NE(event->GetTag(), 0u) << name;
        providers.push_back(reinterpret_cast<DropDownProvider>(event->GetTag()));
    }
    ASSERT_EQ(providers[0], providers[1]);
    const DropDownProvider provider = providers[0];

    // The action classes come with a later subsystem; a stand-in base is used
    // where it is missing. The list is made when asked, so classes registered
    // after the event was declared are offered.
    std::optional<SSlotRecord> base;
    g_ActionBase = FindClassByName("CActionLogic");
    if (!g_ActionBase) {
        EXPECT_EQ(Texts(provider()), std::vector<std::string>{"..."});
        base.emplace("CActionLogic", &kBareRoutines, CLASS_FLAG_ABSTRACT);
        g_ActionBase = base->Record;
    }
    SSlotRecord action("CTestUseAction", &kActionRoutines);
    SSlotRecord abstractAction("CTestAbstractAction", &kActionRoutines, CLASS_FLAG_ABSTRACT);
    CollectTestTypes();
    g_ActionBase.reset();
    const std::vector<std::string> offered = Texts(provider());
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered[0], "...");
    EXPECT_NE(std::find(offered.begin(), offered.end(), "CTestUseAction"), offered.end());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), "CTestAbstractAction"), offered.end());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), "CTestEvents"), offered.end());
    EXPECT_EQ(provider()->GetKind(), TYPE_ID_STRING);
}

TEST_F(ClassDeclarationTest, TriggersAndFunctionsGoToTheRecord)
{
    SSlotRecord record("CTestSlotByBuilder", &kBuilderRoutines);
    CollectTestTypes();
    CClassDeclaration<CStoredThing> c(record.Record);
    struct SCase
    {
        std::shared_ptr<CTriggerDef> Made;
        std::shared_ptr<CFunctionType> Expected;
    };
    const SCase cases[] = {
        {c.Trigger("OnPlain"), SignatureType<void()>::Get()},
        {c.Trigger<void(bool)>("OnToggled"), SignatureType<void(bool)>::Get()},
        {c.Trigger<void(vec2)>("OnMoved"), SignatureType<void(vec2)>::Get()},
        {c.Trigger<void(SDragGestureEventInfo*)>("OnDragged"), SignatureType<void(SDragGestureEventInfo*)>::Get()},
        {c.Trigger<void(SGrabGestureEventInfo*)>("OnGrabbed"), SignatureType<void(SGrabGestureEventInfo*)>::Get()},
    };
    for (const SCase& one : cases) {
        ASSERT_NE(one.Made, nullptr);
        EXPECT_EQ(record.Record->FindTriggerDef(one.Made->GetName()), one.Made);
        EXPECT_EQ(one.Made->GetFunctionType(), one.Expected) << one.Made->GetName();
    }
    EXPECT_TRUE(c.Function("Appear", &CStoredThing::Show));
    std::shared_ptr<CFunctionDef> function = record.Record->FindFunction("Appear");
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->GetSignature(), "0.void Appear()");
}

TEST_F(ClassDeclarationTest, AFieldIsRecognisedByItsMemberAndItsBits)
{
    auto type = CTestSlot::GetStaticTypeInfo();
    std::shared_ptr<CClassField> rotation = type->FindField("Rotation");
    std::shared_ptr<CClassField> bits = type->FindField("Both Bits");
    std::shared_ptr<CClassField> event = type->FindField("OnSolved", "Events");
    ASSERT_TRUE(rotation && bits && event);

    EXPECT_TRUE(IsField<&CTestSlot::m_Angle>(rotation));
    EXPECT_FALSE(IsField<&CTestSlot::m_Count>(rotation));
    EXPECT_TRUE((IsField<&CTestSlot::m_Bits, 0x6>(bits)));
    EXPECT_FALSE((IsField<&CTestSlot::m_Bits, 0x2>(bits)));
    EXPECT_FALSE(IsField<&CTestSlot::m_Bits>(bits));
    EXPECT_FALSE(IsField<&CTestSlot::m_Angle>(event));
    EXPECT_FALSE(IsField<&CTestSlot::m_Angle>(std::shared_ptr<CClassField>()));

    EXPECT_EQ((FindFieldOf<CTestSlot, &CTestSlot::m_Angle, 0>()), rotation);
    EXPECT_EQ((FindFieldOf<CTestSlot, &CTestSlot::m_Bits, 0x6>()), bits);
    EXPECT_EQ((FindFieldOf<CTestSlot, &CTestSlot::m_Bits, 0x2>()), nullptr);
    // A class reaches its inherited fields too: they are the base's field records.
    std::shared_ptr<CClassField> value = CTestBase::GetStaticTypeInfo()->FindField("Value", "Base group");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(CTestDerived::FieldOf<&CTestBase::m_Value>(), value);
    EXPECT_EQ(CTestGrandChild::FieldOf<&CTestDerived::m_Speed>(),
              CTestDerived::GetStaticTypeInfo()->FindField("Speed"));
    EXPECT_EQ(CTestBase::FieldOf<&CTestDerived::m_Speed>(), nullptr);
}

} // namespace
} // namespace Kelvo::Test
