#include "tests/support/SourceDir.h"

namespace Kelvo::Test {

const std::string& SourceDir()
{
    static const std::string dir = KELVO_SOURCE_DIR;
    return dir;
}

}  // namespace Kelvo::Test
