#include "game/diary/DiaryPage.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "game/diary/DiaryTab.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CDiaryPage, 0)
KELVO_REGISTER_CLASS(CDiaryPageContent, 0)

void SetBoolThroughProperty(CHierarchyObject& object, const char* name, bool value)
{
    if (std::shared_ptr<IProperty> property = object.FindProperty(name, ""))
        property->SetBool(value);
}

bool CDiaryPage::DeclareClass(CClassDeclaration<CDiaryPage>& c)
{
    using C = CDiaryPage;
    c.Field<&C::m_Unlocked>("unlocked").Describe("Indicates a page, which is unlocked in the diary.");
    c.Field<&C::m_PageNumber>("page_number").Flags(FIELD_FLAG_MARKED);
    c.Trigger("OnHidePage");
    return true;
}

CDiaryPage::CDiaryPage() = default;

CDiaryPage::~CDiaryPage() = default;

void CDiaryPage::Unlock(const std::shared_ptr<CHierarchyObject>&)
{
    if (!IsVisibleInTree())
        SetVisible(true);
    SetBoolThroughProperty(*this, "unlocked", true);
    if (std::shared_ptr<CDiaryTab> tab = FindTab())
        tab->AddContent(reference_ptr<CDiaryPage>(SelfAs<CDiaryPage>()));
}

void CDiaryPage::SetPageNumber(int32_t number)
{
    if (std::shared_ptr<IProperty> property = FindProperty("page_number", ""))
        property->SetInt(number);
    else
        m_PageNumber = number;
}

std::shared_ptr<CDiaryTab> CDiaryPage::FindTab() const
{
    return FindAncestorOfClass<CDiaryTab>(*this);
}

void CDiaryPage::ShowInTab()
{
    if (std::shared_ptr<CDiaryTab> tab = FindTab())
        tab->GoToPage(reference_ptr<CDiaryPage>(SelfAs<CDiaryPage>()));
}

void CDiaryPage::OnLoad()
{
    CWidget::OnLoad();
    // The tools show pages as the map stores them.
    if (!IsInToolsMap())
        SetVisible(IsUnlocked());
}

bool CDiaryPageContent::DeclareClass(CClassDeclaration<CDiaryPageContent>& c)
{
    c.Field<&CDiaryPageContent::m_Unlocked>("unlocked").Describe("Indicates content, which is unlocked in the diary.");
    return true;
}

CDiaryPageContent::CDiaryPageContent() = default;

CDiaryPageContent::~CDiaryPageContent() = default;

void CDiaryPageContent::Unlock()
{
    SetBoolThroughProperty(*this, "unlocked", true);
    SetBoolThroughProperty(*this, "Visible", true);
    if (std::shared_ptr<CDiaryPage> page = FindPage())
        page->Unlock(SelfAs<CHierarchyObject>());
}

std::shared_ptr<CDiaryPage> CDiaryPageContent::FindPage() const
{
    return FindAncestorOfClass<CDiaryPage>(*this);
}

void CDiaryPageContent::OnLoad()
{
    CWidget::OnLoad();
    if (!IsInToolsMap())
        SetBoolThroughProperty(*this, "Visible", IsUnlocked());
}

} // namespace Kelvo
