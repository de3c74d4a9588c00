// A horizontal, circular picture pager: one picture of "Images" fills the
// widget, swipes slide the strip, and a release eases it to a whole page.
// Optional page dots mark the current page, and "Auto Scroll" turns pages by
// itself while nobody touches the widget.
#pragma once

#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IGfxImage2D;

class CScrollImage : public CWidget
{
    KELVO_DECLARE_CLASS(CScrollImage, CWidget)

public:
    CScrollImage();
    ~CScrollImage() override;

    void Update(float seconds) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnVisibilityChanged() override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void HandleGestureStart(SGestureEventInfo& info) override;
    void HandleGestureEnd(SGestureEventInfo& info) override;
    void HandleGestureCancel(SGestureEventInfo& info) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

    void RebuildImages();
    void LayoutImages();
    void UpdateDots();
    void GoToNextPage();
    void GoToPreviousPage();
    void SnapToNearestPage();

    // The current page as a real number: 2.3 is 30 % of the way from page 2 to 3.
    float GetPagePosition() const { return m_PagePosition; }
    void SetPagePosition(float position) { m_PagePosition = position; }
    // The page nearest the position, within the strip; 0 without pages.
    int32_t GetCurrentPage() const;
    bool IsAnimating() const { return m_Animating; }
    float GetTransitionEnd() const { return m_TransitionEnd; }
    float GetTransitionDuration() const { return m_TransitionDuration; }
    float GetCountdown() const { return m_Countdown; }
    const std::vector<std::shared_ptr<IGfxImage2D>>& GetPages() const { return m_Pages; }
    const std::vector<std::shared_ptr<IGfxImage2D>>& GetDots() const { return m_Dots; }

private:
    int32_t PageCount() const { return int32_t(m_Pages.size()); }
    // The page at the left edge and the fraction of it already slid out.
    void SplitPosition(int32_t& current, float& fraction) const;
    bool IsPageShown(int32_t page) const;
    void StartTransition(float end);
    void StopTransition();
    void Rebuild();

    float m_AutoScrollTime = 2.0f;
    vec2 m_DotsPosition{50.0f, 85.0f};
    std::string m_UsedDot;
    std::string m_UnusedDot;
    std::vector<std::string> m_Images;

    std::vector<std::shared_ptr<IGfxImage2D>> m_Pages;
    std::vector<std::shared_ptr<IGfxImage2D>> m_Dots;
    float m_PagePosition = 0.0f;
    bool m_Animating = false;
    bool m_Dragging = false;
    bool m_Pressed = false;
    vec2 m_DragStart;
    float m_DragStartPage = 0.0f;
    float m_SwipeSpeed = 0.0f;
    float m_TransitionStart = 0.0f;
    float m_TransitionEnd = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionElapsed = 0.0f;
    float m_Countdown = 0.0f;
};

} // namespace Kelvo
