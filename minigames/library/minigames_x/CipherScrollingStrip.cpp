#include "minigames/library/minigames_x/CipherScrollingStrip.h"

#include "core/base/Log.h"
#include "core/base/MatrixMath.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/minigames_x/LibraryServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Kelvo {

KELVO_REGISTER_CLASS(CCipherSlideField2, 0)

namespace {

// Slower than this many cells a second the strip snaps to a symbol.
constexpr float kSnapCellsPerSecond = 2.0f;
constexpr float kBoundaryDamping = 0.699999988079071f;
constexpr float kForwardBase = 0.8999999761581421f;
constexpr float kBackwardBase = 0.800000011920929f;
constexpr float kSingleBackwardFactor = 0.65f;
// A held strip not moved for this long is released without a fling.
constexpr float kHoldStill = 0.15f;
constexpr float kMinSampleTime = 0.01f;
constexpr float kRestSpeed = 0.001f;
// The map's finish reason bit that asks every field to be solved.
constexpr int32_t kFinishReasonSolveFields = 0x8;
constexpr int32_t kStripDragLayer = 7;
constexpr float kBoundarySlack = 1e-3f;
// Each side of the strip shows at most this many symbols: a stored count is
// an image each, and one of 2e9 asked for images until memory ran out.
constexpr int32_t kMostVisibleSymbols = 64;

int32_t BoundedVisible(int32_t stored)
{
    return std::clamp(stored, 0, kMostVisibleSymbols);
}

float Along(const vec2& v, const vec2& axis)
{
    return v.x * axis.x + v.y * axis.y;
}

bool IsTouchRecord(const SGestureEventInfo& info)
{
    return info.targetCode == GESTURE_TARGET_TOUCH;
}

} // namespace

bool CCipherSlideField2::DeclareClass(CClassDeclaration<CCipherSlideField2>& c)
{
    using C = CCipherSlideField2;
    c.Field<&C::m_CursorUp>("Cursor up").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_CursorDown>("Cursor down").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_SymbolTextures>("Symbol Textures").Flags(FIELD_FLAG_FILE_NAME).Describe("Symbol texture list.");
    c.Field<&C::m_InitialPosition>("Initial Position").Describe("Initial position.");
    c.Field<&C::m_CurrentPosition>("Current Position").Flags(FIELD_FLAG_MARKED).Describe("Current position.");
    c.Field<&C::m_ValidPositions>("Valid Positions").Describe("List of valid positions.");
    c.Field<&C::m_VisibleBefore>("Visible Symbols Before").Describe("Number of visible symbols before current one.");
    c.Field<&C::m_VisibleAfter>("Visible Symbols After").Describe("Number of visible symbols after current one.");
    c.Field<&C::m_IsHorizontal>("Is Horizontal").Describe("Check for horizontal mode.");
    c.Field<&C::m_StretchImages>("Stretch Images").Describe("Check to stretch images to object bounds.");
    c.Field<&C::m_SymbolChangeSound>("Symbol change sound");
    c.EventField("OnSlideUp");
    c.EventField("OnSlideDown");
    c.Function("SlideOneUp", &C::SlideOneUp);
    c.Function("SlideOneDown", &C::SlideOneDown);
    c.Function("Solve", &C::Solve);
    c.Trigger("OnSolved");
    return true;
}

CCipherSlideField2::CCipherSlideField2() = default;

CCipherSlideField2::~CCipherSlideField2() = default;

// ---- geometry ----

vec2 CCipherSlideField2::Axis() const
{
    return m_IsHorizontal ? vec2{1.0f, 0.0f} : vec2{0.0f, 1.0f};
}

vec2 CCipherSlideField2::GetCellSize()
{
    if (m_StretchImages) {
        const float inverse = m_Images.empty() ? 0.0f : 1.0f / static_cast<float>(m_Images.size());
        const vec2 axis = Axis();
        return {GetWidth() * (1.0f - axis.x * (1.0f - inverse)), GetHeight() * (1.0f - axis.y * (1.0f - inverse))};
    }
    vec2 size;
    for (const std::string& texture : m_SymbolTextures)
        if (LibraryImageSize(texture, size))
            return size;
    return {};
}

float CCipherSlideField2::GetCellLength()
{
    return Along(GetCellSize(), Axis());
}

float CCipherSlideField2::GetStripLength()
{
    return GetCellLength() * static_cast<float>(TextureCount());
}

float CCipherSlideField2::GetOffsetOfPosition(int32_t position)
{
    const float length = GetStripLength();
    // Without symbols (or with zero-sized ones) there is nothing to scroll.
    if (TextureCount() == 0 || length == 0.0f)
        return 0.0f;
    return std::fmod(static_cast<float>(position) * GetCellLength(), length);
}

int32_t CCipherSlideField2::GetPositionAtOffset(float offset)
{
    const float length = GetStripLength();
    const int32_t count = TextureCount();
    if (length == 0.0f || count == 0 || !std::isfinite(offset))
        return 0;
    const float y = std::fmod(length + std::fmod(offset, length), length);
    // A symbol's own offset, rounded in floats (cells of a stretched third),
    // may land a hair below its boundary: it still shows that symbol.
    const float cells = y * static_cast<float>(count) / length + kBoundarySlack;
    return (count + static_cast<int32_t>(cells)) % count;
}

int32_t CCipherSlideField2::GetNearestPosition(float offset)
{
    return GetPositionAtOffset(offset + GetCellLength() / 2.0f);
}

int32_t CCipherSlideField2::Crossed(int32_t from, int32_t to) const
{
    const int32_t c = std::abs(to - from);
    return std::min(c, TextureCount() - c);
}

// ---- images ----

int32_t CCipherSlideField2::VisibleBefore() const
{
    return BoundedVisible(m_VisibleBefore);
}

int32_t CCipherSlideField2::VisibleAfter() const
{
    return BoundedVisible(m_VisibleAfter);
}

void CCipherSlideField2::AssignTextures(int32_t position)
{
    const int32_t count = TextureCount();
    if (count == 0)
        return;
    // Wide: a stored position may lie anywhere in its type.
    const int64_t first = static_cast<int64_t>(position) - VisibleBefore();
    for (size_t i = 0; i < m_Images.size(); ++i) {
        const int64_t symbol = ((first + static_cast<int64_t>(i)) % count + count) % count;
        if (m_Images[i])
            m_Images[i]->SetImage(m_SymbolTextures[static_cast<size_t>(symbol)]);
    }
}

void CCipherSlideField2::LayoutImages(float shift)
{
    const vec2 cell = GetCellSize();
    const vec2 axis = Axis();
    const vec2 step{cell.x * axis.x, cell.y * axis.y};
    vec2 origin;
    if (!m_StretchImages)
        origin = vec2{(GetWidth() - cell.x) / 2.0f, (GetHeight() - cell.y) / 2.0f} -
                 step * (static_cast<float>(VisibleBefore()) + shift);
    for (size_t i = 0; i < m_Images.size(); ++i) {
        if (!m_Images[i])
            continue;
        const vec2 place = origin + step * static_cast<float>(i);
        m_Images[i]->SetScale(cell.x, cell.y);
        m_Images[i]->SetTransform(MatrixTranslation(vec3{place.x, place.y, 0.0f}));
    }
}

void CCipherSlideField2::ApplyImageLooks()
{
    for (const auto& image : m_Images)
        if (image) {
            image->SetBlendMode(GetAlphaBlendMode());
            image->SetColor(GetGlobalColor());
            image->SetRenderOrder(GetRenderIndex() + 1);
            image->SetVisible(IsVisibleInTree());
        }
}

void CCipherSlideField2::RebuildImages()
{
    if (m_VisibleBefore > kMostVisibleSymbols || m_VisibleAfter > kMostVisibleSymbols)
        Log("%s: %d visible symbols before and %d after the current one are too many; at most %d a side are shown",
            GetName().c_str(), m_VisibleBefore, m_VisibleAfter, kMostVisibleSymbols);
    const size_t wanted = static_cast<size_t>(VisibleBefore() + VisibleAfter() + 1);
    while (m_Images.size() > wanted) {
        if (m_Images.back())
            RemoveGfxObject(m_Images.back());
        m_Images.pop_back();
    }
    while (m_Images.size() < wanted)
        m_Images.push_back(CreateImage2D());
    ApplyImageLooks();
    AssignTextures(m_CurrentPosition);
    LayoutImages(0.0f);
}

void CCipherSlideField2::SetCurrentPosition(int32_t position)
{
    m_CurrentPosition = position;
    NotifyPropertyChanged(FieldOf<&CCipherSlideField2::m_CurrentPosition>());
}

// ---- motion ----

float CCipherSlideField2::Now() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map ? map->GetTime() : 0.0f;
}

void CCipherSlideField2::PlayChangeSound()
{
    if (!m_SymbolChangeSound.empty())
        PlayLibrarySound(m_SymbolChangeSound);
}

void CCipherSlideField2::SpinBackward(int32_t cells)
{
    float factor = kSingleBackwardFactor;
    if (cells > 1) {
        m_Spinning = true;
        factor = std::pow(kBackwardBase, static_cast<float>(cells));
    }
    m_Velocity = -(GetCellLength() * static_cast<float>(cells) * 2.0f) / factor;
}

void CCipherSlideField2::SpinForward(int32_t cells)
{
    if (cells > 1)
        m_Spinning = true;
    m_Velocity = GetCellLength() * static_cast<float>(cells) * 2.0f / std::pow(kForwardBase, static_cast<float>(cells));
}

void CCipherSlideField2::Update(float seconds)
{
    CGameObject::Update(seconds);
    const float cellLength = GetCellLength();
    if (m_Held) {
        if (Now() - m_LastSampleTime > kHoldStill)
            m_Velocity = 0.0f;
    } else {
        const int32_t before = GetPositionAtOffset(m_Offset);
        m_Offset += seconds * m_Velocity;
        if (m_Spinning && !m_ValidPositions.empty() && m_CurrentPosition == m_ValidPositions.front())
            m_Velocity = Sign(m_Velocity) * cellLength * kSnapCellsPerSecond;
        m_CurrentPosition = GetNearestPosition(m_Offset);
        const int32_t crossed = Crossed(before, GetPositionAtOffset(m_Offset));
        if (crossed > 0) {
            m_Velocity *= std::pow(kBoundaryDamping, static_cast<float>(crossed));
            PlayChangeSound();
        }
        if (std::fabs(m_Velocity) < kSnapCellsPerSecond * cellLength) {
            m_Velocity = 0.0f;
            m_Offset = GetOffsetOfPosition(m_CurrentPosition);
            m_Spinning = false;
        }
    }
    const float length = GetStripLength();
    if (TextureCount() > 0 && length != 0.0f && std::isfinite(m_Offset)) {
        m_Offset = std::fmod(std::fmod(m_Offset, length) + length, length);
        const int32_t shown = GetPositionAtOffset(m_Offset);
        AssignTextures(shown);
        LayoutImages((m_Offset - GetOffsetOfPosition(shown)) / cellLength);
    }
    if (IsCorrect() && std::fabs(m_Velocity) < kRestSpeed) {
        ReportRest();
    } else {
        m_RestReported = false;
    }
}

int32_t CCipherSlideField2::CoastRest()
{
    const float cell = GetCellLength();
    const int32_t count = TextureCount();
    const float snap = kSnapCellsPerSecond * cell;
    float velocity = m_Velocity;
    if (count == 0 || cell <= 0.0f || !std::isfinite(m_Offset) || !std::isfinite(velocity) ||
        std::fabs(velocity) < snap)
        return GetNearestPosition(m_Offset);
    // The coast runs from boundary to boundary: each one it crosses damps
    // it, and the first crossing that leaves it slower than the snap speed
    // rests it on that boundary's symbol, whichever way it runs.
    int64_t boundary = static_cast<int64_t>(std::floor(m_Offset / cell + kBoundarySlack));
    if (velocity > 0.0f)
        ++boundary;
    const int64_t step = velocity > 0.0f ? 1 : -1;
    while (std::fabs(velocity) >= snap) {
        velocity *= kBoundaryDamping;
        if (std::fabs(velocity) >= snap)
            boundary += step;
    }
    return static_cast<int32_t>((boundary % count + count) % count);
}

bool CCipherSlideField2::IsCorrect() const
{
    if (m_Held || m_Spinning || m_ValidPositions.empty())
        return false;
    return std::find(m_ValidPositions.begin(), m_ValidPositions.end(), m_CurrentPosition) != m_ValidPositions.end();
}

void CCipherSlideField2::Solve()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (m_ValidPositions.empty() || m_Spinning || (map && map->IsFinishingAnimations()))
        return;
    m_Spinning = true;
    const int32_t count = TextureCount();
    int32_t away = m_ValidPositions.front() - m_CurrentPosition;
    if (std::abs(away) > count / 2)
        away = (away > 0 ? 1 : -1) * (std::abs(away) - count);
    if (away > 0)
        SpinForward(away);
    else if (away < 0)
        SpinBackward(-away);
}

void CCipherSlideField2::ReportRest()
{
    if (!m_RestReported)
        FireTrigger("OnSolved");
    m_RestReported = true;
}

void CCipherSlideField2::FinishAnimations()
{
    CGameObject::FinishAnimations();
    // An ordinary settle (a save, a map switch) only ends a coast where it
    // is going; solving every field is for the settle that asks for it and
    // for a running "Solve".
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsFinishingAnimations() && (map->GetFinishReason() & kFinishReasonSolveFields) == 0 &&
        !m_Spinning) {
        if (m_Velocity == 0.0f)
            return;
        SetCurrentPosition(CoastRest());
        m_Velocity = 0.0f;
        m_Offset = GetOffsetOfPosition(m_CurrentPosition);
        AssignTextures(m_CurrentPosition);
        LayoutImages(0.0f);
        if (IsCorrect())
            ReportRest();
        return;
    }
    if (m_ValidPositions.empty())
        return;
    const int32_t solution = m_ValidPositions.front();
    if (m_CurrentPosition != solution)
        PlayChangeSound();
    SetCurrentPosition(solution);
    m_Offset = GetOffsetOfPosition(solution);
    AssignTextures(solution);
    LayoutImages(0.0f);
    m_Velocity = 0.0f;
    m_Held = false;
    m_Spinning = false;
    ReportRest();
}

bool CCipherSlideField2::IsBusy(float& key)
{
    // A coasting or spinning strip is an animation the settle ends.
    if (m_Spinning || (!m_Held && m_Velocity != 0.0f))
        return true;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && (map->GetFinishReason() & kFinishReasonSolveFields) != 0 && !IsCorrect())
        return true;
    return CGameObject::IsBusy(key);
}

// ---- input ----

float CCipherSlideField2::DragCoordinate(const vec2& point)
{
    return Along(GlobalToLocal(point * -1.0f, false), Axis());
}

float CCipherSlideField2::FromMiddle(const vec2& point)
{
    const vec2 axis = Axis();
    return Along(GlobalToLocal(point, true), axis) - Along(vec2{GetWidth() / 2.0f, GetHeight() / 2.0f}, axis);
}

void CCipherSlideField2::BeginDrag(float coordinate)
{
    m_LastSampleTime = Now();
    m_Velocity = 0.0f;
    m_DragStartCoord = coordinate;
    m_DragDisplacement = 0.0f;
    m_DragStartOffset = m_Offset;
}

bool CCipherSlideField2::SampleVelocity(float coordinate)
{
    const float now = Now();
    const float elapsed = now - m_LastSampleTime;
    if (elapsed < kMinSampleTime)
        return false;
    const float displacement = coordinate - m_DragStartCoord;
    m_Velocity = (displacement - m_DragDisplacement) / elapsed;
    m_LastSampleTime = now;
    m_DragDisplacement = displacement;
    return true;
}

void CCipherSlideField2::DragTo(float coordinate)
{
    if (!SampleVelocity(coordinate))
        return;
    const int32_t before = GetPositionAtOffset(m_Offset);
    m_Offset = m_DragStartOffset + m_DragDisplacement;
    if (Crossed(before, GetPositionAtOffset(m_Offset)) > 0)
        PlayChangeSound();
}

void CCipherSlideField2::ReleaseDrag(float coordinate)
{
    if (SampleVelocity(coordinate))
        m_CurrentPosition = GetNearestPosition(m_Offset);
}

void CCipherSlideField2::HandleGestureStart(SGestureEventInfo& info)
{
    if (IsTouchRecord(info) && info.kind == GESTURE_PRESS)
        m_Held = true;
}

void CCipherSlideField2::HandleGestureEnd(SGestureEventInfo& info)
{
    if (IsTouchRecord(info) && info.kind == GESTURE_PRESS)
        m_Held = false;
}

void CCipherSlideField2::HandleDragStart(SDragGestureEventInfo& info)
{
    info.layer = kStripDragLayer;
    if (!IsTouchRecord(info) || m_Held)
        return;
    m_Held = true;
    BeginDrag(DragCoordinate(info.position));
}

void CCipherSlideField2::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (IsTouchRecord(info) && m_Held)
        DragTo(DragCoordinate(info.position));
}

void CCipherSlideField2::HandleDragEnd(SDragGestureEventInfo& info)
{
    if (!IsTouchRecord(info) || !m_Held)
        return;
    ReleaseDrag(DragCoordinate(info.position));
    m_Held = false;
}

void CCipherSlideField2::OnClick(int32_t kind, const vec2& position)
{
    CGameObject::OnClick(kind, position);
    if (kind != CLICK_LEFT)
        return;
    const float fromMiddle = FromMiddle(position);
    if (std::fabs(fromMiddle) < GetCellLength() / 2.0f)
        return;
    if (fromMiddle < 0.0f) {
        SpinBackward(1);
    } else {
        SpinForward(1);
        PlayChangeSound();
    }
}

void CCipherSlideField2::SetCursorState(int32_t state)
{
    if (state == m_CursorState)
        return;
    m_CursorState = state;
    if (state == 0) {
        WithdrawLibraryCursor();
        return;
    }
    const std::string& name = state == 1 ? m_CursorUp : m_CursorDown;
    if (!name.empty())
        RequestLibraryCursor(name);
}

void CCipherSlideField2::PointAtHalf(const vec2& point)
{
    const float fromMiddle = FromMiddle(point);
    if (std::fabs(fromMiddle) < GetCellLength() / 2.0f)
        SetCursorState(0);
    else
        SetCursorState(fromMiddle < 0.0f ? 2 : 1);
}

void CCipherSlideField2::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseEnter(sender, position);
    PointAtHalf(position);
}

void CCipherSlideField2::OnMouseMoveOver(const vec2& position)
{
    CGameObject::OnMouseMoveOver(position);
    PointAtHalf(position);
}

void CCipherSlideField2::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseLeave(sender, position);
    SetCursorState(0);
}

void CCipherSlideField2::GetExpectedGestures(GestureKindSet& kinds)
{
    CGameObject::GetExpectedGestures(kinds);
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_PRESS);
}

// ---- life cycle ----

void CCipherSlideField2::OnLoad()
{
    CGameObject::OnLoad();
    RebuildImages();
}

void CCipherSlideField2::OnHierarchyActivated()
{
    CGameObject::OnHierarchyActivated();
    if (IsFirstEnter())
        SetCurrentPosition(m_InitialPosition);
    else
        // Every settle reports the rest it ends on, so a strip entered again
        // (also from a saved game) has reported the valid symbol it rests on.
        m_RestReported = IsCorrect();
    m_Offset = GetOffsetOfPosition(m_CurrentPosition);
    AssignTextures(m_CurrentPosition);
    LayoutImages(0.0f);
}

void CCipherSlideField2::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CGameObject::OnPropertyChanged(field);
    if (!field)
        return;
    using C = CCipherSlideField2;
    if (IsSizeField(field)) {
        LayoutImages(0.0f);
    } else if (IsAlphaBlendModeField(field) || IsColorField(field)) {
        ApplyImageLooks();
    } else if (IsField<&C::m_ObjectFlags, OBJECT_FLAG_VISIBLE>(field) || IsField<&C::m_SymbolTextures>(field) || IsField<&C::m_VisibleBefore>(field) ||
               IsField<&C::m_VisibleAfter>(field) || IsField<&C::m_StretchImages>(field) ||
               IsField<&C::m_IsHorizontal>(field)) {
        RebuildImages();
    } else if (IsField<&C::m_ValidPositions>(field)) {
        AssignTextures(m_CurrentPosition);
    } else if (IsField<&C::m_InitialPosition>(field)) {
        const int32_t count = TextureCount();
        if (count > 0 && m_InitialPosition >= count) {
            m_InitialPosition %= count;
            NotifyPropertyChanged(FieldOf<&C::m_InitialPosition>());
        }
        if (m_InitialPosition != m_CurrentPosition) {
            SetCurrentPosition(m_InitialPosition);
            m_Offset = GetOffsetOfPosition(m_CurrentPosition);
            AssignTextures(m_CurrentPosition);
            LayoutImages(0.0f);
        }
    }
}

} // namespace Kelvo
