// Collection B's classes as the class system holds them: each built class is
// created by its name with its own record, base and class flags; the
// signatures of the reflected functions; the text and binary forms of the
// "Reset state" list; and a drag handler's connection that survives the
// compiled form. Classes whose families are not built yet are skipped here
// (the library's list test holds them pending).
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/Trigger.h"
#include "minigames/library/collection_b/ButtonsMinigame.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/ClassRoundTrip.h"
#include "tests/support/ListedClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// Handlers of every argument kind the collection's functions take; each call is noted.
class CCollectionBHandlers : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CCollectionBHandlers, CHierarchyObject)

public:
    void Dragged(const SEventCallInfo&, SDragGestureEventInfo* info) { m_Calls.push_back(info ? "drag" : "drag null"); }
    void Grabbed(const SEventCallInfo&, SGrabGestureEventInfo*) { m_Calls.push_back("grab"); }
    void Received(const std::string& text) { m_Calls.push_back("text " + text); }

    std::vector<std::string> m_Calls;
};

KELVO_REGISTER_CLASS(CCollectionBHandlers, 0)

bool CCollectionBHandlers::DeclareClass(CClassDeclaration<CCollectionBHandlers>& c)
{
    using C = CCollectionBHandlers;
    c.Function("Dragged", &C::Dragged);
    c.Function("Grabbed", &C::Grabbed);
    c.Function("Received", &C::Received);
    return true;
}

namespace {

// The collection in registration order.
const std::vector<Kelvo::Test::SCollectionClass> kCollectionBClasses = {
    {"CLadderMinigame", "CBaseMinigame", 0},
    {"CBookCaseMinigame", "CBaseMinigame", 0},
    {"CChapelMinigame", "CBaseMinigame", 0},
    {"CBDControllButton", "CButton", 0},
    {"CBDBall", "CPanel", 0},
    {"CBDBlocksRow", "CPanel", 0},
    {"CBallDropMinigame", "CBaseMinigame", 0},
    {"CBlock", "CPanel", 0},
    {"CBlocksRotator", "CPanel", 0},
    {"CBlocksMinigame", "CBaseMinigame", 0},
    {"CButtonsMinigame", "CBaseMinigame", 0},
    {"CCatchPreyBlock", "CPanel", 0},
    {"CCatchPreyMinigame", "CBaseMinigame", 0},
    {"CJigsawMinigame", "CBaseMinigame", 0},
    {"CJumpingBlock", "CPanel", 0},
    {"CJumpingBlocksBoard", "CWidget", 0},
    {"CJumpingBlocksMinigame", "CBaseMinigame", 0},
    {"CDiceObject", "CPanel", 0},
    {"CDiceLink", "CPanel", 0},
    {"CDiceMinigame", "CBaseMinigame", 0},
    {"CDoorLockMinigame", "CBaseMinigame", 0},
    {"CDoorPuzzleMinigame", "CBaseMinigame", 0},
    {"CFindPathMinigame", "CBaseMinigame", 0},
    {"CHOMinigame", "CBaseMinigame", CLASS_FLAG_ABSTRACT},
    {"CDigitMask", "CWidget", 0},
    {"CCollectMoneyMinigame", "CBaseMinigame", 0},
    {"CBasementSafeMinigame", "CBaseMinigame", 0},
    {"CBatteryLink", "CPanel", 0},
    {"CBatteryMinigame", "CBaseMinigame", 0},
    {"CCheckSolutionMinigame", "CBaseMinigame", 0},
    {"CHarbor", "CPanel", 0},
    {"CHarborMGShip", "CPanel", 0},
    {"CHarborMinigame", "CBaseMinigame", 0},
    {"CMapMGDestination", "CHierarchyObject", 0},
    {"CMapMinigame", "CBaseMinigame", 0},
    {"CMatchMinigame", "CBaseMinigame", 0},
    {"CAutomatJoystick", "CWidget", 0},
    {"CAutomatMinigame", "CBaseMinigame", 0},
    {"CGearGAS", "CPanel", 0},
    {"CGearButtonGAS", "CButton", 0},
    {"CStoryPartGAS", "CWidget", 0},
    {"CGearsAndStoryMinigame", "CBaseMinigame", 0},
    {"CCirclesMinigameElement", "CPanel", 0},
    {"CIntersectingCirclesMinigame", "CBaseMinigame", 0},
    {"CCrossedWiresMGElement", "CPanel", 0},
    {"CCrossedWiresMGButton", "CCheckbox", 0},
    {"CCrossedWiresMinigame", "CBaseMinigame", 0},
};

// The minigames that declare nothing of their own.
const std::vector<const char*> kCollectionBWithoutMembers = {"CLadderMinigame", "CBlocksMinigame",
                                                             "CJumpingBlocksMinigame", "CDiceMinigame",
                                                             "CBatteryMinigame", "CGearsAndStoryMinigame"};

TEST(CollectionBClasses, EveryBuiltClassIsCreatedByNameWithItsRecordBaseAndFlags)
{
    Kelvo::Test::ExpectBuiltCollectionClasses(kCollectionBClasses);
}

TEST(CollectionBClasses, TheClassesTakeTheirTypeNumbersInTableOrder)
{
    Kelvo::Test::ExpectTypeNumbersInTableOrder(kCollectionBClasses);
}

TEST(CollectionBClasses, ClassesWithoutMembersShowTheirBasesFields)
{
    Kelvo::Test::ExpectClassesShowTheirBasesMembers(kCollectionBWithoutMembers);
}

TEST(CollectionBClasses, SignaturesCountNoCallRecordAndFlagEveryArgumentZero)
{
    ASSERT_TRUE(CollectTypes());
    struct SSignatureCase
    {
        const char* className;
        const char* function;
        const char* signature;
    };
    const SSignatureCase cases[] = {
        {"CButtonsMinigame", "ButtonToggled", "0.void ButtonToggled()"},
        {"CDoorPuzzleMinigame", "HandleClicked", "0.void HandleClicked()"},
        {"CMatchMinigame", "ObjectSelected", "0.void ObjectSelected()"},
        {"CMatchMinigame", "DelayedFinish", "0.void DelayedFinish()"},
        {"CJigsawMinigame", "BlockPressed", "0.void BlockPressed()"},
        {"CJigsawMinigame", "RotateBlockLeft", "0.void RotateBlockLeft()"},
        {"CBookCaseMinigame", "BlockDragged", "0.void BlockDragged(0.SDragGestureEventInfo)"},
        {"CBookCaseMinigame", "CursorLeaveBlock", "0.void CursorLeaveBlock()"},
        {"CChapelMinigame", "HeadInserted", "0.void HeadInserted()"},
        {"CChapelMinigame", "HeadDragEnd", "0.void HeadDragEnd(0.SDragGestureEventInfo)"},
        {"CBasementSafeMinigame", "Rotate7Left", "0.void Rotate7Left()"},
        {"CCollectMoneyMinigame", "JunkDragEnd", "0.void JunkDragEnd()"},
        {"CCollectMoneyMinigame", "JunkGrabEnd", "0.void JunkGrabEnd(0.SGrabGestureEventInfo)"},
        {"CFindPathMinigame", "OnMapDragUpdate", "0.void OnMapDragUpdate(0.SDragGestureEventInfo)"},
        {"CFindPathMinigame", "OnMapGetExpectedGestures", "0.void OnMapGetExpectedGestures()"},
        {"CCatchPreyMinigame", "OnGameOverScenarioEnd", "0.void OnGameOverScenarioEnd()"},
        {"CCollectionBHandlers", "Dragged", "0.void Dragged(0.SDragGestureEventInfo)"},
        {"CCollectionBHandlers", "Grabbed", "0.void Grabbed(0.SGrabGestureEventInfo)"},
        {"CCollectionBHandlers", "Received", "0.void Received(0.string)"},
        {"CDoorLockMinigame", "SicklePressed", "0.void SicklePressed()"},
        {"CDigitMask", "StartAnimation", "0.void StartAnimation()"},
        {"CAutomatMinigame", "ReceiveCustomValue", "0.void ReceiveCustomValue(0.string)"},
        {"CAutomatMinigame", "OnClawDown", "0.void OnClawDown()"},
    };
    for (const SSignatureCase& c : cases) {
        std::shared_ptr<CClassTypeInfo> record = FindClassByName(c.className);
        ASSERT_TRUE(record) << c.className;
        std::shared_ptr<CFunctionDef> function = record->FindFunction(c.function);
        ASSERT_TRUE(function) << c.function;
        EXPECT_TRUE(function->Resolve()) << c.function;
        EXPECT_TRUE(function->Resolve()) << "resolved once, answered again: " << c.function;
        EXPECT_EQ(function->GetSignature(), c.signature);
    }
}

TEST(CollectionBClasses, EachClassListsItsReflectedFunctionsInTheirDeclaredOrder)
{
    ASSERT_TRUE(CollectTypes());
    struct SOrderCase
    {
        const char* className;
        std::vector<std::string> functions;
    };
    const SOrderCase cases[] = {
        {"CBookCaseMinigame", {"CursorOverBlock", "CursorLeaveBlock", "BlockPressed", "BlockDragStart", "BlockDragged"}},
        {"CChapelMinigame",
         {"HeadInserted", "HeadPressed", "HeadGameObjectPressed", "OnMGGetExpectedGestures", "HeadDragStart",
          "HeadDragUpdate", "HeadDragEnd", "HeadDragCancel"}},
        {"CCatchPreyMinigame", {"OnSelectObjectScenarioEnd", "OnGameOverScenarioEnd"}},
        {"CJigsawMinigame",
         {"BlockPressed", "BlockClicked", "OnBlockDragEnd", "DropHoldObject", "RotateBlockRight", "RotateBlockLeft",
          "OnMGRotationEnded"}},
        {"CDoorLockMinigame", {"SicklePressed", "SickleLostFocus"}},
        {"CFindPathMinigame", {"OnMapDragStart", "OnMapDragEnd", "OnMapDragUpdate", "OnMapGetExpectedGestures"}},
        {"CCollectMoneyMinigame", {"JunkClicked", "JunkDragStart", "JunkDragEnd", "JunkGrabStart", "JunkGrabEnd"}},
        {"CBasementSafeMinigame",
         {"Rotate3Right", "Rotate3Left", "Rotate2Right", "Rotate2Left", "Rotate4Right", "Rotate4Left", "Rotate7Right",
          "Rotate7Left"}},
        {"CMatchMinigame", {"ObjectSelected", "DelayedFinish"}},
        {"CAutomatMinigame", {"ReceiveCustomValue", "OnClawDown", "OnClawAnimEnd"}},
    };
    for (const SOrderCase& c : cases) {
        std::shared_ptr<CClassTypeInfo> record = FindClassByName(c.className);
        ASSERT_TRUE(record) << c.className;
        std::vector<std::string> listed;
        for (int i = 0; i < record->GetFunctionCount(); ++i)
            if (std::shared_ptr<CFunctionDef> function = record->GetFunctionAt(i);
                function && std::find(c.functions.begin(), c.functions.end(), function->GetName()) != c.functions.end())
                listed.push_back(function->GetName());
        EXPECT_EQ(listed, c.functions) << c.className;
    }
}

TEST(CollectionBClasses, ResetStateIsWrittenSignedAndReadBackUnsigned)
{
    ASSERT_TRUE(CollectTypes());
    std::shared_ptr<CClassField> field = CButtonsMinigame::GetStaticTypeInfo()->FindField("Reset state");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetFlags() & FIELD_FLAG_MARKED, static_cast<uint32_t>(FIELD_FLAG_MARKED));
    const std::string name = "Buttons";
    const MESK_GUID id{};
    std::shared_ptr<CRttiClass> board = CButtonsMinigame::GetStaticTypeInfo()->CreateInstance(&id, &name);
    ASSERT_TRUE(board);
    struct STextCase
    {
        const char* text;
        std::vector<unsigned> values;
        const char* written;
    };
    const STextCase cases[] = {
        {"1|0|2", {1, 0, 2}, "1|0|2"},
        {"-2|7", {4294967294u, 7}, "-2|7"},
        {"-1", {4294967295u}, "-1"},
        {"|", {}, ""},
        {"", {}, ""},
        {"3||4|", {3, 4}, "3|4"},
    };
    auto& buttons = static_cast<CButtonsMinigame&>(*board);
    for (const STextCase& c : cases) {
        EXPECT_TRUE(field->LoadFromText(board.get(), c.text, 0)) << c.text;
        EXPECT_EQ(buttons.GetResetState(), c.values) << c.text;
        std::string written;
        EXPECT_TRUE(field->GetValueText(board.get(), written));
        EXPECT_EQ(written, c.written) << c.text;
    }

    EXPECT_TRUE(field->LoadFromText(board.get(), "-1|1", 0));
    CMemoryStreamWriter out;
    EXPECT_EQ(field->WriteBinary(board.get(), out), 12) << "a count, then four bytes each";
    EXPECT_TRUE(field->LoadFromText(board.get(), "", 0));
    CMemoryStreamReader in(&out.GetData());
    EXPECT_EQ(field->ReadBinary(board.get(), in), 12);
    EXPECT_EQ(buttons.GetResetState(), (std::vector<unsigned>{4294967295u, 1}));
}

class CollectionBConnections : public MinigameTest
{
};

TEST_F(CollectionBConnections, AConnectionToADragHandlerLoadsBackBound)
{
    auto handlers = Make<CCollectionBHandlers>("Handlers", m_Scene);
    auto widget = Make<CWidget>("Dragged", m_Scene);
    ASSERT_TRUE(widget->ConnectTrigger("OnDragStart", handlers, "Dragged"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Kelvo::Test::RoundTrip::Write(Kelvo::Test::RoundTrip::EForm::Compiled, *widget, bytes));
    const std::string name = "Copy";
    const MESK_GUID id{};
    std::shared_ptr<CRttiClass> copy = CWidget::GetStaticTypeInfo()->CreateInstance(&id, &name);
    ASSERT_TRUE(copy);
    ASSERT_TRUE(Kelvo::Test::RoundTrip::Read(Kelvo::Test::RoundTrip::EForm::Compiled, *copy, bytes));
    std::shared_ptr<CTrigger> trigger = copy->FindTrigger("OnDragStart");
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->HasConnection(handlers, "Dragged"));
    SDragGestureEventInfo info;
    SDragGestureEventInfo* argument = &info;
    EXPECT_EQ(std::static_pointer_cast<CWidget>(copy)->FireEventWithArgument("OnDragStart", &argument), 1);
    EXPECT_EQ(handlers->m_Calls, (std::vector<std::string>{"drag"}));
}

} // namespace
} // namespace Kelvo::test
