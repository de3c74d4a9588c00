#include "minigames/library/collection_b/MapMinigame.h"

#include "core/base/Log.h"
#include "core/base/MatrixMath.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "logic/actions/ActionLogic.h"
#include "widgets/Widget.h"
#include "widgets/WidgetImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Kelvo {

KELVO_REGISTER_CLASS(CMapMGDestination, 0)
KELVO_REGISTER_CLASS(CMapMinigame, 0)

namespace {

constexpr const char* kDestinationsList = "Destinations";
constexpr float kMinCellSize = 0.00001f;
constexpr float kMaxCellSize = 3.4028235e38f;
// Completes any running step in one advance.
constexpr float kFinishStepSeconds = 10000.0f;
constexpr float kBusyKey = 10000.0f;
// The edit-mode overlay: grid, destination crosses, start cross.
constexpr color kGridColour(0.0f, 1.0f, 0.0f, 1.0f);
constexpr color kDestinationColour(0.0f, 0.0f, 1.0f, 1.0f);
constexpr color kStartColour(1.0f, 0.0f, 0.0f, 1.0f);

// The destination class alone: no "..." entry for an empty choice.
std::shared_ptr<CDropDownList> DestinationChoices()
{
    std::shared_ptr<CDropDownList> list = CreateDropDownList(TYPE_ID_STRING);
    if (list)
        list->AddString("CMapMGDestination", "CMapMGDestination");
    return list;
}

// A cell this far lies beyond any board; positions past it (a damaged save's)
// are held there, and not-a-number at 0, so that cell sums cannot overflow.
constexpr float kFarthestCell = 16777216.0f;

int Trunc(float value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -kFarthestCell, kFarthestCell));
}

vec2 TruncCell(const vec2& cell)
{
    return vec2(static_cast<float>(Trunc(cell.x)), static_cast<float>(Trunc(cell.y)));
}

} // namespace

int GetCellDistance(const vec2& a, const vec2& b)
{
    return std::abs(Trunc(b.y - a.y)) + std::abs(Trunc(b.x - a.x));
}

float GetStepAngle(int a, int b)
{
    if (b < 0)
        return 3.1415927f;
    if (a < 0)
        return 1.5707964f;
    if (a > 0)
        return 4.712389f;
    return 0.0f;
}

bool CMapMGDestination::DeclareClass(CClassDeclaration<CMapMGDestination>& c)
{
    using C = CMapMGDestination;
    c.Field<&C::m_X>("X");
    c.Field<&C::m_Y>("Y");
    c.EventField("OnReachedPoint");
    return true;
}

bool CMapMinigame::DeclareClass(CClassDeclaration<CMapMinigame>& c)
{
    using C = CMapMinigame;
    c.Field<&C::m_FieldsCountX>("Fields Count X");
    c.Field<&C::m_FieldsCountY>("Fields Count Y");
    c.Field<&C::m_StartPosition>("Start Position").Precision(0).Step(1.0f);
    DeclareListField(c.Type(), kDestinationsList, reinterpret_cast<uintptr_t>(&DestinationChoices));
    c.Field<&C::m_PlayerPanel>("Player Panel");
    c.Field<&C::m_MoveSpeed>("Move Speed");
    c.Field<&C::m_MoveTileTex>("Move Tile Tex").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_TrailTex>("Trail Tex").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_TrailAlphaMode>("Trail Alpha Mode").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_MoveAlphaMode>("Move Alpha Mode").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_StepsLeft>("Steps Left").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CurPos>("Cur Pos").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CurDest>("Cur Dest").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_LastSteps>("Last Steps").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_GoodSteps>("Good Steps").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Moving>("Moving").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Returning>("Returning").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DestNum>("Dest Num").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_MoveDest>("Move Dest").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_LastPos>("Last Pos").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_FootRot>("Foot Rot").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_PlayerPos>("Player Pos").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnReachedPoint");
    c.EventField("OnMove");
    c.EventField("OnReturn");
    return true;
}

CMapMinigame::CMapMinigame() = default;
CMapMinigame::~CMapMinigame() = default;

// ---- board ----

void CMapMinigame::ComputeCellSize()
{
    if (m_FieldsCountX != 0)
        m_CellWidth = std::clamp(GetWidth() / static_cast<float>(m_FieldsCountX), kMinCellSize, kMaxCellSize);
    if (m_FieldsCountY != 0)
        m_CellHeight = std::clamp(GetHeight() / static_cast<float>(m_FieldsCountY), kMinCellSize, kMaxCellSize);
}

vec2 CMapMinigame::CellCenter(const vec2& cell) const
{
    return vec2((cell.x + 0.5f) * m_CellWidth, (cell.y + 0.5f) * m_CellHeight);
}

void CMapMinigame::PlaceMarker()
{
    // "Player Pos" counts from the board's corner, as the clicked cells do,
    // whatever the board's pivot.
    if (std::shared_ptr<CWidget> panel = m_PlayerPanel.Get())
        panel->SetGlobalPosition(LocalToGlobal(m_PlayerPos, true));
}

void CMapMinigame::CollectDestinations()
{
    m_Destinations.clear();
    std::shared_ptr<CHierarchyObjectCollection> found =
        FindObjectsByNamePrefix(GetSelf(), GetStaticTypeInfo()->FindField(kDestinationsList));
    if (!found)
        return;
    // Entries of other classes are left out: every entry used is a live destination.
    for (int i = 0; i < found->GetCount(); ++i)
        if (auto destination = std::dynamic_pointer_cast<CMapMGDestination>(found->GetAt(i)))
            m_Destinations.push_back(destination);
}

std::shared_ptr<CMapMGDestination> CMapMinigame::DestinationAt(size_t index) const
{
    return index < m_Destinations.size() ? m_Destinations[index].lock() : nullptr;
}

// ---- set-up ----

void CMapMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    ComputeCellSize();
    CollectDestinations();
    if (IsActive()) {
        MakeImages();
        ShowMoveTiles(!IsFinished() && !m_Moving);
    }
}

void CMapMinigame::MakeImages()
{
    if (m_ImagesMade)
        return;
    m_ImagesMade = true;
    for (auto& tile : m_MoveTiles) {
        if (!tile)
            tile = CreateImage2D();
        if (!tile)
            continue;
        tile->SetImage(m_MoveTileTex);
        tile->SetBlendMode(m_MoveAlphaMode);
        tile->SetColor(color(1.0f, 1.0f, 1.0f, 1.0f));
        tile->SetScale(m_CellWidth, m_CellHeight);
        tile->SetVisible(false);
        tile->SetAnimationPosition(0);
        tile->SetRenderOrder(m_TileRenderOrder);
        tile->SetTransform(matrix4());
    }
    // Kept as it always was: each loaded walk appends another hundred
    // angles behind those saved with the map. Done when the walk is first
    // shown or started rather than in OnLoad, so a copy made in the editor
    // keeps its original's angles.
    for (int i = 0; i < kFootprintCount; ++i) {
        std::shared_ptr<IGfxImage2D> footprint = CreateImage2D();
        m_FootRot.push_back(0.0f);
        if (!footprint)
            continue;
        footprint->SetImage(m_TrailTex);
        footprint->SetBlendMode(m_TrailAlphaMode);
        footprint->SetColor(color(1.0f, 1.0f, 1.0f, 1.0f));
        footprint->SetScale(1.0f, 1.0f);
        footprint->SetVisible(false);
        footprint->SetAnimationPosition(0);
        footprint->SetRenderOrder(m_TileRenderOrder);
        footprint->SetTransform(matrix4());
        m_FootprintImages.push_back(footprint);
    }
}

void CMapMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    if (!field)
        return;
    using C = CMapMinigame;
    if (IsField<&C::m_FieldsCountX>(field) || IsField<&C::m_FieldsCountY>(field)) {
        m_FieldsCountX = std::max(m_FieldsCountX, 1);
        m_FieldsCountY = std::max(m_FieldsCountY, 1);
        ComputeCellSize();
    } else if (IsSizeField(field)) {
        ComputeCellSize();
    } else if (IsField<&C::m_TrailAlphaMode>(field)) {
        for (const auto& footprint : m_FootprintImages)
            footprint->SetBlendMode(m_TrailAlphaMode);
    } else if (IsField<&C::m_MoveAlphaMode>(field)) {
        for (const auto& tile : m_MoveTiles)
            if (tile)
                tile->SetBlendMode(m_MoveAlphaMode);
    }
}

void CMapMinigame::OnMinigameStart()
{
    if (!HasBoard())
        return;
    CollectDestinations();
    std::shared_ptr<CMapMGDestination> first = DestinationAt(0);
    if (!first || !m_PlayerPanel.Get())
        return;
    MakeImages();
    // Entering the room again, or a loaded game, goes on with the walk as it
    // stood: only the very first start puts the marker on the start cell.
    if (!IsFirstTimeStarted()) {
        PlaceMarker();
        ShowMoveTiles(!m_Moving && static_cast<size_t>(m_DestNum) < m_Destinations.size());
        return;
    }
    const vec2 start = TruncCell(m_StartPosition);
    m_PlayerPos = CellCenter(start);
    PlaceMarker();
    m_DestNum = 0;
    m_CurPos = start;
    m_CurDest = first->GetCell();
    m_LastPos = m_PlayerPos;
    m_StepsLeft = GetCellDistance(m_CurDest, m_StartPosition);
    ShowMoveTiles(true);
}

// ---- steps ----

void CMapMinigame::OnClick(int32_t kind, const vec2& position)
{
    CBaseMinigame::OnClick(kind, position);
    if (!IsActive() || m_Moving || m_Destinations.empty() || !HasBoard())
        return;
    const vec2 local = GlobalToLocal(position, true);
    const int column = std::clamp(Trunc(local.x / m_CellWidth), 0, m_FieldsCountX - 1);
    const int row = std::clamp(Trunc(local.y / m_CellHeight), 0, m_FieldsCountY - 1);
    const int fromX = Trunc(m_CurPos.x);
    const int fromY = Trunc(m_CurPos.y);
    const int dx = std::abs(fromX - column);
    const int dy = std::abs(fromY - row);
    if (dx > 1 || dy > 1 || dx == dy)
        return;
    --m_StepsLeft;
    m_MoveDest = CellCenter(vec2(static_cast<float>(column), static_cast<float>(row)));
    m_Moving = true;
    m_LastSteps.push_back(m_CurPos);
    const size_t footprint = m_GoodSteps.size() + m_LastSteps.size() - 1;
    if (footprint < m_FootRot.size())
        m_FootRot[footprint] = GetStepAngle(fromX - column, fromY - row);
    ShowMoveTiles(false);
    FireActionList("OnMove");
}

void CMapMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    AdvanceMove(seconds);
}

void CMapMinigame::AdvanceMove(float seconds)
{
    if (!m_Moving || m_Destinations.empty() || !m_PlayerPanel.Get())
        return;
    // A speed that never arrives would keep the walk busy for ever: the step
    // ends at once.
    const bool arrives = m_MoveSpeed > 0.0f;
    if (!arrives && !m_SpeedLogged) {
        m_SpeedLogged = true;
        Log("Map walk %s: \"Move Speed\" %g never arrives; each step ends at once", GetFullName().c_str(),
            static_cast<double>(m_MoveSpeed));
    }
    const float step = m_MoveSpeed * seconds;
    const vec2 way = m_MoveDest - m_PlayerPos;
    const float distance = std::sqrt(way.x * way.x + way.y * way.y);
    if (arrives && step <= distance) {
        if (distance > 0.0f)
            m_PlayerPos = m_PlayerPos + way * (step / distance);
        PlaceMarker();
        return;
    }
    m_PlayerPos = m_MoveDest;
    PlaceMarker();
    m_CurPos = vec2(static_cast<float>(Trunc(m_MoveDest.x / m_CellWidth)),
                    static_cast<float>(Trunc(m_MoveDest.y / m_CellHeight)));
    m_Moving = false;
    if (m_CurPos.x == m_CurDest.x && m_CurPos.y == m_CurDest.y) {
        FireActionList("OnReachedPoint");
        if (std::shared_ptr<CMapMGDestination> reached = DestinationAt(static_cast<size_t>(m_DestNum)))
            reached->FireActionList("OnReachedPoint");
        ++m_DestNum;
        const size_t count = m_Destinations.size();
        if (static_cast<size_t>(m_DestNum) >= count)
            FinishMinigame();
        else if (std::shared_ptr<CMapMGDestination> next = DestinationAt(static_cast<size_t>(m_DestNum)))
            m_CurDest = next->GetCell();
        m_Returning = false;
        m_LastPos = m_MoveDest;
        m_StepsLeft = GetCellDistance(m_CurPos, m_CurDest);
        m_GoodSteps.insert(m_GoodSteps.end(), m_LastSteps.begin(), m_LastSteps.end());
        m_LastSteps.clear();
        ShowMoveTiles(static_cast<size_t>(m_DestNum) < count);
        return;
    }
    if (m_StepsLeft >= 1 && !m_Returning) {
        ShowMoveTiles(true);
        return;
    }
    if (m_LastSteps.empty()) {
        m_Returning = false;
        ShowMoveTiles(true);
        return;
    }
    if (!m_Returning)
        FireActionList("OnReturn");
    const vec2 back = m_LastSteps.back();
    m_LastSteps.pop_back();
    m_Moving = true;
    m_Returning = true;
    m_MoveDest = CellCenter(back);
    m_CurPos = back;
    m_StepsLeft = GetCellDistance(m_CurPos, m_CurDest);
}

void CMapMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    for (int i = 0; i < kMaxFinishSteps && m_Moving; ++i)
        AdvanceMove(kFinishStepSeconds);
}

bool CMapMinigame::IsBusy(float& key)
{
    if (m_Moving) {
        key = kBusyKey;
        return true;
    }
    return CBaseMinigame::IsBusy(key);
}

// ---- tiles and footprints ----

void CMapMinigame::ShowMoveTiles(bool show)
{
    const int x = Trunc(m_CurPos.x);
    const int y = Trunc(m_CurPos.y);
    SetMoveTile(show, x - 1, y, 0);
    SetMoveTile(show, x, y - 1, 1);
    SetMoveTile(show, x + 1, y, 2);
    SetMoveTile(show, x, y + 1, 3);
}

void CMapMinigame::SetMoveTile(bool show, int column, int row, int index)
{
    if (index < 0 || index >= static_cast<int>(m_MoveTiles.size()) || !m_MoveTiles[static_cast<size_t>(index)])
        return;
    const auto& tile = m_MoveTiles[static_cast<size_t>(index)];
    const bool shown = show && column >= 0 && column < m_FieldsCountX && row >= 0 && row < m_FieldsCountY;
    m_TileShown[static_cast<size_t>(index)] = shown;
    tile->SetVisible(shown);
    tile->SetTransform(MatrixTranslation(
        vec3(static_cast<float>(column) * m_CellWidth, static_cast<float>(row) * m_CellHeight, 0.0f)));
}

size_t CMapMinigame::GetShownFootprintCount() const
{
    if (m_FootprintImages.empty())
        return 0;
    return std::min(m_FootprintImages.size() - 1, m_GoodSteps.size() + m_LastSteps.size());
}

void CMapMinigame::PlaceFootprints()
{
    const size_t shown = GetShownFootprintCount();
    for (size_t i = 0; i < m_FootprintImages.size(); ++i) {
        const auto& footprint = m_FootprintImages[i];
        footprint->SetVisible(i < shown);
        footprint->SetRenderOrder(m_TileRenderOrder + 1 + static_cast<int32_t>(i));
        const size_t good = m_GoodSteps.size();
        if (i >= good + m_LastSteps.size())
            continue;
        const vec2 cell = i < good ? m_GoodSteps[i] : m_LastSteps[i - good];
        const float angle = i < m_FootRot.size() ? m_FootRot[i] : 0.0f;
        footprint->SetTransform(MatrixTranslation(vec3(-0.5f, -0.5f, 0.0f)) * MatrixRotationZ(angle) *
                                MatrixScaling(vec3(m_CellWidth, m_CellHeight, 1.0f)) *
                                MatrixTranslation(vec3(CellCenter(cell).x, CellCenter(cell).y, 0.0f)));
    }
}

void CMapMinigame::PrepareRender()
{
    CBaseMinigame::PrepareRender();
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (renderer) {
        // The tiles take one drawing slot and each footprint of the trail the next.
        m_TileRenderOrder = renderer->NextObjectId();
        for (size_t i = 0; i < m_GoodSteps.size() + m_LastSteps.size(); ++i)
            renderer->NextObjectId();
    }
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsEditorHierarchy()) {
        if (renderer && HasBoard())
            DrawBoardOverlay(*renderer);
        return;
    }
    MakeImages();
    const bool inView = IsVisibleInTree();
    for (size_t i = 0; i < m_MoveTiles.size(); ++i) {
        if (!m_MoveTiles[i])
            continue;
        m_MoveTiles[i]->SetRenderOrder(m_TileRenderOrder);
        m_MoveTiles[i]->SetVisible(inView && m_TileShown[i]);
    }
    PlaceFootprints();
}

void CMapMinigame::DrawBoardOverlay(IGfxRenderer& renderer)
{
    const vec2 corner = GetGlobalPosition();
    const float width = GetWidth();
    const float height = GetHeight();
    for (int i = 0; i <= m_FieldsCountX; ++i) {
        const float x = corner.x + static_cast<float>(i) * m_CellWidth;
        renderer.DrawDebugLine(vec2(x, corner.y), vec2(x, corner.y + height), kGridColour);
    }
    for (int i = 0; i <= m_FieldsCountY; ++i) {
        const float y = corner.y + static_cast<float>(i) * m_CellHeight;
        renderer.DrawDebugLine(vec2(corner.x, y), vec2(corner.x + width, y), kGridColour);
    }
    const auto cross = [&](const vec2& cell, const color& colour) {
        const vec2 a = corner + vec2((cell.x + 0.25f) * m_CellWidth, (cell.y + 0.25f) * m_CellHeight);
        const vec2 b = a + vec2(0.5f * m_CellWidth, 0.5f * m_CellHeight);
        renderer.DrawDebugLine(a, b, colour);
        renderer.DrawDebugLine(vec2(a.x, b.y), vec2(b.x, a.y), colour);
    };
    // The list may change while the map is edited.
    CollectDestinations();
    for (size_t i = 0; i < m_Destinations.size(); ++i)
        if (std::shared_ptr<CMapMGDestination> destination = DestinationAt(i))
            cross(destination->GetCell(), kDestinationColour);
    cross(TruncCell(m_StartPosition), kStartColour);
}

// ---- win, skip and reset ----

void CMapMinigame::FinishMinigame()
{
    std::shared_ptr<CMapMGDestination> last = m_Destinations.empty() ? nullptr : DestinationAt(m_Destinations.size() - 1);
    if (!IsActive() || !last || !m_PlayerPanel.Get())
        return;
    const float w = GetWidth() / static_cast<float>(m_FieldsCountX);
    const float h = GetHeight() / static_cast<float>(m_FieldsCountY);
    const vec2 cell = TruncCell(last->GetCell());
    m_PlayerPos = vec2((cell.x + 0.5f) * w, (cell.y + 0.5f) * h);
    PlaceMarker();
    m_DestNum = static_cast<int32_t>(m_Destinations.size());
    m_CurPos = cell;
    m_CurDest = cell;
    m_LastPos = cell;
    m_StepsLeft = 0;
    // A step under way would walk the won marker on, back along its trail.
    m_Moving = false;
    m_Returning = false;
    ShowMoveTiles(false);
    CBaseMinigame::FinishMinigame();
}

void CMapMinigame::PerformSkip()
{
    if (IsActive() && !m_Destinations.empty())
        FinishMinigame();
}

void CMapMinigame::ResetMinigame()
{
    std::shared_ptr<CMapMGDestination> first = DestinationAt(0);
    if (!IsActive() || !first || !m_PlayerPanel.Get() || !HasBoard())
        return;
    const float w = GetWidth() / static_cast<float>(m_FieldsCountX);
    const float h = GetHeight() / static_cast<float>(m_FieldsCountY);
    const vec2 start = TruncCell(m_StartPosition);
    m_PlayerPos = vec2((start.x + 0.5f) * w, (start.y + 0.5f) * h);
    PlaceMarker();
    m_DestNum = 0;
    m_CurPos = start;
    m_CurDest = first->GetCell();
    m_LastPos = m_CurPos;
    m_StepsLeft = GetCellDistance(m_StartPosition, m_CurDest);
    m_LastSteps.clear();
    m_GoodSteps.clear();
}

} // namespace Kelvo
