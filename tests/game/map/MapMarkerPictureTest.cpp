// The travel map's marker sizes as a game measures them: the engine started
// on real data folders, its renderer looking the pictures up, and the map
// written to its file form and read back as a game reads it.
#include "core/engine/interface/IMesk.h"
#include "core/reflection/Property.h"
#include "game/map/GameMap.h"
#include "graphics/interface/IGfxRenderer.h"
#include "tests/support/DemoEngine.h"
#include "tests/support/MapForms.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo {
namespace {

namespace KT = Kelvo::Test;

class MapMarkerPictureTest : public KT::CDemoEngineTest
{
protected:
    void SetUp() override
    {
        IMesk* core = CreateDemoEngineWithPicture(m_Folder.Path(), "marker_here.png");
        ASSERT_NE(core, nullptr) << GetStartupFailureText();
        ASSERT_NE(core->GetRenderer(), nullptr);
    }

    // The map's bytes as the tools would write them.
    static std::vector<uint8_t> WriteTravelMap(const std::string& here, const std::string& action)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        std::shared_ptr<CHierarchyObject> travel = map->CreateObjectEx("Travel", "CGameMap", nullptr);
        EXPECT_TRUE(travel);
        if (!travel)
            return {};
        travel->FindProperty("You Are Here Texture", "")->SetString(here);
        travel->FindProperty("Action Available Texture", "")->SetString(action);
        const std::vector<uint8_t> bytes = KT::WriteMapForm(*map, KT::EMapForm::Source);
        map->Clear();
        return bytes;
    }

    KT::TempFolder m_Folder;
};

TEST_F(MapMarkerPictureTest, AMapReadInPlayTakesThePicturesSizesAndTwentyByTwentyForAMissingPicture)
{
    std::shared_ptr<CHierarchy> map =
        KT::ReadMapForm(WriteTravelMap("marker_here.png", "marker_gone.png"), KT::EMapForm::Source);
    std::shared_ptr<CGameMap> travel = FindGameMap(map);
    ASSERT_TRUE(travel);
    EXPECT_EQ(travel->GetYouAreHereSize(), (vec2{160.0f, 96.0f}));
    EXPECT_EQ(travel->GetActionAvailableSize(), (vec2{20.0f, 20.0f}));
    // No picture named at all is missing as well.
    map->Clear();
    map = KT::ReadMapForm(WriteTravelMap("", "marker_here.png"), KT::EMapForm::Source);
    travel = FindGameMap(map);
    ASSERT_TRUE(travel);
    EXPECT_EQ(travel->GetYouAreHereSize(), (vec2{20.0f, 20.0f}));
    EXPECT_EQ(travel->GetActionAvailableSize(), (vec2{160.0f, 96.0f}));
    map->Clear();
}

} // namespace
} // namespace Kelvo
