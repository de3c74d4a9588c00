// A panel that binds a list of pages into a book. Even pages lie on the
// right, odd pages on the left; page 0 is the front cover, the last page the
// back cover. Clicks, switchers and drags turn leaves, several at a time; the
// current page number changes only when a leaf lands. The book can refuse to
// close on either cover and glides between three positions while a cover turns.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CBookPage;
class CBookPageSwitcher;

class CBook : public CPanel
{
    KELVO_DECLARE_CLASS(CBook, CPanel)

public:
    CBook();
    ~CBook() override;

    int32_t GetLeftPageIndex() const;
    int32_t GetRightPageIndex() const;
    static int32_t GetOtherSideIndex(int32_t index);
    bool IsValidPageIndex(int32_t index) const;
    bool HasNextSpread() const;
    bool HasPreviousSpread() const;

    // Called by the pages and switchers.
    void TurnForward();
    void TurnBackward();
    void FinishLeafTurn(int32_t index, bool lands);
    bool CanDragPage(int32_t index);
    void BeginPageDrag(int32_t index, bool rightPage);
    void DragLeaf(int32_t index, float progress, bool forward);
    void ReleaseLeaf(int32_t index, float progress, bool forward, bool flick);

    bool IsAnyPageTurningForward() const;
    bool IsAnyPageTurningBackward() const;
    bool IsAnyPageDragged() const;
    // Some page other than the leaf of the index turns either way.
    bool IsOtherLeafTurning(int32_t index) const;
    bool IsActivePageHintTarget() const;
    bool IsPageNeededFromCurrent() const;
    bool IsPageNeededBeforeCurrent() const;

    void RefreshPageVisibility();
    void RefreshSwitchers(bool previousExists, bool nextExists);
    void ApplyCustomPosition();

    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void Update(float seconds) override;
    void PrepareRender() override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;

    int32_t GetCurrentPageNumber() const { return m_CurrentPage; }
    int32_t GetPageCount() const { return static_cast<int32_t>(m_Pages.size()); }
    float GetPageFlipTime() const { return m_PageFlipTime; }
    bool IsMoving() const { return m_IsMoving; }
    // Empty when the index is out of range or its entry does not resolve.
    std::shared_ptr<CBookPage> GetPage(int32_t index) const;

private:
    std::vector<std::shared_ptr<CBookPage>> ExistingPages() const;
    std::vector<std::shared_ptr<CBookPageSwitcher>> ExistingSwitchers() const;
    bool BothExist(int32_t first, int32_t second) const;
    bool AnyPage(bool (CBookPage::*test)() const) const;
    void HideSpreadPages(int32_t first, int32_t second);
    void FadeOutSwitchers() { RefreshSwitchers(false, false); }
    void StartGlide(const vec2& from, const vec2& to, float startTime);
    void AdvanceGlide(float seconds);

    std::vector<reference_ptr<CBookPage>> m_Pages;
    std::vector<reference_ptr<CBookPageSwitcher>> m_Switchers;
    int32_t m_CurrentPage = 0;
    bool m_UseCustomPositions = false;
    vec2 m_FrontCoverPosition{0.0f, 0.0f};
    vec2 m_NormalPagePosition{0.0f, 0.0f};
    vec2 m_BackCoverPosition{0.0f, 0.0f};
    float m_PageFlipTime = 1.0f;
    bool m_IsMoving = false;
    float m_MoveTime = 0.0f;
    vec2 m_MoveStart{0.0f, 0.0f};
    vec2 m_MoveTarget{0.0f, 0.0f};
    bool m_AllowClosingOnFrontCover = true;
    bool m_AllowClosingOnBackCover = true;
};

} // namespace Kelvo
