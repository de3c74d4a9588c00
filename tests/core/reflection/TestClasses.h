// Small reflected classes shared by the class-system tests.
#pragma once

#include <string>

#include "core/engine/MathTypes.h"
#include "core/reflection/RttiClass.h"

namespace Kelvo::Test {

// Registers, numbers and declares every class made so far.
void CollectTestTypes();

class CTestBase : public CRttiClass
{
    KELVO_DECLARE_CLASS(CTestBase, CRttiClass)

public:
    int m_Value = 7;
    std::string m_Text = "base";
};

// Its constructor leaves other values in the inherited members.
class CTestDerived : public CTestBase
{
    KELVO_DECLARE_CLASS(CTestDerived, CTestBase)

public:
    CTestDerived();
    float m_Speed = 1.5f;
};

class CTestGrandChild : public CTestDerived
{
    KELVO_DECLARE_CLASS(CTestGrandChild, CTestDerived)
};

class CTestOther : public CRttiClass
{
    KELVO_DECLARE_CLASS(CTestOther, CRttiClass)
};

class CTestNoInstances : public CRttiClass
{
    KELVO_DECLARE_CLASS(CTestNoInstances, CRttiClass)
};

// Larger than the prototype buffer.
class CTestLarge : public CRttiClass
{
    KELVO_DECLARE_CLASS(CTestLarge, CRttiClass)

public:
    int m_Count = 3;
    char m_Payload[6000] = {};
};

// One member of every kind the declaration table checks.
class CTestFields : public CRttiClass
{
    KELVO_DECLARE_CLASS(CTestFields, CRttiClass)

public:
    int m_Int = 0;
    unsigned int m_Uint = 0;
    bool m_Bool = false;
    float m_Float = 0.0f;
    std::string m_String;
    std::string m_FileName;
    std::string m_FontName;
    std::string m_Text14;
    std::string m_FileAndFont;
    int m_IntWithStringFlag = 0;
    vec2 m_Vec2;
    vec3 m_Vec3;
    color m_Color;
    quaternion m_Quaternion;
    int m_Duplicate1 = 0;
    int m_Duplicate2 = 0;
};

class CTestProjectNode : public CRttiClass
{
    KELVO_DECLARE_CLASS(CTestProjectNode, CRttiClass)

public:
    int m_Setting = 0;
};

} // namespace Kelvo::Test
