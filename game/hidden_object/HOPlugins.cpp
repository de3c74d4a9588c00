#include "game/hidden_object/HOPlugins.h"

#include <utility>

namespace Kelvo {

namespace {

HOEffectsMaker& EffectsMaker()
{
    static HOEffectsMaker s_Maker;
    return s_Maker;
}

HOFrogMechanicsMaker& FrogMechanicsMaker()
{
    static HOFrogMechanicsMaker s_Maker;
    return s_Maker;
}

std::weak_ptr<IHOSurvey>& Survey()
{
    static std::weak_ptr<IHOSurvey> s_Survey;
    return s_Survey;
}

} // namespace

void SetHOEffectsMaker(HOEffectsMaker maker)
{
    EffectsMaker() = std::move(maker);
}

const HOEffectsMaker& GetHOEffectsMaker()
{
    return EffectsMaker();
}

void SetHOFrogMechanicsMaker(HOFrogMechanicsMaker maker)
{
    FrogMechanicsMaker() = std::move(maker);
}

const HOFrogMechanicsMaker& GetHOFrogMechanicsMaker()
{
    return FrogMechanicsMaker();
}

void SetHOSurvey(const std::weak_ptr<IHOSurvey>& survey)
{
    Survey() = survey;
}

std::shared_ptr<IHOSurvey> GetHOSurvey()
{
    return Survey().lock();
}

} // namespace Kelvo
