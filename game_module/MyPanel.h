// A module's panel with one editable property of its own, shown in the
// editor's property view and stored with the map.
#pragma once

#include "widgets/Panel.h"

#include <cstdint>

namespace Kelvo {

class CMyPanel : public CPanel
{
    KELVO_DECLARE_CLASS(CMyPanel, CPanel)

public:
    CMyPanel() = default;
    ~CMyPanel() override = default;

private:
    int32_t m_TestProperty = 5;
};

} // namespace Kelvo
