// Gathering the widgets of a subtree, as the minigames gather their pieces.
#include "widgets/Widget.h"

#include "core/hierarchy/HierarchyObject2D.h"
#include "tests/widgets/WidgetFixture.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class CollectWidgetsTest : public CWidgetFixture
{
protected:
    static std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<CWidget>>& widgets)
    {
        std::vector<std::string> names;
        for (const std::shared_ptr<CWidget>& widget : widgets)
            names.push_back(widget ? widget->GetName() : "<empty>");
        return names;
    }
};

TEST_F(CollectWidgetsTest, TakesTheRootThenItsWidgetsDepthFirstPassingOverOtherObjects)
{
    auto root = Make<CWidget>("Root", "CWidget");
    Make<CPanel>("First", "CPanel", root);
    auto second = Make<CWidget>("Second", "CWidget", root);
    auto holder = Make<CHierarchyObject2D>("Holder", "CHierarchyObject2D", root);
    Make<CWidget>("Grandchild", "CWidget", holder);
    Make<CWidget>("UnderSecond", "CWidget", second);

    std::vector<std::shared_ptr<CWidget>> widgets;
    CollectWidgets(widgets, root);
    EXPECT_EQ(NamesOf(widgets), (std::vector<std::string>{"Root", "First", "Second", "UnderSecond", "Grandchild"}));

    // Appended, never cleared; a non-widget root gives its widgets only.
    CollectWidgets(widgets, holder);
    EXPECT_EQ(NamesOf(widgets),
              (std::vector<std::string>{"Root", "First", "Second", "UnderSecond", "Grandchild", "Grandchild"}));
    CollectWidgets(widgets, nullptr);
    EXPECT_EQ(widgets.size(), 6u);
}

} // namespace
} // namespace Kelvo::test
