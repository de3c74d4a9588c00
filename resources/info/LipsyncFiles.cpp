#include "resources/info/LipsyncFiles.h"

namespace Kelvo {

std::shared_ptr<ILipsyncFiles>& LipsyncFiles()
{
    static std::shared_ptr<ILipsyncFiles> s_Files;
    return s_Files;
}

} // namespace Kelvo
