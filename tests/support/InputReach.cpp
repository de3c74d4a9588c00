#include "tests/support/InputReach.h"

#include "core/hierarchy/Hierarchy.h"
#include "platform/input/GestureEventInfo.h"
#include "platform/input/InputServiceAccess.h"
#include "tests/support/PlayScript.h"
#include "widgets/Widget.h"
#include "widgets/input/ActiveWidgetsFilter.h"


namespace Kelvo::Test {

namespace {

void Describe(CHierarchyObject& object, const std::string& path, IActiveWidgetsFilter* filter,
              std::vector<std::string>& out)
{
    if (auto* widget = dynamic_cast<CWidget*>(&object)) {
        std::string line = path + (widget->IsNoInput() ? " no-input" : " input");
        if (filter) {
            std::shared_ptr<CRttiClass> self = object.LockSelf();
            line += filter->IsObjectAllowed(self) ? " allowed" : " filtered";
            GestureKindSet kinds;
            for (int32_t kind = GESTURE_TAP; kind < GESTURE_USER_FIRST; ++kind)
                kinds.insert(kind);
            filter->FilterGestures(self, kinds);
            line += " gestures";
            for (int32_t kind : kinds)
                line += " " + std::to_string(kind);
        }
        out.push_back(std::move(line));
    }
    for (int index = 0; index < object.GetChildCount(); ++index)
        if (auto child = object.GetChild(index))
            Describe(*child, path + "." + child->GetName(), filter, out);
}

} // namespace

SInputReach TakeInputReach(CHierarchy& map)
{
    SInputReach reach;
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    reach.lines.push_back("filter " + (filter ? filter->GetDescription() : std::string("none")));
    if (auto root = map.GetRoot())
        for (int index = 0; index < root->GetChildCount(); ++index)
            if (auto child = root->GetChild(index))
                Describe(*child, child->GetName(), filter, reach.lines);
    return reach;
}

std::string DescribeReachDifference(const SInputReach& expected, const SInputReach& actual)
{
    return DescribeDifference(SMapState{expected.lines}, SMapState{actual.lines});
}

void PrintTo(const SInputReach& reach, std::ostream* out)
{
    *out << reach.lines.size() << " lines";
}

} // namespace Kelvo::Test
