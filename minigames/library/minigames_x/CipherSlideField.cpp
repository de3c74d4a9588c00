#include "minigames/library/minigames_x/CipherSlideField.h"

#include "core/base/MatrixMath.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/minigames_x/CipherSymbols.h"
#include "minigames/library/minigames_x/LibraryServices.h"
#include "widgets/WidgetImage.h"
#include "widgets/input/Cursor.h"

#include <cstdlib>
#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CCipherSlideField, 0)

namespace {

constexpr const char* kTextureDescription = "Name of the image file to be used as a texture for this object.";
// The drag layer that keeps the field in its normal render group.
constexpr int32_t kFieldDragLayer = 7;

} // namespace

template <int I>
std::string* CCipherSlideField::TextureField(CRttiClass* object)
{
    return &static_cast<CCipherSlideField*>(object)->m_Textures[I];
}

bool CCipherSlideField::DeclareClass(CClassDeclaration<CCipherSlideField>& c)
{
    using C = CCipherSlideField;
    c.Field<&C::TextureField<0>>("Texture 1").Flags(FIELD_FLAG_FILE_NAME).Describe(kTextureDescription).FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<1>>("Texture 2").Flags(FIELD_FLAG_FILE_NAME).Describe(kTextureDescription).FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<2>>("Texture 3").Flags(FIELD_FLAG_FILE_NAME).Describe(kTextureDescription).FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<3>>("Texture 4").Flags(FIELD_FLAG_FILE_NAME).Describe(kTextureDescription).FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<4>>("Texture 5").Flags(FIELD_FLAG_FILE_NAME).Describe(kTextureDescription).FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<5>>("Texture 6").Flags(FIELD_FLAG_FILE_NAME).Describe(kTextureDescription).FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<6>>("Texture 7").Flags(FIELD_FLAG_FILE_NAME).Describe(kTextureDescription).FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<7>>("Texture 8").Flags(FIELD_FLAG_FILE_NAME).Describe(kTextureDescription).FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<8>>("Texture 9").Flags(FIELD_FLAG_FILE_NAME).Describe(kTextureDescription).FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<9>>("Texture 10").Flags(FIELD_FLAG_FILE_NAME).Describe(kTextureDescription).FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<10>>("Texture 11").Flags(FIELD_FLAG_FILE_NAME).Describe(kTextureDescription).FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<11>>("Texture 12").Flags(FIELD_FLAG_FILE_NAME).Describe(kTextureDescription).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_CursorUp>("Cursor up").Flags(FIELD_FLAG_EDITOR_HINT).Tag(0);
    c.Field<&C::m_CursorDown>("Cursor down").Flags(FIELD_FLAG_EDITOR_HINT).Tag(0);
    c.Field<&C::m_InitialPosition>("Initial position");
    c.Field<&C::m_SolutionPosition>("Solution position");
    c.Field<&C::m_SolutionPosition2>("Solution position 2");
    c.Field<&C::m_SymbolCount>("Symbol count");
    c.Field<&C::m_Current>("current").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Target>("target").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_LoadedFromSave>("loaded_from_save").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SwitchTime>("Switch time");
    c.EventField("OnCorrectSymbolSet");
    c.EventField("OnWrongSymbolSet");
    c.Function("SlideUp", &C::SlideUp);
    c.Function("SlideDown", &C::SlideDown);
    c.Function("Solve", &C::Solve);
    c.EventField("OnSlideUp");
    c.EventField("OnSlideDown");
    c.Trigger("OnSlideEnd");
    c.Trigger("OnSolved");
    return true;
}

CCipherSlideField::CCipherSlideField() = default;

CCipherSlideField::~CCipherSlideField() = default;

int32_t CCipherSlideField::GetSymbolCount() const
{
    return UsedCipherSymbolCount(m_SymbolCount, kMaxSymbols);
}

int32_t CCipherSlideField::Wrap(int32_t symbol) const
{
    return WrapCipherSymbol(symbol, GetSymbolCount());
}

bool CCipherSlideField::IsCorrect() const
{
    return m_Current == m_SolutionPosition || m_Current == m_SolutionPosition2;
}

bool CCipherSlideField::IsSymbolTextureField(const std::shared_ptr<CClassField>& field)
{
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return (IsField<&CCipherSlideField::TextureField<static_cast<int>(I)>>(field) || ...);
    }(std::make_index_sequence<kMaxSymbols>{});
}

void CCipherSlideField::RefreshSymbols()
{
    const float quarter = GetHeight() / 4.0f;
    for (int k = 0; k < 4; ++k) {
        std::shared_ptr<IGfxImage2D>& image = m_Images[static_cast<size_t>(k)];
        const std::string& name = m_Textures[static_cast<size_t>(Wrap(m_Current + k - 1))];
        if (!ApplyWidgetImage(*this, image, name, GetAlphaBlendMode(), GetGlobalColor()) || !image)
            continue;
        // A new image: a quarter of the drum at its slot, the last one waiting hidden.
        image->SetScale(GetWidth(), quarter);
        image->SetRenderOrder(GetRenderIndex() + k + 1);
        image->SetVisible(k < 3 && IsVisibleInTree());
        image->SetTransform(MatrixTranslation(vec3{0.0f, static_cast<float>(k) * quarter, 0.0f}));
    }
}

void CCipherSlideField::PlaceImages()
{
    const float quarter = GetHeight() / 4.0f;
    for (int k = 0; k < 4; ++k)
        if (const std::shared_ptr<IGfxImage2D>& image = m_Images[static_cast<size_t>(k)]) {
            image->SetScale(GetWidth(), quarter);
            image->SetTransform(MatrixTranslation(vec3{0.0f, static_cast<float>(k) * quarter, 0.0f}));
        }
}

void CCipherSlideField::ShowEdgeSlots(bool first)
{
    const bool visible = IsVisibleInTree();
    if (m_Images[0])
        m_Images[0]->SetVisible(first && visible);
    if (m_Images[3])
        m_Images[3]->SetVisible(!first && visible);
}

vec2 CCipherSlideField::CurrentSymbolMiddle()
{
    // Measured from the corner the symbols are drawn from, wherever the
    // pivot sits; a running step measures where the drum will rest.
    vec2 rest = GetPosition();
    if (m_SlideState == kSlidingDown)
        rest = m_StepEnd;
    else if (m_SlideState == kSlidingUp)
        rest = m_StepStart;
    return LocalToGlobal({0.0f, 0.375f * GetHeight()}, true) + ParentToGlobalVector(rest - GetPosition());
}

float CCipherSlideField::GetCurrentSymbolCenterY()
{
    return CurrentSymbolMiddle().y;
}

bool CCipherSlideField::IsBelowCurrentSymbol(const vec2& pointer)
{
    // Along the drum's own length, as it is drawn: turned with its parents
    // the screen's y no longer runs along the drum.
    return GlobalToLocal(pointer, true).y > GlobalToLocal(CurrentSymbolMiddle(), true).y;
}

void CCipherSlideField::BeginUpStep()
{
    m_StepStart = GetPosition();
    m_StepEnd = {m_StepStart.x, m_StepStart.y - GetHeight() / 4.0f};
    m_StepTime = 0.0f;
}

void CCipherSlideField::BeginDownStep()
{
    m_Current = Wrap(m_Current - 1);
    RefreshSymbols();
    m_StepEnd = GetPosition();
    m_StepStart = {m_StepEnd.x, m_StepEnd.y - GetHeight() / 4.0f};
    SetPosition(m_StepStart);
    m_StepTime = 0.0f;
    m_SlideState = kSlidingDown;
}

void CCipherSlideField::SlideUpBy(int32_t steps)
{
    // A negative count would move the target away from the symbols the
    // slide passes: it would never arrive.
    if (steps < 0) {
        SlideDownBy(-steps);
        return;
    }
    if (m_Target != m_Current || m_SlideState != kIdle || steps == 0)
        return;
    m_StepDuration = m_SwitchTime / static_cast<float>(steps);
    FireActionList("OnSlideUp");
    m_Target = Wrap(m_Target + steps);
    BeginUpStep();
    m_SlideState = kSlidingUp;
}

void CCipherSlideField::SlideDownBy(int32_t steps)
{
    if (steps < 0) {
        SlideUpBy(-steps);
        return;
    }
    if (m_Target != m_Current || m_SlideState != kIdle || steps == 0)
        return;
    m_StepDuration = m_SwitchTime / static_cast<float>(steps);
    FireActionList("OnSlideDown");
    m_Target = Wrap(m_Target - steps);
    BeginDownStep();
}

void CCipherSlideField::SlideToInitial()
{
    const int32_t distance = std::abs(m_Current - m_InitialPosition);
    if (m_Current < m_InitialPosition)
        SlideUpBy(distance);
    else
        SlideDownBy(distance);
}

void CCipherSlideField::SlideToSolution()
{
    const int32_t distance = std::abs(m_Current - m_SolutionPosition);
    if (m_Current < m_SolutionPosition)
        SlideUpBy(distance);
    else
        SlideDownBy(distance);
}

void CCipherSlideField::RaiseRestEvents(bool solvedFirst)
{
    FireTrigger("OnSlideEnd");
    if (!IsCorrect())
        return;
    if (solvedFirst) {
        FireTrigger("OnSolved");
        FireActionList("OnCorrectSymbolSet");
    } else {
        FireActionList("OnCorrectSymbolSet");
        FireTrigger("OnSolved");
    }
}

void CCipherSlideField::Update(float seconds)
{
    CGameObject::Update(seconds);
    if (m_SlideState == kIdle)
        return;
    m_StepTime += seconds;
    if (m_StepTime > m_StepDuration) {
        const bool up = m_SlideState == kSlidingUp;
        if (up) {
            m_Current = Wrap(m_Current + 1);
            RefreshSymbols();
            SetPosition(m_StepStart);
            if (m_Current == m_Target) {
                m_SlideState = kIdle;
                RaiseRestEvents(false);
            }
        } else {
            m_SlideState = kIdle;
            SetPosition(m_StepEnd);
            if (m_Current == m_Target)
                RaiseRestEvents(true);
        }
        m_StepTime = m_StepDuration;
        ShowEdgeSlots(true);
        if (m_Current != m_Target) {
            if (up && m_SlideState == kSlidingUp)
                BeginUpStep();
            else if (!up)
                BeginDownStep();
        }
        return;
    }
    const float t = m_StepDuration > 0.0f ? m_StepTime / m_StepDuration : 1.0f;
    SetPosition(m_StepStart + (m_StepEnd - m_StepStart) * t);
    const bool edgeFirst = m_SlideState == kSlidingUp ? t < 0.5f : t >= 0.5f;
    ShowEdgeSlots(edgeFirst);
}

void CCipherSlideField::FinishAnimations()
{
    CGameObject::FinishAnimations();
    if (m_SlideState == kIdle)
        return;
    SetPosition(m_SlideState == kSlidingDown ? m_StepEnd : m_StepStart);
    m_Current = m_Target;
    RefreshSymbols();
    m_StepTime = m_StepDuration;
    m_SlideState = kIdle;
    ShowEdgeSlots(true);
    RaiseRestEvents(false);
}

bool CCipherSlideField::IsBusy(float& key)
{
    return IsSliding() || CGameObject::IsBusy(key);
}

void CCipherSlideField::Solve()
{
    m_Current = m_SolutionPosition;
    RefreshSymbols();
    FireActionList("OnCorrectSymbolSet");
    FireTrigger("OnSolved");
}

void CCipherSlideField::OnClick(int32_t kind, const vec2& position)
{
    CGameObject::OnClick(kind, position);
    if ((kind != CLICK_LEFT && kind != CLICK_TOUCH) || m_SlideState != kIdle)
        return;
    const bool below = IsBelowCurrentSymbol(LibraryPointer(position));
    if (IsCorrect())
        FireActionList("OnWrongSymbolSet");
    if (below)
        SlideUpBy(1);
    else
        SlideDownBy(1);
}

void CCipherSlideField::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseEnter(sender, position);
    const bool below = IsBelowCurrentSymbol(LibraryPointer(position));
    const int32_t cursorId = below ? m_CursorUp : m_CursorDown;
    if (cursorId == 0)
        return;
    RequestLibraryCursor(CursorNameById(cursorId));
    m_CursorState = below ? 1 : 2;
}

void CCipherSlideField::OnMouseMoveOver(const vec2& position)
{
    CGameObject::OnMouseMoveOver(position);
    const bool below = IsBelowCurrentSymbol(LibraryPointer(position));
    if (below && m_CursorState != 1 && m_CursorUp != 0) {
        RequestLibraryCursorById(m_CursorUp);
        m_CursorState = 1;
    } else if (!below && m_CursorState != 2 && m_CursorDown != 0) {
        RequestLibraryCursorById(m_CursorDown);
        m_CursorState = 2;
    }
}

void CCipherSlideField::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseLeave(sender, position);
    if (m_CursorState == 0)
        return;
    m_CursorState = 0;
    WithdrawLibraryCursor();
}

void CCipherSlideField::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_TAP);
    kinds.insert(GESTURE_DRAG);
}

void CCipherSlideField::HandleDragStart(SDragGestureEventInfo& info)
{
    info.layer = kFieldDragLayer;
}

void CCipherSlideField::OnLoad()
{
    CGameObject::OnLoad();
    TakeCipherStart(*this, m_LoadedFromSave, m_InitialPosition, GetSymbolCount(), m_Current, m_Target);
    RefreshSymbols();
}

void CCipherSlideField::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CGameObject::OnPropertyChanged(field);
    if (!field)
        return;
    if (IsSizeField(field)) {
        PlaceImages();
    } else if (IsAlphaBlendModeField(field)) {
        for (const auto& image : m_Images)
            if (image)
                image->SetBlendMode(GetAlphaBlendMode());
    } else if (IsColorField(field)) {
        for (const auto& image : m_Images)
            if (image)
                image->SetColor(GetGlobalColor());
    } else if (IsSymbolTextureField(field)) {
        RefreshSymbols();
    } else if (IsField<&CCipherSlideField::m_InitialPosition>(field) ||
               IsField<&CCipherSlideField::m_SymbolCount>(field)) {
        if (m_SymbolCount > kMaxSymbols || m_SymbolCount < 0)
            m_SymbolCount = kMaxSymbols;
        if (IsInToolsMap()) {
            m_Current = m_InitialPosition;
            RefreshSymbols();
        }
    }
}

void CCipherSlideField::OnVisibilityChanged()
{
    CGameObject::OnVisibilityChanged();
    const bool visible = IsVisibleInTree();
    for (int k = 0; k < 3; ++k)
        if (m_Images[static_cast<size_t>(k)])
            m_Images[static_cast<size_t>(k)]->SetVisible(visible);
    if (m_Images[3])
        m_Images[3]->SetVisible(m_SlideState != kIdle && visible);
}

} // namespace Kelvo
