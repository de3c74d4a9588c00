#include "minigames/library/maze/MazeMinigame.h"

#include "core/base/Log.h"
#include "core/base/MatrixMath.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "graphics/interface/IGfxObject.h"
#include "minigames/framework/Movers.h"
#include "minigames/library/maze/MazeBoardText.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Kelvo {

KELVO_REGISTER_CLASS(CMazeMinigame, 0)

bool CMazeMinigame::DeclareClass(CClassDeclaration<CMazeMinigame>& c)
{
    using C = CMazeMinigame;
    c.Field<&C::m_Board>("Board");
    c.Field<&C::m_KeyPattern>("Key Pattern Object");
    c.Field<&C::m_ArrowPattern>("Arrow Pattern Object");
    c.Field<&C::m_Character>("Character");
    c.Field<&C::m_GoButton>("GO button");
    c.Field<&C::m_MoveTime>("Character move time");
    c.Field<&C::m_KeyCollectedSound>("Key collected sound").Flags(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_KeyCollectedParticle>("Key collected particle");
    c.Field<&C::m_ArrowCollectedParticle>("Arrow collected particle");
    c.Field<&C::m_KeySpawnParticle>("Key spawn particle");
    c.Field<&C::m_TextureFiles>("Texture files").Flags(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_ArrowCollectedSound>("Arrow collected sound").Flags(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_ArrowPlacedSound>("Arrow placed sound").Flags(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_ArrowRotatedSound>("Arrow rotated sound").Flags(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_BadMoveSound>("Bad move sound").Flags(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_KeySpawnSound>("Key spawn sound").Flags(FIELD_FLAG_FILE_NAME);
    for (const char* name : {"OnCharacterMoveRight", "OnCharacterMoveDown", "OnCharacterMoveLeft", "OnCharacterMoveUp",
                             "OnCharacterStop", "OnCharacterStartMove", "OnCharacterReturn"})
        c.EventField(name);
    c.Function("GoButtonPressed", &C::GoButtonPressed);
    c.Function("BoardPressed", &C::BoardPressed);
    return true;
}

// "Texture files" starts empty rather than with sixteen empty names: a list
// of empty strings does not survive the XML form, and a missing entry draws
// the same empty piece.
CMazeMinigame::CMazeMinigame() = default;

CMazeMinigame::~CMazeMinigame() = default;

bool CMazeMinigame::InEditorMap() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && map->IsEditorHierarchy();
}

// ---- board ----

void CMazeMinigame::ParseBoard()
{
    SMazeBoardText text;
    ReadMazeBoardText(m_Board, text);
    m_Rows.assign(static_cast<size_t>(text.rows), {});
    m_CurrentCell.reset();
    for (int32_t r = 0; r < text.rows; ++r) {
        auto& row = m_Rows[static_cast<size_t>(r)];
        row.reserve(static_cast<size_t>(text.columns));
        for (int32_t c = 0; c < text.columns; ++c) {
            auto cell = std::make_shared<CMazeBlock>();
            cell->m_Column = c;
            cell->m_Row = r;
            const EMazeCellKind kind = text.At(c, r);
            cell->m_Wall = kind == EMazeCellKind::Wall;
            cell->m_Key = kind == EMazeCellKind::Key;
            cell->m_Exit = kind == EMazeCellKind::Exit;
            row.push_back(std::move(cell));
        }
    }
    if (!text.hasStart)
        return;
    m_CurrentCell = GetCell(text.startColumn, text.startRow);
    if (std::shared_ptr<CWidget> character = m_Character.Get())
        character->SetPosition(GetCellCentre(text.startColumn, text.startRow));
}

std::shared_ptr<CMazeBlock> CMazeMinigame::GetCell(int64_t column, int64_t row) const
{
    if (row < 0 || column < 0 || row >= static_cast<int64_t>(m_Rows.size()))
        return {};
    const auto& cells = m_Rows[static_cast<size_t>(row)];
    if (column >= static_cast<int64_t>(cells.size()))
        return {};
    return cells[static_cast<size_t>(column)];
}

std::shared_ptr<CMazeBlock> CMazeMinigame::GetCellAhead() const
{
    if (!m_CurrentCell)
        return {};
    return GetCell(static_cast<int64_t>(static_cast<float>(m_CurrentCell->m_Column) + m_Direction.x),
                   static_cast<int64_t>(static_cast<float>(m_CurrentCell->m_Row) + m_Direction.y));
}

int32_t CMazeMinigame::GetColumnCount() const
{
    return m_Rows.empty() ? 0 : static_cast<int32_t>(m_Rows.front().size());
}

vec2 CMazeMinigame::GetCellSize() const
{
    const int32_t columns = GetColumnCount();
    const int32_t rows = GetRowCount();
    return {columns > 0 ? GetWidth() / static_cast<float>(columns) : 0.0f,
            rows > 0 ? GetHeight() / static_cast<float>(rows) : 0.0f};
}

vec2 CMazeMinigame::GetCellOrigin(int32_t column, int32_t row) const
{
    const vec2 size = GetCellSize();
    return {static_cast<float>(column) * size.x, static_cast<float>(row) * size.y};
}

vec2 CMazeMinigame::GetCellCentre(int32_t column, int32_t row) const
{
    return GetCellOrigin(column, row) + GetCellSize() * 0.75f;
}

std::shared_ptr<CMazeBlock> CMazeMinigame::GetCellUnder(const vec2& standing) const
{
    const vec2 size = GetCellSize();
    if (size.x <= 0.0f || size.y <= 0.0f)
        return {};
    // The inverse of GetCellCentre.
    return GetCell(std::lround(standing.x / size.x - 0.75f), std::lround(standing.y / size.y - 0.75f));
}

int32_t CMazeMinigame::CountKeys() const
{
    int32_t keys = 0;
    ForEachCell([&](const CMazeBlock& cell) { keys += cell.m_Key ? 1 : 0; });
    return keys;
}

// ---- pieces ----

void CMazeMinigame::RemovePieceImages()
{
    for (const auto& piece : m_PieceImages)
        if (std::shared_ptr<IGfxImage2D> image = piece.lock())
            RemoveGfxObject(image);
    m_PieceImages.clear();
}

std::string CMazeMinigame::GetPieceTextureName(int32_t column, int32_t row) const
{
    auto wall = [&](int32_t c, int32_t r) {
        std::shared_ptr<CMazeBlock> cell = GetCell(c, r);
        return cell && cell->m_Wall;
    };
    const int mask = MazePieceMask(wall(column, row), wall(column + 1, row), wall(column, row + 1),
                                   wall(column + 1, row + 1));
    return static_cast<size_t>(mask) < m_TextureFiles.size() ? m_TextureFiles[static_cast<size_t>(mask)]
                                                              : std::string();
}

void CMazeMinigame::BuildPieceImages()
{
    RemovePieceImages();
    const vec2 size = GetCellSize();
    const int32_t rows = GetRowCount();
    const int32_t columns = GetColumnCount();
    for (int32_t r = 0; r < rows; r += 2) {
        for (int32_t c = columns - 2; c >= 0; c -= 2) {
            std::shared_ptr<IGfxImage2D> image = CreateImage2D();
            if (!image)
                return;
            image->SetTransform(
                MatrixTranslation(vec3(static_cast<float>(c) * size.x, static_cast<float>(r) * size.y, 0.0f)));
            image->SetVisible(true);
            image->SetScale(kPieceCells * size.x, kPieceCells * size.y);
            image->SetBlendMode(1);
            image->SetImage(GetPieceTextureName(c, r));
            m_PieceImages.push_back(image);
        }
    }
}

// ---- copies on cells ----

namespace {

// Key and arrow copies carry these names with their cell, so that copies a
// save stored with the running map are known again after the load.
constexpr const char* kKeyCopyName = "MazeKey ";
constexpr const char* kArrowCopyName = "MazeArrow ";

std::string CopyName(const char* kind, int32_t column, int32_t row)
{
    return kind + std::to_string(column) + " " + std::to_string(row);
}

} // namespace

void CMazeMinigame::NameCopy(const std::shared_ptr<CWidget>& copy, bool key, const CMazeBlock& cell)
{
    if (!copy)
        return;
    std::string name = CopyName(key ? kKeyCopyName : kArrowCopyName, cell.m_Column, cell.m_Row);
    if (!key)
        name += " " + std::to_string(cell.m_ArrowDirection);
    // One copy a cell: the name is free unless the map holds a stray copy.
    if (!copy->SetName(name))
        Log("CMazeMinigame: the copy on cell %d %d keeps the name %s", cell.m_Column, cell.m_Row,
                   copy->GetName().c_str());
}

void CMazeMinigame::RelinkStoredArrows()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return;
    std::vector<std::shared_ptr<CHierarchyObject>> strays;
    for (int i = 0; i < GetChildCount(); ++i) {
        std::shared_ptr<CHierarchyObject> child = GetChild(i);
        if (!child || !child->GetName().starts_with(kArrowCopyName))
            continue;
        std::istringstream fields(child->GetName().substr(std::string(kArrowCopyName).size()));
        int32_t column = -1;
        int32_t row = -1;
        int32_t direction = -1;
        fields >> column >> row >> direction;
        std::shared_ptr<CMazeBlock> cell = fields ? GetCell(column, row) : nullptr;
        auto arrow = std::dynamic_pointer_cast<CWidget>(child);
        if (!cell || !arrow || cell->m_Wall || cell->m_Exit || !cell->m_ArrowObject.expired() || direction < 0 ||
            direction > 3) {
            strays.push_back(child);
            continue;
        }
        cell->m_ArrowObject = arrow;
        cell->m_ArrowDirection = direction;
    }
    for (const auto& stray : strays)
        map->RemoveObject(stray);
}

void CMazeMinigame::RemoveStoredCopies(bool keepArrows)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return;
    std::vector<std::shared_ptr<CHierarchyObject>> stored;
    for (int i = 0; i < GetChildCount(); ++i)
        if (std::shared_ptr<CHierarchyObject> child = GetChild(i))
            if (child->GetName().starts_with(kKeyCopyName) ||
                (!keepArrows && child->GetName().starts_with(kArrowCopyName)))
                stored.push_back(child);
    for (const auto& child : stored)
        map->RemoveObject(child);
}

std::shared_ptr<CWidget> CMazeMinigame::SpawnPatternCopy(const std::shared_ptr<CWidget>& pattern, int32_t column,
                                                         int32_t row)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || !pattern)
        return {};
    std::shared_ptr<CHierarchyObject> clone = map->CloneObjectArgs(pattern, GetSelf());
    auto copy = std::dynamic_pointer_cast<CWidget>(clone);
    if (!copy) {
        if (clone)
            map->RemoveObject(clone);
        return {};
    }
    while (copy->MoveUpInParent()) {
    }
    copy->SetPivotInCenter(true);
    copy->SetPosition(GetCellCentre(column, row));
    copy->SetVisible(true);
    return copy;
}

void CMazeMinigame::PlayCellParticle(const reference_ptr<CParticleEffect2D>& effect, int32_t column, int32_t row)
{
    std::shared_ptr<CParticleEffect2D> source = effect.Get();
    if (!source)
        return;
    std::shared_ptr<CParticleEffect2D> copy = CreateParticleEffect2D(GetSelf(), source);
    if (!copy)
        return;
    while (copy->MoveUpInParent()) {
    }
    copy->SetPosition(GetCellCentre(column, row));
    copy->SetLooped(false);
    copy->SetDestroyOnStop(true);
    copy->Play();
}

// ---- keys ----

void CMazeMinigame::SpawnKeys(bool taken)
{
    if (InEditorMap())
        return;
    std::shared_ptr<CWidget> pattern = m_KeyPattern.Get();
    if (!pattern)
        return;
    ForEachCell([&](CMazeBlock& cell) {
        if (!cell.m_Key)
            return;
        std::shared_ptr<CWidget> key = cell.m_KeyObject.lock();
        if (taken) {
            if (!key) {
                key = SpawnPatternCopy(pattern, cell.m_Column, cell.m_Row);
                NameCopy(key, true, cell);
                cell.m_KeyObject = key;
            }
            // As the fade-out of its pick-up left it.
            if (key) {
                key->SetVisible(false);
                key->SetAlpha(0.0f);
            }
            cell.m_KeyTaken = true;
            return;
        }
        // A key picked up moments ago may still be fading out: it comes back
        // like a hidden one, else the fade would hide it for good.
        const bool fadingOut = key && cell.m_KeyTaken && key->IsFading();
        if (key && key->IsVisibleInTree() && !fadingOut)
            return;
        cell.m_KeyTaken = false;
        if (key) {
            key->StopFade();
            key->FadeIn(kKeyFadeSeconds);
        } else {
            key = SpawnPatternCopy(pattern, cell.m_Column, cell.m_Row);
            NameCopy(key, true, cell);
            cell.m_KeyObject = key;
            if (key)
                key->FadeIn(kKeyFadeSeconds);
        }
        PlayCellParticle(m_KeySpawnParticle, cell.m_Column, cell.m_Row);
        PlaySoundByName(m_KeySpawnSound);
    });
}

void CMazeMinigame::RemoveKey(CMazeBlock& cell)
{
    std::shared_ptr<CWidget> key = cell.m_KeyObject.lock();
    cell.m_KeyObject.reset();
    cell.m_KeyTaken = false;
    if (!key)
        return;
    if (std::shared_ptr<IHierarchy> map = GetHierarchy())
        map->RemoveObject(key);
    PlayCellParticle(m_ArrowCollectedParticle, cell.m_Column, cell.m_Row);
}

void CMazeMinigame::RemoveAllKeys()
{
    ForEachCell([&](CMazeBlock& cell) { RemoveKey(cell); });
}

// ---- set-up ----

void CMazeMinigame::ClearBoard(bool keepArrows)
{
    if (!keepArrows)
        RemoveAllArrows();
    RemoveAllKeys();
    RemoveStoredCopies(keepArrows);
    m_WalkState = WALK_IDLE;
    m_Path.clear();
}

// A map's reset puts the board back as a new game has it. Clearing alone
// would leave the character where the walk stopped and the keys gone, and a
// board with keys could never be won again.
void CMazeMinigame::ResetMinigame()
{
    ClearBoard();
    // Only a shown board takes its keys back: an inactive map stores them.
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || !map->IsActive() || map->IsEditorHierarchy())
        return;
    // The step under way would carry the character off the start again.
    if (std::shared_ptr<CForwarder> mover = m_Mover.lock())
        mover->Finish();
    m_Mover.reset();
    ParseBoard();
    SpawnKeys();
}

// The arrows laid stay through leaving the room, and so through the save
// that leaves it first: they are stored with the map and found again here.
void CMazeMinigame::InitMinigame()
{
    ClearBoard(true);
    // A won board's character stays where it won, which the map stores;
    // reading the board would put it back on the start.
    std::shared_ptr<CWidget> winner = IsFinished() ? m_Character.Get() : nullptr;
    const vec2 standing = winner ? winner->GetPosition() : vec2();
    ParseBoard();
    if (winner) {
        winner->SetPosition(standing);
        if (std::shared_ptr<CMazeBlock> cell = GetCellUnder(standing))
            m_CurrentCell = cell;
    }
    RelinkStoredArrows();
    BuildPieceImages();
    // A won board entered again (or loaded) shows its keys taken.
    SpawnKeys(IsFinished());
    // The keys come anew to the front; the arrows kept were laid after the
    // keys and stand over them, as they did before the leave.
    std::vector<std::shared_ptr<CHierarchyObject>> arrows;
    ForEachCell([&](CMazeBlock& cell) {
        if (std::shared_ptr<CWidget> arrow = cell.m_ArrowObject.lock())
            arrows.push_back(arrow);
    });
    std::sort(arrows.begin(), arrows.end(), [this](const auto& a, const auto& b) {
        return GetChildIndex(a) > GetChildIndex(b);
    });
    for (const auto& arrow : arrows)
        while (arrow->MoveUpInParent()) {
        }
    if (InEditorMap())
        return;
    if (std::shared_ptr<CWidget> go = m_GoButton.Get())
        go->ConnectTriggerOnce("OnClick", GetSelf(), "GoButtonPressed");
    ConnectTriggerOnce("OnClick", GetSelf(), "BoardPressed");
}

void CMazeMinigame::OnHierarchyActivated()
{
    InitMinigame();
    CBaseMinigame::OnHierarchyActivated();
}

void CMazeMinigame::OnHierarchyDeactivated()
{
    // A walk cut off by leaving ends as its return does: at the start,
    // without arrows. Arrows not yet walked over stay.
    ClearBoard(m_WalkState == WALK_IDLE);
    CBaseMinigame::OnHierarchyDeactivated();
}

void CMazeMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    if (InEditorMap())
        InitMinigame();
}

void CMazeMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    // A new board takes no arrows from the old one.
    if (IsField<&CMazeMinigame::m_Board>(field) || IsSizeField(field)) {
        ClearBoard();
        InitMinigame();
    }
}

} // namespace Kelvo
