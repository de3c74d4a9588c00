// Blocks and rotators: a rotator turns to its next stop, opens the gate's
// point and carries the block standing on its points; blocks follow a drag
// along open links only, never into another block or onto a held point, snap
// back to their point at the release, and the board is judged at a release.
#include "minigames/library/collection_b/BlocksMinigame.h"

#include "core/reflection/ClassField.h"
#include "core/reflection/GuidUtils.h"
#include "minigames/framework/Pathpoint.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kHalfTurn = 3.1415927f;

class BlocksBoard : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Blocks = Make<CBlocksMinigame>("Blocks", m_Scene);
        ASSERT_TRUE(m_Blocks);
        ListActions(m_Blocks, {"OnFinished"});
    }
    std::shared_ptr<CPathpoint> Point(const std::string& name, const vec2& at)
    {
        auto point = Make<CPathpoint>(name, m_Scene);
        point->SetPosition(at);
        m_Points.push_back(point);
        return point;
    }
    // As a map names the point's successors.
    static void Link(const std::shared_ptr<CPathpoint>& from, const std::shared_ptr<CPathpoint>& to)
    {
        std::shared_ptr<CClassField> field = CPathpoint::GetStaticTypeInfo()->FindField("Next pathpoints", "");
        ASSERT_TRUE(field);
        ASSERT_TRUE(field->AppendElementFromText(from.get(), GuidToString(to->GetGUID()), 0));
    }
    std::shared_ptr<CBlock> Block(const std::string& name, const std::shared_ptr<CPathpoint>& on, float size = 40.0f)
    {
        auto block = Make<CBlock>(name, m_Scene);
        block->SetWidth(size);
        block->SetHeight(size);
        block->SetPivotInCenter(true);
        Refer(block, "Start pathpoint", on);
        m_Loaded.push_back(block);
        return block;
    }
    std::shared_ptr<CBlocksRotator> Rotator(const vec2& at)
    {
        auto rotator = Make<CBlocksRotator>("Rotator", m_Scene);
        rotator->SetWidth(100.0f);
        rotator->SetHeight(100.0f);
        rotator->SetPivotInCenter(true);
        rotator->SetPosition(at);
        m_Loaded.push_back(rotator);
        return rotator;
    }
    // Loads everything as a map does, then starts the board.
    void Start()
    {
        for (const auto& point : m_Points)
            point->OnLoad();
        for (const auto& object : m_Loaded)
            object->OnLoad();
        m_Blocks->StartMinigame();
        ASSERT_TRUE(m_Blocks->IsActive());
    }
    // The seconds in frames of 0.05, and one frame more for the rounding.
    void Frames(float seconds)
    {
        for (float done = 0.0f; done < seconds + 0.01f; done += 0.05f)
            m_Map->Update(0.05f);
    }
    // A drag from the block through the parent-space points, then a release.
    void Drag(const std::shared_ptr<CBlock>& block, const std::vector<vec2>& through, bool release = true)
    {
        SDragGestureEventInfo info;
        info.position = block->ParentToGlobal(block->GetPosition(), false);
        block->OnDragStart(info);
        for (const vec2& point : through) {
            info.position = block->ParentToGlobal(point, false);
            block->OnDragUpdate(info);
        }
        if (release)
            block->OnDragEnd(info);
    }
    static void ExpectNear(const vec2& actual, const vec2& expected, const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    }
    Log Finishes() { return MinigameLogOf("OnFinished"); }

    std::shared_ptr<CBlocksMinigame> m_Blocks;
    std::vector<std::shared_ptr<CPathpoint>> m_Points;
    std::vector<std::shared_ptr<CHierarchyObject>> m_Loaded;
};

TEST_F(BlocksBoard, AHalfTurnOpensTheBottomAndCarriesTheBlockThereTurned)
{
    auto top = Point("Top", {200.0f, 150.0f});
    auto bottom = Point("Bottom", {200.0f, 250.0f});
    auto rotator = Rotator({200.0f, 200.0f});
    Refer(rotator, "Top Connected Pathpoint", top);
    Refer(rotator, "Bottom Connected Pathpoint", bottom);
    auto block = Block("Block", top);
    Refer(block, "Correct pathpoint", bottom);
    SetLibraryField(block, "Correct rotation", "180");
    Start();
    EXPECT_FALSE(top->IsNoInput());
    EXPECT_TRUE(bottom->IsNoInput()) << "only the gate's point is open";

    rotator->OnClick(CLICK_RIGHT, rotator->GetGlobalPosition());
    EXPECT_FLOAT_EQ(rotator->GetAngleToRotate(), kHalfTurn);
    EXPECT_FLOAT_EQ(block->GetAngleToRotate(), kHalfTurn);
    rotator->OnClick(CLICK_LEFT, rotator->GetGlobalPosition());
    EXPECT_FLOAT_EQ(rotator->GetAngleToRotate(), kHalfTurn) << "a click while turning is refused";

    Frames(0.5f);
    EXPECT_GT(rotator->GetAngleToRotate(), 0.0f) << "half way after half a second";
    EXPECT_EQ(block->GetCurrentPathpoint(), top);
    Frames(0.5f);
    EXPECT_EQ(rotator->GetAngleToRotate(), 0.0f);
    EXPECT_EQ(rotator->GetRotatorAngle(), 180);
    EXPECT_TRUE(top->IsNoInput());
    EXPECT_FALSE(bottom->IsNoInput());
    EXPECT_EQ(block->GetCurrentPathpoint(), bottom);
    EXPECT_NEAR(block->GetRotation(), kHalfTurn, 0.001f);
    ExpectNear(block->GetGlobalPosition(), bottom->GetGlobalPosition(), "the block stands on the bottom point");
    EXPECT_TRUE(Finishes().empty()) << "a turn does not judge the board";

    Drag(block, {});
    EXPECT_EQ(Finishes(), Log{"OnFinished"}) << "the next release does";
    ExpectNear(block->GetPosition(), bottom->GetPosition(), "placed on its point");
    EXPECT_TRUE(block->IsNoInput());
    EXPECT_TRUE(rotator->IsNoInput());
}

TEST_F(BlocksBoard, StepsToChangeRotationTurnsTwiceEachWayInTurn)
{
    auto rotator = Rotator({200.0f, 200.0f});
    Refer(rotator, "Top Connected Pathpoint", Point("Top", {200.0f, 150.0f}));
    Refer(rotator, "Right Connected Pathpoint", Point("Right", {250.0f, 200.0f}));
    Refer(rotator, "Bottom Connected Pathpoint", Point("Bottom", {200.0f, 250.0f}));
    Refer(rotator, "Left Connected Pathpoint", Point("Left", {150.0f, 200.0f}));
    SetLibraryField(rotator, "Steps To Change Rotation", "2");
    Start();
    std::vector<int> angles;
    for (int click = 0; click < 6; ++click) {
        rotator->OnClick(CLICK_LEFT, rotator->GetGlobalPosition());
        Frames(0.5f);
        angles.push_back(rotator->GetRotatorAngle());
    }
    EXPECT_EQ(angles, (std::vector<int>{90, 180, 90, 0, 90, 180}));
}

TEST_F(BlocksBoard, StepsToChangeRotationBeyondTheSignedRangeCountDownWithoutOverflow)
{
    auto rotator = Rotator({200.0f, 200.0f});
    Refer(rotator, "Top Connected Pathpoint", Point("Top", {200.0f, 150.0f}));
    Refer(rotator, "Right Connected Pathpoint", Point("Right", {250.0f, 200.0f}));
    // Texts saturate at the int maximum; a map's binary field holds any 32 bits.
    LibraryField(rotator, "Steps To Change Rotation")->SetInt(std::numeric_limits<int32_t>::min());
    Start();
    std::vector<int> angles;
    for (int click = 0; click < 3; ++click) {
        rotator->OnClick(CLICK_LEFT, rotator->GetGlobalPosition());
        Frames(1.5f);
        angles.push_back(rotator->GetRotatorAngle() % 360);
    }
    EXPECT_EQ(angles, (std::vector<int>{90, 0, 90})) << "clockwise all along";
}

TEST_F(BlocksBoard, TheTurnGoesToTheNextDirectionWithAPoint)
{
    auto rotator = Rotator({200.0f, 200.0f});
    auto top = Point("Top", {200.0f, 150.0f});
    auto left = Point("Left", {150.0f, 200.0f});
    Refer(rotator, "Top Connected Pathpoint", top);
    Refer(rotator, "Left Connected Pathpoint", left);
    Start();
    EXPECT_EQ(rotator->GetRotationToNextStop(0), 270) << "clockwise past the empty right and bottom";
    EXPECT_EQ(rotator->GetNextStopPathpoint(0), left);
    SetLibraryField(rotator, "Counterclockwise Rotation", "1");
    EXPECT_EQ(rotator->GetRotationToNextStop(0), 90);
    rotator->OnClick(CLICK_LEFT, rotator->GetGlobalPosition());
    Frames(0.5f);
    EXPECT_EQ(rotator->GetRotatorAngle(), 270) << "a negative turn is counted up into 0..359";
    EXPECT_FALSE(left->IsNoInput());
    EXPECT_TRUE(top->IsNoInput());

    auto lone = Make<CBlocksRotator>("Lone", m_Scene);
    Refer(lone, "Top Connected Pathpoint", top);
    EXPECT_EQ(lone->GetRotationToNextStop(0), 360) << "a full turn hands the block back";
    EXPECT_EQ(lone->GetNextStopPathpoint(0), top);
    auto bare = Make<CBlocksRotator>("Bare", m_Scene);
    EXPECT_EQ(bare->GetRotationToNextStop(90), 360);
    EXPECT_FALSE(bare->GetNextStopPathpoint(90));
}

TEST_F(BlocksBoard, ARotatorAngleOffTheQuarterTurnsLoadsAsZero)
{
    struct SAngleCase
    {
        const char* loaded;
        int angle;
        float rotation;
    };
    for (const SAngleCase& c : {SAngleCase{"45", 0, 0.0f}, SAngleCase{"90", 90, 1.0f}, SAngleCase{"-30", 0, 0.0f}}) {
        auto rotator = Make<CBlocksRotator>(std::string("Rotator") + c.loaded, m_Scene);
        rotator->SetRotation(1.0f);
        SetLibraryField(rotator, "Rotator Angle", c.loaded);
        rotator->OnLoad();
        EXPECT_EQ(rotator->GetRotatorAngle(), c.angle) << c.loaded;
        EXPECT_FLOAT_EQ(rotator->GetRotation(), c.rotation) << c.loaded;
    }
}

TEST_F(BlocksBoard, ADragAlongALinkInStepsOf25TakesTheFarPointAndFinishesOnce)
{
    auto p0 = Point("P0", {100.0f, 100.0f});
    auto p1 = Point("P1", {200.0f, 100.0f});
    Link(p0, p1);
    auto block = Block("Block", p0);
    Refer(block, "Correct pathpoint", p1);
    Start();
    ExpectNear(block->GetPosition(), p0->GetPosition(), "loaded onto its point");

    SDragGestureEventInfo info;
    info.position = block->ParentToGlobal(p0->GetPosition(), false);
    block->OnDragStart(info);
    std::vector<CPathpoint*> current;
    for (float x : {125.0f, 150.0f, 175.0f, 200.0f}) {
        info.position = block->ParentToGlobal({x, 100.0f}, false);
        block->OnDragUpdate(info);
        ExpectNear(block->GetPosition(), {x, 100.0f}, "the block follows along the link");
        current.push_back(block->GetCurrentPathpoint().get());
    }
    EXPECT_EQ(current, (std::vector<CPathpoint*>{p0.get(), p0.get(), p1.get(), p1.get()}))
        << "the half way tie keeps the point it has";
    EXPECT_TRUE(Finishes().empty()) << "judged only at the release";
    block->OnDragEnd(info);
    EXPECT_EQ(Finishes(), Log{"OnFinished"});
    Drag(block, {{150.0f, 100.0f}});
    EXPECT_EQ(Finishes(), Log{"OnFinished"}) << "finished once";
}

TEST_F(BlocksBoard, AReleaseSnapsTheBlockToTheLastPointItTook)
{
    auto p0 = Point("P0", {100.0f, 100.0f});
    auto p1 = Point("P1", {200.0f, 100.0f});
    Link(p0, p1);
    auto block = Block("Block", p0);
    Start();
    Drag(block, {{120.0f, 100.0f}, {140.0f, 100.0f}});
    ExpectNear(block->GetPosition(), p0->GetPosition(), "back before half way");
    Drag(block, {{120.0f, 100.0f}, {140.0f, 100.0f}, {160.0f, 100.0f}});
    ExpectNear(block->GetPosition(), p1->GetPosition(), "on to the far point past half way");
    EXPECT_EQ(block->GetCurrentPathpoint(), p1);
    EXPECT_FALSE(block->IsDragging());
    EXPECT_TRUE(Finishes().empty()) << "no correct point: never in place";
}

TEST_F(BlocksBoard, APointerFarFromTheLinksOrTheBlockLeavesItWhereItIs)
{
    auto p0 = Point("P0", {100.0f, 100.0f});
    auto p1 = Point("P1", {300.0f, 100.0f});
    Link(p0, p1);
    auto block = Block("Block", p0);
    Start();
    Drag(block, {{120.0f, 160.0f}}, false);
    ExpectNear(block->GetPosition(), p0->GetPosition(), "60 off the link");
    SDragGestureEventInfo info;
    info.position = block->ParentToGlobal({160.0f, 100.0f}, false);
    block->OnDragUpdate(info);
    ExpectNear(block->GetPosition(), p0->GetPosition(), "60 ahead of the block");
    info.position = block->ParentToGlobal({159.0f, 159.0f}, false);
    block->OnDragUpdate(info);
    ExpectNear(block->GetPosition(), {159.0f, 100.0f}, "within reach of both");
}

TEST_F(BlocksBoard, AnUpdateIntoAnotherBlockOrOntoAHeldPointIsUndone)
{
    struct SBlockedCase
    {
        const char* what;
        float size;
        float last;
        float kept;
    };
    const SBlockedCase cases[] = {
        {"boxes would overlap", 40.0f, 165.0f, 150.0f},
        {"the nearest point is held", 10.0f, 160.0f, 150.0f},
    };
    for (const SBlockedCase& c : cases) {
        StartOver();
        m_Blocks = Make<CBlocksMinigame>("Blocks", m_Scene);
        ListActions(m_Blocks, {"OnFinished"});
        m_Points.clear();
        m_Loaded.clear();
        auto p0 = Point("P0", {100.0f, 100.0f});
        auto p1 = Point("P1", {200.0f, 100.0f});
        Link(p0, p1);
        auto moved = Block("Moved", p0, c.size);
        auto holder = Block("Holder", p1, c.size);
        Start();
        Drag(moved, {{125.0f, 100.0f}, {150.0f, 100.0f}, {c.last, 100.0f}}, false);
        ExpectNear(moved->GetPosition(), {c.kept, 100.0f}, c.what);
        EXPECT_EQ(moved->GetCurrentPathpoint(), p0) << c.what;
        EXPECT_EQ(holder->GetCurrentPathpoint(), p1) << c.what;
    }
}

TEST_F(BlocksBoard, AClosedPointIsNeitherFollowedNorTaken)
{
    auto p0 = Point("P0", {100.0f, 100.0f});
    auto open = Point("Open", {200.0f, 100.0f});
    auto closed = Point("Closed", {100.0f, 200.0f});
    Link(p0, open);
    Link(p0, closed);
    auto rotator = Rotator({100.0f, 250.0f});
    Refer(rotator, "Top Connected Pathpoint", Point("Gate", {100.0f, 300.0f}));
    Refer(rotator, "Bottom Connected Pathpoint", closed);
    auto block = Block("Block", p0);
    Start();
    ASSERT_TRUE(closed->IsNoInput());
    Drag(block, {{100.0f, 120.0f}, {100.0f, 140.0f}, {100.0f, 160.0f}, {100.0f, 190.0f}}, false);
    ExpectNear(block->GetPosition(), p0->GetPosition(), "the link to the closed point is no path");
    EXPECT_EQ(block->GetCurrentPathpoint(), p0);
    SDragGestureEventInfo info;
    info.position = block->ParentToGlobal({140.0f, 110.0f}, false);
    block->OnDragUpdate(info);
    ExpectNear(block->GetPosition(), {140.0f, 100.0f}, "the open link still is");
}

TEST_F(BlocksBoard, NoDragStartsWhileARotatorTurns)
{
    auto p0 = Point("P0", {100.0f, 100.0f});
    auto p1 = Point("P1", {200.0f, 100.0f});
    Link(p0, p1);
    auto rotator = Rotator({400.0f, 400.0f});
    Refer(rotator, "Top Connected Pathpoint", Point("Top", {400.0f, 350.0f}));
    Refer(rotator, "Bottom Connected Pathpoint", Point("Bottom", {400.0f, 450.0f}));
    auto block = Block("Block", p0);
    Start();
    rotator->OnClick(CLICK_LEFT, rotator->GetGlobalPosition());
    EXPECT_TRUE(m_Blocks->IsAnyRotatorTurning());
    Drag(block, {{140.0f, 100.0f}}, false);
    EXPECT_FALSE(block->IsDragging());
    ExpectNear(block->GetPosition(), p0->GetPosition(), "not dragged");
    Frames(1.0f);
    EXPECT_FALSE(m_Blocks->IsAnyRotatorTurning());
    Drag(block, {{140.0f, 100.0f}}, false);
    EXPECT_TRUE(block->IsDragging());
}

TEST_F(BlocksBoard, AQuarterTurnTakesHalfASecondThenTheNextPoint)
{
    auto p0 = Point("P0", {100.0f, 100.0f});
    auto p1 = Point("P1", {150.0f, 50.0f});
    auto block = Block("Block", p0);
    Start();
    block->RotateAround(kHalfTurn / 2.0f, {150.0f, 100.0f}, p1, false);
    block->Update(0.25f);
    EXPECT_EQ(block->GetCurrentPathpoint(), p0);
    block->Update(0.25f);
    EXPECT_EQ(block->GetAngleToRotate(), 0.0f);
    EXPECT_EQ(block->GetCurrentPathpoint(), p1);
    ExpectNear(block->GetGlobalPosition(), p1->GetGlobalPosition(), "a quarter turn clockwise about the centre");
    ExpectNear(block->GetPivot(), {20.0f, 20.0f}, "the pivot is centred again");
}

TEST_F(BlocksBoard, BlocksSharingOnlyAnEdgeDoNotOverlap)
{
    auto p0 = Point("P0", {100.0f, 100.0f});
    auto p1 = Point("P1", {140.0f, 100.0f});
    auto a = Block("A", p0);
    auto b = Block("B", p1);
    Start();
    EXPECT_FALSE(m_Blocks->IsOverlappingOtherBlock(a));
    b->SetPosition({139.0f, 100.0f});
    EXPECT_TRUE(m_Blocks->IsOverlappingOtherBlock(a));
    EXPECT_TRUE(m_Blocks->IsOverlappingOtherBlock(b));
    EXPECT_FALSE(m_Blocks->IsOverlappingOtherBlock(nullptr));
}

TEST_F(BlocksBoard, ASkipPlacesEveryBlockAndFinishesOnce)
{
    auto p0 = Point("P0", {100.0f, 100.0f});
    auto p1 = Point("P1", {200.0f, 100.0f});
    auto p2 = Point("P2", {300.0f, 100.0f});
    auto placed = Block("Placed", p0);
    Refer(placed, "Correct pathpoint", p2);
    SetLibraryField(placed, "Correct rotation", "90");
    auto stays = Block("Stays", p1);
    Start();
    m_Blocks->SkipMinigame();
    EXPECT_EQ(Finishes(), Log{"OnFinished"});
    EXPECT_TRUE(m_Blocks->IsFinished());
    EXPECT_EQ(placed->GetCurrentPathpoint(), p2);
    ExpectNear(placed->GetPosition(), p2->GetPosition(), "placed");
    EXPECT_FLOAT_EQ(placed->GetRotation(), kHalfTurn / 2.0f);
    EXPECT_EQ(stays->GetCurrentPathpoint(), p1) << "without a correct point a block stays";
    EXPECT_TRUE(placed->IsNoInput());
}


// Played as a player meets it: the map stored and read back, the room's
// entering starts the board, the rotator is clicked through the input queue
// and the game is saved in the middle of the turn.
class BlocksPlay : public MinigamePlayTest
{
protected:
    std::shared_ptr<CPathpoint> Point(const std::string& name, const vec2& at)
    {
        auto point = Make<CPathpoint>(name, m_Scene);
        point->SetPosition(at);
        return point;
    }
};

TEST_F(BlocksPlay, ABlockSavedInTheMiddleOfACounterclockwiseTurnEndsItTheSameWay)
{
    auto blocks = Make<CBlocksMinigame>("Blocks", m_Scene);
    auto top = Point("Top", {200.0f, 150.0f});
    auto left = Point("Left", {150.0f, 200.0f});
    auto rotator = Make<CBlocksRotator>("Rotator", m_Scene);
    auto block = Make<CBlock>("Block", m_Scene);
    ASSERT_TRUE(blocks && rotator && block);
    rotator->SetWidth(100.0f);
    rotator->SetHeight(100.0f);
    rotator->SetPivotInCenter(true);
    rotator->SetPosition({200.0f, 200.0f});
    Refer(rotator, "Top Connected Pathpoint", top);
    Refer(rotator, "Left Connected Pathpoint", left);
    SetLibraryField(rotator, "Counterclockwise Rotation", "true");
    block->SetWidth(40.0f);
    block->SetHeight(40.0f);
    block->SetPivotInCenter(true);
    block->SetPosition(top->GetPosition());
    Refer(block, "Start pathpoint", top);
    WireRoom(blocks);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    ASSERT_TRUE(Find<CBlocksMinigame>("Scene.Blocks")->IsActive());

    Click({235.0f, 235.0f});
    ASSERT_GT(Find<CBlocksRotator>("Scene.Rotator")->GetAngleToRotate(), 0.0f);
    // Saved as the game saves: the turns are not counted busy, so they are
    // written half way.
    Frames(15);
    LeaveToSave();
    SaveAndLoad();
    Enter();
    Frames(60);
    rotator = Find<CBlocksRotator>("Scene.Rotator");
    block = Find<CBlock>("Scene.Block");
    left = Find<CPathpoint>("Scene.Left");
    ASSERT_TRUE(rotator && block && left);
    EXPECT_EQ(rotator->GetRotatorAngle(), 270);
    EXPECT_EQ(block->GetCurrentPathpoint(), left);
    EXPECT_NEAR(block->GetRotation(), -kHalfTurn / 2.0f, 0.001f);
    const vec2 drawnAt = block->GetGlobalPosition();
    EXPECT_NEAR(drawnAt.x, 150.0f, 0.01f);
    EXPECT_NEAR(drawnAt.y, 200.0f, 0.01f);
}

// A block on a rotator's top point, to stand turned a quarter on a point
// linked to the rotator's left one: a drag while it is still on the top
// leaves it there, a counterclockwise turn carries it left, and a drag along
// the link sets it on its place, which finishes the board once.
const bool kBlocksPlayed = AddBoardPlay({
    "Blocks",
    [](BoardPlayTest& t) {
        auto blocks = t.Make<CBlocksMinigame>("Blocks", t.Scene());
        auto table = t.Placed<CWidget>("Table", t.Scene(), {40.0f, 30.0f}, {500.0f, 400.0f});
        auto tray = t.Placed<CWidget>("Tray", table, {20.0f, 10.0f}, {400.0f, 300.0f});
        auto point = [&t, &tray](const char* name, const vec2& at) {
            auto made = t.Make<CPathpoint>(name, tray);
            made->SetPosition(at);
            return made;
        };
        auto top = point("Top", {200.0f, 150.0f});
        auto left = point("Left", {150.0f, 200.0f});
        auto far = point("Far", {50.0f, 200.0f});
        std::shared_ptr<CClassField> next = CPathpoint::GetStaticTypeInfo()->FindField("Next pathpoints", "");
        ASSERT_TRUE(next && next->AppendElementFromText(left.get(), GuidToString(far->GetGUID()), 0));
        auto rotator = t.Make<CBlocksRotator>("Rotator", tray);
        auto block = t.Make<CBlock>("Block", tray);
        ASSERT_TRUE(blocks && rotator && block);
        rotator->SetWidth(100.0f);
        rotator->SetHeight(100.0f);
        rotator->SetPivotInCenter(true);
        rotator->SetPosition({200.0f, 200.0f});
        t.Refer(rotator, "Top Connected Pathpoint", top);
        t.Refer(rotator, "Left Connected Pathpoint", left);
        SetLibraryField(rotator, "Counterclockwise Rotation", "true");
        block->SetWidth(40.0f);
        block->SetHeight(40.0f);
        block->SetPivotInCenter(true);
        block->SetPosition(top->GetPosition());
        t.Refer(block, "Start pathpoint", top);
        t.Refer(block, "Correct pathpoint", far);
        SetLibraryField(block, "Correct rotation", "270");
        t.ListActions(blocks, {"OnFinished"});
        t.WireRoom(blocks);
    },
    {"Scene.Table", "Scene.Table.Tray"},
    [](BoardPlayTest& t) {
        auto on = [&t](const char* what, const char* point) {
            return Kelvo::Test::SPlayStep{what, [&t, point] {
                                              EXPECT_EQ(t.At<CBlock>("Scene.Table.Tray.Block")->GetCurrentPathpoint(),
                                                        t.At<CPathpoint>(std::string("Scene.Table.Tray.") + point));
                                              EXPECT_FALSE(t.At<CBlocksMinigame>("Scene.Blocks")->IsFinished());
                                          }};
        };
        auto dragLeft = [&t](const char* what) {
            return Kelvo::Test::SPlayStep{what, [&t] {
                                              const vec2 from = t.Centre("Scene.Table.Tray.Block");
                                              t.MouseDrag(BoardPlayTest::Line(from, from - vec2(100.0f, 0.0f), 8));
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            dragLeft("a drag off the links"),
            on("the block stays on the top", "Top"),
            {"the rotator clicked beside the block",
             [&t] { t.Click(t.Point("Scene.Table.Tray.Rotator", {0.85f, 0.85f})); }},
            Kelvo::Test::Wait(45, "a quarter turn"),
            on("carried to the left point", "Left"),
            dragLeft("a drag along the link"),
        };
    },
    [](BoardPlayTest& t) {
        auto block = t.At<CBlock>("Scene.Table.Tray.Block");
        EXPECT_EQ(block->GetCurrentPathpoint(), t.At<CPathpoint>("Scene.Table.Tray.Far"));
        EXPECT_EQ(t.At<CBlocksRotator>("Scene.Table.Tray.Rotator")->GetRotatorAngle(), 270);
        EXPECT_TRUE(t.At<CBlocksMinigame>("Scene.Blocks")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
        const vec2 drawn = t.Centre("Scene.Table.Tray.Block");
        const vec2 point = t.At<CPathpoint>("Scene.Table.Tray.Far")->GetGlobalPosition();
        EXPECT_NEAR(drawn.x, point.x, 0.01f);
        EXPECT_NEAR(drawn.y, point.y, 0.01f);
    },
});

} // namespace
} // namespace Kelvo::test
