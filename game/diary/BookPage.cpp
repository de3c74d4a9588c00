#include "game/diary/BookPage.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/diary/Book.h"
#include "game/hidden_object/HintSystem.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBookPage, 0)
KELVO_REGISTER_CLASS(CBookPageSwitcher, 0)

namespace {

constexpr int32_t kDraggedPageLayer = 7;
constexpr float kFlickTime = 0.5f;
constexpr float kFlickMinAngle = 60.0f;
constexpr float kFlickMaxAngle = 120.0f;
constexpr float kPi = 3.14159265f;

} // namespace

bool CBookPage::DeclareClass(CClassDeclaration<CBookPage>& c)
{
    using C = CBookPage;
    c.Field<&C::m_Required>("Requied").Describe("If page is requied then hint will indicate that you must show it");
    c.Field<&C::m_Visited>("Visited").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Active>("Active").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnShow");
    c.EventField("OnHide");
    return true;
}

CBookPage::CBookPage() = default;

CBookPage::~CBookPage() = default;

void CBookPage::SetBook(const std::shared_ptr<CBook>& book)
{
    m_Book = book;
}

void CBookPage::StartTurn(bool forward)
{
    if (IsTurning() || m_PageIndex < 0)
        return;
    m_TurnTime = 0.0f;
    m_TurningForward = forward;
    m_TurningBackward = !forward;
    SetVisible(true);
}

void CBookPage::StartTurnForward()
{
    StartTurn(true);
}

void CBookPage::StartTurnBackward()
{
    StartTurn(false);
}

void CBookPage::SetTurnState(float progress, bool forward, bool flick)
{
    if (!flick && progress < 0.5f) {
        forward = !forward;
        progress = 1.0f - progress;
    }
    m_TurningForward = forward;
    m_TurningBackward = !forward;
    m_TurnTime = m_TurnDuration * progress;
}

void CBookPage::ApplyTurnScale(float progress, bool forward)
{
    const float p = std::clamp(progress, 0.0f, 1.0f);
    const bool rightPage = m_PageIndex % 2 == 0;
    // The side that leaves narrows in the first half, the side that comes widens in the second.
    const bool leaving = rightPage == forward;
    if (leaving && p < 0.5f)
        SetScale(vec2{2.0f * (0.5f - p), 1.0f});
    else if (!leaving && p >= 0.5f)
        SetScale(vec2{2.0f * (p - 0.5f), 1.0f});
    else
        SetScale(vec2{0.0f, 0.0f});
}

void CBookPage::OnPageShown()
{
    FireActionList("OnShow");
    m_Active = true;
    m_Visited = true;
}

void CBookPage::OnPageHidden()
{
    FireActionList("OnHide");
    m_Active = false;
}

bool CBookPage::IsNeeded()
{
    std::shared_ptr<CHintSystem> hints = CHintSystem::GetInstance();
    if (hints && hints->CanHintItem(SelfAs<CHierarchyObject>()))
        return true;
    return m_Required && !m_Visited;
}

void CBookPage::OnClick(int32_t kind, const vec2& position)
{
    CPanel::OnClick(kind, position);
    if (kind != CLICK_LEFT && kind != CLICK_TOUCH)
        return;
    std::shared_ptr<CBook> book = m_Book.lock();
    if (!book || m_PageIndex < 0)
        return;
    if (m_PageIndex % 2 == 0)
        book->TurnForward();
    else
        book->TurnBackward();
}

void CBookPage::GetExpectedGestures(GestureKindSet& kinds)
{
    CPanel::GetExpectedGestures(kinds);
    kinds.insert(GESTURE_DRAG);
}

void CBookPage::HandleDragStart(SDragGestureEventInfo& info)
{
    info.layer = kDraggedPageLayer;
    m_DragStart = GlobalToParent(info.position + info.grabOffset, false);
    if (IsTurning()) {
        m_Dragged = false;
        return;
    }
    if (std::shared_ptr<CBook> book = m_Book.lock()) {
        if (!book->CanDragPage(m_PageIndex)) {
            m_Dragged = false;
            return;
        }
        book->BeginPageDrag(m_PageIndex, m_PageIndex % 2 == 0);
    }
    m_Dragged = true;
    m_DragTime = 0.0f;
}

CBookPage::SDragMeasure CBookPage::MeasureDrag(const SDragGestureEventInfo& info)
{
    SDragMeasure measure;
    measure.delta = GlobalToParent(info.position + info.grabOffset, false) - m_DragStart;
    const float width = GetWidth();
    const float x = width > 0.0f ? std::clamp(std::fabs(measure.delta.x) / (2.0f * width), 0.0f, 1.0f) : 0.0f;
    // A right page turns forward, a left page backward; dragging away from the spine reports no progress.
    const bool rightPage = m_PageIndex % 2 == 0;
    measure.forward = rightPage;
    const bool towardsSpine = rightPage ? measure.delta.x < 0.0f : measure.delta.x >= 0.0f;
    measure.progress = towardsSpine ? x : 0.0f;
    return measure;
}

void CBookPage::HandleDragUpdate(SDragGestureEventInfo& info)
{
    std::shared_ptr<CBook> book = m_Book.lock();
    if (!m_Dragged || !book)
        return;
    const SDragMeasure drag = MeasureDrag(info);
    if (drag.forward ? book->IsAnyPageTurningBackward() : book->IsAnyPageTurningForward()) {
        m_Dragged = false;
        return;
    }
    book->DragLeaf(m_PageIndex, drag.progress, drag.forward);
}

void CBookPage::ReleaseDrag(SDragGestureEventInfo& info)
{
    if (!m_Dragged)
        return;
    const SDragMeasure drag = MeasureDrag(info);
    const float angle = std::fabs(std::atan2(drag.delta.x, drag.delta.y)) * (180.0f / kPi);
    const bool flick =
        m_DragTime < kFlickTime && drag.progress > 0.0f && angle > kFlickMinAngle && angle < kFlickMaxAngle;
    if (std::shared_ptr<CBook> book = m_Book.lock())
        book->ReleaseLeaf(m_PageIndex, drag.progress, drag.forward, flick);
    m_Dragged = false;
}

void CBookPage::HandleDragEnd(SDragGestureEventInfo& info)
{
    ReleaseDrag(info);
}

void CBookPage::HandleDragCancel(SDragGestureEventInfo& info)
{
    ReleaseDrag(info);
}

void CBookPage::Update(float seconds)
{
    if (m_Dragged)
        m_DragTime += seconds;
    if (!IsTurning())
        return;
    m_TurnTime += seconds;
    const float progress = m_TurnDuration > 0.0f ? m_TurnTime / m_TurnDuration : 1.0f;
    ApplyTurnScale(progress, m_TurningForward);
    if (progress < 1.0f)
        return;
    const bool odd = m_PageIndex % 2 != 0;
    const bool lands = m_TurningForward ? odd : !odd;
    m_TurningForward = false;
    m_TurningBackward = false;
    if (std::shared_ptr<CBook> book = m_Book.lock())
        book->FinishLeafTurn(m_PageIndex, lands);
}

bool CBookPage::IsBusy(float& key)
{
    return IsTurning() || m_Dragged || CPanel::IsBusy(key);
}

void CBookPage::FinishAnimations()
{
    CPanel::FinishAnimations();
    if (m_Dragged)
        if (std::shared_ptr<CBook> book = m_Book.lock())
            book->ReleaseLeaf(m_PageIndex, 0.0f, m_PageIndex % 2 == 0, false);
    // The drag flag stays: the book shows the spread only when the drag itself ends.
    if (IsTurning())
        Update(m_TurnDuration);
}

// ---- switchers ----

bool CBookPageSwitcher::DeclareClass(CClassDeclaration<CBookPageSwitcher>& c)
{
    using C = CBookPageSwitcher;
    c.Field<&C::m_SwitcherType>("Switcher type").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

CBookPageSwitcher::CBookPageSwitcher() = default;

CBookPageSwitcher::~CBookPageSwitcher() = default;

void CBookPageSwitcher::SetBook(const std::shared_ptr<CBook>& book)
{
    m_Book = book;
}

void CBookPageSwitcher::OnClick(int32_t kind, const vec2& position)
{
    CGameObject::OnClick(kind, position);
    if (kind != CLICK_LEFT && kind != CLICK_TOUCH)
        return;
    std::shared_ptr<CBook> book = m_Book.lock();
    if (!book)
        return;
    if (m_SwitcherType == 0)
        book->TurnForward();
    else
        book->TurnBackward();
}

void CBookPageSwitcher::HandleFadeOutFinished()
{
    CGameObject::HandleFadeOutFinished();
    SetAlpha(0.0f);
    SetVisible(true);
}

bool CBookPageSwitcher::IsUseAvailable()
{
    std::shared_ptr<CBook> book = m_Book.lock();
    if (!book || book->IsActivePageHintTarget())
        return false;
    switch (m_SwitcherType) {
    case 0:
        return book->IsPageNeededFromCurrent();
    case 1:
        return book->IsPageNeededBeforeCurrent();
    default:
        return false;
    }
}

} // namespace Kelvo
