#include "game/diary/DiaryTab.h"

#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/diary/Diary.h"
#include "game/diary/DiaryPage.h"
#include "game/diary/DiaryPageGenerator.h"
#include "game/diary/DiaryPageNumber.h"
#include "logic/actions/CustomAction.h"
#include "scenario/Scenario.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CDiaryTab, 0)

bool CDiaryTab::DeclareClass(CClassDeclaration<CDiaryTab>& c)
{
    using C = CDiaryTab;
    c.Field<&C::m_SwitchPageScenario>("Switch page scenario").Describe("Select a scenario to be played on page flip.");
    c.Field<&C::m_ActivePageWidget>("Active page widget").Describe("Select a widget to attach the active page to.");
    c.Field<&C::m_AllPagesWidget>("All pages widget").Describe("Select a widget to attach the all pages to.");
    c.Field<&C::m_ContentChangedScenario>("Content changed scenario")
        .Describe("Select a scenario to be played when new content is available.");
    c.Field<&C::m_TemplatePage>("Template page");
    c.Field<&C::m_CurrentPage>("current_page").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_QuitActions>("Quit actions");
    c.EventField("OnFirstPageReached");
    c.EventField("OnLastPageReached");
    c.EventField("OnFirstPageLeaved");
    c.EventField("OnLastPageLeaved");
    // Raised when a page joins the list; declared so that maps can attach actions to it.
    c.EventField("OnContentChanged");
    c.Function("SwitchPages", &C::SwitchPages);
    c.Function("ShowNextPage", &C::ShowNextPage);
    c.Function("ShowPreviousPage", &C::ShowPreviousPage);
    return true;
}

CDiaryTab::CDiaryTab() = default;

CDiaryTab::~CDiaryTab() = default;

// ---- the generator and the page list ----

std::shared_ptr<IDiaryPageGenerator> CDiaryTab::GetGenerator() const
{
    return std::dynamic_pointer_cast<IDiaryPageGenerator>(m_PageGenerator.Get());
}

void CDiaryTab::FindPageGenerator()
{
    m_PageGenerator.Reset();
    for (int i = 0; i < GetChildCount(); ++i) {
        std::shared_ptr<CHierarchyObject> child = GetChild(i);
        if (std::dynamic_pointer_cast<IDiaryPageGenerator>(child)) {
            m_PageGenerator = reference_ptr<CHierarchyObject>(child);
            return;
        }
    }
}

void CDiaryTab::CollectPages()
{
    if (GetGenerator())
        return;
    m_AllPages.clear();
    m_UnlockedPages.clear();
    std::vector<std::shared_ptr<CDiaryPage>> pages;
    CollectDescendants(pages);
    for (const std::shared_ptr<CDiaryPage>& page : pages)
        m_AllPages.emplace_back(page);
    if (!IsToolMap()) {
        for (const reference_ptr<CDiaryPage>& page : m_AllPages)
            if (std::shared_ptr<CDiaryPage> resolved = page.Get(); resolved && resolved->IsUnlocked())
                m_UnlockedPages.push_back(page);
        // Pages that do not resolve sort as equal to every other.
        std::sort(m_UnlockedPages.begin(), m_UnlockedPages.end(),
                  [](const reference_ptr<CDiaryPage>& a, const reference_ptr<CDiaryPage>& b) {
                      std::shared_ptr<CDiaryPage> first = a.Get();
                      std::shared_ptr<CDiaryPage> second = b.Get();
                      return first && second && first->GetPageNumber() < second->GetPageNumber();
                  });
        NumberPages();
    }
    m_PageCount = IsToolMap() ? 0 : static_cast<int32_t>(m_UnlockedPages.size());
}

const std::vector<reference_ptr<CDiaryPage>>& CDiaryTab::GetPageList() const
{
    return IsToolMap() ? m_AllPages : m_UnlockedPages;
}

void CDiaryTab::EnsureCurrentPage()
{
    if (!GetGenerator() && m_CurrentPage < 0 && !GetPageList().empty())
        m_CurrentPage = 0;
}

void CDiaryTab::NumberPages()
{
    if (GetGenerator())
        return;
    m_PageCount = static_cast<int32_t>(m_UnlockedPages.size());
    for (size_t i = 0; i < m_UnlockedPages.size(); ++i)
        if (std::shared_ptr<CDiaryPage> page = m_UnlockedPages[i].Get())
            page->SetPageNumber(static_cast<int32_t>(i));
}

// ---- lookups ----

int32_t CDiaryTab::GetCurrentPageIndex()
{
    std::shared_ptr<IDiaryPageGenerator> generator = GetGenerator();
    return generator ? generator->GetCurrentPageIndex() : m_CurrentPage;
}

int32_t CDiaryTab::GetPageCount()
{
    std::shared_ptr<IDiaryPageGenerator> generator = GetGenerator();
    return generator ? generator->GetPageCount() : m_PageCount;
}

bool CDiaryTab::HasCurrentPage()
{
    return GetCurrentPageIndex() >= 0;
}

bool CDiaryTab::HasNextPage()
{
    if (std::shared_ptr<IDiaryPageGenerator> generator = GetGenerator())
        return generator->GetCurrentPageIndex() < generator->GetPageCount() - 1;
    return m_CurrentPage + 1 < static_cast<int32_t>(GetPageList().size());
}

bool CDiaryTab::HasPreviousPage()
{
    if (std::shared_ptr<IDiaryPageGenerator> generator = GetGenerator())
        return generator->GetCurrentPageIndex() != 0;
    return m_CurrentPage > 0;
}

std::shared_ptr<CScenario> CDiaryTab::GetContentChangedScenario() const
{
    return m_ContentChangedScenario.Get();
}

std::shared_ptr<CDiary> CDiaryTab::GetDiary()
{
    if (m_Diary.IsNull())
        m_Diary = reference_ptr<CDiary>(FindAncestorOfClass<CDiary>(*this));
    return m_Diary.Get();
}

void CDiaryTab::ShowInDiary()
{
    if (std::shared_ptr<CDiary> diary = GetDiary())
        diary->ShowTab(SelfAs<CDiaryTab>());
}

void CDiaryTab::ShowTemplatePage()
{
    if (std::shared_ptr<CWidget> page = m_TemplatePage.Get()) {
        page->SetVisible(true);
        page->SetAlpha(1.0f);
    }
}

bool CDiaryTab::HasPendingQuitActions()
{
    return m_QuitActions.Get() && !m_QuitActionsDone && IsVisibleInTree();
}

// ---- turning ----

void CDiaryTab::PlaySwitchPageScenario()
{
    if (std::shared_ptr<CScenario> scenario = m_SwitchPageScenario.Get())
        scenario->Play();
}

void CDiaryTab::ShowNextPage()
{
    TurnPage(1);
}

void CDiaryTab::ShowPreviousPage()
{
    TurnPage(-1);
}

void CDiaryTab::TurnPage(int32_t step)
{
    if (std::shared_ptr<IDiaryPageGenerator> generator = GetGenerator()) {
        generator->SetRequestedPageIndex(generator->GetRequestedPageIndex() + step);
        PlaySwitchPageScenario();
        return;
    }
    if (!HasCurrentPage()) {
        EnsureCurrentPage();
        PlaySwitchPageScenario();
        return;
    }
    std::shared_ptr<CScenario> scenario = m_SwitchPageScenario.Get();
    // Without a switch scenario, or while it plays, the tab does not turn.
    const bool canTurn = step > 0 ? HasNextPage() : HasPreviousPage();
    if (!canTurn || !scenario || scenario->IsPlaying())
        return;
    m_CurrentPage += step;
    if (step > 0 && m_CurrentPage == 1)
        FireActionList("OnFirstPageLeaved");
    if (step < 0 && m_CurrentPage >= 0 && m_CurrentPage == static_cast<int32_t>(m_UnlockedPages.size()) - 2)
        FireActionList("OnLastPageLeaved");
    PlaySwitchPageScenario();
}

void CDiaryTab::SwitchPages()
{
    if (std::shared_ptr<IDiaryPageGenerator> generator = GetGenerator()) {
        int32_t requested = generator->GetRequestedPageIndex();
        requested = requested < 0 ? 0 : std::min(requested, generator->GetPageCount() - 1);
        generator->SetRequestedPageIndex(requested);
        if (requested != generator->GetCurrentPageIndex())
            generator->ShowPage(requested);
        UpdatePageNumberLabels(SelfAs<CHierarchyObject>());
        return;
    }
    UpdatePageNumberLabels(SelfAs<CHierarchyObject>());
    auto active = std::dynamic_pointer_cast<CHierarchyObject>(m_ActivePageWidget.Get());
    auto all = std::dynamic_pointer_cast<CHierarchyObject>(m_AllPagesWidget.Get());
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!active || !all || !map || m_CurrentPage < 0)
        return;
    while (active->GetChildCount() > 0) {
        const int before = active->GetChildCount();
        MoveUnderFreeName(active->GetChild(0), all, false);
        // A child the map refuses to move would hold the loop.
        if (active->GetChildCount() >= before)
            break;
    }
    const std::vector<reference_ptr<CDiaryPage>>& pages = GetPageList();
    if (m_CurrentPage < static_cast<int32_t>(pages.size()))
        if (std::shared_ptr<CDiaryPage> page = pages[static_cast<size_t>(m_CurrentPage)].Get())
            MoveUnderFreeName(page, active, false);
    if (m_CurrentPage == 0)
        FireActionList("OnFirstPageReached");
    if (m_CurrentPage == static_cast<int32_t>(m_UnlockedPages.size()) - 1 || m_UnlockedPages.empty())
        FireActionList("OnLastPageReached");
}

bool CDiaryTab::GoToPage(const reference_ptr<CDiaryPage>& page)
{
    if (GetGenerator())
        return false;
    const int32_t old = m_CurrentPage;
    bool found = false;
    const std::vector<reference_ptr<CDiaryPage>>& pages = GetPageList();
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].GetId() == page.GetId()) {
            m_CurrentPage = static_cast<int32_t>(i);
            SwitchPages();
            found = true;
            break;
        }
    if (m_CurrentPage != old) {
        if (old == static_cast<int32_t>(m_UnlockedPages.size()) - 1)
            FireActionList("OnLastPageLeaved");
        if (old == 0)
            FireActionList("OnFirstPageLeaved");
    }
    return found;
}

bool CDiaryTab::GoToPageIndex(int32_t index)
{
    if (std::shared_ptr<IDiaryPageGenerator> generator = GetGenerator()) {
        generator->ShowPage(index);
        UpdatePageNumberLabels(SelfAs<CHierarchyObject>());
        return true;
    }
    if (index < 0 || index >= static_cast<int32_t>(GetPageList().size()))
        return false;
    m_CurrentPage = index;
    PlaySwitchPageScenario();
    return true;
}

void CDiaryTab::AddContent(const reference_ptr<CDiaryPage>& page)
{
    if (GetGenerator()) {
        UpdatePageNumberLabels(SelfAs<CHierarchyObject>());
    } else if (std::none_of(m_UnlockedPages.begin(), m_UnlockedPages.end(),
                            [&](const reference_ptr<CDiaryPage>& listed) { return listed.GetId() == page.GetId(); })) {
        // A page unlocked in play comes last, whatever its number.
        m_UnlockedPages.push_back(page);
        EnsureCurrentPage();
        SwitchPages();
        NumberPages();
        FireActionList("OnContentChanged");
    }
    if (std::shared_ptr<CDiary> diary = GetDiary())
        diary->OpenPage(SelfAs<CDiaryTab>(), page.Get());
}

// ---- life cycle ----

void CDiaryTab::OnLoad()
{
    CWidget::OnLoad();
    if (m_Activated)
        return;
    FindPageGenerator();
    CollectPages();
    EnsureCurrentPage();
}

void CDiaryTab::OnHierarchyActivated()
{
    CWidget::OnHierarchyActivated();
    if (m_Activated)
        return;
    SwitchPages();
    std::shared_ptr<IDiaryPageGenerator> generator = GetGenerator();
    const int32_t index = generator ? generator->GetCurrentPageIndex() : m_CurrentPage;
    const int32_t count = generator ? generator->GetPageCount() : static_cast<int32_t>(m_UnlockedPages.size());
    if (generator)
        FireActionList(index <= 0 ? "OnFirstPageReached" : "OnFirstPageLeaved");
    else
        FireActionList(index > 0 ? "OnFirstPageLeaved" : "OnFirstPageReached");
    FireActionList(index == count - 1 || count == 0 ? "OnLastPageReached" : "OnLastPageLeaved");
    m_Activated = true;
}

bool CDiaryTab::IsBusy(float& key)
{
    return HasPendingQuitActions() || CWidget::IsBusy(key);
}

void CDiaryTab::FinishAnimations()
{
    CWidget::FinishAnimations();
    if (!HasPendingQuitActions())
        return;
    m_QuitActions.Get()->Trigger(false);
    m_QuitActionsDone = true;
}

} // namespace Kelvo
