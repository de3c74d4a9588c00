// Reflected classes shared by the tests of the stored forms.
#pragma once

#include <string>

#include "core/reflection/EventCallInfo.h"
#include "core/reflection/RttiClass.h"

namespace Kelvo::Test {

// Fields of several kinds, events and functions to connect them to.
class CStoredThing : public CRttiClass
{
    KELVO_DECLARE_CLASS(CStoredThing, CRttiClass)

public:
    void Show() {}
    void Toggle(bool) {}
    void Hit(const SEventCallInfo&) {}

    int m_Count = 5;
    std::string m_Label = "thing";
    float m_Speed = 1.5f;
};

class CStoredDerived : public CStoredThing
{
    KELVO_DECLARE_CLASS(CStoredDerived, CStoredThing)

public:
    void Open() {}

    int m_Extra = 0;
};

class CStoredStranger : public CRttiClass
{
    KELVO_DECLARE_CLASS(CStoredStranger, CRttiClass)

public:
    int m_Count = 0;
};

} // namespace Kelvo::Test
