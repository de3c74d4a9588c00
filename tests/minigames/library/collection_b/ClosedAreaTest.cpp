// The closed-area test: a widget's own rectangle, edges included, in
// whatever way the widget is placed; no area holds anything.
#include "minigames/library/collection_b/ClosedArea.h"

#include "tests/minigames/framework/MinigameTestSupport.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

class ClosedAreas : public MinigameTest
{
protected:
    std::shared_ptr<CWidget> Area(const vec2& position, float width, float height)
    {
        auto area = Make<CWidget>("Area", m_Scene);
        area->SetPosition(position);
        area->SetWidth(width);
        area->SetHeight(height);
        return area;
    }
};

TEST_F(ClosedAreas, TheRectangleHoldsItsEdgesAndNothingBeyond)
{
    auto area = Area({100.0f, 200.0f}, 50.0f, 20.0f);
    const reference_ptr<CWidget> reference(area);
    struct SCase
    {
        vec2 point;
        bool inside;
    };
    const SCase cases[] = {
        {{100.0f, 200.0f}, true},  {{150.0f, 220.0f}, true},  {{125.0f, 210.0f}, true},
        {{99.9f, 210.0f}, false},  {{150.1f, 210.0f}, false}, {{125.0f, 199.9f}, false},
        {{125.0f, 220.1f}, false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(IsInClosedArea(c.point, reference), c.inside) << c.point.x << ", " << c.point.y;
}

TEST_F(ClosedAreas, ATurnedAreaIsTestedInItsOwnSpace)
{
    auto area = Area({300.0f, 300.0f}, 80.0f, 10.0f);
    area->SetRotation(1.5707964f);
    const reference_ptr<CWidget> reference(area);
    EXPECT_TRUE(IsInClosedArea(area->LocalToGlobal({70.0f, 5.0f}, true), reference));
    EXPECT_FALSE(IsInClosedArea(area->LocalToGlobal({85.0f, 5.0f}, true), reference));
    EXPECT_FALSE(IsInClosedArea(vec2(370.0f, 305.0f), reference)) << "the unturned rectangle's point";
}

TEST_F(ClosedAreas, NoAreaAndAnAreaWithoutWidthOrHeightHoldNothing)
{
    EXPECT_FALSE(IsInClosedArea(vec2(0.0f, 0.0f), reference_ptr<CWidget>()));
    auto flat = Area({0.0f, 0.0f}, 100.0f, 0.0f);
    EXPECT_FALSE(IsInClosedArea(vec2(0.0f, 0.0f), reference_ptr<CWidget>(flat)));
    auto thin = Area({0.0f, 0.0f}, 0.0f, 100.0f);
    EXPECT_FALSE(IsInClosedArea(vec2(0.0f, 0.0f), reference_ptr<CWidget>(thin)));
    auto gone = Area({0.0f, 0.0f}, 10.0f, 10.0f);
    const reference_ptr<CWidget> dangling(gone);
    m_Map->RemoveObject(gone);
    gone.reset();
    EXPECT_FALSE(IsInClosedArea(vec2(5.0f, 5.0f), dangling));
}

} // namespace
} // namespace Kelvo::test
