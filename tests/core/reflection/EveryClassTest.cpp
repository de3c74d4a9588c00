// Every class of this program, engine and test classes alike, is made by name
// and survives its stored forms (tests/support/ClassRoundTrip.h).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/reflection/ClassDeclaration.h"
#include "tests/support/ClassRoundTrip.h"

namespace Kelvo::Test {
namespace {

// Deliberately broken: "Ratio" is always saved, and the XML form's text keeps
// fewer digits than its default has.
class CLossyDefault : public CRttiClass
{
    KELVO_DECLARE_CLASS(CLossyDefault, CRttiClass)

public:
    float m_Ratio = 0.123456789f;
};

// Its record exists only while the test that needs it runs.
std::shared_ptr<CClassTypeInfo> g_LossyRecord;

const std::shared_ptr<CClassTypeInfo>& CLossyDefault::GetStaticTypeInfo()
{
    return g_LossyRecord;
}

std::shared_ptr<CClassTypeInfo> CLossyDefault::GetTypeInfo() const
{
    return GetStaticTypeInfo();
}

bool CLossyDefault::DeclareClass(CClassDeclaration<CLossyDefault>& c)
{
    c.Field<&CLossyDefault::m_Ratio>("Ratio").Flags(FIELD_FLAG_SKIP_DEFAULT_CHECK);
    return true;
}

// Registered for one test only, so no other test sees the broken class.
struct SLossyRegistration
{
    SLossyRegistration() : Guard(g_LossyRecord = Registration::MakeClassRecord<CLossyDefault>("CLossyDefault", 0)) {}
    ~SLossyRegistration() { g_LossyRecord.reset(); }
    TypeRegistration Guard;
};

TEST(EveryClassTest, EveryClassButTheBrokenOneSurvivesItsStoredForms)
{
    SLossyRegistration lossy;
    const std::map<std::string, std::string> kBroken = {
        {"CLossyDefault", "field \"Ratio\" differs after a trip in the XML form"},
    };
    EXPECT_EQ(CheckEveryClass(), kBroken);
}

} // namespace
} // namespace Kelvo::Test
