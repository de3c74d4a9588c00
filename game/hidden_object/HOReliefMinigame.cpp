#include "game/hidden_object/HOReliefMinigame.h"

#include "core/base/MatrixMath.h"
#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/hidden_object/ReliefSaveString.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "widgets/Label.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CHOReliefMinigameConfig, 0)
KELVO_REGISTER_CLASS(CHOReliefMinigame, 0)

namespace {

constexpr const char* kImageFilter = "PNG (*.png);; JPG (*.jpg *.jpeg);; DDS (*.dds)";
constexpr int32_t kPieceBlendMode = 1;
constexpr int32_t kAdditiveBlendMode = 2;
constexpr float kSelectImageSize = 100.0f;

// Counts the frames the debug label shows.
int32_t& DebugTicks()
{
    static int32_t s_Ticks = 0;
    return s_Ticks;
}

// The cell index of a coordinate; -1 for no cell (a zero cell size, a point
// before the board or too far out to count).
int32_t CellIndex(float coordinate, float cell)
{
    if (!(cell > 0.0f))
        return -1;
    const float index = std::floor(coordinate / cell);
    if (!(index >= 0.0f) || index > 65535.0f)
        return -1;
    return static_cast<int32_t>(index);
}

std::shared_ptr<IGfxRenderer> Renderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

} // namespace

// ---- the configuration ----

bool CHOReliefMinigameConfig::DeclareClass(CClassDeclaration<CHOReliefMinigameConfig>& c)
{
    using C = CHOReliefMinigameConfig;
    c.Field<&C::m_SelectImage>("Select Image").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kImageFilter);
    c.Field<&C::m_AdditiveSelectImage>("Additive Select Image");
    c.Field<&C::m_PieceMoveSpeed>("Piece Move Speed");
    c.Field<&C::m_MaxMoveTime>("Max Move Time");
    c.Field<&C::m_SwapSound>("Swap Sound")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)");
    c.Field<&C::m_SelectColor>("Select Color");
    c.Field<&C::m_DebugLabel>("Debug Label");
    c.EventField("OnSelect");
    c.EventField("OnDeselect");
    c.EventField("OnSwap");
    return true;
}

std::shared_ptr<CLabel> CHOReliefMinigameConfig::GetDebugLabel() const
{
    return m_DebugLabel.Get();
}

// ---- the minigame ----

bool CHOReliefMinigame::DeclareClass(CClassDeclaration<CHOReliefMinigame>& c)
{
    using C = CHOReliefMinigame;
    c.Field<&C::m_ReliefImage>("Relief Image").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kImageFilter);
    c.Field<&C::m_Horizontal>("Horizontal Pieces");
    c.Field<&C::m_Vertical>("Vertical Pieces");
    c.Field<&C::m_Space>("Space");
    c.Field<&C::m_RandomizeOnCreate>("Randomize On Create");
    c.Field<&C::m_ReliefFinished>("Finished");
    c.Field<&C::m_SaveString>("Save String");
    c.EventField("OnSelect");
    c.EventField("OnDeselect");
    c.EventField("OnSwap");
    return true;
}

CHOReliefMinigame::CHOReliefMinigame() = default;

CHOReliefMinigame::~CHOReliefMinigame() = default;

std::shared_ptr<CHOReliefMinigameConfig> CHOReliefMinigame::GetReliefConfig() const
{
    if (auto config = std::dynamic_pointer_cast<CHOReliefMinigameConfig>(GetConfig()))
        return config;
    return std::make_shared<CHOReliefMinigameConfig>();
}

vec2 CHOReliefMinigame::CellSize() const
{
    if (m_Horizontal < 1 || m_Vertical < 1)
        return {0.0f, 0.0f};
    return {GetWidth() / static_cast<float>(m_Horizontal), GetHeight() / static_cast<float>(m_Vertical)};
}

void CHOReliefMinigame::CellOf(const vec2& point, int32_t& column, int32_t& row) const
{
    const vec2 cell = CellSize();
    column = CellIndex(point.x, cell.x);
    row = CellIndex(point.y, cell.y);
}

vec2 CHOReliefMinigame::HomePosition(int32_t column, int32_t row) const
{
    const vec2 cell = CellSize();
    const float half = static_cast<float>(m_Space) * 0.5f;
    return {half + static_cast<float>(column) * cell.x, half + static_cast<float>(row) * cell.y};
}

// ---- the board ----

void CHOReliefMinigame::CreatePieces()
{
    if (m_ReliefFinished || !m_Pieces.empty() || m_Horizontal < 1 || m_Vertical < 1)
        return;
    const vec2 cell = CellSize();
    if (m_SelectImage)
        m_SelectImage->SetScale(cell.x, cell.y);
    std::shared_ptr<CHOReliefMinigameConfig> config = GetReliefConfig();
    CHOReliefPiece::SetMotionSettings(config->GetPieceMoveSpeed(), config->GetMaxMoveTime());
    const color tint = GetGlobalColor();
    for (int32_t row = 0; row < m_Vertical; ++row) {
        for (int32_t column = 0; column < m_Horizontal; ++column) {
            auto piece = std::make_shared<CHOReliefPiece>();
            piece->m_HomeColumn = column;
            piece->m_HomeRow = row;
            piece->m_Image = CreateImage2D();
            if (const std::shared_ptr<IGfxImage2D>& image = piece->m_Image) {
                image->SetImage(m_ReliefImage);
                image->SetBlendMode(kPieceBlendMode);
                image->SetColor(tint);
                image->SetVisible(IsVisibleFlagSet());
                image->SetRenderOrder(GetRenderIndex());
                m_DrawList.push_back(image);
            }
            m_Pieces.push_back(piece);
        }
    }
    LayoutPieces();
}

void CHOReliefMinigame::DestroyPieces()
{
    m_Selected.reset();
    for (const PiecePtr& piece : m_Pieces)
        if (piece->m_Image)
            RemoveGfxObject(piece->m_Image);
    m_Pieces.clear();
    m_DrawList.clear();
    if (m_SelectImage)
        m_DrawList.push_back(m_SelectImage);
}

void CHOReliefMinigame::LayoutPieces()
{
    if (m_Pieces.empty() || m_Horizontal < 1 || m_Vertical < 1)
        return;
    const vec2 cell = CellSize();
    const float space = static_cast<float>(m_Space);
    const float du = 1.0f / static_cast<float>(m_Horizontal);
    const float dv = 1.0f / static_cast<float>(m_Vertical);
    const float iu = m_Space != 0 && GetWidth() != 0.0f ? space * 0.5f / GetWidth() : 0.0f;
    const float iv = m_Space != 0 && GetHeight() != 0.0f ? space * 0.5f / GetHeight() : 0.0f;
    for (const PiecePtr& piece : m_Pieces) {
        const auto c = static_cast<float>(piece->m_HomeColumn);
        const auto r = static_cast<float>(piece->m_HomeRow);
        piece->m_CellWidth = cell.x;
        piece->m_CellHeight = cell.y;
        if (const std::shared_ptr<IGfxImage2D>& image = piece->m_Image) {
            image->SetScale(cell.x - space, cell.y - space);
            const float u0 = c * du + iu;
            const float v0 = r * dv + iv;
            const float u1 = (c + 1.0f) * du - iu;
            const float v1 = (r + 1.0f) * dv - iv;
            image->SetTexCoords({u0, v0}, {u1, v0}, {u0, v1}, {u1, v1});
        }
        piece->SetPosition(HomePosition(piece->m_HomeColumn, piece->m_HomeRow));
    }
}

void CHOReliefMinigame::ApplyReliefImage()
{
    for (const PiecePtr& piece : m_Pieces)
        if (piece->m_Image)
            piece->m_Image->SetImage(m_ReliefImage);
}

void CHOReliefMinigame::ApplySelectImage()
{
    if (m_SelectImage)
        m_SelectImage->SetImage(GetReliefConfig()->GetSelectImage());
}

void CHOReliefMinigame::Shuffle()
{
    std::vector<PiecePtr> left = m_Pieces;
    while (left.size() >= 2) {
        const auto n = static_cast<float>(left.size());
        const auto first = left.begin() + static_cast<std::ptrdiff_t>((n - 1.0f) * RandomUnit());
        PiecePtr a = *first;
        left.erase(first);
        const auto second = left.begin() + static_cast<std::ptrdiff_t>((n - 2.0f) * RandomUnit());
        PiecePtr b = *second;
        left.erase(second);
        const vec2 placeA = a->m_Position;
        const vec2 placeB = b->m_Position;
        if (m_RandomizeOnCreate) {
            a->SetPosition(placeB);
            b->SetPosition(placeA);
        } else {
            a->MoveToIfDifferent(placeB);
            b->MoveToIfDifferent(placeA);
        }
    }
}

void CHOReliefMinigame::Solve()
{
    if (m_ReliefFinished)
        return;
    for (const PiecePtr& piece : m_Pieces)
        piece->MoveTo(HomePosition(piece->m_HomeColumn, piece->m_HomeRow));
    SetPieceColor(m_Selected, color(1.0f, 1.0f, 1.0f, 1.0f));
    m_Locked = true;
}

bool CHOReliefMinigame::IsSolved()
{
    for (const PiecePtr& piece : m_Pieces)
        if (CellIndex(piece->m_Position.x, piece->m_CellWidth) != piece->m_HomeColumn ||
            CellIndex(piece->m_Position.y, piece->m_CellHeight) != piece->m_HomeRow)
            return false;
    return true;
}

CHOReliefMinigame::PiecePtr CHOReliefMinigame::FindPieceAt(int32_t column, int32_t row, const PiecePtr& skip)
{
    if (m_Horizontal < 1 || m_Vertical < 1)
        return {};
    for (const PiecePtr& piece : m_Pieces) {
        if (piece->m_Moving || piece == skip)
            continue;
        int32_t c = -1;
        int32_t r = -1;
        CellOf(piece->m_Position, c, r);
        if (c == column && r == row)
            return piece;
    }
    return {};
}

void CHOReliefMinigame::StoreSaveString()
{
    std::vector<SReliefCell> cells;
    cells.reserve(m_Pieces.size());
    for (const PiecePtr& piece : m_Pieces) {
        SReliefCell cell;
        CellOf(piece->m_Target, cell.Column, cell.Row);
        cells.push_back(cell);
    }
    m_SaveString = FormatReliefSaveString(cells);
}

bool CHOReliefMinigame::RestoreFromSaveString()
{
    std::vector<SReliefCell> cells;
    if (m_Pieces.empty() || !ParseReliefSaveString(m_SaveString, m_Horizontal, m_Vertical, cells) ||
        cells.size() != m_Pieces.size())
        return false;
    for (size_t i = 0; i < cells.size(); ++i)
        m_Pieces[i]->SetPosition(HomePosition(cells[i].Column, cells[i].Row));
    return true;
}

void CHOReliefMinigame::FinishGame()
{
    m_ReliefFinished = true;
    StoreSaveString();
    SetPieceColor(m_Selected, color(1.0f, 1.0f, 1.0f, 1.0f));
    Win();
}

// ---- the object's hooks ----

bool CHOReliefMinigame::PrepareStart()
{
    if (!IsMinigameActive() && !m_RandomizeOnCreate)
        Shuffle();
    return true;
}

void CHOReliefMinigame::CreateSelectImage()
{
    std::shared_ptr<CHOReliefMinigameConfig> config = GetReliefConfig();
    if (m_SelectImage || config->GetSelectImage().empty())
        return;
    m_SelectImage = CreateImage2D();
    if (!m_SelectImage)
        return;
    m_SelectImage->SetImage(config->GetSelectImage());
    m_SelectImage->SetBlendMode(config->IsAdditiveSelectImage() ? kAdditiveBlendMode : kPieceBlendMode);
    m_SelectImage->SetColor(GetGlobalColor());
    m_SelectImage->SetScale(kSelectImageSize, kSelectImageSize);
    m_SelectImage->SetVisible(IsVisibleInTree());
    m_SelectImage->SetRenderOrder(GetRenderIndex());
    HideSelectImage();
    m_DrawList.insert(m_DrawList.begin(), m_SelectImage);
}

void CHOReliefMinigame::OnLoad()
{
    CHoMinigameBase::OnLoad();
    CreateSelectImage();
    if (!GetReliefConfig()->GetSelectImage().empty() && !m_SelectImage)
        return;
    CreatePieces();
    if (IsInToolsMap())
        return;
    if (!RestoreFromSaveString() && m_RandomizeOnCreate)
        Shuffle();
}

void CHOReliefMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHoMinigameBase::OnPropertyChanged(field);
    using C = CHOReliefMinigame;
    const CClassField* changed = field.get();
    if (IsField<&C::m_Width>(changed) || IsField<&C::m_Height>(changed) || IsField<&C::m_Space>(changed)) {
        LayoutPieces();
    } else if (IsField<&C::m_ReliefImage>(changed)) {
        ApplyReliefImage();
    } else if (IsField<&C::m_Horizontal>(changed) || IsField<&C::m_Vertical>(changed)) {
        DestroyPieces();
        CreatePieces();
    }
}

bool CHOReliefMinigame::IsBusy(float& key)
{
    for (const PiecePtr& piece : m_Pieces)
        if (piece->m_Moving)
            return true;
    return CHoMinigameBase::IsBusy(key);
}

void CHOReliefMinigame::FinishAnimations()
{
    CHoMinigameBase::FinishAnimations();
    if (std::none_of(m_Pieces.begin(), m_Pieces.end(), [](const PiecePtr& piece) { return piece->m_Moving; }))
        return;
    for (const PiecePtr& piece : m_Pieces) {
        piece->m_Position = piece->m_Target;
        bool arrived = false;
        piece->Step(0.0f, arrived);
    }
    StoreSaveString();
}

void CHOReliefMinigame::Update(float seconds)
{
    CHoMinigameBase::Update(seconds);
    if (IsInToolsMap() || !IsMinigameActive())
        return;
    std::shared_ptr<CHOReliefMinigameConfig> config = GetReliefConfig();
    if (std::shared_ptr<CLabel> label = config->GetDebugLabel())
        label->SetText("Tick " + std::to_string(++DebugTicks()));
    bool arrived = false;
    bool moving = false;
    for (const PiecePtr& piece : m_Pieces) {
        piece->Step(seconds, arrived);
        moving = moving || piece->m_Moving;
    }
    // Pieces in flight may cross their home cells; the win waits until all
    // have landed, so none is left frozen halfway.
    if (!moving && IsSolved())
        FinishGame();
}

void CHOReliefMinigame::RenumberGfxObjects(bool changed)
{
    std::shared_ptr<IGfxRenderer> renderer = Renderer();
    if (!renderer || m_DrawList.empty()) {
        CHoMinigameBase::RenumberGfxObjects(changed);
        return;
    }
    for (size_t i = 0; i < m_DrawList.size(); ++i) {
        const int32_t id = renderer->NextObjectId();
        if (i == 0)
            m_FirstRenderOrder = id;
    }
    for (size_t i = 0; i < m_DrawList.size(); ++i)
        m_DrawList[i]->SetRenderOrder(m_FirstRenderOrder + static_cast<int32_t>(i));
}

void CHOReliefMinigame::Destroy()
{
    m_Selected.reset();
    m_Pieces.clear();
    m_DrawList.clear();
    m_SelectImage.reset();
    CHoMinigameBase::Destroy();
}

} // namespace Kelvo
