#include "logic/actions/DiaryActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/DiaryTargets.h"
#include "widgets/Widget.h"

#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CUnlockDiaryEntryAction, 0)
KELVO_REGISTER_CLASS(COpenCloseDiaryAction, 0)
KELVO_REGISTER_CLASS(CUnlockDiaryObjectiveAction, 0)
KELVO_REGISTER_CLASS(CCompleteDiaryObjectiveAction, 0)
KELVO_REGISTER_CLASS(CShowDiaryTabAction, 0)
KELVO_REGISTER_CLASS(CSwitchDiaryPageAction, 0)
KELVO_REGISTER_CLASS(CChangeDiaryPageAction, 0)
KELVO_REGISTER_CLASS(CActivateDiaryButtonAction, 0)

namespace {

const char* const kObjectiveClass = "CDiaryObjective";
const char* const kGeneratorClass = "CDiaryPageGenerator";
const char* const kTabClass = "CDiaryTab";
const char* const kTabDescription = "The tab on which the action should have effect.";

std::shared_ptr<IDiaryTabPages> ResolveTab(const reference_ptr<CHierarchyObject>& tab)
{
    return TargetAs<IDiaryTabPages>(tab.Get(), kTabClass);
}

} // namespace

bool CUnlockDiaryEntryAction::DeclareClass(CClassDeclaration<CUnlockDiaryEntryAction>& c)
{
    c.Field<&CUnlockDiaryEntryAction::m_Target>("Target").Describe(
        "Target DiaryEntry to be unlocked by this action.");
    return true;
}

bool CUnlockDiaryEntryAction::Execute()
{
    // An entry that exists but has left its map is not unlocked.
    if (std::shared_ptr<IHierarchyObject> registered = FindRegisteredObject(m_Target.GetId());
        registered && !registered->IsFlag0Set())
        return false;
    auto entry = TargetAs<IDiaryEntry>(std::dynamic_pointer_cast<CHierarchyObject>(m_Target.Get()),
                                       "CDiaryPageContent");
    if (!entry)
        return false;
    entry->Unlock();
    return true;
}

bool COpenCloseDiaryAction::DeclareClass(CClassDeclaration<COpenCloseDiaryAction>& c)
{
    using C = COpenCloseDiaryAction;
    c.Field<&C::m_DiaryButton>("Diary button")
        .Describe("Select a DiaryButton object connected with the Diary which this action should open.");
    c.Field<&C::m_Open>("Open").Describe(
        "When selected, the action will open the diary. When deselected, the diary will be closed.");
    return true;
}

bool COpenCloseDiaryAction::Execute()
{
    auto button = TargetAs<IDiaryOpener>(m_DiaryButton.Get(), "CDiaryButton");
    if (!button)
        return false;
    if (m_Open)
        button->OpenDiary();
    else
        button->CloseDiary();
    return true;
}

std::shared_ptr<CHierarchyObject> CObjectiveGeneratorCache::Resolve(const std::shared_ptr<CHierarchyObject>& objective)
{
    std::shared_ptr<CHierarchyObject> generator = m_Generator.lock();
    if (!generator || !generator->IsFlag0Set()) {
        generator = Find(objective);
        m_Generator = generator;
    }
    return generator;
}

std::shared_ptr<CHierarchyObject> CObjectiveGeneratorCache::Find(const std::shared_ptr<CHierarchyObject>& objective)
{
    for (auto parent = objective ? objective->GetParent() : nullptr; parent; parent = parent->GetParent())
        if (IsOfClassNamed(*parent, kGeneratorClass))
            return parent;
    return {};
}

bool CUnlockDiaryObjectiveAction::DeclareClass(CClassDeclaration<CUnlockDiaryObjectiveAction>& c)
{
    c.Field<&CUnlockDiaryObjectiveAction::m_Target>("Target").Describe(
        "The DiaryObjective to be unlocked by this action.");
    return true;
}

bool CUnlockDiaryObjectiveAction::Execute()
{
    std::shared_ptr<CHierarchyObject> objective = ResolveOfClass(m_Target, kObjectiveClass);
    auto list = TargetAs<IObjectiveList>(objective ? m_Generator.Resolve(objective) : nullptr, kGeneratorClass);
    if (!list)
        return false;
    list->UnlockObjective(objective);
    return true;
}

void CUnlockDiaryObjectiveAction::CollectFontTexts(FontTextList& texts)
{
    CActionLogic::CollectFontTexts(texts);
    std::shared_ptr<CHierarchyObject> objective = ResolveOfClass(m_Target, kObjectiveClass);
    auto list = TargetAs<IObjectiveList>(CObjectiveGeneratorCache::Find(objective), kGeneratorClass);
    auto entry = std::dynamic_pointer_cast<IObjectiveTexts>(objective);
    if (!list || !entry)
        return;
    const SObjectiveFonts fonts = list->GetObjectiveFonts();
    const std::string title = entry->GetTitle();
    const std::string description = entry->GetDescription();
    // A font the generator cannot name (its style or label is gone) draws nothing.
    for (const auto& [font, text] : {std::make_pair(&fonts.m_ActiveTitle, &title),
                                     std::make_pair(&fonts.m_InactiveTitle, &title),
                                     std::make_pair(&fonts.m_AddedLabel, &title),
                                     std::make_pair(&fonts.m_ActiveDescription, &description),
                                     std::make_pair(&fonts.m_InactiveDescription, &description)})
        if (!font->empty())
            texts.emplace_back(*font, *text);
}

bool CCompleteDiaryObjectiveAction::DeclareClass(CClassDeclaration<CCompleteDiaryObjectiveAction>& c)
{
    c.Field<&CCompleteDiaryObjectiveAction::m_Target>("Target").Describe(
        "The DiaryObjective to be completed by this action.");
    return true;
}

bool CCompleteDiaryObjectiveAction::Execute()
{
    std::shared_ptr<CHierarchyObject> objective = ResolveOfClass(m_Target, kObjectiveClass);
    auto list = TargetAs<IObjectiveList>(objective ? m_Generator.Resolve(objective) : nullptr, kGeneratorClass);
    if (!list)
        return false;
    list->CompleteObjective(objective);
    return true;
}

bool CShowDiaryTabAction::DeclareClass(CClassDeclaration<CShowDiaryTabAction>& c)
{
    c.Field<&CShowDiaryTabAction::m_Target>("Target").Describe("Select a Diary tab which this action should show.");
    return true;
}

bool CShowDiaryTabAction::Execute()
{
    std::shared_ptr<IDiaryTabPages> tab = ResolveTab(m_Target);
    if (!tab)
        return false;
    tab->ShowInDiary();
    return true;
}

bool CSwitchDiaryPageAction::DeclareClass(CClassDeclaration<CSwitchDiaryPageAction>& c)
{
    c.Field<&CSwitchDiaryPageAction::m_DiaryTab>("Diary tab").Describe(kTabDescription);
    return true;
}

bool CSwitchDiaryPageAction::Execute()
{
    std::shared_ptr<IDiaryTabPages> tab = ResolveTab(m_DiaryTab);
    if (!tab)
        return false;
    tab->SwitchPages();
    return true;
}

bool CChangeDiaryPageAction::DeclareClass(CClassDeclaration<CChangeDiaryPageAction>& c)
{
    using C = CChangeDiaryPageAction;
    c.Field<&C::m_DiaryTab>("Diary tab").Describe(kTabDescription);
    c.Field<&C::m_ShowNextPage>("Show next page").Describe("Select to show next page. Deselect to show previous page.");
    return true;
}

bool CChangeDiaryPageAction::Execute()
{
    std::shared_ptr<IDiaryTabPages> tab = ResolveTab(m_DiaryTab);
    if (!tab)
        return false;
    if (m_ShowNextPage && tab->HasNextPage())
        tab->ShowNextPage();
    else if (!m_ShowNextPage && tab->HasPreviousPage())
        tab->ShowPreviousPage();
    return true;
}

bool CActivateDiaryButtonAction::DeclareClass(CClassDeclaration<CActivateDiaryButtonAction>& c)
{
    c.Field<&CActivateDiaryButtonAction::m_Activate>("Activate");
    return true;
}

std::shared_ptr<CHierarchyObject> CActivateDiaryButtonAction::FindDiary()
{
    if (std::shared_ptr<CHierarchyObject> diary = m_Diary.lock(); diary && diary->IsFlag0Set())
        return diary;
    const auto diaries = ObjectsOfClassInMap(GetHierarchy(), "CDiary");
    if (diaries.empty())
        return {};
    m_Diary = diaries.front();
    return diaries.front();
}

bool CActivateDiaryButtonAction::Execute()
{
    auto diary = TargetAs<IDiaryButtonOwner>(FindDiary(), "CDiary");
    std::shared_ptr<CWidget> button = diary ? diary->GetDiaryButton() : nullptr;
    if (!button)
        return false;
    button->SetNoInput(!m_Activate);
    return true;
}

} // namespace Kelvo
