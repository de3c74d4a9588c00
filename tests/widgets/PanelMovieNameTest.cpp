// A panel's "Texture Name" goes through the movie descriptions: a name with
// a description shows the description's movie file.
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/widgets/PanelTestSupport.h"
#include "widgets/Panel.h"
#include "widgets/WidePanel.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

class PanelMovieName : public Test::CoreWithFiles
{
protected:
    PanelMovieName()
    {
        EXPECT_TRUE(CollectTypes());
        MeskServices().m_Renderer = m_Renderer;
        Data("intro.kelvomovie", R"(<movie source="intro_main.ogv"/>)");
        Start();
    }
    ~PanelMovieName() override { m_Map->Clear(); }

    std::shared_ptr<test::CPanelRenderer> m_Renderer = std::make_shared<test::CPanelRenderer>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

TEST_F(PanelMovieName, ADescribedMovieShowsItsFileAndOtherNamesStayAsTheyAre)
{
    auto panel = std::dynamic_pointer_cast<CPanel>(m_Map->CreateObjectEx("P", "CPanel", nullptr));
    ASSERT_NE(panel, nullptr);
    for (const auto& [name, shown] : {std::pair{"intro.kelvomovie", "intro_main.ogv"},
                                      std::pair{"intro.ogv", "intro_main.ogv"}, std::pair{"still.png", "still.png"},
                                      std::pair{"lonely.ogv", "lonely.ogv"}}) {
        panel->SetTextureName(name);
        auto image = std::dynamic_pointer_cast<test::CRecordedDrawable>(panel->GetImage());
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(image->m_Image, shown) << name;
    }
    // Wide panels never resolve movies.
    auto wide = std::dynamic_pointer_cast<CWidePanel>(m_Map->CreateObjectEx("W", "CWidePanel", nullptr));
    wide->SetTextureName("intro.kelvomovie");
    ASSERT_EQ(m_Renderer->m_Wide.size(), 1u);
    EXPECT_EQ(m_Renderer->m_Wide.front()->m_Image, "intro.kelvomovie");
}

} // namespace
} // namespace Kelvo
