#include "game/dialogs/PageContainer.h"

#include "core/filesystem/Stream.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/reflection/StreamBlock.h"

namespace Kelvo {

namespace {

constexpr float kPageFadeSeconds = 0.125f;
// The custom-data block that marks a container laid out; the panel's own
// block is kind 1.
constexpr uint32_t kLaidOutBlock = 2;

bool ReadVisible(const std::shared_ptr<CHierarchyObject>& object)
{
    std::shared_ptr<IProperty> visible = object ? object->FindProperty("Visible", "") : nullptr;
    bool value = false;
    if (visible)
        visible->GetBool(value);
    return value;
}

void WriteVisible(const std::shared_ptr<CHierarchyObject>& object, bool value)
{
    if (std::shared_ptr<IProperty> visible = object ? object->FindProperty("Visible", "") : nullptr)
        visible->SetBool(value);
}

void FadeInIfHidden(const std::shared_ptr<CWidget>& button)
{
    if (button && !button->IsVisibleInTree())
        button->FadeIn(kPageFadeSeconds);
}

void FadeOutButton(const std::shared_ptr<CWidget>& button)
{
    if (button)
        button->FadeOut(kPageFadeSeconds);
}

} // namespace

KELVO_REGISTER_CLASS(CPageContainer, 0)
KELVO_REGISTER_CLASS(CPage, 0)

bool CPageContainer::DeclareClass(CClassDeclaration<CPageContainer>& c)
{
    using C = CPageContainer;
    c.Field<&C::m_HasCommonPage>("Has Common Page");
    c.Field<&C::m_NextButton>("Next Page Button");
    c.Field<&C::m_PrevButton>("Prev Page Button");
    c.Trigger("OnShowNewPage");
    c.Function("OnNewPage", &C::OnNewPage);
    return true;
}

CPageContainer::CPageContainer() = default;
CPageContainer::~CPageContainer() = default;

int32_t CPageContainer::GetPageCount() const
{
    const int32_t children = GetChildCount();
    return m_HasCommonPage && children > 0 ? children - 1 : children;
}

std::shared_ptr<CHierarchyObject> CPageContainer::GetPage(int32_t page) const
{
    return page >= 1 && page <= GetPageCount() ? GetChild(page - 1) : nullptr;
}

int32_t CPageContainer::GetCurrentPage() const
{
    const int32_t count = GetPageCount();
    for (int32_t index = 0; index < count; ++index)
        if (ReadVisible(GetChild(index)))
            return index + 1;
    return 0;
}

void CPageContainer::OnLoad()
{
    CPanel::OnLoad();
    if (IsInToolsMap() || m_PagesInitialized)
        return;
    const int32_t count = GetPageCount();
    if (count > 0)
        if (auto first = std::dynamic_pointer_cast<CWidget>(GetChild(0))) {
            first->FadeIn(0.0f);
            first->SetEnabled(true);
        }
    for (int32_t index = 1; index < count; ++index)
        WriteVisible(GetChild(index), false);
    if (m_HasCommonPage)
        WriteVisible(GetChild(count), true);
    if (std::shared_ptr<CWidget> prev = m_PrevButton.Get())
        WriteVisible(prev, false);
    if (std::shared_ptr<CWidget> next = m_NextButton.Get())
        WriteVisible(next, true);
    m_PagesInitialized = true;
}

bool CPageContainer::SaveCustomData(IStreamWriter& writer)
{
    CPanel::SaveCustomData(writer);
    if (!m_PagesInitialized)
        return true;
    WriteFlagBlock(kLaidOutBlock, writer);
    return true;
}

bool CPageContainer::LoadCustomData(IStreamReader& reader, const GuidMap& idMap)
{
    CPanel::LoadCustomData(reader, idMap);
    ReadFlagBlock(kLaidOutBlock, reader, m_PagesInitialized);
    return true;
}

void CPageContainer::ShowPage(int32_t page)
{
    const int32_t count = GetPageCount();
    const int32_t current = GetCurrentPage();
    // Outside the pages nothing is designated, the common page included.
    if (page == current || page < 1 || page > count)
        return;
    const std::shared_ptr<CRttiClass> self = LockSelf();
    if (auto leaving = std::dynamic_pointer_cast<CWidget>(GetPage(current))) {
        leaving->FadeOut(kPageFadeSeconds);
        leaving->ConnectTriggerOnce("OnFadeOutFinished", self, "OnNewPage");
    }
    if (auto coming = std::dynamic_pointer_cast<CWidget>(GetPage(page))) {
        coming->FadeIn(kPageFadeSeconds);
        coming->ConnectTriggerOnce("OnFadeInFinished", self, "OnNewPage");
        coming->ConnectTriggerOnce("OnFadeInFinished", coming, "OnShowPage");
    }
    std::shared_ptr<CWidget> next = m_NextButton.Get();
    std::shared_ptr<CWidget> prev = m_PrevButton.Get();
    if (page == count) {
        FadeOutButton(next);
        FadeInIfHidden(prev);
    } else if (page == 1) {
        FadeOutButton(prev);
        FadeInIfHidden(next);
    } else {
        FadeInIfHidden(prev);
        FadeInIfHidden(next);
    }
}

void CPageContainer::ShowNextPage()
{
    const int32_t current = GetCurrentPage();
    if (current < GetPageCount())
        ShowPage(current + 1);
}

void CPageContainer::ShowPrevPage()
{
    const int32_t current = GetCurrentPage();
    if (current >= 2)
        ShowPage(current - 1);
}

void CPageContainer::ShowFirstPage()
{
    ShowPage(1);
}

void CPageContainer::ShowLastPage()
{
    ShowPage(GetPageCount());
}

void CPageContainer::OnNewPage()
{
    FireTrigger("OnShowNewPage");
}

bool CPage::DeclareClass(CClassDeclaration<CPage>& c)
{
    c.EventField("OnShow");
    c.Function("OnShowPage", &CPage::OnShowPage);
    return true;
}

void CPage::OnShowPage()
{
    FireActionList("OnShow");
}

std::shared_ptr<CPageContainer> FindPageContainer(const reference_ptr<CPageContainer>& reference,
                                                  const CHierarchyObject& object)
{
    if (!reference.IsNull())
        return reference.Get();
    for (std::shared_ptr<CHierarchyObject> parent = object.GetParent(); parent; parent = parent->GetParent())
        if (auto container = std::dynamic_pointer_cast<CPageContainer>(parent))
            return container;
    return {};
}

} // namespace Kelvo
