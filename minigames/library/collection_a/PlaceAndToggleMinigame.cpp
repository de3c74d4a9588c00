#include "minigames/library/collection_a/PlaceAndToggleMinigame.h"

#include "core/base/Log.h"
#include "core/base/MathUtils.h"
#include "core/base/MatrixMath.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxObject.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "minigames/library/collection_a/ObjectsInTree.h"
#include "minigames/library/collection_b/CellColumns.h"
#include "platform/input/GestureEventInfo.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

constexpr int32_t kToggleBlendMode = 2;

// A drawn image in its owner's space: blend mode, colour, scale, shown, at the offset.
void SetUpBoardImage(const std::shared_ptr<IGfxImage2D>& image, CHierarchyObject2D& owner, const vec2& scale,
                     const vec2& offset)
{
    if (auto parent = std::dynamic_pointer_cast<CHierarchyObject2D>(owner.GetSelf()))
        image->SetParent(parent);
    image->SetBlendMode(kToggleBlendMode);
    image->SetColor(owner.GetGlobalColor());
    image->SetScale(scale.x, scale.y);
    image->SetVisible(true);
    image->SetAnimationPosition(0);
    image->SetTransform(MatrixTranslation(vec3(offset.x, offset.y, 0.0f)));
}


// A board side from the map in whole fields; NaN and less than one give none.
int64_t BoardSide(float value)
{
    return value >= 1.0f ? TruncateToInt64(value) : 0;
}

// A board larger than any drawn one is refused, not allocated.
bool BoardTooLarge(const vec2& size)
{
    const int64_t width = BoardSide(size.x);
    const int64_t height = BoardSide(size.y);
    return width > 0 && height > 0 &&
           (width > static_cast<int64_t>(kMaxBoardCells) || height > static_cast<int64_t>(kMaxBoardCells) ||
            width * height > static_cast<int64_t>(kMaxBoardCells));
}

// The field along one axis; -1 (off the board) without a field size.
int FieldAlong(float offset, float fieldSize)
{
    if (!(fieldSize > 0.0f))
        return -1;
    return TruncateToInt32(std::floor(offset / fieldSize));
}

} // namespace

// ---- the piece ----

KELVO_REGISTER_CLASS(CPlaceAndToggleMinigameElement, 0)

bool CPlaceAndToggleMinigameElement::DeclareClass(CClassDeclaration<CPlaceAndToggleMinigameElement>& c)
{
    using C = CPlaceAndToggleMinigameElement;
    c.Field<&C::m_StartingPosition>("Starting position").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_PositionInitialized>("Is Position Initialized").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CPlaceAndToggleMinigameElement::SetMinigame(const std::shared_ptr<CPlaceAndToggleMinigame>& minigame)
{
    m_Minigame = minigame;
}

vec2 CPlaceAndToggleMinigameElement::GetStartingPosition()
{
    if (!m_PositionInitialized) {
        m_StartingPosition = GetPosition();
        m_PositionInitialized = true;
    }
    return m_StartingPosition;
}

std::shared_ptr<CPlaceAndToggleMinigame> CPlaceAndToggleMinigameElement::PlayingMinigame() const
{
    std::shared_ptr<CPlaceAndToggleMinigame> minigame = m_Minigame.lock();
    return minigame && minigame->IsActive() ? minigame : nullptr;
}

void CPlaceAndToggleMinigameElement::HandleDragStart(SDragGestureEventInfo&)
{
    std::shared_ptr<CPlaceAndToggleMinigame> minigame = PlayingMinigame();
    if (!minigame)
        return;
    GetStartingPosition();
    const vec2 position = GetPosition();
    minigame->PickElementAt(position.x, position.y);
}

void CPlaceAndToggleMinigameElement::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (!PlayingMinigame())
        return;
    SetPosition(GlobalToParent(info.position, false));
}

void CPlaceAndToggleMinigameElement::HandleDragEnd(SDragGestureEventInfo&)
{
    std::shared_ptr<CPlaceAndToggleMinigame> minigame = PlayingMinigame();
    if (!minigame)
        return;
    const vec2 position = GetPosition();
    if (!minigame->CanPlaceAt(position.x, position.y)) {
        SetPosition(m_StartingPosition);
        return;
    }
    SetPosition(minigame->PlaceElementAt(position.x, position.y));
    if (minigame->IsSolved())
        minigame->FinishMinigame();
}

void CPlaceAndToggleMinigameElement::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_DRAG);
}

// ---- the container ----

KELVO_REGISTER_CLASS(CPlaceAndToggleMinigameElContainer, 0)

bool CPlaceAndToggleMinigameElContainer::DeclareClass(CClassDeclaration<CPlaceAndToggleMinigameElContainer>& c)
{
    using C = CPlaceAndToggleMinigameElContainer;
    c.Field<&C::m_Rows>("Rows");
    c.Field<&C::m_Columns>("Columns");
    return true;
}

void CPlaceAndToggleMinigameElContainer::Populate(const std::shared_ptr<CPlaceAndToggleMinigame>& given)
{
    for (const auto& image : m_Previews)
        RemoveGfxObject(image);
    m_Previews.clear();
    m_Pieces.clear();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    std::shared_ptr<CPlaceAndToggleMinigame> minigame = given;
    if (!minigame) {
        std::vector<std::shared_ptr<CPlaceAndToggleMinigame>> found =
            FindMapObjectsOfType<CPlaceAndToggleMinigame>(map);
        if (!found.empty())
            minigame = found.front();
    }
    if (!minigame || !map)
        return;
    if (m_Rows > 0 && m_Columns > 0 &&
        static_cast<uint64_t>(m_Rows) * static_cast<uint64_t>(m_Columns) > kMaxBoardCells) {
        Log("CPlaceAndToggleMinigameElContainer: %d x %d pieces are too many; none are made", m_Rows, m_Columns);
        return;
    }
    const vec2 field = minigame->GetFieldSize();
    const std::string picture = minigame->GetElementTexture();
    const vec2 origin = GetPosition() - GetPivot();
    const bool preview = IsInToolsMap();
    int k = 0;
    for (int r = 0; r < m_Rows; ++r) {
        for (int c = 0; c < m_Columns; ++c, ++k) {
            const vec2 offset(static_cast<float>(c) * field.x, static_cast<float>(r) * field.y);
            if (preview) {
                std::shared_ptr<IGfxImage2D> image = CreateImage2D();
                if (!image)
                    continue;
                image->SetImage(picture);
                SetUpBoardImage(image, *this, field, offset);
                m_Previews.push_back(image);
                continue;
            }
            auto piece = std::dynamic_pointer_cast<CPlaceAndToggleMinigameElement>(map->CreateObjectEx(
                "Minigame_Element_" + std::to_string(k), "CPlaceAndToggleMinigameElement", GetParent()));
            if (!piece)
                continue;
            piece->SetMinigame(minigame);
            piece->SetTextureName(picture);
            piece->SetAlphaBlendMode(kToggleBlendMode);
            piece->SetWidth(field.x);
            piece->SetHeight(field.y);
            piece->SetPosition(origin + offset);
            piece->SetPivotInCenter(true);
            m_Pieces.push_back(piece);
        }
    }
}

void CPlaceAndToggleMinigameElContainer::OnLoad()
{
    CPanel::OnLoad();
    if (IsInToolsMap())
        Populate(nullptr);
}

void CPlaceAndToggleMinigameElContainer::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (IsInToolsMap() && (IsField<&CPlaceAndToggleMinigameElContainer::m_Rows>(field) ||
                                        IsField<&CPlaceAndToggleMinigameElContainer::m_Columns>(field)))
        Populate(nullptr);
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CPlaceAndToggleMinigame, 0)

bool CPlaceAndToggleMinigame::DeclareClass(CClassDeclaration<CPlaceAndToggleMinigame>& c)
{
    using C = CPlaceAndToggleMinigame;
    c.Field<&C::m_BoardSize>("Board Size");
    c.Field<&C::m_FieldSize>("Field Size");
    c.Field<&C::m_ExcludedFields>("Excluded Fields");
    c.Field<&C::m_StartFields>("Start Fields");
    c.Field<&C::m_ActiveFieldTexture>("Active Field Texture").EditAs(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_InactiveFieldTexture>("Inactive Field Texture").EditAs(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_ElementTexture>("Element Texture").EditAs(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_GameState>("GameState").Flags(FIELD_FLAG_MARKED);
    return true;
}

int CPlaceAndToggleMinigame::BoardWidth() const
{
    return BoardTooLarge(m_BoardSize) ? 0 : static_cast<int>(BoardSide(m_BoardSize.x));
}

int CPlaceAndToggleMinigame::BoardHeight() const
{
    return BoardTooLarge(m_BoardSize) ? 0 : static_cast<int>(BoardSide(m_BoardSize.y));
}

bool CPlaceAndToggleMinigame::IsPreview() const
{
    return IsInToolsMap();
}

void CPlaceAndToggleMinigame::FieldOf(float px, float py, int& x, int& y) const
{
    const vec2 pivot = GetPivot();
    x = FieldAlong(pivot.x + px, m_FieldSize.x);
    y = FieldAlong(pivot.y + py, m_FieldSize.y);
}

vec2 CPlaceAndToggleMinigame::FieldCentre(int x, int y) const
{
    const vec2 pivot = GetPivot();
    return vec2((static_cast<float>(x) + 0.5f) * m_FieldSize.x - pivot.x,
                (static_cast<float>(y) + 0.5f) * m_FieldSize.y - pivot.y);
}

bool CPlaceAndToggleMinigame::FieldIndex(int x, int y, size_t& index) const
{
    const int height = BoardHeight();
    if (x < 0 || y < 0 || x >= BoardWidth() || y >= height)
        return false;
    // Column after column.
    index = static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y);
    return true;
}

int CPlaceAndToggleMinigame::GetFieldState(int x, int y) const
{
    size_t index = 0;
    if (!FieldIndex(x, y, index))
        return TOGGLE_FIELD_MISSING;
    return index < m_States.size() ? m_States[index] : TOGGLE_FIELD_MISSING;
}

void CPlaceAndToggleMinigame::SetFieldState(int x, int y, int state)
{
    size_t index = 0;
    if (!FieldIndex(x, y, index))
        return;
    if (index < m_States.size())
        m_States[index] = state;
    if (index < m_GameState.size())
        m_GameState[index] = state;
    if (index >= m_FieldImages.size() || !m_FieldImages[index])
        return;
    const std::shared_ptr<IGfxImage2D>& image = m_FieldImages[index];
    if (state == TOGGLE_FIELD_MISSING) {
        image->SetImage("");
        image->SetVisible(false);
        image->SetScale(0.0f, 0.0f);
        return;
    }
    image->SetImage(state == TOGGLE_FIELD_INACTIVE ? m_InactiveFieldTexture : m_ActiveFieldTexture);
    image->SetScale(m_FieldSize.x, m_FieldSize.y);
    image->SetVisible(true);
}

void CPlaceAndToggleMinigame::ToggleCross(int y, int x)
{
    static constexpr int kRays[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& ray : kRays) {
        for (int fx = x, fy = y;; fx += ray[0], fy += ray[1]) {
            const int state = GetFieldState(fx, fy);
            if (state == TOGGLE_FIELD_MISSING)
                break;
            if (state == TOGGLE_FIELD_ACTIVE)
                SetFieldState(fx, fy, TOGGLE_FIELD_INACTIVE);
            else if (state == TOGGLE_FIELD_INACTIVE)
                SetFieldState(fx, fy, TOGGLE_FIELD_ACTIVE);
        }
    }
}

void CPlaceAndToggleMinigame::BuildBoard()
{
    if (BoardTooLarge(m_BoardSize))
        Log("CPlaceAndToggleMinigame: a board of %g x %g fields is too large; it is left empty",
            static_cast<double>(m_BoardSize.x), static_cast<double>(m_BoardSize.y));
    const int width = BoardWidth();
    const int height = BoardHeight();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    m_States.assign(count, TOGGLE_FIELD_MISSING);
    m_GameState.assign(count, TOGGLE_FIELD_MISSING);
    for (const auto& image : m_FieldImages)
        RemoveGfxObject(image);
    m_FieldImages.clear();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            std::shared_ptr<IGfxImage2D> image = CreateImage2D();
            if (image)
                SetUpBoardImage(image, *this, m_FieldSize,
                                vec2(m_FieldSize.x * static_cast<float>(x), m_FieldSize.y * static_cast<float>(y)));
            m_FieldImages.push_back(image);
        }
    }
}

void CPlaceAndToggleMinigame::InitFieldStates()
{
    for (int x = 0; x < BoardWidth(); ++x)
        for (int y = 0; y < BoardHeight(); ++y)
            SetFieldState(x, y, TOGGLE_FIELD_INACTIVE);
    for (const vec2& field : m_ExcludedFields)
        SetFieldState(TruncateToInt32(field.x), TruncateToInt32(field.y), TOGGLE_FIELD_MISSING);
    for (const vec2& field : m_StartFields)
        SetFieldState(TruncateToInt32(field.x), TruncateToInt32(field.y), TOGGLE_FIELD_ACTIVE);
}

void CPlaceAndToggleMinigame::RestoreFieldStates(const std::vector<int32_t>& stored)
{
    for (int x = 0; x < BoardWidth(); ++x)
        for (int y = 0; y < BoardHeight(); ++y)
            if (size_t index = 0; FieldIndex(x, y, index) && index < stored.size())
                SetFieldState(x, y, stored[index]);
}

bool CPlaceAndToggleMinigame::CanPlaceAt(float px, float py)
{
    int x = 0;
    int y = 0;
    FieldOf(px, py, x, y);
    return GetFieldState(x, y) == TOGGLE_FIELD_ACTIVE;
}

vec2 CPlaceAndToggleMinigame::PlaceElementAt(float px, float py)
{
    int x = 0;
    int y = 0;
    FieldOf(px, py, x, y);
    if (GetFieldState(x, y) != TOGGLE_FIELD_ACTIVE)
        return vec2();
    SetFieldState(x, y, TOGGLE_FIELD_OCCUPIED);
    ToggleCross(y, x);
    return FieldCentre(x, y);
}

int CPlaceAndToggleMinigame::PickElementAt(float px, float py)
{
    int x = 0;
    int y = 0;
    FieldOf(px, py, x, y);
    const int state = GetFieldState(x, y);
    if (state != TOGGLE_FIELD_OCCUPIED)
        return state;
    ToggleCross(y, x);
    SetFieldState(x, y, TOGGLE_FIELD_ACTIVE);
    return TOGGLE_FIELD_ACTIVE;
}

bool CPlaceAndToggleMinigame::IsSolved() const
{
    for (int state : m_States)
        if (state == TOGGLE_FIELD_INACTIVE || state == TOGGLE_FIELD_ACTIVE)
            return false;
    return true;
}

void CPlaceAndToggleMinigame::CollectElements(std::vector<std::shared_ptr<CPlaceAndToggleMinigameElement>>& out)
{
    CollectObjectsInTree(GetSelf(), out);
}

void CPlaceAndToggleMinigame::CollectContainers(
    std::vector<std::shared_ptr<CPlaceAndToggleMinigameElContainer>>& out)
{
    CollectObjectsInTree(GetSelf(), out);
}

void CPlaceAndToggleMinigame::PlaceAllElements()
{
    std::vector<std::shared_ptr<CPlaceAndToggleMinigameElement>> pieces;
    CollectElements(pieces);
    for (const auto& piece : pieces)
        piece->SetPosition(piece->GetStartingPosition());
    size_t next = 0;
    for (int x = 0; x < BoardWidth(); ++x) {
        for (int y = 0; y < BoardHeight(); ++y) {
            if (GetFieldState(x, y) == TOGGLE_FIELD_MISSING)
                continue;
            SetFieldState(x, y, TOGGLE_FIELD_OCCUPIED);
            // On the field's centre, where a drop puts a piece (pieces turn about their centre).
            if (next < pieces.size())
                pieces[next++]->SetPosition(FieldCentre(x, y));
        }
    }
}

void CPlaceAndToggleMinigame::OnLoad()
{
    if (IsPreview()) {
        OnMinigameStart();
        return;
    }
    CBaseMinigame::OnLoad();
    const std::vector<int32_t> stored = m_GameState;
    BuildBoard();
    // BuildBoard sized the states to the board: a copy of that size restores it.
    if (stored.size() == m_States.size()) {
        RestoreFieldStates(stored);
    } else {
        // No game of this board was stored: the stored field stays as it was
        // (a copy of the object equals it) until play starts a board.
        m_GameState = stored;
    }
    std::vector<std::shared_ptr<CPlaceAndToggleMinigameElement>> pieces;
    CollectElements(pieces);
    auto self = std::dynamic_pointer_cast<CPlaceAndToggleMinigame>(GetSelf());
    for (const auto& piece : pieces)
        piece->SetMinigame(self);
}

void CPlaceAndToggleMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    if (!IsPreview())
        return;
    using C = CPlaceAndToggleMinigame;
    if (IsField<&C::m_BoardSize>(field) || IsField<&C::m_FieldSize>(field)) {
        SetWidth(m_FieldSize.x * static_cast<float>(BoardWidth()));
        SetHeight(m_FieldSize.y * static_cast<float>(BoardHeight()));
        BuildBoard();
        InitFieldStates();
    } else if (IsField<&C::m_ExcludedFields>(field) || IsField<&C::m_StartFields>(field) ||
               IsField<&C::m_ActiveFieldTexture>(field) || IsField<&C::m_InactiveFieldTexture>(field) ||
               IsField<&C::m_ElementTexture>(field)) {
        InitFieldStates();
    }
}

void CPlaceAndToggleMinigame::FinishMinigame()
{
    if (IsActive())
        CBaseMinigame::FinishMinigame();
}

void CPlaceAndToggleMinigame::OnMinigameStart()
{
    // A board started before goes on as it was left: its fields, and the
    // pieces its containers made then, which the map keeps.
    const bool resumed = !IsFirstTimeStarted();
    const std::vector<int32_t> kept = m_GameState;
    BuildBoard();
    if (resumed && kept.size() == m_States.size())
        RestoreFieldStates(kept);
    else
        InitFieldStates();
    auto self = std::dynamic_pointer_cast<CPlaceAndToggleMinigame>(GetSelf());
    std::vector<std::shared_ptr<CPlaceAndToggleMinigameElement>> pieces;
    CollectElements(pieces);
    for (const auto& piece : pieces) {
        piece->SetMinigame(self);
        piece->SetAlphaBlendMode(kToggleBlendMode);
        piece->SetTextureName(m_ElementTexture);
        piece->SetWidth(m_FieldSize.x);
        piece->SetHeight(m_FieldSize.y);
    }
    if (resumed)
        return;
    std::vector<std::shared_ptr<CPlaceAndToggleMinigameElContainer>> containers;
    CollectContainers(containers);
    for (const auto& container : containers)
        container->Populate(self);
}

void CPlaceAndToggleMinigame::PerformSkip()
{
    PlaceAllElements();
    FinishMinigame();
}

void CPlaceAndToggleMinigame::ResetMinigame()
{
    InitFieldStates();
}

void CPlaceAndToggleMinigame::OnVisibilityChanged()
{
    CBaseMinigame::OnVisibilityChanged();
    // The refresh shows every drawable; only the fields on the board are drawn.
    const bool visible = IsVisibleInTree();
    for (size_t index = 0; index < m_FieldImages.size(); ++index)
        if (m_FieldImages[index])
            m_FieldImages[index]->SetVisible(visible && index < m_States.size() &&
                                             m_States[index] != TOGGLE_FIELD_MISSING);
}

} // namespace Kelvo
