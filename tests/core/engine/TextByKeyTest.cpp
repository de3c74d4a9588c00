#include "core/engine/TextByKey.h"

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "tests/support/TableLocale.h"
#include "tests/support/TableVariables.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

class TextByKeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetMeskInstance(&m_Core);
        MeskServices().m_LocaleSystem = m_Dictionary;
        MeskServices().m_JSONManager = m_Variables;
        m_Dictionary->m_Texts["greeting"] = "Hello";
        m_Dictionary->m_Texts["score"] = "from the dictionary";
        m_Variables->m_Values["score"] = "42";
    }
    void TearDown() override
    {
        MeskServices().m_JSONManager.reset();
        MeskServices().m_LocaleSystem.reset();
        SetMeskInstance(nullptr);
    }

    CMesk m_Core;
    std::shared_ptr<Kelvo::Test::CTableLocale> m_Dictionary = std::make_shared<Kelvo::Test::CTableLocale>();
    std::shared_ptr<Kelvo::Test::CTableVariables> m_Variables = std::make_shared<Kelvo::Test::CTableVariables>();
};

TEST_F(TextByKeyTest, JsonKeysReadTheVariablesAndOthersTheDictionary)
{
    const std::pair<std::string, std::string> cases[] = {
        {"greeting", "Hello"}, {"json:score", "42"}, {"score", "from the dictionary"},
        // Unknown keys come back as given, prefix and all.
        {"unknown", "unknown"}, {"json:missing", "json:missing"}, {"json:greeting", "json:greeting"}, {"", ""}};
    for (const auto& [key, text] : cases)
        EXPECT_EQ(GetTextByKey(key), text) << key;
}

TEST_F(TextByKeyTest, WithoutServicesTheKeyIsTheText)
{
    MeskServices().m_JSONManager.reset();
    MeskServices().m_LocaleSystem.reset();
    EXPECT_EQ(GetTextByKey("json:score"), "json:score");
    EXPECT_EQ(GetTextByKey("greeting"), "greeting");
}

} // namespace
} // namespace Kelvo::test
