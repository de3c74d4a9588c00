#include "game/diary/StrategyGuide.h"

#include "core/base/MathUtils.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/filesystem/Stream.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/StreamBlock.h"
#include "game/diary/StrategyGuidePage.h"
#include "widgets/DynamicLabel.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CStrategyGuide, 0)

namespace {

// ClassifyDirection's answers for a flick along x.
constexpr int kTowardsNegativeX = 0;
constexpr int kTowardsPositiveX = 1;
// The custom-data block with the page on show and its instance; the panel's
// own block is kind 1.
constexpr uint32_t kShownPageBlock = 2;

} // namespace

bool CStrategyGuide::DeclareClass(CClassDeclaration<CStrategyGuide>& c)
{
    using C = CStrategyGuide;
    c.Field<&C::m_PageNumberLabel>("Page Number Label");
    c.Field<&C::m_PrevPageWidget>("Prev Page Widget");
    c.Field<&C::m_NextPageWidget>("Next Page Widget");
    c.Field<&C::m_BackToTableWidget>("Back To Table Of Content Widget");
    c.Field<&C::m_TableOfContentsPage>("Table Of Contents Page");
    c.Field<&C::m_TemplatePage>("Template Page");
    c.Field<&C::m_PageFadeTime>("Page Fade Time");
    c.Field<&C::m_ButtonFadeTime>("Button Fade Time");
    c.Field<&C::m_UseFlickGesture>("Use Flick Gesture");
    c.Field<&C::m_DisplayTotalPageCount>("Display Total Page Count")
        .Describe("If set to true, label will add page count to displayed information. \nFormat: "
                  "PageNumber<Page Count Divider>PageCount");
    c.Field<&C::m_PageCountDivider>("Page Count Divider")
        .Describe("Custom divider string used when displaying PageCount.\n Default: ' / ' ");
    c.Function("OnNextWidgetClick", &C::OnNextWidgetClick);
    c.Function("OnPrevWidgetClick", &C::OnPrevWidgetClick);
    c.Function("OnBackToTableWidgetClick", &C::OnBackToTableWidgetClick);
    return true;
}

CStrategyGuide::CStrategyGuide() = default;

CStrategyGuide::~CStrategyGuide() = default;

// ---- pages ----

bool CStrategyGuide::ShowPage(uint32_t index, bool immediate)
{
    if (index >= m_Pages.size())
        return false;
    // A fade left running (the map may have been left mid-turn) would undo
    // an immediate change when it ends: it ends first.
    if (std::shared_ptr<CStrategyGuidePage> shown = m_ShownPage.lock()) {
        if (immediate) {
            shown->StopFade();
            shown->Hide();
        } else {
            shown->FadeOut(m_PageFadeTime);
        }
    }
    std::shared_ptr<CStrategyGuidePage> page = GetPageWidget(index);
    if (page) {
        if (immediate) {
            // Turned away with a fade before a save, it comes back transparent.
            EndFadeOpaque(*page);
            page->ShowDirect();
        } else {
            page->FadeIn(m_PageFadeTime);
        }
    }
    m_CurrentPage = static_cast<int32_t>(index);
    m_ShownPage = page;
    UpdateNavigationButtons(index, immediate);
    UpdatePageNumber(index);
    return true;
}

std::shared_ptr<CStrategyGuidePage> CStrategyGuide::GetPageWidget(uint32_t index)
{
    if (index >= m_Pages.size())
        return nullptr;
    if (!m_Pages[index].m_IsContentPage)
        return m_TableOfContentsPage.Get();
    // Consecutive content pages always land on different instances.
    m_Selector ^= 1;
    std::shared_ptr<CStrategyGuidePage> page = m_Instances[m_Selector].lock();
    FillPage(page, index);
    return page;
}

bool CStrategyGuide::UpdateNavigationButtons(uint32_t index, bool immediate)
{
    if (index >= m_Pages.size())
        return false;
    const bool wanted[] = {index != 0, index + 1 < m_Pages.size(),
                           HasTableOfContents() && m_Pages[index].m_IsContentPage};
    reference_ptr<CWidget>* const widgets[] = {&m_PrevPageWidget, &m_NextPageWidget, &m_BackToTableWidget};
    for (size_t k = 0; k < 3; ++k) {
        std::shared_ptr<CWidget> widget = widgets[k]->Get();
        if (!widget || widget->IsVisibleInTree() == wanted[k])
            continue;
        if (immediate)
            widget->SetVisible(wanted[k]);
        else if (wanted[k])
            widget->FadeIn(m_ButtonFadeTime);
        else
            widget->FadeOut(m_ButtonFadeTime);
    }
    return true;
}

bool CStrategyGuide::UpdatePageNumber(uint32_t index)
{
    std::shared_ptr<CDynamicLabel> label = m_PageNumberLabel.Get();
    if (!label)
        return false;
    std::string text = std::to_string(static_cast<int32_t>(index + 1));
    if (m_DisplayTotalPageCount)
        text += m_PageCountDivider + std::to_string(static_cast<int32_t>(m_Pages.size()));
    label->SetText(text);
    return true;
}

bool CStrategyGuide::ShowTableOfContents(bool immediate)
{
    return HasTableOfContents() && ShowPage(0, immediate);
}

bool CStrategyGuide::HasTableOfContents() const
{
    return m_TableOfContentsPage.Get() != nullptr;
}

void CStrategyGuide::OnNextWidgetClick()
{
    ShowPage(static_cast<uint32_t>(m_CurrentPage + 1), false);
}

void CStrategyGuide::OnPrevWidgetClick()
{
    // Minus one on the first page counts as past the end.
    ShowPage(static_cast<uint32_t>(m_CurrentPage - 1), false);
}

void CStrategyGuide::OnBackToTableWidgetClick()
{
    ShowTableOfContents(false);
}

// ---- flicks ----

void CStrategyGuide::RequestFlickListening(bool deferred)
{
    if (m_UseFlickGesture)
        m_FlickListening.Request(GetSelf(), deferred, IsInToolsMap());
}

void CStrategyGuide::StopFlickListening()
{
    m_FlickListening.Stop(GetSelf());
}

void CStrategyGuide::OnGesture(const std::shared_ptr<CHierarchyObject>& object, SGestureEventInfo* gesture)
{
    if (!gesture || !IsVisibleInTree() || !IsInputEnabled() || IsNoInput() || object ||
        gesture->kind != GESTURE_FLICK || !HitTest(gesture->position.x, gesture->position.y))
        return;
    // Flick records carry their movement.
    const int direction = ClassifyDirection(static_cast<SFlickGestureEventInfo*>(gesture)->velocity);
    // The finger moving right brings the previous page.
    if (direction == kTowardsPositiveX)
        ShowPage(static_cast<uint32_t>(m_CurrentPage - 1), false);
    else if (direction == kTowardsNegativeX)
        ShowPage(static_cast<uint32_t>(m_CurrentPage + 1), false);
}

// ---- life cycle ----

void CStrategyGuide::Update(float seconds)
{
    CPanel::Update(seconds);
    // Registration waits for a frame: never inside Show.
    if (!IsInToolsMap() && m_FlickListening.IsPending())
        RequestFlickListening(false);
}

void CStrategyGuide::OnLoad()
{
    CPanel::OnLoad();
    if (IsInToolsMap())
        return;
    std::shared_ptr<CRttiClass> self = GetSelf();
    const std::pair<reference_ptr<CWidget>*, const char*> wiring[] = {
        {&m_PrevPageWidget, "OnPrevWidgetClick"},
        {&m_NextPageWidget, "OnNextWidgetClick"},
        {&m_BackToTableWidget, "OnBackToTableWidgetClick"},
    };
    for (const auto& [reference, function] : wiring)
        if (std::shared_ptr<CWidget> widget = reference->Get())
            widget->ConnectTriggerOnce("OnClick", self, function);
}

bool CStrategyGuide::SaveCustomData(IStreamWriter& writer)
{
    CPanel::SaveCustomData(writer);
    // Showing a content page switches instances first: the selector is kept
    // as it was before, so that the loaded page lands on the same instance.
    const auto current = static_cast<size_t>(m_CurrentPage);
    const int32_t selector = current < m_Pages.size() && m_Pages[current].m_IsContentPage ? m_Selector ^ 1 : m_Selector;
    if (m_CurrentPage == 0 && selector == 0)
        return true;
    const uint32_t header = BeginStreamBlock(kShownPageBlock, writer);
    writer.WriteInt(m_CurrentPage);
    writer.WriteInt(selector);
    EndStreamBlock(header, 8, writer);
    return true;
}

bool CStrategyGuide::LoadCustomData(IStreamReader& reader, const GuidMap& idMap)
{
    CPanel::LoadCustomData(reader, idMap);
    int32_t page = 0;
    int32_t selector = 0;
    if (ReadStreamBlockHeader(kShownPageBlock, reader) >= 8 && reader.ReadInt(page) == 4 &&
        reader.ReadInt(selector) == 4 && page >= 0) {
        m_CurrentPage = page;
        m_Selector = selector & 1;
    }
    return true;
}

void CStrategyGuide::OnHierarchyActivated()
{
    CPanel::OnHierarchyActivated();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsActive()) {
        BuildPages();
        PreparePageInstances();
        // Entered again, the page shown lands on the instance it was on:
        // showing a content page switches instances first.
        std::shared_ptr<CStrategyGuidePage> shown = m_ShownPage.lock();
        for (int32_t k = 0; shown && k < 2; ++k)
            if (m_Instances[k].lock() == shown)
                m_Selector = k ^ 1;
        ShowPage(static_cast<uint32_t>(m_CurrentPage), true);
    }
    if (IsVisibleInTree())
        RequestFlickListening(true);
}

void CStrategyGuide::OnHierarchyDeactivated()
{
    CPanel::OnHierarchyDeactivated();
    StopFlickListening();
}

void CStrategyGuide::Destroy()
{
    CPanel::Destroy();
    StopFlickListening();
}

void CStrategyGuide::OnVisibilityChanged()
{
    CPanel::OnVisibilityChanged();
    if (IsVisibleInTree())
        RequestFlickListening(true);
    else
        StopFlickListening();
}

void CStrategyGuide::Show(const SEventCallInfo& info)
{
    CPanel::Show(info);
    RequestFlickListening(true);
}

void CStrategyGuide::ShowDirect()
{
    CPanel::ShowDirect();
    RequestFlickListening(true);
}

void CStrategyGuide::Hide()
{
    CPanel::Hide();
    StopFlickListening();
}

} // namespace Kelvo
