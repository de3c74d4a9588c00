// One side of one leaf of a book, and the switchers that turn a book a spread
// at a time. A page narrows to nothing or widens from nothing to animate its
// side of a turn (its pivot is expected at the spine), turns the book when
// clicked, follows drags across the spine and remembers having been shown.
// Neither holds its book: the book links them when it loads.
#pragma once

#include "game/objects/GameObject.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class CBook;

class CBookPage : public CPanel
{
    KELVO_DECLARE_CLASS(CBookPage, CPanel)

public:
    CBookPage();
    ~CBookPage() override;

    // Nothing while a turn runs or before the book numbered the page.
    void StartTurnForward();
    void StartTurnBackward();
    // A slow release before the middle reverses the turn from the mirrored progress.
    void SetTurnState(float progress, bool forward, bool flick);
    void ApplyTurnScale(float progress, bool forward);
    void OnPageShown();
    void OnPageHidden();
    // Something on the page is a hint target, or it is required and unseen.
    bool IsNeeded();
    void SetBook(const std::shared_ptr<CBook>& book);

    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    // Turns and drags only: the panel's own update does not run through a page.
    void Update(float seconds) override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;

    bool IsTurningForward() const { return m_TurningForward; }
    bool IsTurningBackward() const { return m_TurningBackward; }
    bool IsTurning() const { return m_TurningForward || m_TurningBackward; }
    bool IsDragged() const { return m_Dragged; }
    float GetTurnTime() const { return m_TurnTime; }
    void SetTurnTime(float seconds) { m_TurnTime = seconds; }
    float GetTurnDuration() const { return m_TurnDuration; }
    void SetTurnDuration(float seconds) { m_TurnDuration = seconds; }
    int32_t GetPageIndex() const { return m_PageIndex; }
    void SetPageIndex(int32_t index) { m_PageIndex = index; }
    bool IsActive() const { return m_Active; }
    void SetActive(bool active) { m_Active = active; }
    bool IsVisited() const { return m_Visited; }
    void SetVisited(bool visited) { m_Visited = visited; }

private:
    struct SDragMeasure
    {
        vec2 delta{0.0f, 0.0f};
        float progress = 0.0f;
        bool forward = true;
    };

    void StartTurn(bool forward);
    // Movement since the drag started, and progress and direction by the page's side.
    SDragMeasure MeasureDrag(const SDragGestureEventInfo& info);
    void ReleaseDrag(SDragGestureEventInfo& info);

    bool m_Required = false;
    bool m_Visited = false;
    bool m_TurningForward = false;
    bool m_TurningBackward = false;
    float m_TurnTime = 0.0f;
    float m_TurnDuration = 0.0f;
    int32_t m_PageIndex = -1;
    std::weak_ptr<CBook> m_Book;
    vec2 m_DragStart{0.0f, 0.0f};
    bool m_Dragged = false;
    float m_DragTime = 0.0f;
    bool m_Active = false;
};

class CBookPageSwitcher : public CGameObject
{
    KELVO_DECLARE_CLASS(CBookPageSwitcher, CGameObject)

public:
    CBookPageSwitcher();
    ~CBookPageSwitcher() override;

    void SetBook(const std::shared_ptr<CBook>& book);
    int32_t GetSwitcherType() const { return m_SwitcherType; }

    void OnClick(int32_t kind, const vec2& position) override;
    // A faded-out switcher stays in the scene, visible and fully transparent.
    void HandleFadeOutFinished() override;
    // Whether turning this way leads to a page that needs the player.
    bool IsUseAvailable() override;

private:
    int32_t m_SwitcherType = 0;
    std::weak_ptr<CBook> m_Book;
};

} // namespace Kelvo
