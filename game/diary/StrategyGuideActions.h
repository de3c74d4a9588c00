// The script action that turns a strategy guide to the first page of a
// chapter, typically fired by the buttons of the table of contents. It only
// turns pages: it neither opens nor brings forward the guide.
#pragma once

#include "core/reflection/Reference.h"
#include "game/diary/StrategyGuide.h"
#include "game/diary/StrategyGuideChapter.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

class CShowStrategyGuideChapterAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CShowStrategyGuideChapterAction, CActionLogic)

public:
    CShowStrategyGuideChapterAction();
    ~CShowStrategyGuideChapterAction() override;

    // Never a probe match.
    bool ProbeConditions() override { return false; }
    // False when "Target" or "Chapter" does not resolve; a chapter the last
    // build did not place turns nothing and still answers true.
    bool Execute() override;

private:
    reference_ptr<CStrategyGuide> m_Target;
    reference_ptr<CStrategyGuideChapter> m_Chapter;
};

} // namespace Kelvo
