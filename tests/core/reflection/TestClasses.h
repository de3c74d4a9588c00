// Small reflected classes shared by the class-system tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/MathTypes.h"
#include "core/reflection/Reference.h"
#include "core/reflection/RttiClass.h"

namespace Kelvo::Test {

// Registers, numbers and declares every class made so far.
void CollectTestTypes();

// A new object of the class, made by its class record.
template <class C>
std::shared_ptr<C> MakeTestObject(const MESK_GUID* id = nullptr)
{
    return std::static_pointer_cast<C>(C::GetStaticTypeInfo()->CreateInstance(id, nullptr));
}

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

// References, lists, a two-bit flag and an angle; it records every change
// report with the text its field held at that moment.
class CTestSlot : public CRttiClass
{
    KELVO_DECLARE_CLASS(CTestSlot, CRttiClass)

public:
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    uint32_t GetLayerValue() const override { return m_Layer; }

    reference_ptr<CTestBase> m_Current;
    std::vector<reference_ptr<CTestBase>> m_Solution;
    std::vector<int> m_Numbers;
    std::vector<std::string> m_Names;
    std::vector<float> m_Floats;
    std::vector<vec2> m_Points;
    std::vector<color> m_Colors;
    std::vector<std::shared_ptr<CTestBase>> m_Owned;
    unsigned int m_Bits = 0;
    float m_Angle = 0.0f;
    std::string m_Texture;
    int m_Count = 0;

    uint32_t m_Layer = 0;
    std::vector<std::string> m_Reports;
};

struct SRect
{
    vec2 TopLeft;
    vec2 BottomRight;
};

// Two fields on a rectangle kept behind a pointer.
class CTestRectHolder : public CRttiClass
{
    KELVO_DECLARE_CLASS(CTestRectHolder, CRttiClass)

public:
    SRect* m_Rect = nullptr;
};

} // namespace Kelvo::Test
