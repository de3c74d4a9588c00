// An action that maps use to mark a place in their scripts; it does nothing
// and always succeeds.
#pragma once

#include "logic/actions/ActionLogic.h"

#include <cstdint>
#include <string>

namespace Kelvo {

class CLogDebugInfoAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CLogDebugInfoAction, CActionLogic)

public:
    bool Execute() override;

private:
    int32_t m_LogLevel = 1;
    std::string m_LogText;
};

} // namespace Kelvo
