// The renderer facade as engine creation makes it from "RendererType".
#include "core/engine/creation/MeskEngine.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/MeskServices.h"
#include "graphics/GfxInstall.h"
#include "graphics/GfxRenderer.h"
#include "tests/graphics/GfxRendererTestSupport.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Kelvo::GfxTests {
namespace {

class GfxEngineCreation : public GfxRendererTest
{
protected:
    void SetUp() override
    {
        GfxRendererTest::SetUp();
        InstallGraphics();
    }
    void TearDown() override
    {
        DestroyMeskEngine();
        Kelvo::Test::ClearInstalledSlots();
        MeskServices() = SMeskServices();
        GfxRendererTest::TearDown();
    }

    IMesk* Create(const std::string& options)
    {
        m_Folder.Write("engine.mesk", "<?xml version=\"1.0\"?>\n<CONFIGURATION>\n"
                                      "<OPTION NAME=\"FileSystem.NoPacks\">1</OPTION>\n" +
                                          options + "</CONFIGURATION>\n");
        m_Folder.Write("Game/readme.txt", "data");
        SMeskEngineRecord record;
        record.m_Host = &m_Host;
        record.m_ConfigFileName = m_ConfigBase.c_str();
        record.m_RootPaths = m_RootPath.c_str();
        return CreateMeskEngine(record);
    }

    Kelvo::Test::TempFolder m_Folder;
    std::string m_ConfigBase = m_Folder / "engine";
    std::string m_RootPath = m_Folder / "Game";
};

TEST_F(GfxEngineCreation, TheConfiguredKindChoosesTheBackEnd)
{
    struct SCase
    {
        std::string m_Option;
        std::int32_t m_Kind;
        bool m_Direct3D;
    };
    const SCase cases[] = {
        {"<OPTION NAME=\"RendererType\">OpenGL</OPTION>\n", 1, false},
        {"", 3, true},
        {"<OPTION NAME=\"RendererType\">Null</OPTION>\n", -1, false},
        {"<OPTION NAME=\"RendererType\">Direct3D11</OPTION>\n", 7, true},
    };
    for (const SCase& c : cases) {
        IMesk* core = Create(c.m_Option);
        ASSERT_NE(core, nullptr) << c.m_Option;
        std::shared_ptr<IGfxRenderer> renderer = core->GetRenderer();
        ASSERT_TRUE(renderer) << c.m_Option;
        EXPECT_EQ(renderer, std::static_pointer_cast<IGfxRenderer>(CGfxRenderer::GetInstance()));
        EXPECT_EQ(renderer->GetRendererType(), c.m_Kind) << c.m_Option;
        EXPECT_EQ(IsDirect3D9(CGfxRenderer::GetCurrentLowLevelRenderer()), c.m_Direct3D) << c.m_Option;
        renderer.reset();
        DestroyMeskEngine();
        // Teardown shut the facade down and dropped it.
        EXPECT_FALSE(CGfxRenderer::GetInstance()) << c.m_Option;
        EXPECT_FALSE(CGfxRenderer::GetCurrentLowLevelRenderer()) << c.m_Option;
    }
}

} // namespace
} // namespace Kelvo::GfxTests
