#include "tests/logic/conditions/ConditionTestSupport.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/RTTISystem.h"
#include "logic/actions/ActionProbe.h"
#include "logic/conditions/ConditionsInstall.h"
#include "tests/support/MapForms.h"

#include <algorithm>

namespace Kelvo::Test {
namespace {

TEST_F(ConditionTest, APlainConditionNeverHolds)
{
    auto condition = MakeNamed<CCondition>("CCondition", "Plain");
    ASSERT_TRUE(condition);
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "not reversed");
        Reverse(condition, reversed);
        EXPECT_EQ(condition->IsReversed(), reversed);
        EXPECT_FALSE(condition->Check());
        EXPECT_FALSE(condition->MatchesProbe());
        // Owners reach it through the interface the core knows.
        auto* hook = dynamic_cast<IConditionHook*>(condition.get());
        ASSERT_TRUE(hook);
        EXPECT_FALSE(hook->Check());
        EXPECT_FALSE(hook->MatchesProbe());
    }
}

TEST_F(ConditionTest, TheBaseRegistersWithItsReverseFlag)
{
    std::shared_ptr<CClassTypeInfo> type = FindClassByName("CCondition");
    ASSERT_TRUE(type);
    EXPECT_EQ(type, CCondition::GetStaticTypeInfo());
    EXPECT_EQ(type->GetClassFlags(), uint32_t(CLASS_FLAG_CONDITION));
    EXPECT_EQ(type->GetClassFlags(), 0x40u);
    ASSERT_TRUE(type->GetBaseType());
    EXPECT_EQ(type->GetBaseType()->GetName(), "CHierarchyObject");

    // "Reverse" is its one field: one bit of the flag word, plain in every other way.
    ASSERT_EQ(type->GetFieldCount(), CHierarchyObject::GetStaticTypeInfo()->GetFieldCount() + 1);
    std::shared_ptr<CClassField> reverse = type->FindField("Reverse", "");
    ASSERT_TRUE(reverse);
    EXPECT_EQ(reverse->GetBitMask(), 0x800000u);
    EXPECT_EQ(reverse->GetFlags() & ~uint32_t(FIELD_FLAG_BIT), 0u);
    EXPECT_EQ(reverse->GetGroup(), "");
    EXPECT_EQ(reverse->GetCategory(), "");
    EXPECT_EQ(reverse->GetDescription(), "");

    auto condition = MakeNamed("CCondition", "Made");
    ASSERT_TRUE(condition);
    const uint32_t flags = condition->GetObjectFlags();
    EXPECT_EQ(flags & CONDITION_FLAG_REVERSE, 0u);
    Reverse(condition);
    EXPECT_EQ(condition->GetObjectFlags(), flags | 0x800000u);
    EXPECT_TRUE(Property(condition, "Reverse")->GetBoolValue());
    Reverse(condition, false);
    EXPECT_EQ(condition->GetObjectFlags(), flags);
}

TEST_F(ConditionTest, InstallingPutsTheBaseIntoTheStartUpListOnce)
{
    InstallConditions();
    InstallConditions();
    const std::vector<TypeRecordAccessor>& list = GetEngineClassList();
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](TypeRecordAccessor accessor) { return accessor()->GetName() == "CCondition"; }),
              1);
    RegisterEngineClasses();
    auto condition = MakeNamed<CCondition>("CCondition", "AfterStart");
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->GetTypeInfo(), CCondition::GetStaticTypeInfo());
}

TEST_F(ConditionTest, ReversalSurvivesTheMapsSourceAndCompiledForms)
{
    MakeCondition("Plain", "C");
    MakeCondition("PlainReversed", "C~");
    MakeCondition("Fact", "BT");
    MakeCondition("FactReversed", "BT~");
    const std::vector<uint8_t> source = WriteMapForm(*m_Map, EMapForm::Source);
    const std::vector<uint8_t> compiled = WriteMapForm(*m_Map, EMapForm::Compiled);
    ASSERT_FALSE(source.empty());
    ASSERT_FALSE(compiled.empty());
    m_Map->Clear();

    const std::pair<const char*, bool> expected[] = {
        {"Plain", false}, {"PlainReversed", true}, {"Fact", false}, {"FactReversed", true}};
    for (const auto& [form, bytes] : {std::pair(EMapForm::Source, source), std::pair(EMapForm::Compiled, compiled)}) {
        SCOPED_TRACE(form == EMapForm::Source ? "source" : "compiled");
        std::shared_ptr<CHierarchy> map = ReadMapForm(bytes, form);
        for (const auto& [name, reversed] : expected) {
            auto condition = std::dynamic_pointer_cast<CCondition>(map->GetRoot()->FindChild(name));
            ASSERT_TRUE(condition) << name;
            EXPECT_EQ(condition->IsReversed(), reversed) << name;
        }
        map->Clear();
    }
}

struct SAnswerCase
{
    const char* code;
    bool holds;
    bool holdsReversed;
};

TEST_F(ConditionTest, EachKindAnswersMissingTargetsItsOwnWay)
{
    const SAnswerCase cases[] = {
        // Fails both ways when its target does not resolve.
        {"BT", true, false},
        {"BF", false, true},
        {"BN", false, false},
        {"BD", false, false},
        // A plain false that reversal turns into a hold.
        {"PT", true, false},
        {"PF", false, true},
        {"PN", false, true},
        {"PD", false, true},
        // The base cannot decide at all.
        {"C", false, false},
    };
    for (const SAnswerCase& c : cases) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.code) + (reversed ? " reversed" : ""));
            std::shared_ptr<CCondition> condition = MakeCondition("Cond", std::string(c.code) + (reversed ? "~" : ""));
            ASSERT_TRUE(condition);
            EXPECT_EQ(condition->Check(), reversed ? c.holdsReversed : c.holds);
            m_Map->RemoveObject(condition);
        }
    }
}

TEST_F(ConditionTest, TheTargetIsResolvedAgainAtEveryCheck)
{
    auto holder = Make<CFactHolder>("Holder");
    auto condition = Make<CFactCondition>("Cond");
    auto plain = Make<CPlainFactCondition>("Plain");
    condition->m_Target = reference_ptr<CFactHolder>(holder);
    plain->m_Target = condition->m_Target;
    Reverse(plain);

    EXPECT_TRUE(condition->Check());
    EXPECT_FALSE(plain->Check());
    holder->m_Fact = false;
    EXPECT_FALSE(condition->Check());
    EXPECT_TRUE(plain->Check());
    holder->m_Fact = true;

    // The conditions keep no hold on their target.
    const std::weak_ptr<CFactHolder> watched = holder;
    m_Map->RemoveObject(holder);
    holder.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(condition->Check());
    Reverse(condition);
    EXPECT_FALSE(condition->Check());
    EXPECT_TRUE(plain->Check());

    // A target in another map is found by its id.
    auto other = CHierarchy::Create(false);
    auto elsewhere = std::dynamic_pointer_cast<CFactHolder>(
        other->CreateObject("Elsewhere", CFactHolder::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(elsewhere);
    condition->m_Target = reference_ptr<CFactHolder>(elsewhere->GetGUID());
    Reverse(condition, false);
    EXPECT_TRUE(condition->Check());
    elsewhere->m_Fact = false;
    EXPECT_FALSE(condition->Check());
    other->Clear();
}

struct SListCase
{
    const char* what;
    std::vector<std::string> entries;
    bool holdsAll;
    const char* journalAll;
    bool holdsAny;
    const char* journalAny;
};

TEST_F(ConditionTest, OwnersWalkTheirListsInOrderAndStopAtTheDecidingCondition)
{
    const SListCase cases[] = {
        {"the holder's children first, then the prefixed children in child order",
         {"Conditions_X:BT", "Conditions/A:BT", "Conditions_Y:PT", "Conditions/B:BT"},
         true, "A:evaluate B:evaluate Conditions_X:evaluate Conditions_Y:evaluate",
         true, "A:evaluate"},
        {"all stops at the first false",
         {"Conditions/A:BT", "Conditions/B:BF", "Conditions/C:BT", "Conditions_D:BT"},
         false, "A:evaluate B:evaluate",
         true, "A:evaluate"},
        {"any stops at the first true",
         {"Conditions/A:BF", "Conditions/B:PN", "Conditions_C:BT", "Conditions_D:BT"},
         false, "A:evaluate",
         true, "A:evaluate B:evaluate Conditions_C:evaluate"},
        {"a reversed false holds", {"Conditions/A:BF~", "Conditions_B:BT"},
         true, "A:evaluate Conditions_B:evaluate",
         true, "A:evaluate"},
        {"a missing target fails both ways", {"Conditions/A:BN", "Conditions/B:BD~"},
         false, "A:evaluate",
         false, "A:evaluate B:evaluate"},
        {"any holds with one failing-both-ways condition and one holding",
         {"Conditions/A:BD", "Conditions/B:BD~", "Conditions_C:BT"},
         false, "A:evaluate",
         true, "A:evaluate B:evaluate Conditions_C:evaluate"},
        {"a reversed plain false holds", {"Conditions/A:PN~", "Conditions/B:PD~"},
         true, "A:evaluate B:evaluate",
         true, "A:evaluate"},
        {"a plain base condition holds neither way",
         {"Conditions/A:C", "Conditions/B:C~", "Conditions_C:BT"},
         false, "",
         true, "Conditions_C:evaluate"},
        {"other objects in the list are passed over", {"Conditions/Note", "Conditions_Note", "Conditions/A:BF"},
         false, "A:evaluate",
         false, "A:evaluate"},
    };
    for (const SListCase& c : cases) {
        for (bool all : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (all ? " (all)" : " (any)"));
            auto owner = MakeNamed<CActionLogic>("CActionLogic", "Owner");
            ASSERT_TRUE(owner);
            Build(owner, c.entries);
            Property(owner, "All conditions must be true")->SetBool(all);
            Journal().clear();
            EXPECT_EQ(owner->CheckConditions(), all ? c.holdsAll : c.holdsAny);
            EXPECT_EQ(JournalText(), all ? c.journalAll : c.journalAny);
            // The core's walk over any named list answers the same.
            Journal().clear();
            EXPECT_EQ(owner->CheckConditionList("Conditions", all), all ? c.holdsAll : c.holdsAny);
            EXPECT_EQ(JournalText(), all ? c.journalAll : c.journalAny);
            RemoveEverything();
        }
    }
}

class ConditionProbeTest : public ConditionTest
{
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        SetActionProbeMode(true);
        ResetActionProbe();
    }
};

struct SProbeCase
{
    const char* what;
    bool all;
    std::vector<std::string> entries;
    bool fires;
    bool hit;
    const char* journal;
};

TEST_F(ConditionProbeTest, AMatchingConditionMakesTheDryRunAHitOnlyWhenItHolds)
{
    const SProbeCase cases[] = {
        {"a holding matching condition is a hit", true, {"Conditions/A:BT", "Conditions/B:MT"}, true, true,
         "A:evaluate B:evaluate B:match"},
        {"reversed, its check fails first", true, {"Conditions/A:BT", "Conditions/B:MT~"}, false, false,
         "A:evaluate B:evaluate"},
        {"a holding condition that does not match leaves the probe work to the action", true,
         {"Conditions/A:BT", "Conditions_B:MF~"}, false, false,
         "A:evaluate Conditions_B:evaluate Conditions_B:match Act:probe"},
        {"in any mode a reversed matching condition is asked but does not match", false,
         {"Conditions/A:BT", "Conditions/B:MT~"}, false, false, "A:evaluate B:match Act:probe"},
        {"the base and plain conditions never match", false, {"Conditions/A:C", "Conditions/B:BT"}, false, false,
         "B:evaluate Act:probe"},
        {"a failing list ends the firing before any match", false, {"Conditions/A:C", "Conditions/B:BF"}, false,
         false, "B:evaluate"},
    };
    for (const SProbeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetActionProbe();
        auto action = Make<CRecordingAction>("Act");
        ASSERT_TRUE(action);
        Build(action, c.entries);
        Property(action, "All conditions must be true")->SetBool(c.all);
        Journal().clear();
        EXPECT_EQ(action->Fire(), c.fires);
        EXPECT_EQ(GetActionProbeResult(), c.hit);
        EXPECT_EQ(JournalText(), c.journal);
        RemoveEverything();
    }
}

TEST_F(ConditionTest, TheMapsCleanUpReportCountsConditions)
{
    MakeCondition("Base", "C");
    MakeCondition("Fact", "BT");
    auto action = Make<CActionLogic>("Action");
    MakeCondition("Conditions_Own", "PN~", action);

    auto writer = std::make_shared<CMemoryStreamWriter>();
    m_Map->ReportRemovedObjects(writer);
    const std::string report(writer->GetData().begin(), writer->GetData().end());
    EXPECT_NE(report.find("<li>Conditions: 3</li>"), std::string::npos) << report;
    EXPECT_NE(report.find("<li>Actions: 1</li>"), std::string::npos) << report;
}

TEST_F(ConditionTest, TheEditorOffersTheConditionClassesForConditionLists)
{
    auto provider = reinterpret_cast<DropDownProvider>(ConditionListTag());
    std::shared_ptr<CDropDownList> choices = provider();
    ASSERT_TRUE(choices);
    std::vector<std::string> texts;
    for (int i = 0; i < choices->GetCount(); ++i)
        texts.push_back(choices->GetTextAt(i));
    for (const char* name : {"CCondition", "CFactCondition", "CPlainFactCondition"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "CFactHolder"), texts.end());
}

} // namespace
} // namespace Kelvo::Test
