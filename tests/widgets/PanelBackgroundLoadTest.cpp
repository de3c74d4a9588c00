// Panels of a map loaded in the background make their drawables on the loader
// thread while the main thread makes, walks and drops drawables of its own.
// Meant for ThreadSanitizer too (README): its filter picks "*Background*".
#include "core/engine/IOManager.h"
#include "core/engine/XMLNodeEx.h"
#include "core/hierarchy/MapFileServices.h"
#include "graphics/GfxObject.h"
#include "tests/support/InstalledSlots.h"
#include "tests/widgets/PanelTestSupport.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Kelvo {
namespace {

class PanelBackgroundLoad : public test::PanelFixture
{
protected:
    void TearDown() override
    {
        PanelFixture::TearDown();
        Kelvo::Test::ClearInstalledSlots();
    }
};

TEST_F(PanelBackgroundLoad, PanelsMakeTheirDrawablesOnTheLoaderWhileTheMainThreadMakesAndWalksOthers)
{
    InstallMapFileServices();
    constexpr int kPanels = 200;
    std::shared_ptr<CHierarchy> stored = CHierarchy::Create(false);
    for (int i = 0; i < kPanels; ++i) {
        auto panel = std::dynamic_pointer_cast<CPanel>(
            stored->CreateObjectEx("Panel" + std::to_string(i), "CPanel", nullptr));
        ASSERT_TRUE(panel);
        Set(panel, "Texture Name", "walk.meskimage");
    }
    auto document = std::make_shared<CXMLNodeEx>();
    stored->SaveXmlNode(document);
    stored->Clear();
    m_Renderer->m_Animated.clear();

    std::shared_ptr<IIOManager> loader = CIOManager::GetInstance();
    ASSERT_TRUE(loader->LoadHierarchyFromStream(m_Map, document, false));
    // As a renderer switch does, the walks reach every active drawable the
    // main thread made, and the drawables still being made on the loader are
    // neither lost nor visited half-built.
    int made = 0;
    int missed = 0;
    do {
        auto own = std::make_shared<CGfxObject>();
        own->Activate();
        bool seen = false;
        ForEachActiveGfxObject([&](CGfxObject& object) { seen = seen || &object == own.get(); });
        missed += seen ? 0 : 1;
        ++made;
    } while (loader->IsBusy());
    loader->WaitUntilIdle();
    EXPECT_GT(made, 0);
    EXPECT_EQ(missed, 0);

    ASSERT_EQ(m_Map->GetRoot()->GetChildCount(), kPanels);
    std::set<CGfxObject*> loaded;
    for (int i = 0; i < kPanels; ++i) {
        auto panel = std::dynamic_pointer_cast<CPanel>(m_Map->GetRoot()->GetChild(i));
        ASSERT_TRUE(panel);
        auto* drawable = dynamic_cast<CGfxObject*>(panel->GetImage().get());
        ASSERT_NE(drawable, nullptr) << i;
        loaded.insert(drawable);
    }
    // Every drawable the loader made is in the live set, once.
    int found = 0;
    ForEachLiveGfxObject([&](CGfxObject& object) { found += loaded.count(&object) ? 1 : 0; });
    EXPECT_EQ(found, kPanels);
}

} // namespace
} // namespace Kelvo
