// A content job lays out the frames of the maps it loads on its own thread
// while the main thread lays out the labels on screen: the scratch matrices
// each layout places its drawables with are its own, so neither thread is
// handed or overwrites the other's. ThreadSanitizer (the tsan preset) reports
// a shared scratch matrix here; without it, a matrix overwritten between its
// making and its use shows as a drawable in the wrong place.
#include "core/base/MatrixMath.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "graphics/interface/IGfxObject.h"
#include "tests/support/DemoEngine.h"
#include "widgets/BaseLabel.h"
#include "widgets/Frame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace Kelvo {
namespace {

class LayoutOnTwoThreads : public Kelvo::Test::CDemoEngineTest
{
};

TEST_F(LayoutOnTwoThreads, AFrameLoadedOnTheJobsThreadAndALabelOnTheMainThreadEachKeepTheirPlaces)
{
    ASSERT_NE(CreateDemoEngine(), nullptr) << GetStartupFailureText();
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    auto frame = std::dynamic_pointer_cast<CFrame>(map->CreateObjectEx("Frame", "CFrame", nullptr));
    auto label = std::dynamic_pointer_cast<CBaseLabel>(map->CreateObjectEx("Label", "CLabel", nullptr));
    ASSERT_TRUE(frame && label);
    frame->FindProperty("Margin", "Graphics")->SetVec2({7.0f, 9.0f});
    frame->FindProperty("Background Texture", "Graphics")->SetString("_whitetex.png");
    frame->FindProperty("Width", "")->SetFloat(200.0f);
    frame->FindProperty("Height", "")->SetFloat(100.0f);
    label->SetFontName("label");
    label->SetWidth(300.0f);
    label->SetText("first line\nsecond line\nthird line");
    // The drawables are made here, as a loaded map's are before the layouts race.
    frame->OnLoad();
    label->Refresh();
    label->PositionLines();
    ASSERT_TRUE(frame->GetBackgroundImage());
    ASSERT_GE(label->GetLines().size(), 2u);

    constexpr int kLayouts = 4000;
    std::atomic<bool> frameMisplaced{false};
    std::thread job([&] {
        for (int i = 0; i < kLayouts; ++i) {
            frame->OnLoad();
            const vec3 corner = TransformPoint({0, 0, 0}, frame->GetBackgroundImage()->GetTransform());
            if (corner != vec3(7.0f, 9.0f, 0.0f))
                frameMisplaced = true;
        }
    });
    bool labelMisplaced = false;
    for (int i = 0; i < kLayouts; ++i) {
        label->PositionLines();
        const std::vector<std::shared_ptr<IGfxText2D>>& lines = label->GetLines();
        for (unsigned k = 0; k < lines.size(); ++k) {
            const vec3 start = TransformPoint({0, 0, 0}, lines[k]->GetTransform());
            if (start != vec3(label->GetLineX(k), label->GetLineY(k), 0.0f))
                labelMisplaced = true;
        }
    }
    job.join();
    EXPECT_FALSE(frameMisplaced) << "the frame's background was placed by another thread's matrix";
    EXPECT_FALSE(labelMisplaced) << "a label's line was placed by another thread's matrix";
    map->Clear();
}

} // namespace
} // namespace Kelvo
