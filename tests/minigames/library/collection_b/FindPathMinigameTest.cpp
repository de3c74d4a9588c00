// Find the path: a drag begun near the last checkpoint traces the route link
// by link within the tolerance, a checkpoint confirms the trail with its
// sound, leaving the route drops the unconfirmed part with its scenario, the
// end point wins, a skip draws the solution, and the meshes draw the trail's
// quads and the checkpoint markers.
#include "minigames/library/collection_b/FindPathMinigame.h"

#include "core/base/MatrixMath.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/GuidUtils.h"
#include "graphics/interface/IGfxObject.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/Pathpoint.h"
#include "scenario/ICutsceneProject.h"
#include "sound/interface/ISoundManager.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/RecordedMesh.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// A project that tells its native width.
class CNativeWidthProject : public CMinigameProject, public ICutsceneProject
{
    KELVO_DECLARE_CLASS(CNativeWidthProject, CMinigameProject)

public:
    void RequestAutoSave() override {}
    float GetNativeWidth() const override { return 1366.0f; }
    void OnCutsceneStarted() override {}
    void OnCutsceneEnded() override {}
};

KELVO_REGISTER_CLASS(CNativeWidthProject, 0)

bool CNativeWidthProject::DeclareClass(CClassDeclaration<CNativeWidthProject>&)
{
    return true;
}

namespace {

// The trail's image, 10 x 10, and the checkpoint marker's, 20 x 30 with its
// pivot at (5, 25).
void DressTemplates(CPanel& path, CPanel& marker)
{
    path.SetTextureName("dot.png");
    path.SetWidth(10.0f);
    path.SetHeight(10.0f);
    marker.SetTextureName("flag.png");
    marker.SetWidth(20.0f);
    marker.SetHeight(30.0f);
    marker.SetPivot({5.0f, 25.0f});
}

class CTrailRenderer : public CRecordingRenderer
{
public:
    std::shared_ptr<IGfxCustom2D> CreateCustom2D() override
    {
        auto mesh = std::make_shared<CRecordedMesh>();
        m_Meshes.push_back(mesh);
        return mesh;
    }
    std::int32_t NextObjectId() override { return ++m_NextId; }
    std::vector<std::shared_ptr<CRecordedMesh>> m_Meshes;
    int32_t m_NextId = 40;
};

class CMoveSounds : public ISoundManager
{
public:
    std::shared_ptr<ISoundInstance> PlaySound(const std::string& name) override
    {
        m_Played.push_back(name);
        return {};
    }
    void SetActive(bool) override {}
    bool CollectScriptFileNames(const std::string&, std::vector<std::string>&) override { return false; }
    std::vector<std::string> m_Played;
};

class FindPath : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_Renderer = m_Renderer;
        MeskServices().m_SoundManager = m_SoundManager;
        m_Find = Make<CFindPathMinigame>("Find", m_Scene);
        m_MapPiece = Make<CMinigameObject>("MapPiece", m_Scene);
        ASSERT_TRUE(m_Find && m_MapPiece);
        Refer(m_Find, "Map panel", m_MapPiece);
        SetLibraryField(m_Find, "Move Sound", "step.snd");
        ListActions(m_Find, {"OnFinished"});
    }
    void TearDown() override
    {
        MeskServices().m_SoundManager.reset();
        MeskServices().m_Renderer.reset();
        MinigameTest::TearDown();
    }
    std::shared_ptr<CPathpoint> Point(const std::string& name, const vec2& at, const std::string& flag = "")
    {
        auto point = Make<CPathpoint>(name, m_Find);
        point->SetPosition(at);
        if (!flag.empty())
            SetLibraryField(point, flag, "1");
        m_Points.push_back(point);
        return point;
    }
    static void Link(const std::shared_ptr<CPathpoint>& from, const std::shared_ptr<CPathpoint>& to)
    {
        std::shared_ptr<CClassField> field = CPathpoint::GetStaticTypeInfo()->FindField("Next pathpoints", "");
        ASSERT_TRUE(field);
        ASSERT_TRUE(field->AppendElementFromText(from.get(), GuidToString(to->GetGUID()), 0));
    }
    // Start (0, 0), checkpoint (100, 0), end (200, 0), and a dead end (100, 100)
    // off the checkpoint.
    void Route()
    {
        m_Start = Point("Start", {0.0f, 0.0f}, "Start pathpoint");
        m_Checkpoint = Point("Checkpoint", {100.0f, 0.0f}, "Checkpoint pathpoint");
        m_End = Point("End", {200.0f, 0.0f}, "End pathpoint");
        m_DeadEnd = Point("DeadEnd", {100.0f, 100.0f});
        Link(m_Start, m_Checkpoint);
        Link(m_Checkpoint, m_End);
        Link(m_Checkpoint, m_DeadEnd);
    }
    void Templates()
    {
        auto path = Make<CPanel>("PathTemplate", m_Scene);
        auto marker = Make<CPanel>("MarkerTemplate", m_Scene);
        DressTemplates(*path, *marker);
        Refer(m_Find, "Path texture", path);
        Refer(m_Find, "Checkpoint texture", marker);
    }
    void Start()
    {
        for (const auto& point : m_Points)
            point->OnLoad();
        m_Find->OnLoad();
        m_Find->StartMinigame();
        ASSERT_TRUE(m_Find->IsActive());
    }
    SDragGestureEventInfo At(const vec2& local) const
    {
        SDragGestureEventInfo info;
        info.position = m_Find->LocalToGlobal(local, false);
        return info;
    }
    void DragStart(const vec2& local)
    {
        SDragGestureEventInfo info = At(local);
        info.layer = 13;
        m_MapPiece->OnDragStart(info);
        m_LastLayer = info.layer;
    }
    void DragTo(const vec2& local)
    {
        SDragGestureEventInfo info = At(local);
        m_MapPiece->OnDragUpdate(info);
    }
    void DragAlong(float fromX, float toX)
    {
        for (float x = fromX; x <= toX; x += 20.0f)
            DragTo({x, 0.0f});
    }
    size_t Passed() const { return m_Find->GetPassedSegments().size(); }
    size_t Trail() const { return m_Find->GetTrailSegments().size(); }
    Log Finishes() { return MinigameLogOf("OnFinished"); }
    std::shared_ptr<CRecordedMesh> PathMesh() const
    {
        return std::dynamic_pointer_cast<CRecordedMesh>(m_Find->GetPathMesh());
    }
    std::shared_ptr<CRecordedMesh> MarkerMesh() const
    {
        return std::dynamic_pointer_cast<CRecordedMesh>(m_Find->GetCheckpointMesh());
    }

    std::shared_ptr<CTrailRenderer> m_Renderer = std::make_shared<CTrailRenderer>();
    std::shared_ptr<CMoveSounds> m_SoundManager = std::make_shared<CMoveSounds>();
    std::shared_ptr<CFindPathMinigame> m_Find;
    std::shared_ptr<CMinigameObject> m_MapPiece;
    std::vector<std::shared_ptr<CPathpoint>> m_Points;
    std::shared_ptr<CPathpoint> m_Start, m_Checkpoint, m_End, m_DeadEnd;
    int32_t m_LastLayer = 0;
};

TEST_F(FindPath, ADragInStepsOf20SoundsTheCheckpointOnceAndFinishesOnceAtTheEnd)
{
    Route();
    Start();
    DragStart({0.0f, 0.0f});
    EXPECT_TRUE(m_Find->IsDragging());
    DragAlong(20.0f, 40.0f);
    EXPECT_EQ(m_Find->GetCurrentPathpoint(), m_Start) << "the first half keeps the trail where it is";
    DragAlong(60.0f, 140.0f);
    EXPECT_EQ(m_Find->GetCheckpointPathpoint(), m_Checkpoint);
    EXPECT_EQ(m_SoundManager->m_Played, std::vector<std::string>{"step.snd"});
    EXPECT_EQ(Passed(), 1u);
    EXPECT_EQ(Trail(), 0u);
    EXPECT_TRUE(Finishes().empty());
    DragAlong(160.0f, 200.0f);
    EXPECT_EQ(m_Find->GetCurrentPathpoint(), m_End);
    EXPECT_EQ(Finishes(), Log{"OnFinished"});
    EXPECT_EQ(m_SoundManager->m_Played, std::vector<std::string>{"step.snd"});
    EXPECT_EQ(Trail(), 1u) << "the last stretch stays drawn";
}

TEST_F(FindPath, ADragBegunAtTheToleranceOrBeyondTracesNothingButKeepsTheMapAtLayer7)
{
    Route();
    Start();
    for (const vec2& at : {vec2(40.0f, 0.0f), vec2(0.0f, 45.0f)}) {
        DragStart(at);
        EXPECT_EQ(m_LastLayer, 7);
        EXPECT_FALSE(m_Find->IsDragging()) << at.x << "," << at.y;
        DragAlong(60.0f, 200.0f);
        EXPECT_EQ(m_Find->GetCurrentPathpoint(), m_Start);
        EXPECT_TRUE(Finishes().empty());
    }
    DragStart({39.0f, 0.0f});
    EXPECT_TRUE(m_Find->IsDragging()) << "within the tolerance";

    m_Find->StopMinigame();
    DragStart({0.0f, 0.0f});
    EXPECT_EQ(m_LastLayer, 7) << "the layer is set even while the minigame rests";
}

TEST_F(FindPath, LeavingTheRoutePlaysTheScenarioOnceAndKeepsTheConfirmedTrail)
{
    Route();
    Templates();
    auto scenario = MakeTimedScenario("OffRoute", 0.1f, m_Scene);
    Refer(m_Find, "Out of map borders scenario", scenario);
    Start();
    DragStart({0.0f, 0.0f});
    DragAlong(20.0f, 100.0f);
    for (float y = 20.0f; y <= 80.0f; y += 20.0f)
        DragTo({100.0f, y});
    ASSERT_EQ(m_Find->GetCurrentPathpoint(), m_DeadEnd);
    ASSERT_EQ(Passed(), 1u);
    ASSERT_EQ(Trail(), 1u);
    EXPECT_FALSE(scenario->IsPlaying());
    DragTo({100.0f, 160.0f});
    EXPECT_FALSE(m_Find->IsDragging());
    EXPECT_TRUE(scenario->IsPlaying());
    EXPECT_EQ(Trail(), 0u);
    EXPECT_EQ(Passed(), 1u) << "the confirmed trail stays";
    EXPECT_EQ(m_Find->GetReachedCheckpoints().size(), 1u);
    EXPECT_EQ(MarkerMesh()->m_Quads.size(), 1u) << "and its marker";
    EXPECT_EQ(PathMesh()->m_Quads.size(), 10u);
    m_Map->Update(0.2f);
    ASSERT_FALSE(scenario->IsPlaying());
    DragTo({100.0f, 180.0f});
    EXPECT_FALSE(scenario->IsPlaying()) << "played once";

    DragStart({100.0f, 10.0f});
    EXPECT_TRUE(m_Find->IsDragging()) << "a new drag begins at the last checkpoint";
    EXPECT_EQ(m_Find->GetCurrentPathpoint(), m_Checkpoint);
}

TEST_F(FindPath, AnEdgeAlreadyDrawnIsNotAddedAgainEitherWay)
{
    Route();
    Start();
    DragStart({0.0f, 0.0f});
    DragAlong(20.0f, 100.0f);
    ASSERT_EQ(Passed(), 1u);
    for (float x = 80.0f; x >= 0.0f; x -= 20.0f)
        DragTo({x, 0.0f});
    EXPECT_EQ(m_Find->GetCurrentPathpoint(), m_Start);
    EXPECT_EQ(Passed() + Trail(), 1u) << "back along the confirmed edge";
    DragAlong(20.0f, 100.0f);
    EXPECT_EQ(Passed() + Trail(), 1u);
    EXPECT_EQ(m_SoundManager->m_Played.size(), 1u) << "a checkpoint sounds once";
    EXPECT_EQ(m_Find->GetReachedCheckpoints().size(), 1u);
}

TEST_F(FindPath, LettingGoDropsOnlyTheTrailSinceTheLastCheckpoint)
{
    Route();
    Start();
    DragStart({0.0f, 0.0f});
    DragAlong(20.0f, 100.0f);
    for (float y = 20.0f; y <= 80.0f; y += 20.0f)
        DragTo({100.0f, y});
    EXPECT_EQ(m_Find->GetCurrentPathpoint(), m_DeadEnd);
    EXPECT_EQ(Trail(), 1u);
    SDragGestureEventInfo info = At({100.0f, 80.0f});
    m_MapPiece->OnDragEnd(info);
    EXPECT_FALSE(m_Find->IsDragging());
    EXPECT_EQ(Trail(), 0u);
    EXPECT_EQ(Passed(), 1u);
    DragTo({100.0f, 100.0f});
    EXPECT_EQ(Trail(), 0u) << "updates after the release trace nothing";
}

TEST_F(FindPath, TheDistanceToASegmentIsTruncated)
{
    struct SDistanceCase
    {
        vec2 point, a, b;
        uint32_t distance;
    };
    const SDistanceCase cases[] = {
        {{50.0f, 39.9f}, {0.0f, 0.0f}, {100.0f, 0.0f}, 39u},
        {{-30.0f, 40.0f}, {0.0f, 0.0f}, {100.0f, 0.0f}, 50u},
        {{103.0f, 4.0f}, {0.0f, 0.0f}, {100.0f, 0.0f}, 5u},
        {{3.0f, 4.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, 5u},
    };
    for (const SDistanceCase& c : cases)
        EXPECT_EQ(CFindPathMinigame::DistanceToSegment(c.point, c.a, c.b), c.distance) << c.point.x;
}

TEST_F(FindPath, TheMeshesDrawTheTrailsQuadsAndTheCheckpointMarkers)
{
    Route();
    Templates();
    m_Map->SetProject(Make<CNativeWidthProject>("NativeProject"));
    Start();
    EXPECT_FLOAT_EQ(m_Find->GetWidth(), 1366.0f) << "sized to the project's screen";
    EXPECT_FLOAT_EQ(m_Find->GetHeight(), 768.0f);
    ASSERT_TRUE(PathMesh() && MarkerMesh());
    EXPECT_EQ(PathMesh()->m_Texture, "dot.png");
    EXPECT_EQ(MarkerMesh()->m_Texture, "flag.png");
    EXPECT_EQ(PathMesh()->m_BlendMode, 1);
    EXPECT_TRUE(PathMesh()->m_Visible);
    EXPECT_EQ(PathMesh()->m_Builds, 1);

    DragStart({0.0f, 0.0f});
    DragAlong(20.0f, 100.0f);
    const auto& path = *PathMesh();
    ASSERT_EQ(path.m_Quads.size(), 10u) << "a hundred long at spacing 10";
    EXPECT_EQ(path.m_Primitives, 20u);
    EXPECT_EQ(path.m_Positions[0], vec2(-5.0f, -5.0f));
    EXPECT_EQ(path.m_Positions[3], vec2(5.0f, 5.0f));
    EXPECT_EQ(path.m_Positions[36], vec2(85.0f, -5.0f));
    EXPECT_EQ(path.m_TexCoords[2], vec2(0.0f, 1.0f));
    EXPECT_EQ(path.m_Quads[1], (std::array<int32_t, 4>{4, 5, 7, 6}));
    const auto& markers = *MarkerMesh();
    ASSERT_EQ(markers.m_Quads.size(), 1u);
    EXPECT_EQ(markers.m_Positions[0], vec2(95.0f, -25.0f)) << "the checkpoint less the template's pivot";
    EXPECT_EQ(markers.m_Positions[3], vec2(115.0f, 5.0f));

    SetLibraryField(m_Find, "Path density", "50");
    DragStart({100.0f, 0.0f});
    EXPECT_EQ(path.m_Quads.size(), 100u) << "the density is used up to 10";

    m_Find->PrepareRender();
    EXPECT_EQ(path.m_Order, m_Renderer->m_NextId);
    EXPECT_EQ(markers.m_Order, m_Renderer->m_NextId);
}

TEST_F(FindPath, ASkipDrawsTheSpecialRouteWithEveryCheckpointAndFinishes)
{
    Route();
    Templates();
    for (const auto& point : {m_Start, m_Checkpoint, m_End})
        SetLibraryField(point, "Special pathpoint", "1");
    Start();
    m_Find->SkipMinigame();
    EXPECT_EQ(Finishes(), Log{"OnFinished"});
    EXPECT_EQ(Trail(), 2u) << "start to checkpoint and checkpoint to end, each once";
    EXPECT_EQ(m_Find->GetReachedCheckpoints().size(), 1u);
    EXPECT_EQ(PathMesh()->m_Quads.size(), 20u);
    EXPECT_EQ(MarkerMesh()->m_Quads.size(), 1u);

    m_Find->OnHierarchyActivated();
    EXPECT_EQ(Trail(), 2u) << "a finished map shows its route again, no edge twice";
    EXPECT_EQ(m_Find->GetReachedCheckpoints().size(), 1u) << "each checkpoint listed once";
    EXPECT_EQ(MarkerMesh()->m_Quads.size(), 1u);
}

TEST_F(FindPath, AStretchToAFarAwayPointDrawsABoundedRowOfImages)
{
    Route();
    Templates();
    for (const auto& point : {m_Start, m_Checkpoint, m_End})
        SetLibraryField(point, "Special pathpoint", "1");
    m_End->SetPosition({1.0e9f, 0.0f});
    Start();
    m_Find->SkipMinigame();
    EXPECT_EQ(PathMesh()->m_Quads.size(), 10u + 4096u);
}

TEST_F(FindPath, TheMapPieceTakesDragsWithoutMoving)
{
    Route();
    Start();
    EXPECT_TRUE(m_MapPiece->FindTrigger("OnGetExpectedGestures"));
    m_MapPiece->SetPieceFlagA(false);
    m_MapPiece->SetMoveWithDrag(true);
    m_MapPiece->FireTrigger("OnGetExpectedGestures");
    EXPECT_TRUE(m_MapPiece->GetPieceFlagA());
    const vec2 before = m_MapPiece->GetPosition();
    DragStart({0.0f, 0.0f});
    DragTo({60.0f, 0.0f});
    EXPECT_EQ(m_MapPiece->GetPosition(), before);
}

// Played as the player meets it: the route dragged with the mouse through
// the input queue, the room left and the game saved once a checkpoint is
// reached, and the rest of the route traced from that checkpoint after the load.
class FindPathPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto find = Make<CFindPathMinigame>("Find", BoardParent());
        auto piece = Make<CMinigameObject>("MapPiece", m_Scene);
        ASSERT_TRUE(find && piece);
        piece->SetWidth(800.0f);
        piece->SetHeight(600.0f);
        Refer(find, "Map panel", piece);
        ListActions(find, {"OnFinished"});
        ShapeBoard(find);
        std::vector<std::shared_ptr<CPathpoint>> points;
        const char* flags[] = {"Start pathpoint", "Checkpoint pathpoint", "End pathpoint"};
        for (int i = 0; i < 3; ++i) {
            auto point = Make<CPathpoint>("Point" + std::to_string(i), find);
            point->SetPosition(At(i) - m_PivotShift);
            SetLibraryField(point, flags[i], "1");
            points.push_back(point);
        }
        for (int i = 0; i < 2; ++i) {
            std::shared_ptr<CClassField> field = CPathpoint::GetStaticTypeInfo()->FindField("Next pathpoints", "");
            ASSERT_TRUE(field);
            ASSERT_TRUE(field->AppendElementFromText(points[static_cast<size_t>(i)].get(),
                                                     GuidToString(points[static_cast<size_t>(i) + 1]->GetGUID()), 0));
        }
        WireRoom(find);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Find = Board();
        ASSERT_TRUE(m_Find && m_Find->IsActive());
    }
    // Where the board stands in the scene, and the board as the map's author
    // shaped it, before the points are placed.
    virtual std::shared_ptr<CHierarchyObject> BoardParent() { return m_Scene; }
    virtual void ShapeBoard(const std::shared_ptr<CFindPathMinigame>&) {}
    std::shared_ptr<CFindPathMinigame> Board() const { return Find<CFindPathMinigame>(m_BoardPath); }
    std::shared_ptr<CPathpoint> Point(int point) const
    {
        return Find<CPathpoint>(m_BoardPath + ".Point" + std::to_string(point));
    }
    static vec2 At(int point) { return {100.0f + 200.0f * static_cast<float>(point), 300.0f}; }

    std::shared_ptr<CFindPathMinigame> m_Find;
    std::string m_BoardPath = "Scene.Find";
    // How far the board's pivot lies from its corner: the points' positions
    // are measured from it, as every child's is.
    vec2 m_PivotShift;
};

TEST_F(FindPathPlay, AReachedCheckpointIsWhereTheTracingGoesOnAfterALoad)
{
    MouseDrag(Line(At(0), At(1), 10));
    ASSERT_EQ(m_Find->GetReachedCheckpoints().size(), 1u);

    Leave();
    SaveAndLoad();
    Enter();
    m_Find = Board();
    ASSERT_TRUE(m_Find->IsActive());
    EXPECT_EQ(m_Find->GetCheckpointPathpoint(), Point(1));
    EXPECT_EQ(m_Find->GetPassedSegments().size(), 1u) << "the confirmed trail is drawn again";
    MouseDrag(Line(At(1), At(2), 10));
    EXPECT_TRUE(m_Find->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// A board whose pivot is its centre, as an author may set it: the points lie
// where the editor shows them over the map picture, the drag follows them
// there, and the trail and the checkpoint marker are drawn on them too.
class FindPathCentredPlay : public FindPathPlay
{
protected:
    void SetUp() override
    {
        m_PlayRenderer = m_Meshes;
        FindPathPlay::SetUp();
    }
    void ShapeBoard(const std::shared_ptr<CFindPathMinigame>& find) override
    {
        find->SetWidth(800.0f);
        find->SetHeight(600.0f);
        find->SetPivotInCenter(true);
        find->SetPosition({400.0f, 300.0f});
        m_PivotShift = find->GetPivot();
        ASSERT_EQ(m_PivotShift, vec2(400.0f, 300.0f));
        auto path = Make<CPanel>("PathTemplate", m_Scene);
        auto marker = Make<CPanel>("MarkerTemplate", m_Scene);
        DressTemplates(*path, *marker);
        Refer(find, "Path texture", path);
        Refer(find, "Checkpoint texture", marker);
    }
    vec2 OnScreen(int point) const
    {
        return Point(point)->GetGlobalPosition();
    }
    // Where a mesh's vertex is drawn: through the mesh's own transform and the board's.
    static vec2 Drawn(const std::shared_ptr<IGfxCustom2D>& mesh, size_t vertex)
    {
        auto recorded = std::dynamic_pointer_cast<CRecordedMesh>(mesh);
        EXPECT_TRUE(recorded && vertex < recorded->m_Positions.size());
        if (!recorded || vertex >= recorded->m_Positions.size())
            return {};
        const vec2 local = recorded->m_Positions[vertex];
        const vec3 drawn = TransformPoint(vec3(local.x, local.y, 0.0f), recorded->GetWorldTransform());
        return {drawn.x, drawn.y};
    }

    std::shared_ptr<CTrailRenderer> m_Meshes = std::make_shared<CTrailRenderer>();
};

TEST_F(FindPathCentredPlay, TheDragFollowsThePointsAndTheTrailIsDrawnOnThem)
{
    EXPECT_EQ(OnScreen(0), At(0)) << "the points stand where the author put them over the picture";
    MouseDrag(Line(OnScreen(0), OnScreen(1), 10));
    ASSERT_EQ(m_Find->GetReachedCheckpoints().size(), 1u) << "the drag along the drawn route reaches the checkpoint";
    ASSERT_EQ(m_Find->GetPassedSegments().size(), 1u);
    // The first image's corners are half an image around the start point,
    // the marker's pivot (5, 25) stands on the checkpoint.
    EXPECT_EQ(Drawn(m_Find->GetPathMesh(), 0) + vec2(5.0f, 5.0f), OnScreen(0)) << "the trail starts on the start point";
    EXPECT_EQ(Drawn(m_Find->GetCheckpointMesh(), 0) + vec2(5.0f, 25.0f), OnScreen(1)) << "the marker on the checkpoint";

    Leave();
    SaveAndLoad();
    Enter();
    m_Find = Board();
    ASSERT_TRUE(m_Find && m_Find->IsActive());
    EXPECT_EQ(Drawn(m_Find->GetPathMesh(), 0) + vec2(5.0f, 5.0f), OnScreen(0)) << "drawn on the points after a load";
    MouseDrag(Line(OnScreen(1), OnScreen(2), 10));
    EXPECT_TRUE(m_Find->IsFinished());
}

// A won board shows the route drawn and one marker per checkpoint each time
// its room is entered again, before and after a save.
TEST_F(FindPathCentredPlay, AWonBoardEnteredAgainDrawsItsRouteAndOneMarkerPerCheckpoint)
{
    MouseDrag(Line(OnScreen(0), OnScreen(2), 20));
    ASSERT_TRUE(m_Find->IsFinished());
    auto markers = [this] { return std::dynamic_pointer_cast<CRecordedMesh>(m_Find->GetCheckpointMesh()); };
    auto trail = [this] { return std::dynamic_pointer_cast<CRecordedMesh>(m_Find->GetPathMesh()); };
    ASSERT_TRUE(markers() && trail());
    EXPECT_EQ(markers()->m_Quads.size(), 1u);
    const size_t route = trail()->m_Quads.size();
    EXPECT_EQ(route, 40u) << "two stretches of 200 at spacing 10";
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        Leave();
        if (round % 2 == 1)
            SaveAndLoad();
        Enter();
        m_Find = Board();
        ASSERT_TRUE(m_Find && m_Find->IsFinished());
        EXPECT_EQ(m_Find->GetReachedCheckpoints().size(), 1u);
        ASSERT_TRUE(markers());
        EXPECT_EQ(markers()->m_Quads.size(), 1u) << "one marker over the checkpoint";
        EXPECT_EQ(Drawn(m_Find->GetCheckpointMesh(), 0) + vec2(5.0f, 25.0f), OnScreen(1));
        ASSERT_TRUE(trail());
        EXPECT_EQ(trail()->m_Quads.size(), route) << "the route drawn once, as it was won";
        EXPECT_EQ(Drawn(m_Find->GetPathMesh(), 0) + vec2(5.0f, 5.0f), OnScreen(0));
    }
}

// The board, centred, stands off its parent's pivot, and the parent centres
// its own pivot away from the scene's corner: the points, the drag and the
// drawing all go through both.
class FindPathNestedPlay : public FindPathCentredPlay
{
protected:
    std::shared_ptr<CHierarchyObject> BoardParent() override
    {
        auto outer = Make<CWidget>("Outer", m_Scene);
        outer->SetWidth(600.0f);
        outer->SetHeight(400.0f);
        outer->SetPivotInCenter(true);
        outer->SetPosition({700.0f, 420.0f});
        outer->SetNoInput(true);
        m_BoardPath = "Scene.Outer.Find";
        return outer;
    }
    void ShapeBoard(const std::shared_ptr<CFindPathMinigame>& find) override
    {
        FindPathCentredPlay::ShapeBoard(find);
        find->SetPosition({-250.0f, -150.0f});
    }
    void SaveBetweenSteps()
    {
        Leave();
        SaveAndLoad();
        Enter();
        m_Find = Board();
        ASSERT_TRUE(m_Find);
    }
    void ExpectDrawnOnThePoints(size_t markers)
    {
        auto recorded = std::dynamic_pointer_cast<CRecordedMesh>(m_Find->GetCheckpointMesh());
        ASSERT_TRUE(recorded);
        EXPECT_EQ(recorded->m_Quads.size(), markers);
        EXPECT_EQ(Drawn(m_Find->GetPathMesh(), 0) + vec2(5.0f, 5.0f), OnScreen(0)) << "the trail starts on the start";
        EXPECT_EQ(Drawn(m_Find->GetCheckpointMesh(), 0) + vec2(5.0f, 25.0f), OnScreen(1)) << "the marker on the checkpoint";
    }
};

TEST_F(FindPathNestedPlay, TheRouteIsTracedAndDrawnOnItsPointsAcrossSavesAndReturns)
{
    ASSERT_EQ(OnScreen(0), vec2(150.0f, 270.0f)) << "the board's corner stands at (50, -30)";
    MouseDrag(Line(OnScreen(0), OnScreen(1), 10));
    ASSERT_EQ(m_Find->GetReachedCheckpoints().size(), 1u);
    ExpectDrawnOnThePoints(1);
    SaveBetweenSteps();
    ASSERT_TRUE(m_Find->IsActive());
    ExpectDrawnOnThePoints(1);
    MouseDrag(Line(OnScreen(1), OnScreen(2), 10));
    EXPECT_TRUE(m_Find->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    for (int round = 0; round < 2; ++round) {
        SaveBetweenSteps();
        EXPECT_TRUE(m_Find->IsFinished());
        ExpectDrawnOnThePoints(1);
    }
}

} // namespace
} // namespace Kelvo::test
