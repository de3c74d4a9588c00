#include "minigames/library/collection_b/FindPathMinigame.h"

#include "core/base/MathUtils.h"
#include "core/base/MatrixMath.h"
#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/Pathpoint.h"
#include "minigames/framework/SoundFileFilter.h"
#include "platform/input/GestureEventInfo.h"
#include "scenario/ICutsceneProject.h"
#include "scenario/Scenario.h"
#include "sound/interface/ISoundManager.h"
#include "widgets/Panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CFindPathMinigame, 0)

namespace {

constexpr int32_t kTrianglePrimitives = 1;
constexpr int32_t kPathBlendMode = 1;
constexpr float kMinPathDensity = 0.1f;
constexpr float kMaxPathDensity = 10.0f;
// Far more than a screen's width of images; a stretch from a map's wild
// positions draws no more than this rather than overflowing the mesh.
constexpr int32_t kMaxSegmentQuads = 4096;

bool Joins(const SPathSegment& segment, const std::shared_ptr<CPathpoint>& a, const std::shared_ptr<CPathpoint>& b)
{
    const std::shared_ptr<CPathpoint> first = segment.m_First.lock();
    const std::shared_ptr<CPathpoint> second = segment.m_Second.lock();
    return (first == a && second == b) || (first == b && second == a);
}

// The four corners of a w by h quad from its top-left corner, with their
// texture coordinates, then the quad from the vertex index on.
void AddQuadAt(IGfxCustom2D& mesh, const vec2& corner, float w, float h, int32_t vertex)
{
    mesh.AddVertex(corner.x, corner.y);
    mesh.AddTexCoord(0.0f, 0.0f);
    mesh.AddVertex(corner.x + w, corner.y);
    mesh.AddTexCoord(1.0f, 0.0f);
    mesh.AddVertex(corner.x, corner.y + h);
    mesh.AddTexCoord(0.0f, 1.0f);
    mesh.AddVertex(corner.x + w, corner.y + h);
    mesh.AddTexCoord(1.0f, 1.0f);
    mesh.AddQuad(vertex, vertex + 1, vertex + 3, vertex + 2);
}

// A template panel with a texture, for the meshes' set-up.
std::shared_ptr<CPanel> TexturedTemplate(const reference_ptr<CPanel>& reference)
{
    std::shared_ptr<CPanel> panel = reference.Get();
    return panel && !panel->GetTextureName().empty() ? panel : nullptr;
}

// A template panel of positive size, for a rebuild.
std::shared_ptr<CPanel> SizedTemplate(const reference_ptr<CPanel>& reference)
{
    std::shared_ptr<CPanel> panel = reference.Get();
    return panel && panel->GetWidth() > 0.0f && panel->GetHeight() > 0.0f ? panel : nullptr;
}

} // namespace

bool CFindPathMinigame::DeclareClass(CClassDeclaration<CFindPathMinigame>& c)
{
    using C = CFindPathMinigame;
    c.Field<&C::m_MapPanel>("Map panel");
    c.Field<&C::m_PathTexture>("Path texture");
    c.Field<&C::m_PathDensity>("Path density");
    c.Field<&C::m_CheckpointTexture>("Checkpoint texture");
    c.Field<&C::m_MaximumDistanceFromPath>("Maximum distance from path");
    c.Field<&C::m_OutOfMapBordersScenario>("Out of map borders scenario");
    c.Field<&C::m_MoveSound>("Move Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Function("OnMapDragStart", &C::OnMapDragStart);
    c.Function("OnMapDragEnd", &C::OnMapDragEnd);
    c.Function("OnMapDragUpdate", &C::OnMapDragUpdate);
    c.Function("OnMapGetExpectedGestures", &C::OnMapGetExpectedGestures);
    c.Field<&C::m_SavedCheckpoints>("Reached Checkpoints").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SavedRoute>("Passed Route").Flags(FIELD_FLAG_MARKED);
    return true;
}

CFindPathMinigame::CFindPathMinigame() = default;
CFindPathMinigame::~CFindPathMinigame() = default;

uint32_t CFindPathMinigame::DistanceToSegment(const vec2& point, const vec2& a, const vec2& b)
{
    const vec2 d = b - a;
    const float squared = d.x * d.x + d.y * d.y;
    float distance = 0.0f;
    if (squared == 0.0f) {
        distance = (point - a).Length();
    } else {
        const float t = ((point.x - a.x) * d.x + (point.y - a.y) * d.y) / squared;
        if (t < 0.0f)
            distance = (point - a).Length();
        else if (t > 1.0f)
            distance = (point - b).Length();
        else
            distance = (point - (a + d * t)).Length();
    }
    return TruncateToUInt32(distance);
}

// ---- set-up ----

void CFindPathMinigame::CollectPathpoints()
{
    m_Pathpoints.clear();
    for (const auto& point : FindMapObjectsOfType<CPathpoint>(GetHierarchy())) {
        m_Pathpoints.push_back(point);
        if (point->IsStartPathpoint())
            m_StartPathpoint = point;
        if (point->IsEndPathpoint())
            m_EndPathpoint = point;
    }
}

void CFindPathMinigame::InitMinigame()
{
    CollectPathpoints();
    m_CurrentPathpoint = m_StartPathpoint;
    m_CheckpointPathpoint = m_StartPathpoint;
    m_PreviousPathpoint = m_StartPathpoint;
    RestoreProgress();
    std::shared_ptr<CPanel> map = m_MapPanel.Get();
    if (!map)
        return;
    std::shared_ptr<CRttiClass> self = LockSelf();
    map->ConnectTriggerOnce("OnDragStart", self, "OnMapDragStart");
    map->ConnectTriggerOnce("OnDragEnd", self, "OnMapDragEnd");
    map->ConnectTriggerOnce("OnDragCancel", self, "OnMapDragEnd");
    map->ConnectTriggerOnce("OnDragUpdate", self, "OnMapDragUpdate");
    if (std::dynamic_pointer_cast<CMinigameObject>(map))
        map->ConnectTriggerOnce("OnGetExpectedGestures", self, "OnMapGetExpectedGestures");
}

void CFindPathMinigame::OnMapGetExpectedGestures(const SEventCallInfo& call)
{
    if (auto piece = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender)) {
        piece->SetPieceFlagA(true);
        piece->SetMoveWithDrag(false);
    }
}

// ---- the drag ----

vec2 CFindPathMinigame::DragPoint(const SDragGestureEventInfo& info)
{
    m_DragPoint = GlobalToLocal(info.position, false);
    return m_DragPoint;
}

void CFindPathMinigame::OnMapDragStart(const SEventCallInfo&, SDragGestureEventInfo* info)
{
    if (!info)
        return;
    info->layer = kMapDragLayer;
    std::shared_ptr<CPathpoint> checkpoint = m_CheckpointPathpoint.lock();
    if (!IsActive() || !checkpoint)
        return;
    const vec2 point = DragPoint(*info);
    if (vec2::Distance(point, checkpoint->GetPosition()) < static_cast<float>(m_MaximumDistanceFromPath)) {
        m_Dragging = true;
        m_CurrentPathpoint = checkpoint;
        m_TrailSegments.clear();
    } else {
        m_Dragging = false;
    }
    RebuildMeshes(false);
}

bool CFindPathMinigame::WasReached(const std::shared_ptr<CPathpoint>& checkpoint) const
{
    return std::any_of(m_ReachedCheckpoints.begin(), m_ReachedCheckpoints.end(),
                       [&](const std::weak_ptr<CPathpoint>& reached) { return reached.lock() == checkpoint; });
}

void CFindPathMinigame::KeepProgress()
{
    m_SavedCheckpoints.clear();
    for (const std::weak_ptr<CPathpoint>& reached : m_ReachedCheckpoints)
        m_SavedCheckpoints.emplace_back(reached.lock());
    m_SavedRoute.clear();
    // The trail is empty but for the last stretch of a won route.
    for (const auto* list : {&m_PassedSegments, &m_TrailSegments})
        for (const auto& segment : *list) {
            m_SavedRoute.emplace_back(segment->m_First.lock());
            m_SavedRoute.emplace_back(segment->m_Second.lock());
        }
}

void CFindPathMinigame::RestoreProgress()
{
    m_ReachedCheckpoints.clear();
    m_PassedSegments.clear();
    for (const reference_ptr<CPathpoint>& saved : m_SavedCheckpoints)
        if (std::shared_ptr<CPathpoint> checkpoint = saved.Get())
            m_ReachedCheckpoints.push_back(checkpoint);
    for (size_t i = 0; i + 1 < m_SavedRoute.size(); i += 2) {
        std::shared_ptr<CPathpoint> first = m_SavedRoute[i].Get();
        std::shared_ptr<CPathpoint> second = m_SavedRoute[i + 1].Get();
        if (first && second)
            m_PassedSegments.push_back(std::make_shared<SPathSegment>(SPathSegment{first, second}));
    }
    if (m_ReachedCheckpoints.empty())
        return;
    // The tracing goes on from the last checkpoint reached.
    m_CheckpointPathpoint = m_ReachedCheckpoints.back();
    m_CurrentPathpoint = m_CheckpointPathpoint;
    m_PreviousPathpoint = m_CheckpointPathpoint;
    RebuildMeshes(false);
}

void CFindPathMinigame::ReachCheckpoint(const std::shared_ptr<CPathpoint>& checkpoint)
{
    m_CheckpointPathpoint = checkpoint;
    m_ReachedCheckpoints.push_back(checkpoint);
    m_PassedSegments.insert(m_PassedSegments.end(), m_TrailSegments.begin(), m_TrailSegments.end());
    m_TrailSegments.clear();
    KeepProgress();
    if (m_MoveSound.empty())
        return;
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<ISoundManager> sounds = core ? core->GetSoundManager() : nullptr)
        sounds->PlaySound(m_MoveSound);
}

void CFindPathMinigame::OnMapDragUpdate(const SEventCallInfo&, SDragGestureEventInfo* info)
{
    if (!info || !IsActive() || !m_Dragging || !m_CurrentPathpoint.lock() || !m_EndPathpoint.lock() ||
        !m_PreviousPathpoint.lock())
        return;
    const vec2 point = DragPoint(*info);
    const float reach = static_cast<float>(m_MaximumDistanceFromPath);
    bool onRoute = false;
    // The count is read anew each pass: after an advance the scan goes on
    // with the next index of the new point's list.
    for (unsigned i = 0;; ++i) {
        std::shared_ptr<CPathpoint> current = m_CurrentPathpoint.lock();
        if (!current || i >= current->GetNextPathpointsCount())
            break;
        std::shared_ptr<CPathpoint> next = current->GetNextPathpoint(static_cast<int>(i));
        if (!next)
            continue;
        const vec2 a = current->GetPosition();
        const vec2 b = next->GetPosition();
        if (static_cast<float>(DistanceToSegment(point, a, b)) >= reach)
            continue;
        onRoute = true;
        if (vec2::Distance(point, a) <= vec2::Distance(point, b))
            continue;
        m_PreviousPathpoint = current;
        m_CurrentPathpoint = next;
        if (!FindSegment(current, next))
            m_TrailSegments.push_back(std::make_shared<SPathSegment>(SPathSegment{current, next}));
        if (next->IsCheckpointPathpoint() && !WasReached(next))
            ReachCheckpoint(next);
        RebuildMeshes(false);
        if (next == m_EndPathpoint.lock()) {
            // The route ends here: nothing beyond the end point is traced.
            KeepProgress();
            FinishMinigame();
            return;
        }
    }
    if (onRoute)
        return;
    m_TrailSegments.clear();
    m_Dragging = false;
    RebuildMeshes(false);
    if (std::shared_ptr<CScenario> scenario = m_OutOfMapBordersScenario.Get())
        scenario->Play();
}

void CFindPathMinigame::OnMapDragEnd(const SEventCallInfo&, SDragGestureEventInfo*)
{
    if (!IsActive())
        return;
    m_Dragging = false;
    m_TrailSegments.clear();
    RebuildMeshes(false);
}

std::shared_ptr<SPathSegment> CFindPathMinigame::FindSegment(const std::shared_ptr<CPathpoint>& a,
                                                             const std::shared_ptr<CPathpoint>& b) const
{
    for (const auto* list : {&m_TrailSegments, &m_PassedSegments})
        for (const auto& segment : *list)
            if (Joins(*segment, a, b))
                return segment;
    return nullptr;
}

// ---- the solution ----

void CFindPathMinigame::BuildSolvedPath()
{
    for (const auto& entry : m_Pathpoints) {
        std::shared_ptr<CPathpoint> point = entry.lock();
        if (!point)
            continue;
        if (point->IsSpecialPathpoint())
            for (unsigned i = 0; i < point->GetNextPathpointsCount(); ++i) {
                std::shared_ptr<CPathpoint> next = point->GetNextPathpoint(static_cast<int>(i));
                if (next && next->IsSpecialPathpoint() && !FindSegment(next, point))
                    m_TrailSegments.push_back(std::make_shared<SPathSegment>(SPathSegment{point, next}));
            }
        // Each entry into a won board builds the route again: a checkpoint
        // listed already keeps its one marker.
        if (point->IsCheckpointPathpoint() && !WasReached(point))
            m_ReachedCheckpoints.push_back(point);
    }
    RebuildMeshes(false);
}

void CFindPathMinigame::PerformSkip()
{
    BuildSolvedPath();
    FinishMinigame();
}

void CFindPathMinigame::OnHierarchyActivated()
{
    CBaseMinigame::OnHierarchyActivated();
    if (!IsFinished())
        return;
    // The route the player drew comes from the saved fields, so a loaded
    // game shows what the board showed before.
    CollectPathpoints();
    m_TrailSegments.clear();
    RestoreProgress();
    BuildSolvedPath();
}

void CFindPathMinigame::Destroy()
{
    m_Pathpoints.clear();
    m_PassedSegments.clear();
    m_TrailSegments.clear();
    m_ReachedCheckpoints.clear();
    CBaseMinigame::Destroy();
}

// ---- drawing ----

void CFindPathMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    CreateMeshes();
}

void CFindPathMinigame::CreateMeshes()
{
    for (std::shared_ptr<IGfxCustom2D>* mesh : {&m_PathMesh, &m_CheckpointMesh}) {
        if (*mesh)
            RemoveGfxObject(*mesh);
        *mesh = CreateCustom2D();
    }
    SetupMeshes();
}

vec2 CFindPathMinigame::ScreenSize() const
{
    if (auto* project = dynamic_cast<ICutsceneProject*>(GetOwnerProject().get()))
        return vec2(project->GetNativeWidth(), kNativeHeight);
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<IConfig> config = core ? core->GetConfig() : nullptr)
        return vec2(static_cast<float>(config->GetDesignWidth()), static_cast<float>(config->GetDesignHeight()));
    return vec2(GetWidth(), GetHeight());
}

void CFindPathMinigame::SetupMeshes()
{
    std::shared_ptr<CPanel> path = TexturedTemplate(m_PathTexture);
    std::shared_ptr<CPanel> checkpoint = TexturedTemplate(m_CheckpointTexture);
    if (!m_PathMesh || !path || !checkpoint)
        return;
    const vec2 screen = ScreenSize();
    SetWidth(screen.x);
    SetHeight(screen.y);
    // The pathpoints are placed from the board's pivot, as every child is,
    // and the drag reads them there; the meshes draw from the corner, so
    // they are shifted by the pivot to lie on the points.
    const vec2 pivot = GetPivot();
    const std::pair<IGfxCustom2D*, std::string> meshes[] = {{m_PathMesh.get(), path->GetTextureName()},
                                                            {m_CheckpointMesh.get(), checkpoint->GetTextureName()}};
    for (const auto& [mesh, texture] : meshes) {
        if (!mesh)
            continue;
        mesh->SetTexture(texture);
        mesh->SetBlendMode(kPathBlendMode);
        mesh->SetVisible(true);
        mesh->SetRenderOrder(m_MeshRenderOrder);
        mesh->SetColor(color(1.0f, 1.0f, 1.0f, 1.0f));
        mesh->SetTransform(MatrixTranslation(vec3(pivot.x, pivot.y, 0.0f)));
    }
    RebuildMeshes(true);
}

int32_t CFindPathMinigame::QuadCount(const SPathSegment& segment, float spacing)
{
    const std::shared_ptr<CPathpoint> first = segment.m_First.lock();
    const std::shared_ptr<CPathpoint> second = segment.m_Second.lock();
    if (!first || !second)
        return 0;
    const double count = std::ceil(vec2::Distance(second->GetPosition(), first->GetPosition()) / spacing);
    return std::min(TruncateToInt32(count), kMaxSegmentQuads);
}

void CFindPathMinigame::AddSegmentQuads(const SPathSegment& segment, int32_t vertex, float width, float height,
                                        int32_t count)
{
    const std::shared_ptr<CPathpoint> first = segment.m_First.lock();
    const std::shared_ptr<CPathpoint> second = segment.m_Second.lock();
    if (!first || !second || count <= 0)
        return;
    const vec2 from = first->GetPosition();
    const vec2 step = (second->GetPosition() - from) * (1.0f / static_cast<float>(count));
    for (int32_t k = 0; k < count; ++k)
        AddQuadAt(*m_PathMesh, from + step * static_cast<float>(k) - vec2(width / 2.0f, height / 2.0f), width,
                  height, vertex + 4 * k);
}

void CFindPathMinigame::RebuildMeshes(bool rebuild)
{
    std::shared_ptr<CPanel> path = SizedTemplate(m_PathTexture);
    std::shared_ptr<CPanel> checkpoint = SizedTemplate(m_CheckpointTexture);
    if (!m_PathMesh || !m_CheckpointMesh || !path || !checkpoint)
        return;
    for (IGfxCustom2D* mesh : {m_CheckpointMesh.get(), m_PathMesh.get()}) {
        if (rebuild)
            mesh->Begin(kTrianglePrimitives);
        else
            mesh->BeginUpdate();
    }
    const float w = path->GetWidth();
    const float h = path->GetHeight();
    const float spacing = w / std::clamp(m_PathDensity, kMinPathDensity, kMaxPathDensity);
    int32_t quads = 0;
    for (const auto* list : {&m_PassedSegments, &m_TrailSegments})
        for (const auto& segment : *list)
            quads += QuadCount(*segment, spacing);
    m_PathMesh->Allocate(1, 4 * quads, 2 * quads);
    m_PathMesh->SetPrimitiveCount(static_cast<uint32_t>(2 * quads));
    int32_t vertex = 0;
    for (const auto* list : {&m_PassedSegments, &m_TrailSegments})
        for (const auto& segment : *list) {
            const int32_t count = QuadCount(*segment, spacing);
            AddSegmentQuads(*segment, vertex, w, h, count);
            vertex += 4 * count;
        }
    const int32_t markers = static_cast<int32_t>(m_ReachedCheckpoints.size());
    m_CheckpointMesh->Allocate(1, 4 * markers, 2 * markers);
    m_CheckpointMesh->SetPrimitiveCount(static_cast<uint32_t>(2 * markers));
    for (int32_t i = 0; i < markers; ++i) {
        std::shared_ptr<CPathpoint> reached = m_ReachedCheckpoints[static_cast<size_t>(i)].lock();
        const vec2 place = reached ? reached->GetPosition() : vec2();
        AddQuadAt(*m_CheckpointMesh, place - checkpoint->GetPivot(), checkpoint->GetWidth(),
                  checkpoint->GetHeight(), 4 * i);
    }
    for (IGfxCustom2D* mesh : {m_CheckpointMesh.get(), m_PathMesh.get()}) {
        if (rebuild)
            mesh->End();
        else
            mesh->EndUpdate();
    }
}

void CFindPathMinigame::PrepareRender()
{
    CBaseMinigame::PrepareRender();
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr)
        m_MeshRenderOrder = renderer->NextObjectId();
    for (const auto& mesh : {m_PathMesh, m_CheckpointMesh})
        if (mesh)
            mesh->SetRenderOrder(m_MeshRenderOrder);
}

} // namespace Kelvo
