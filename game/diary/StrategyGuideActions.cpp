#include "game/diary/StrategyGuideActions.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CShowStrategyGuideChapterAction, 0)

bool CShowStrategyGuideChapterAction::DeclareClass(CClassDeclaration<CShowStrategyGuideChapterAction>& c)
{
    c.Field<&CShowStrategyGuideChapterAction::m_Target>("Target");
    c.Field<&CShowStrategyGuideChapterAction::m_Chapter>("Chapter");
    return true;
}

CShowStrategyGuideChapterAction::CShowStrategyGuideChapterAction() = default;

CShowStrategyGuideChapterAction::~CShowStrategyGuideChapterAction() = default;

bool CShowStrategyGuideChapterAction::Execute()
{
    std::shared_ptr<CStrategyGuide> guide = m_Target.Get();
    std::shared_ptr<CStrategyGuideChapter> chapter = m_Chapter.Get();
    if (!guide || !chapter)
        return false;
    const std::vector<int32_t>& starts = guide->GetChapterStarts();
    const int32_t index = chapter->GetChapterIndex();
    if (index >= 0 && static_cast<size_t>(index) < starts.size())
        guide->ShowPage(static_cast<uint32_t>(starts[static_cast<size_t>(index)]), false);
    return true;
}

} // namespace Kelvo
