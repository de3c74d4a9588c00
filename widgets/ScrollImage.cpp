#include "widgets/ScrollImage.h"

#include "core/base/MathTypes.h"
#include "core/base/MatrixMath.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "graphics/interface/IGfxObject.h"
#include "widgets/ScrollArea.h"
#include "widgets/WidgetImage.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CScrollImage, 0)

namespace {

constexpr int32_t kDotBlendMode = 1;
// Slower releases settle on the nearest page; faster ones turn the page.
constexpr float kFlickSpeed = 400.0f;
constexpr float kSecondsPerPage = 0.5f;

// Always within 0 to count - 1, also for negative values; 0 for an empty strip.
int32_t Wrap(int32_t value, int32_t count)
{
    if (count <= 0)
        return 0;
    const int32_t rest = value % count;
    return rest < 0 ? rest + count : rest;
}

} // namespace

bool CScrollImage::DeclareClass(CClassDeclaration<CScrollImage>& c)
{
    using C = CScrollImage;
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_AUTO_SCROLL>("Auto Scroll");
    c.Field<&C::m_AutoScrollTime>("Auto Scroll Time");
    c.Field<&C::m_DotsPosition>("Dots Position In Percent");
    c.Field<&C::m_UsedDot>("Used Dot Filename").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_UnusedDot>("Unused Dot Filename").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_Images>("Images").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    return true;
}

CScrollImage::CScrollImage() = default;
CScrollImage::~CScrollImage() = default;

int32_t CScrollImage::GetCurrentPage() const
{
    return Wrap(int32_t(std::floor(m_PagePosition + 0.5f)), PageCount());
}

void CScrollImage::SplitPosition(int32_t& current, float& fraction) const
{
    const int32_t count = PageCount();
    const float whole = std::floor(m_PagePosition);
    fraction = m_PagePosition - whole;
    current = Wrap(int32_t(whole), count);
}

bool CScrollImage::IsPageShown(int32_t page) const
{
    int32_t current = 0;
    float fraction = 0.0f;
    SplitPosition(current, fraction);
    return page == current || (fraction != 0.0f && page == Wrap(current + 1, PageCount()));
}

void CScrollImage::Rebuild()
{
    RebuildImages();
    LayoutImages();
    UpdateDots();
}

void CScrollImage::RebuildImages()
{
    const bool shown = IsVisibleInTree();
    const bool dotsWanted = !m_UsedDot.empty() && !m_UnusedDot.empty();
    while (m_Pages.size() < m_Images.size()) {
        std::shared_ptr<IGfxImage2D> page = CreateImage2D();
        if (!page)
            break;
        m_Pages.push_back(std::move(page));
    }
    while (m_Pages.size() > m_Images.size()) {
        RemoveGfxObject(m_Pages.back());
        m_Pages.pop_back();
    }
    for (const auto& dot : m_Dots)
        RemoveGfxObject(dot);
    m_Dots.clear();
    if (dotsWanted)
        for (size_t i = 0; i < m_Pages.size(); ++i)
            if (std::shared_ptr<IGfxImage2D> dot = CreateImage2D())
                m_Dots.push_back(std::move(dot));

    const float width = GetWidth();
    const float height = GetHeight();
    for (size_t i = 0; i < m_Pages.size(); ++i) {
        m_Pages[i]->SetImage(m_Images[i]);
        m_Pages[i]->SetScale(width, height);
        m_Pages[i]->SetVisible(false);
    }
    // The row is centred on the anchor, its top edge on it.
    const float anchorX = width * m_DotsPosition.x * 0.01f;
    const float anchorY = height * m_DotsPosition.y * 0.01f;
    const float count = float(m_Dots.size());
    for (size_t i = 0; i < m_Dots.size(); ++i) {
        const std::shared_ptr<IGfxImage2D>& dot = m_Dots[i];
        dot->SetImage(m_UnusedDot);
        dot->SetBlendMode(kDotBlendMode);
        const float dotWidth = dot->GetSourceWidth();
        dot->SetScale(dotWidth, dot->GetSourceHeight());
        const float x = std::floor(anchorX + float(i) * dotWidth - count * dotWidth * 0.5f + 0.5f);
        dot->SetTransform(CreateTranslationMatrix(x, std::floor(anchorY + 0.5f), 0.0f));
        dot->SetVisible(shown);
    }
}

void CScrollImage::LayoutImages()
{
    const int32_t count = PageCount();
    if (count == 0)
        return;
    const float width = GetWidth();
    const float height = GetHeight();
    int32_t current = 0;
    float fraction = 0.0f;
    SplitPosition(current, fraction);
    const int32_t next = Wrap(current + 1, count);
    const bool shown = IsVisibleInTree();
    for (int32_t page = 0; page < count; ++page)
        m_Pages[page]->SetVisible(shown && IsPageShown(page));

    const float currentWidth = std::trunc(width * (1.0f - fraction) + 0.5f);
    const std::shared_ptr<IGfxImage2D>& outgoing = m_Pages[current];
    outgoing->SetScale(currentWidth, height);
    outgoing->SetTransform(matrix4::Identity());
    outgoing->SetTexRect(1.0f - currentWidth / width, 0.0f, 1.0f, 1.0f);
    // A single page cannot stand on both sides of the seam.
    if (next == current)
        return;
    // The incoming page starts a pixel early so that no seam shows.
    const float nextWidth = width - currentWidth + 1.0f;
    const std::shared_ptr<IGfxImage2D>& incoming = m_Pages[next];
    incoming->SetScale(nextWidth, height);
    incoming->SetTransform(CreateTranslationMatrix(currentWidth - 1.0f, 0.0f, 0.0f));
    incoming->SetTexRect(0.0f, 0.0f, nextWidth / width, 1.0f);
}

void CScrollImage::UpdateDots()
{
    const int32_t current = GetCurrentPage();
    for (size_t i = 0; i < m_Dots.size(); ++i)
        m_Dots[i]->SetImage(int32_t(i) == current ? m_UsedDot : m_UnusedDot);
}

void CScrollImage::StartTransition(float end)
{
    // Without pages there is no strip to wrap the end into.
    if (m_Pages.empty())
        return;
    m_Countdown = m_AutoScrollTime;
    m_Animating = true;
    m_TransitionElapsed = 0.0f;
    m_TransitionStart = m_PagePosition;
    m_TransitionEnd = end;
    m_TransitionDuration = kSecondsPerPage * std::fabs(m_TransitionStart - end);
}

void CScrollImage::StopTransition()
{
    m_Animating = false;
    m_TransitionElapsed = 0.0f;
    m_TransitionStart = 0.0f;
    m_TransitionEnd = 0.0f;
    m_TransitionDuration = 0.0f;
}

void CScrollImage::GoToNextPage()
{
    StartTransition(std::floor(m_PagePosition) + 1.0f);
}

void CScrollImage::GoToPreviousPage()
{
    StartTransition(std::ceil(m_PagePosition) - 1.0f);
}

void CScrollImage::SnapToNearestPage()
{
    // Floor, not truncation: a swipe right from the first page lies below 0.
    StartTransition(std::floor(m_PagePosition + 0.5f));
}

void CScrollImage::Update(float seconds)
{
    CWidget::Update(seconds);
    if (m_Animating) {
        m_TransitionElapsed += seconds;
        if (m_TransitionElapsed < m_TransitionDuration) {
            const float eased = CatmullRom(0.0f, 0.0f, 1.0f, 1.0f, m_TransitionElapsed / m_TransitionDuration);
            m_PagePosition = m_TransitionStart + (m_TransitionEnd - m_TransitionStart) * eased;
            LayoutImages();
            return;
        }
        m_PagePosition = float(Wrap(int32_t(m_TransitionEnd), PageCount()));
        StopTransition();
        UpdateDots();
        LayoutImages();
        return;
    }
    if (m_Dragging || m_Pressed || (m_ObjectFlags & OBJECT_FLAG_AUTO_SCROLL) == 0)
        return;
    m_Countdown -= seconds;
    if (m_Countdown < 0.0f) {
        m_Countdown = 0.0f;
        GoToNextPage();
    }
}

void CScrollImage::OnLoad()
{
    CWidget::OnLoad();
    m_Countdown = m_AutoScrollTime;
    Rebuild();
}

void CScrollImage::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    using C = CScrollImage;
    if (IsField<&C::m_Images>(field) || IsField<&C::m_DotsPosition>(field) || IsField<&C::m_UsedDot>(field) ||
        IsField<&C::m_UnusedDot>(field)) {
        Rebuild();
    } else if (IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field)) {
        LayoutImages();
        UpdateDots();
    }
}

void CScrollImage::OnVisibilityChanged()
{
    CWidget::OnVisibilityChanged();
    if (!IsVisibleInTree())
        return;
    for (int32_t page = 0; page < PageCount(); ++page)
        if (!IsPageShown(page))
            m_Pages[page]->SetVisible(false);
}

void CScrollImage::HandleDragStart(SDragGestureEventInfo& info)
{
    info.layer = GetLayer();
    m_DragStart = GlobalToLocal(info.position, true);
    StopTransition();
    m_Dragging = true;
    m_DragStartPage = m_PagePosition;
}

void CScrollImage::HandleDragUpdate(SDragGestureEventInfo& info)
{
    // The widget stays put; an empty strip has nothing to slide.
    if (m_Pages.empty())
        return;
    const vec2 local = GlobalToLocal(info.position, true);
    m_SwipeSpeed = GlobalToLocalVector(info.velocity).x;
    const float width = GetWidth();
    const float moved = width <= 0.0f ? 1.0f : (local.x - m_DragStart.x) / width;
    m_PagePosition = m_DragStartPage - moved;
    LayoutImages();
}

void CScrollImage::HandleDragEnd(SDragGestureEventInfo&)
{
    if (std::fabs(m_SwipeSpeed) <= kFlickSpeed)
        SnapToNearestPage();
    else if (m_SwipeSpeed >= 0.0f)
        GoToPreviousPage();
    else
        GoToNextPage();
    m_Dragging = false;
    m_SwipeSpeed = 0.0f;
}

void CScrollImage::HandleDragCancel(SDragGestureEventInfo&)
{
    SnapToNearestPage();
    m_Dragging = false;
    m_SwipeSpeed = 0.0f;
}

void CScrollImage::HandleGestureStart(SGestureEventInfo& info)
{
    if (info.kind == GESTURE_PRESS)
        m_Pressed = true;
}

void CScrollImage::HandleGestureEnd(SGestureEventInfo& info)
{
    if (info.kind != GESTURE_PRESS)
        return;
    m_Pressed = false;
    m_Countdown = m_AutoScrollTime;
}

void CScrollImage::HandleGestureCancel(SGestureEventInfo& info)
{
    HandleGestureEnd(info);
}

void CScrollImage::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_TAP);
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_PRESS);
}

} // namespace Kelvo
