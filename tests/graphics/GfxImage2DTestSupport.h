// A facade on a chosen back end with files in memory and a stand-in atlas
// in the engine core, for tests that draw image drawables.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "graphics/GfxImage2D.h"
#include "tests/graphics/GfxImageTestSupport.h"
#include "tests/graphics/GfxRendererTestSupport.h"

#include <memory>
#include <string>

namespace Kelvo::GfxTests {

class GfxImage2DTest : public GfxRendererTest
{
protected:
    void SetUp() override
    {
        GfxRendererTest::SetUp();
        MeskServices().m_AtlasManager = m_Atlas;
    }
    void TearDown() override
    {
        if (m_Renderer)
            m_Renderer->Shutdown();
        m_Renderer.reset();
        ClearGraphicsShutdown();
        MeskServices().m_AtlasManager.reset();
        GfxRendererTest::TearDown();
    }

    std::shared_ptr<CGfxRenderer> StartRenderer(std::int32_t kind)
    {
        m_Renderer = CGfxRenderer::Create(&m_Host, &m_Core, kind);
        EXPECT_TRUE(m_Renderer);
        return m_Renderer;
    }

    std::shared_ptr<CGfxImage2D> MakeImage(const std::string& name)
    {
        auto image = std::static_pointer_cast<CGfxImage2D>(m_Renderer->CreateImage2D());
        image->SetImage(name);
        image->Activate();
        return image;
    }

    Kelvo::Test::GfxFilesCore m_Files;
    std::shared_ptr<Kelvo::Test::StandInAtlas> m_Atlas = std::make_shared<Kelvo::Test::StandInAtlas>();
    CMesk m_Core;
    std::shared_ptr<CGfxRenderer> m_Renderer;
};

} // namespace Kelvo::GfxTests
