#include "core/reflection/PrototypeBuild.h"

namespace Kelvo {

namespace {
// A depth, since a prototype's constructor may build members of other classes.
thread_local int t_PrototypeDepth = 0;
} // namespace

CPrototypeBuild::CPrototypeBuild()
{
    ++t_PrototypeDepth;
}

CPrototypeBuild::~CPrototypeBuild()
{
    --t_PrototypeDepth;
}

bool CPrototypeBuild::IsActive()
{
    return t_PrototypeDepth > 0;
}

} // namespace Kelvo
