#include "game/diary/StrategyGuideChapter.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CStrategyGuideChapter, 0)

bool CStrategyGuideChapter::DeclareClass(CClassDeclaration<CStrategyGuideChapter>& c)
{
    using C = CStrategyGuideChapter;
    c.Field<&C::m_ChapterTitle>("Chapter Title").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_ChapterSteps>("Chapter Steps").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_ShowTitleOnEveryPage>("Show Title On Every Page");
    return true;
}

CStrategyGuideChapter::CStrategyGuideChapter() = default;

CStrategyGuideChapter::~CStrategyGuideChapter() = default;

} // namespace Kelvo
