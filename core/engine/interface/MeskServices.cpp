#include "core/engine/interface/MeskServices.h"

namespace Kelvo {

SMeskServices& MeskServices()
{
    static SMeskServices s_Services;
    return s_Services;
}

SMeskFactories& MeskFactories()
{
    static SMeskFactories s_Factories;
    return s_Factories;
}

} // namespace Kelvo
