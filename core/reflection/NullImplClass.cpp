#include "core/reflection/NullImplClass.h"

namespace Kelvo {

const std::string& GetSharedEmptyString()
{
    static const std::string s_Empty;
    return s_Empty;
}

} // namespace Kelvo
