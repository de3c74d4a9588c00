// Direct calls: a published function called on an object with its arguments
// given as texts.
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/Property.h"
#include "core/reflection/RttiClass.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {

class CDirectCallTarget : public CRttiClass
{
    KELVO_DECLARE_CLASS(CDirectCallTarget, CRttiClass)

public:
    void Place(vec2 position)
    {
        m_Placed = position;
        ++m_Calls;
    }
    void Ping() { ++m_Calls; }
    void Open(bool open)
    {
        m_Open = open;
        ++m_Calls;
    }

    vec2 m_Where;
    vec2 m_Placed;
    bool m_Open = false;
    int m_Calls = 0;
};

KELVO_REGISTER_CLASS(CDirectCallTarget, 0)

bool CDirectCallTarget::DeclareClass(CClassDeclaration<CDirectCallTarget>& c)
{
    using C = CDirectCallTarget;
    c.Field<&C::m_Where>("Where");
    c.Function("Place", &C::Place, CFunctionDef::kFlagDirectCall);
    c.Function("Ping", &C::Ping, CFunctionDef::kFlagDirectCall);
    c.Function("Open", &C::Open, CFunctionDef::kFlagDirectCall);
    c.Function("PlaceQuietly", &C::Place);
    return true;
}

namespace {

class CallDirectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CollectTypes();
        m_Target = std::static_pointer_cast<CDirectCallTarget>(
            CDirectCallTarget::GetStaticTypeInfo()->CreateInstance(nullptr, nullptr));
        ASSERT_TRUE(m_Target);
    }

    bool Call(const std::string& function, const std::string* texts, int count)
    {
        const std::shared_ptr<CFunctionDef> definition = m_Target->FindFunction(function);
        EXPECT_TRUE(definition) << function;
        return definition && definition->CallDirect(texts, count, m_Target.get());
    }

    std::shared_ptr<CDirectCallTarget> m_Target;
};

TEST_F(CallDirectTest, AVec2TextReadsAsTheFieldReadsIt)
{
    const std::shared_ptr<IProperty> where = m_Target->FindProperty("Where", "");
    ASSERT_TRUE(where);
    for (const std::string text : {" 3: 4", "+3:+4", "0x10:1", "2.5:-1", "7", "1e2:3abc", ""}) {
        SCOPED_TRACE("\"" + text + "\"");
        m_Target->m_Where = vec2(-99.0f, -99.0f);
        where->SetText(text);
        m_Target->m_Placed = vec2(-99.0f, -99.0f);
        const int calls = m_Target->m_Calls;
        EXPECT_FALSE(Call("Place", &text, 1));  // a direct call always answers false
        EXPECT_EQ(m_Target->m_Calls, calls + 1);
        EXPECT_EQ(m_Target->m_Placed, m_Target->m_Where);
    }
    const std::string spaced = " 3: 4";
    Call("Place", &spaced, 1);
    EXPECT_EQ(m_Target->m_Placed, vec2(3.0f, 4.0f));
}

TEST_F(CallDirectTest, AFunctionOfNoArgumentsRunsWithoutTexts)
{
    Call("Ping", nullptr, 0);
    EXPECT_EQ(m_Target->m_Calls, 1);
    // A function that takes an argument still needs its text.
    Call("Place", nullptr, 1);
    Call("Open", nullptr, 0);
    EXPECT_EQ(m_Target->m_Calls, 1);
}

TEST_F(CallDirectTest, BoolTextsAndRefusals)
{
    const std::string texts[] = {"true", "0"};
    Call("Open", &texts[0], 1);
    EXPECT_TRUE(m_Target->m_Open);
    Call("Open", &texts[1], 1);
    EXPECT_FALSE(m_Target->m_Open);
    EXPECT_EQ(m_Target->m_Calls, 2);
    // Without the flag, with too few texts, or on an object of another class: not called.
    const std::string place = "1:2";
    Call("PlaceQuietly", &place, 1);
    Call("Place", &place, 0);
    const std::shared_ptr<CFunctionDef> ping = m_Target->FindFunction("Ping");
    ASSERT_TRUE(ping);
    CRttiClass other;
    ping->CallDirect(nullptr, 0, &other);
    ping->CallDirect(nullptr, 0, nullptr);
    EXPECT_EQ(m_Target->m_Calls, 2);
}

} // namespace
} // namespace Kelvo::Test
