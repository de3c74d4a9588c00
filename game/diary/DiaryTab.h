// One section of the diary: the pages below it that are unlocked, in page
// order, one of them current. A turn request changes the current page and
// plays the switch scenario; the scenario calls "SwitchPages" when the page
// should change, which attaches the current page under the active-page
// widget and the others under the all-pages widget. A page generator among
// the tab's children owns the pages instead.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/actions/DiaryTargets.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CCustomAction;
class CDiary;
class CDiaryPage;
class CScenario;
class IDiaryPageGenerator;

class CDiaryTab : public CWidget, public IDiaryTabPages
{
    KELVO_DECLARE_CLASS(CDiaryTab, CWidget)

public:
    CDiaryTab();
    ~CDiaryTab() override;

    void ShowNextPage() override;
    void ShowPreviousPage() override;
    // False for a page that is not listed, and always with a generator.
    virtual bool GoToPage(const reference_ptr<CDiaryPage>& page);
    virtual bool GoToPageIndex(int32_t index);
    bool HasNextPage() override;
    bool HasPreviousPage() override;
    void SwitchPages() override;
    virtual void PlaySwitchPageScenario();
    // Takes an unlocked page into the list and hands it to the diary.
    virtual void AddContent(const reference_ptr<CDiaryPage>& page);
    // The nearest diary above the tab, searched once.
    virtual std::shared_ptr<CDiary> GetDiary();

    void ShowInDiary() override;
    int32_t GetCurrentPageIndex();
    int32_t GetPageCount();
    bool HasCurrentPage();
    std::shared_ptr<CScenario> GetContentChangedScenario() const;
    // Shows the template page (for the diary showing this tab).
    void ShowTemplatePage();
    bool HasPendingQuitActions();
    // The page list: every page on a tools map, the unlocked ones in play.
    const std::vector<reference_ptr<CDiaryPage>>& GetPageList() const;

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void OnHierarchyActivated() override;
    void OnLoad() override;

private:
    std::shared_ptr<IDiaryPageGenerator> GetGenerator() const;
    // One page forward (1) or back (-1).
    void TurnPage(int32_t step);
    void FindPageGenerator();
    void CollectPages();
    void EnsureCurrentPage();
    void NumberPages();
    bool IsToolMap() const { return IsInToolsMap(); }

    bool m_Activated = false;
    reference_ptr<CHierarchyObject> m_PageGenerator;
    reference_ptr<CDiary> m_Diary;
    std::vector<reference_ptr<CDiaryPage>> m_AllPages;
    std::vector<reference_ptr<CDiaryPage>> m_UnlockedPages;
    int32_t m_CurrentPage = -1;
    reference_ptr<CScenario> m_SwitchPageScenario;
    reference_ptr<IHierarchyObject> m_ActivePageWidget;
    reference_ptr<IHierarchyObject> m_AllPagesWidget;
    reference_ptr<CWidget> m_TemplatePage;
    reference_ptr<CScenario> m_ContentChangedScenario;
    reference_ptr<CCustomAction> m_QuitActions;
    bool m_QuitActionsDone = false;
    int32_t m_PageCount = 0;
};

} // namespace Kelvo
