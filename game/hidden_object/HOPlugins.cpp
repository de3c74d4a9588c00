#include "game/hidden_object/HOPlugins.h"

#include <utility>

namespace Kelvo {

namespace {

std::weak_ptr<IHOSurvey>& Survey()
{
    static std::weak_ptr<IHOSurvey> s_Survey;
    return s_Survey;
}

} // namespace

void SetHOSurvey(const std::weak_ptr<IHOSurvey>& survey)
{
    Survey() = survey;
}

std::shared_ptr<IHOSurvey> GetHOSurvey()
{
    return Survey().lock();
}

} // namespace Kelvo
