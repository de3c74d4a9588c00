#include "widgets/input/ActiveWidgetsFilter.h"

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RttiClass.h"
#include "graphics/interface/IGfxRenderer.h"
#include "tests/core/engine/MeskDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kelvo {

class CFilterTestWidget : public CRttiClass
{
    KELVO_DECLARE_CLASS(CFilterTestWidget, CRttiClass)
};

class CFilterTestButton : public CFilterTestWidget
{
    KELVO_DECLARE_CLASS(CFilterTestButton, CFilterTestWidget)
};

// A named class.
class CFilterTestLabel : public CFilterTestWidget
{
    KELVO_DECLARE_CLASS(CFilterTestLabel, CFilterTestWidget)

public:
    const std::string& GetName() const override { return m_name; }
    void SetNameRaw(const std::string& name) override { m_name = name; }

private:
    std::string m_name;
};

KELVO_REGISTER_CLASS(CFilterTestWidget, 0)
KELVO_REGISTER_CLASS(CFilterTestButton, 0)
KELVO_REGISTER_CLASS(CFilterTestLabel, 0)

bool CFilterTestWidget::DeclareClass(CClassDeclaration<CFilterTestWidget>&)
{
    return true;
}

bool CFilterTestButton::DeclareClass(CClassDeclaration<CFilterTestButton>&)
{
    return true;
}

bool CFilterTestLabel::DeclareClass(CClassDeclaration<CFilterTestLabel>&)
{
    return true;
}

namespace {

template <class C>
std::shared_ptr<CRttiClass> MakeObject(uint32_t id)
{
    auto object = std::make_shared<C>();
    MESK_GUID guid;
    guid.Data1 = id;
    object->SetGUID(guid);
    return object;
}

class ActiveWidgetsFilterTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CollectTypes()); }

    CActiveWidgetsFilter filter;
    std::shared_ptr<CRttiClass> widget = MakeObject<CFilterTestWidget>(1);
    std::shared_ptr<CRttiClass> button = MakeObject<CFilterTestButton>(2);
    std::shared_ptr<CRttiClass> label = MakeObject<CFilterTestLabel>(3);
    std::shared_ptr<CRttiClass> plain = MakeObject<CRttiClass>(4);
};

TEST_F(ActiveWidgetsFilterTest, ClassChainDecidesUnlessListedById)
{
    EXPECT_TRUE(filter.IsObjectAllowed(label)); // no entries
    EXPECT_FALSE(filter.IsObjectAllowed(nullptr));

    filter.AddBlockedClass("CFilterTestWidget", 10);
    filter.AddAllowedClass("CFilterTestButton", 10);
    filter.AddAllowedObject(label, 10);
    EXPECT_TRUE(filter.IsObjectAllowed(button));
    EXPECT_TRUE(filter.IsObjectAllowed(label));
    EXPECT_FALSE(filter.IsObjectAllowed(widget));
    EXPECT_FALSE(filter.IsObjectAllowed(MakeObject<CFilterTestLabel>(5)));
    EXPECT_TRUE(filter.IsObjectAllowed(plain)); // outside the blocked chain

    // Allowed names win over blocked ones of the same class.
    filter.AddBlockedClass("CFilterTestButton", 10);
    EXPECT_TRUE(filter.IsObjectAllowed(button));
}

TEST_F(ActiveWidgetsFilterTest, SmallestKeyDecidesUntilPruned)
{
    filter.AddBlockedClass("CFilterTestButton", 5);
    filter.AddBlockedClass("CFilterTestLabel", 2);
    EXPECT_TRUE(filter.IsObjectAllowed(button));
    EXPECT_FALSE(filter.IsObjectAllowed(label));
    EXPECT_EQ(filter.GetDescription(), "HO_PUNISH");

    filter.ClearEntry(2);
    // Still listed until the next pick, but out of force: the description
    // names the entry that decides that pick.
    EXPECT_EQ(filter.GetDescription(), "MATCHMANY");
    EXPECT_TRUE(filter.IsObjectAllowed(label));
    EXPECT_FALSE(filter.IsObjectAllowed(button));
    EXPECT_EQ(filter.GetDescription(), "MATCHMANY");

    filter.ClearAll();
    EXPECT_EQ(filter.GetDescription(), "NO FILTER");
    filter.ClearEntry(9); // no entry: nothing happens
    EXPECT_EQ(filter.GetDescription(), "NO FILTER");
}

TEST_F(ActiveWidgetsFilterTest, AnEntryEmptiedListByListIsNotDescribedAsInForce)
{
    filter.AddAllowedObject(label, 1);
    filter.AddBlockedClass("CFilterTestWidget", 1);
    filter.SetAllowedGestures({0}, 1);
    filter.ClearAllowedObjects(1);
    filter.ClearBlockedClasses(1);
    EXPECT_EQ(filter.GetDescription(), "NO FILTER");
    GestureKindSet kinds = {0, 1};
    filter.FilterGestures(label, kinds); // gestures narrow until the next pick
    EXPECT_EQ(kinds, (GestureKindSet{0}));
    EXPECT_TRUE(filter.IsObjectAllowed(label));
    EXPECT_EQ(filter.GetDescription(), "NO FILTER");
}

TEST_F(ActiveWidgetsFilterTest, Descriptions)
{
    filter.AddAllowedClass("X", 7);
    filter.AddAllowedClass("X", 3);
    EXPECT_EQ(filter.GetDescription(), "INV_ITEM");
    filter.ClearAll();
    filter.AddAllowedClass("X", 4);
    EXPECT_EQ(filter.GetDescription(), "UNKNOWN");
}

TEST_F(ActiveWidgetsFilterTest, GesturesAreNarrowedByTheFirstEntry)
{
    GestureKindSet kinds = {0, 1, 8};
    filter.FilterGestures(button, kinds);
    EXPECT_EQ(kinds, (GestureKindSet{0, 1, 8}));

    filter.SetAllowedGestures({0, 3}, 1);
    filter.FilterGestures(button, kinds);
    EXPECT_EQ(kinds, (GestureKindSet{0}));

    kinds = {0, 1, 8};
    filter.AddGestureExemptObject(button, 1);
    filter.FilterGestures(button, kinds);
    EXPECT_EQ(kinds, (GestureKindSet{0, 1, 8}));
    filter.FilterGestures(label, kinds);
    EXPECT_EQ(kinds, (GestureKindSet{0}));

    // Gestures and exempt objects alone do not keep the entry alive.
    kinds = {0, 1, 8};
    EXPECT_TRUE(filter.IsObjectAllowed(label));
    filter.FilterGestures(label, kinds);
    EXPECT_EQ(kinds, (GestureKindSet{0, 1, 8}));
    EXPECT_EQ(filter.GetDescription(), "NO FILTER");
}

TEST_F(ActiveWidgetsFilterTest, DraggedObjectsAreRefusedEvenWithBypass)
{
    filter.AddBlockedClass("CFilterTestWidget", 0);
    filter.SetBypass(true);
    EXPECT_TRUE(filter.IsObjectAllowed(label));
    filter.OnDragStarted(label);
    filter.OnDragStarted(label);
    EXPECT_FALSE(filter.IsObjectAllowed(label));
    EXPECT_TRUE(filter.IsObjectAllowed(button));
    filter.OnDragEnded(label); // every entry of the object goes
    EXPECT_TRUE(filter.IsObjectAllowed(label));
    filter.SetBypass(false);
    EXPECT_FALSE(filter.IsObjectAllowed(label));
}

using Test::MockRenderer;

TEST_F(ActiveWidgetsFilterTest, DescribeStateWritesDebugLines)
{
    filter.DescribeState(); // no core: nothing to draw on

    CMesk core;
    auto renderer = std::make_shared<::testing::StrictMock<MockRenderer>>();
    MeskServices().m_Renderer = renderer;
    SetMeskInstance(&core);
    label->SetNameRaw("Key");
    filter.OnDragStarted(label);
    filter.OnDragStarted(MakeObject<CFilterTestLabel>(9)); // gone at once
    {
        ::testing::InSequence order;
        EXPECT_CALL(*renderer, DrawDebugText("Input filter: NO FILTER", color(1, 1, 1, 1)));
        EXPECT_CALL(*renderer, DrawDebugText("Input filter used widget: Key", color(0.2f, 0.2f, 0.2f, 1)));
        EXPECT_CALL(*renderer, DrawDebugText("Input filter used widget: empty ptr", color(0.2f, 0.2f, 0.2f, 1)));
    }
    filter.DescribeState();
    SetMeskInstance(nullptr);
    MeskServices().m_Renderer.reset();
}

} // namespace
} // namespace Kelvo
