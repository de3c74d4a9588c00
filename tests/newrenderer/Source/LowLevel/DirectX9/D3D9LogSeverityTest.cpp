// The severities the back end reports a normal start and a read-back with:
// they decide what a player's log shows.
#include "tests/newrenderer/Source/LowLevel/DirectX9/D3D9RendererTestSupport.h"

#include "newrenderer/Source/LowLevel/DirectX9/D3D9Log.h"

#include <utility>

namespace Kelvo::D3D9RendererTests {
namespace {

class D3D9LogSeverityTest : public D3D9RendererTest
{
protected:
    void SetUp() override
    {
        D3D9RendererTest::SetUp();
        SetD3D9LogHook([this](int severity, const std::string& text) { m_Records.emplace_back(severity, text); });
    }

    void TearDown() override
    {
        SetD3D9LogHook({});
        D3D9RendererTest::TearDown();
    }

    // The severity of the first record with this text, or -1.
    int SeverityOf(const std::string& text) const
    {
        for (const auto& [severity, recorded] : m_Records)
            if (recorded == text)
                return severity;
        return -1;
    }

    std::vector<std::pair<int, std::string>> m_Records;
};

TEST_F(D3D9LogSeverityTest, ANormalStartAndReadBackReportProgressAsInformation)
{
    auto renderer = MakeReady(64, 48);
    ASSERT_TRUE(renderer);
    std::vector<std::uint8_t> pixels(64 * 48 * 4);
    ASSERT_TRUE(renderer->GetMainRenderWindow()->ReadPixels(pixels.data(), static_cast<std::uint32_t>(pixels.size())));
    renderer.reset();

    const std::pair<const char*, int> expected[] = {
        {"Direct3D 9 Info:", 1},
        {"  Max texture width:  8192", 1},
        {"Direct3D 9 Adapter info:", 1},
        {"Available display modes : ", 1},
        {"Device created !", 1},
        {"Recreating of default window", 1},
        {"Creating new mem surface", 1},
    };
    for (const auto& [text, severity] : expected)
        EXPECT_EQ(SeverityOf(text), severity) << text;
    for (const auto& [severity, text] : m_Records)
        EXPECT_LT(severity, 2) << "nothing went wrong: " << text;
    EXPECT_TRUE(m_Lines.empty()) << "the hook takes the records in place of the engine log";
}

TEST_F(D3D9LogSeverityTest, FailuresStayErrors)
{
    auto renderer = Make();
    ASSERT_TRUE(renderer);
    OsWinData window;
    window.window = m_Window;
    // No device can have a back buffer this large.
    EXPECT_FALSE(renderer->Init(window, 20000, 20000));
    EXPECT_EQ(SeverityOf("Failed to create device "), 3);
}

} // namespace
} // namespace Kelvo::D3D9RendererTests
