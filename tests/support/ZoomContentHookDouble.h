// The close-up content hook of the tests' contents: the show override kept
// as a plain flag, for contents whose answers do not depend on it.
#pragma once

#include "core/hierarchy/UpperClassHooks.h"

namespace Kelvo::Test {

class CZoomContentHookDouble : public IZoomContentHook
{
public:
    void SetAssumeShown(bool assume) override { m_AssumeShown = assume; }
    bool IsAssumeShown() override { return m_AssumeShown; }
    bool IsShown() override { return m_Shown; }

    bool m_AssumeShown = false;
    bool m_Shown = false;
};

} // namespace Kelvo::Test
