// Actions that drive the diary: unlock an entry, open or close the diary,
// list or complete an objective, show a tab, switch or turn its pages, and
// let the diary button take input or not.
#pragma once

#include "logic/actions/ActionLogic.h"

namespace Kelvo {

class CUnlockDiaryEntryAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CUnlockDiaryEntryAction, CActionLogic)

public:
    // False for a target that exists outside any map or is no page content.
    bool Execute() override;

    reference_ptr<IHierarchyObject> m_Target;
};

class COpenCloseDiaryAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(COpenCloseDiaryAction, CActionLogic)

public:
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_DiaryButton;
    bool m_Open = false;
};

// The page generator enclosing an objective, found once and kept while it
// lives in a map; both objective actions work through it.
class CObjectiveGeneratorCache
{
public:
    // The cached generator, or the objective's nearest enclosing one (kept);
    // empty when there is none.
    std::shared_ptr<CHierarchyObject> Resolve(const std::shared_ptr<CHierarchyObject>& objective);
    // The same without keeping it.
    static std::shared_ptr<CHierarchyObject> Find(const std::shared_ptr<CHierarchyObject>& objective);

private:
    std::weak_ptr<CHierarchyObject> m_Generator;
};

class CUnlockDiaryObjectiveAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CUnlockDiaryObjectiveAction, CActionLogic)

public:
    // False when the objective or its generator does not resolve.
    bool Execute() override;
    // The objective's title and description count for the generator's fonts.
    void CollectFontTexts(FontTextList& texts) override;

    reference_ptr<CHierarchyObject> m_Target;

private:
    CObjectiveGeneratorCache m_Generator;
};

class CCompleteDiaryObjectiveAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CCompleteDiaryObjectiveAction, CActionLogic)

public:
    // True also for an objective never unlocked, which stays unlisted.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Target;

private:
    CObjectiveGeneratorCache m_Generator;
};

class CShowDiaryTabAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CShowDiaryTabAction, CActionLogic)

public:
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Target;
};

class CSwitchDiaryPageAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSwitchDiaryPageAction, CActionLogic)

public:
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_DiaryTab;
};

class CChangeDiaryPageAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CChangeDiaryPageAction, CActionLogic)

public:
    // True also at the first or last page, where nothing turns.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_DiaryTab;
    bool m_ShowNextPage = false;
};

class CActivateDiaryButtonAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CActivateDiaryButtonAction, CActionLogic)

public:
    // The first diary of the action's own map; false without one.
    bool Execute() override;

    bool m_Activate = true;

private:
    std::shared_ptr<CHierarchyObject> FindDiary();

    std::weak_ptr<CHierarchyObject> m_Diary;
};

} // namespace Kelvo
