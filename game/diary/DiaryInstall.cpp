#include "game/diary/DiaryInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/diary/Book.h"
#include "game/diary/BookPage.h"
#include "game/diary/Diary.h"
#include "game/diary/DiaryButton.h"
#include "game/diary/DiaryMapObjective.h"
#include "game/diary/DiaryObjective.h"
#include "game/diary/DiaryPage.h"
#include "game/diary/DiaryPageGenerator.h"
#include "game/diary/DiaryPageNumber.h"
#include "game/diary/DiaryTab.h"
#include "game/diary/StrategyGuide.h"
#include "game/diary/StrategyGuideActions.h"
#include "game/diary/StrategyGuideChapter.h"
#include "game/diary/StrategyGuidePage.h"
#include "game/diary/VorlentaMapButton.h"
#include "logic/actions/DiaryTargets.h"
#include "scenario/SceneGameHooks.h"

namespace Kelvo {

namespace {

// "The diary" as the scenes and the back key see it: the one loaded last.
class CCurrentDiary : public ISceneDiary, public IDiaryButtonOwner
{
public:
    bool IsShown() override
    {
        std::shared_ptr<CDiary> diary = CDiary::GetInstance();
        return diary && diary->IsShown();
    }
    std::shared_ptr<CWidget> GetDiaryButton() override
    {
        std::shared_ptr<CDiary> diary = CDiary::GetInstance();
        return diary ? diary->GetDiaryButton() : nullptr;
    }
};

} // namespace

void InstallDiary()
{
    AddEngineClasses({
        &CDiary::GetStaticTypeInfo,
        &CDiaryPage::GetStaticTypeInfo,
        &CDiaryPageContent::GetStaticTypeInfo,
        &CDiaryTab::GetStaticTypeInfo,
        &CDiaryPageNumber::GetStaticTypeInfo,
        &CDiaryButton::GetStaticTypeInfo,
        &CStrategyGuide::GetStaticTypeInfo,
        &CStrategyGuideChapter::GetStaticTypeInfo,
        &CStrategyGuidePage::GetStaticTypeInfo,
        &CStrategyGuidePopupSwitcher::GetStaticTypeInfo,
        &CShowStrategyGuideChapterAction::GetStaticTypeInfo,
        &CDiaryObjective::GetStaticTypeInfo,
        &CDiaryObjectiveStyle::GetStaticTypeInfo,
        &CDiaryPageGenerationArea::GetStaticTypeInfo,
        &CDiaryPageGenerator::GetStaticTypeInfo,
        &CDiaryMapObjective::GetStaticTypeInfo,
        &CBook::GetStaticTypeInfo,
        &CBookPage::GetStaticTypeInfo,
        &CBookPageSwitcher::GetStaticTypeInfo,
        &CVorlentaMapButton::GetStaticTypeInfo,
    });
    // The slot holds a weak link: the answerer lives as long as the program.
    static const std::shared_ptr<CCurrentDiary> s_Diary = std::make_shared<CCurrentDiary>();
    SceneGameHook<ISceneDiary>() = s_Diary;
}

} // namespace Kelvo
