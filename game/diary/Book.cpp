#include "game/diary/Book.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/diary/BookPage.h"
#include "game/hidden_object/HintSystem.h"
#include "graphics/interface/IGfxRenderer.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBook, 0)

namespace {

constexpr float kMinPageFlipTime = 0.1f;
constexpr float kSwitcherFadeTime = 0.1f;
constexpr float kCrossHalfSize = 15.0f;

} // namespace

bool CBook::DeclareClass(CClassDeclaration<CBook>& c)
{
    using C = CBook;
    c.Group("Book pages settings");
    c.Field<&C::m_Pages>("Pages")
        .Describe("The number of pages must be even. Page with index 0 must be front cover or empty. First page "
                  "inside the book must have index 1. Page with last index must be back cover or empty. Every page "
                  "visible on the left side of the book must have odd index and every page on the right side must "
                  "have even index.");
    c.Group("");
    c.Field<&C::m_Switchers>("Page switchers");
    c.Group("Book pages settings");
    c.Field<&C::m_PageFlipTime>("Page flip time");
    c.Field<&C::m_CurrentPage>("Current page number");
    c.Field<&C::m_AllowClosingOnFrontCover>("Allow closing on front cover")
        .Describe("If this option is disabled then the book cannot be closed on front cover (but it can be opened if "
                  "it is closed at start at front cover)");
    c.Field<&C::m_AllowClosingOnBackCover>("Allow closing on back cover")
        .Describe("If this option is disabled then the book cannot be closed on back cover (but it can be opened if "
                  "it is closed at start at back cover)");
    c.Group("Custom book positions");
    c.Field<&C::m_UseCustomPositions>("Use custom positions");
    c.Field<&C::m_FrontCoverPosition>("On front cover").Describe("Red cross position");
    c.Field<&C::m_NormalPagePosition>("On normal page").Describe("Green cross position");
    c.Field<&C::m_BackCoverPosition>("On back cover").Describe("Blue cross position");
    c.Group("");
    return true;
}

CBook::CBook() = default;

CBook::~CBook() = default;

int32_t CBook::GetLeftPageIndex() const
{
    return m_CurrentPage % 2 == 0 ? m_CurrentPage - 1 : m_CurrentPage;
}

int32_t CBook::GetRightPageIndex() const
{
    return m_CurrentPage % 2 == 0 ? m_CurrentPage : m_CurrentPage + 1;
}

int32_t CBook::GetOtherSideIndex(int32_t index)
{
    return index % 2 == 0 ? index + 1 : index - 1;
}

bool CBook::IsValidPageIndex(int32_t index) const
{
    return index >= 0 && index < GetPageCount();
}

bool CBook::HasNextSpread() const
{
    return IsValidPageIndex(GetRightPageIndex() + 1);
}

bool CBook::HasPreviousSpread() const
{
    return IsValidPageIndex(GetLeftPageIndex() - 1);
}

std::shared_ptr<CBookPage> CBook::GetPage(int32_t index) const
{
    return IsValidPageIndex(index) ? m_Pages[static_cast<size_t>(index)].Get() : nullptr;
}

std::vector<std::shared_ptr<CBookPage>> CBook::ExistingPages() const
{
    std::vector<std::shared_ptr<CBookPage>> pages;
    for (const reference_ptr<CBookPage>& entry : m_Pages)
        if (std::shared_ptr<CBookPage> page = entry.Get())
            pages.push_back(page);
    return pages;
}

std::vector<std::shared_ptr<CBookPageSwitcher>> CBook::ExistingSwitchers() const
{
    std::vector<std::shared_ptr<CBookPageSwitcher>> switchers;
    for (const reference_ptr<CBookPageSwitcher>& entry : m_Switchers)
        if (std::shared_ptr<CBookPageSwitcher> switcher = entry.Get())
            switchers.push_back(switcher);
    return switchers;
}

bool CBook::BothExist(int32_t first, int32_t second) const
{
    return GetPage(first) && GetPage(second);
}

// ---- load, fields, update ----

void CBook::OnLoad()
{
    CPanel::OnLoad();
    if (m_CurrentPage < 0 || m_CurrentPage >= GetPageCount())
        m_CurrentPage = 0;
    if (m_PageFlipTime <= kMinPageFlipTime)
        m_PageFlipTime = kMinPageFlipTime;
    const std::shared_ptr<CBook> self = SelfAs<CBook>();
    const int32_t left = GetLeftPageIndex();
    const int32_t right = GetRightPageIndex();
    for (int32_t i = 0; i < GetPageCount(); ++i) {
        std::shared_ptr<CBookPage> page = GetPage(i);
        if (!page)
            continue;
        page->SetPageIndex(i);
        page->SetTurnDuration(m_PageFlipTime);
        page->SetBook(self);
        const bool open = i == left || i == right;
        page->SetActive(open);
        if (open)
            page->SetVisited(true);
    }
    for (const std::shared_ptr<CBookPageSwitcher>& switcher : ExistingSwitchers())
        switcher->SetBook(self);
    ApplyCustomPosition();
    RefreshPageVisibility();
    RefreshSwitchers(HasPreviousSpread(), HasNextSpread());
}

void CBook::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (IsField<&CBook::m_CurrentPage>(field)) {
        const int32_t count = GetPageCount();
        int32_t corrected = m_CurrentPage;
        if (m_CurrentPage >= count && m_CurrentPage != 0)
            corrected = count > 0 ? count - 1 : 0;
        else if (m_CurrentPage < 0)
            corrected = 0;
        if (corrected != m_CurrentPage) {
            // Reported as changed again; the nested call refreshes the book.
            m_CurrentPage = corrected;
            NotifyPropertyChanged(field);
            return;
        }
        ApplyCustomPosition();
        RefreshPageVisibility();
        RefreshSwitchers(HasPreviousSpread(), HasNextSpread());
    } else if (IsField<&CBook::m_UseCustomPositions>(field) || IsField<&CBook::m_FrontCoverPosition>(field) ||
               IsField<&CBook::m_NormalPagePosition>(field) || IsField<&CBook::m_BackCoverPosition>(field)) {
        ApplyCustomPosition();
    }
}

void CBook::Update(float seconds)
{
    CPanel::Update(seconds);
    AdvanceGlide(seconds);
}

void CBook::AdvanceGlide(float seconds)
{
    if (!m_IsMoving)
        return;
    m_MoveTime += seconds;
    float progress = m_PageFlipTime > 0.0f ? m_MoveTime / m_PageFlipTime : 1.0f;
    if (progress >= 1.0f) {
        progress = 1.0f;
        m_IsMoving = false;
    }
    SetPosition(m_MoveStart + (m_MoveTarget - m_MoveStart) * progress);
}

bool CBook::IsBusy(float& key)
{
    return m_IsMoving || CPanel::IsBusy(key);
}

void CBook::FinishAnimations()
{
    CPanel::FinishAnimations();
    if (m_IsMoving)
        AdvanceGlide(m_PageFlipTime);
}

void CBook::PrepareRender()
{
    CPanel::PrepareRender();
    if (!m_UseCustomPositions || !IsInToolsMap())
        return;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (!renderer)
        return;
    const struct
    {
        vec2 position;
        color colour;
    } crosses[] = {
        {m_FrontCoverPosition, color{1.0f, 0.0f, 0.0f, 1.0f}},
        {m_NormalPagePosition, color{0.0f, 1.0f, 0.0f, 1.0f}},
        {m_BackCoverPosition, color{0.0f, 0.0f, 1.0f, 1.0f}},
    };
    const vec2 down{kCrossHalfSize, kCrossHalfSize};
    const vec2 up{kCrossHalfSize, -kCrossHalfSize};
    for (const auto& cross : crosses) {
        renderer->DrawDebugLine(ParentToGlobal(cross.position + down, false),
                                ParentToGlobal(cross.position - down, false), cross.colour);
        renderer->DrawDebugLine(ParentToGlobal(cross.position + up, false),
                                ParentToGlobal(cross.position - up, false), cross.colour);
    }
}

// ---- the three refresh steps ----

void CBook::ApplyCustomPosition()
{
    if (!m_UseCustomPositions)
        return;
    if (m_CurrentPage == 0)
        SetPosition(m_FrontCoverPosition);
    else if (m_CurrentPage == GetPageCount() - 1)
        SetPosition(m_BackCoverPosition);
    else
        SetPosition(m_NormalPagePosition);
}

void CBook::RefreshPageVisibility()
{
    // Right pages from the open spread on and left pages up to it stay shown as two stacks.
    for (int32_t i = 0; i < GetPageCount(); ++i)
        if (std::shared_ptr<CBookPage> page = GetPage(i))
            page->SetVisible(i % 2 == 0 ? i >= m_CurrentPage : i <= m_CurrentPage);
}

void CBook::RefreshSwitchers(bool previousExists, bool nextExists)
{
    const int32_t count = GetPageCount();
    const int32_t left = GetLeftPageIndex();
    const int32_t right = GetRightPageIndex();
    for (const std::shared_ptr<CBookPageSwitcher>& switcher : ExistingSwitchers()) {
        bool shown = false;
        switch (switcher->GetSwitcherType()) {
        case 0:
            shown = nextExists && right != 0 && right != count - 2;
            break;
        case 1:
            shown = previousExists && left != count - 1 && left != 1;
            break;
        default:
            continue;
        }
        if (shown)
            switcher->FadeIn(kSwitcherFadeTime);
        else
            switcher->FadeOut(kSwitcherFadeTime);
        if (switcher->IsInToolsMap())
            switcher->SetAlpha(shown ? 1.0f : 0.0f);
    }
}

// ---- turns ----

void CBook::StartGlide(const vec2& from, const vec2& to, float startTime)
{
    m_MoveStart = from;
    m_MoveTarget = to;
    m_IsMoving = true;
    m_MoveTime = startTime;
}

void CBook::HideSpreadPages(int32_t first, int32_t second)
{
    if (std::shared_ptr<CBookPage> page = GetPage(first))
        page->OnPageHidden();
    if (std::shared_ptr<CBookPage> page = GetPage(second))
        page->OnPageHidden();
    FadeOutSwitchers();
}

void CBook::TurnForward()
{
    if (IsAnyPageTurningBackward() || IsAnyPageDragged())
        return;
    int32_t i = GetRightPageIndex();
    int32_t j = i + 1;
    if (!BothExist(i, j))
        return;
    // Repeated clicks start the following leaves while earlier ones still turn.
    while (GetPage(i)->IsTurningForward() || GetPage(j)->IsTurningForward()) {
        i += 2;
        j += 2;
        if (!BothExist(i, j))
            return;
    }
    const bool closing = j == GetPageCount() - 1;
    if (closing && !m_AllowClosingOnBackCover)
        return;
    if (m_UseCustomPositions) {
        if (i == 0)
            StartGlide(m_FrontCoverPosition, m_NormalPagePosition, 0.0f);
        else if (closing)
            StartGlide(m_NormalPagePosition, m_BackCoverPosition, 0.0f);
    }
    GetPage(i)->StartTurnForward();
    GetPage(j)->StartTurnForward();
    if (IsOtherLeafTurning(i))
        return;
    HideSpreadPages(i, i - 1);
}

void CBook::TurnBackward()
{
    if (IsAnyPageTurningForward() || IsAnyPageDragged())
        return;
    int32_t n = GetLeftPageIndex();
    int32_t m = n - 1;
    if (!BothExist(n, m))
        return;
    while (GetPage(n)->IsTurningBackward() || GetPage(m)->IsTurningBackward()) {
        n -= 2;
        m -= 2;
        if (!BothExist(n, m))
            return;
    }
    const bool closing = m == 0;
    if (closing && !m_AllowClosingOnFrontCover)
        return;
    if (m_UseCustomPositions) {
        if (!closing && n == GetPageCount() - 1)
            StartGlide(m_BackCoverPosition, m_NormalPagePosition, 0.0f);
        else if (closing)
            StartGlide(m_NormalPagePosition, m_FrontCoverPosition, 0.0f);
    }
    GetPage(n)->StartTurnBackward();
    GetPage(m)->StartTurnBackward();
    if (IsOtherLeafTurning(n))
        return;
    HideSpreadPages(n, n + 1);
}

void CBook::FinishLeafTurn(int32_t index, bool lands)
{
    if (!IsValidPageIndex(index) || !lands)
        return;
    m_CurrentPage = index;
    if (IsOtherLeafTurning(index) || IsAnyPageDragged())
        return;
    if (std::shared_ptr<CBookPage> page = GetPage(GetLeftPageIndex()))
        page->OnPageShown();
    if (std::shared_ptr<CBookPage> page = GetPage(GetRightPageIndex()))
        page->OnPageShown();
    // The side that turned away is hidden, as a loaded book has it, not
    // left shown at no width.
    RefreshPageVisibility();
    RefreshSwitchers(HasPreviousSpread(), HasNextSpread());
}

bool CBook::AnyPage(bool (CBookPage::*test)() const) const
{
    const auto pages = ExistingPages();
    return std::any_of(pages.begin(), pages.end(), [test](const auto& page) { return (*page.*test)(); });
}

bool CBook::IsAnyPageTurningForward() const
{
    return AnyPage(&CBookPage::IsTurningForward);
}

bool CBook::IsAnyPageTurningBackward() const
{
    return AnyPage(&CBookPage::IsTurningBackward);
}

bool CBook::IsAnyPageDragged() const
{
    return AnyPage(&CBookPage::IsDragged);
}

bool CBook::IsOtherLeafTurning(int32_t index) const
{
    const int32_t other = GetOtherSideIndex(index);
    for (int32_t i = 0; i < GetPageCount(); ++i) {
        if (i == index || i == other)
            continue;
        if (std::shared_ptr<CBookPage> page = GetPage(i); page && page->IsTurning())
            return true;
    }
    return false;
}

// ---- drags ----

bool CBook::CanDragPage(int32_t index)
{
    if (IsAnyPageDragged())
        return false;
    const int32_t count = GetPageCount();
    if (index == 1)
        return m_AllowClosingOnFrontCover && GetPage(0) != nullptr;
    if (index == count - 2)
        return m_AllowClosingOnBackCover && GetPage(count - 1) != nullptr;
    return true;
}

void CBook::BeginPageDrag(int32_t index, bool rightPage)
{
    if (IsAnyPageDragged() || IsAnyPageTurningForward() || IsAnyPageTurningBackward())
        return;
    HideSpreadPages(index, rightPage ? index - 1 : index + 1);
}

void CBook::DragLeaf(int32_t index, float progress, bool forward)
{
    for (int32_t side : {index, GetOtherSideIndex(index)}) {
        if (std::shared_ptr<CBookPage> page = GetPage(side)) {
            page->SetVisible(true);
            page->ApplyTurnScale(progress, forward);
        }
    }
    for (const std::shared_ptr<CBookPage>& page : ExistingPages())
        if (page->IsTurning())
            page->SetTurnTime(std::max(page->GetTurnTime(), progress * page->GetTurnDuration()));
    if (!m_UseCustomPositions)
        return;
    const int32_t count = GetPageCount();
    if (index == 1)
        SetPosition(m_NormalPagePosition + (m_FrontCoverPosition - m_NormalPagePosition) * progress);
    else if (index == 0)
        SetPosition(m_FrontCoverPosition + (m_NormalPagePosition - m_FrontCoverPosition) * progress);
    else if (index == count - 2)
        SetPosition(m_NormalPagePosition + (m_BackCoverPosition - m_NormalPagePosition) * progress);
    else if (index == count - 1)
        SetPosition(m_BackCoverPosition + (m_NormalPagePosition - m_BackCoverPosition) * progress);
}

void CBook::ReleaseLeaf(int32_t index, float progress, bool forward, bool flick)
{
    for (int32_t side : {index, GetOtherSideIndex(index)})
        if (std::shared_ptr<CBookPage> page = GetPage(side))
            page->SetTurnState(progress, forward, flick);
    std::shared_ptr<CBookPage> page = GetPage(index);
    if (!m_UseCustomPositions || !page)
        return;
    const int32_t count = GetPageCount();
    const bool backward = page->IsTurningBackward();
    if (index == 0 || index == 1) {
        if (backward)
            StartGlide(m_NormalPagePosition, m_FrontCoverPosition, page->GetTurnTime());
        else
            StartGlide(m_FrontCoverPosition, m_NormalPagePosition, page->GetTurnTime());
    } else if (index == count - 2 || index == count - 1) {
        if (backward)
            StartGlide(m_BackCoverPosition, m_NormalPagePosition, page->GetTurnTime());
        else
            StartGlide(m_NormalPagePosition, m_BackCoverPosition, page->GetTurnTime());
    }
}

// ---- questions of the switchers ----

bool CBook::IsActivePageHintTarget() const
{
    std::shared_ptr<CHintSystem> hints = CHintSystem::GetInstance();
    if (!hints)
        return false;
    for (const std::shared_ptr<CBookPage>& page : ExistingPages())
        if (page->IsActive() && hints->CanHintItem(page))
            return true;
    return false;
}

bool CBook::IsPageNeededFromCurrent() const
{
    for (int32_t i = std::max(m_CurrentPage, 0); i < GetPageCount(); ++i)
        if (std::shared_ptr<CBookPage> page = GetPage(i); page && page->IsNeeded())
            return true;
    return false;
}

bool CBook::IsPageNeededBeforeCurrent() const
{
    for (int32_t i = 0; i < m_CurrentPage && i < GetPageCount(); ++i)
        if (std::shared_ptr<CBookPage> page = GetPage(i); page && page->IsNeeded())
            return true;
    return false;
}

} // namespace Kelvo
