// Boards laid out by hand in the editor: the pieces of a container grouped
// into rows by their positions, rows sorted top to bottom and each row left
// to right; and the cloned scenario a board plays on one of its objects.
#pragma once

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyObject2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Kelvo {

class CMinigameObject;
class CScenario;

template <class T>
using ObjectRows = std::vector<std::vector<std::shared_ptr<T>>>;

// Objects whose y differ by less than this share a row.
constexpr float kRowTolerance = 20.0f;

// The "Position" field (relative to the parent), or the global position.
inline vec2 RowPosition(CHierarchyObject2D& object, bool global)
{
    return global ? object.GetGlobalPosition() : object.GetPosition();
}

// Appends the object to the first row whose first object's y (as yOf gives
// it) lies within the tolerance, or opens a new row with it.
template <class T, class YOf>
void FindOrAddRow(ObjectRows<T>& rows, const std::shared_ptr<T>& object, YOf yOf)
{
    const float y = yOf(*object);
    for (auto& row : rows) {
        if (!row.empty() && std::fabs(yOf(*row.front()) - y) < kRowTolerance) {
            row.push_back(object);
            return;
        }
    }
    rows.push_back({object});
}

template <class T>
void FindOrAddRow(ObjectRows<T>& rows, const std::shared_ptr<T>& object, bool global)
{
    FindOrAddRow(rows, object, [global](T& o) { return RowPosition(o, global).y; });
}

// Rows by the y of their first object (an empty row counts as 0), then each
// row by x; neither sort is stable.
template <class T>
void SortRowsByPosition(ObjectRows<T>& rows, bool global)
{
    auto rowY = [global](const std::vector<std::shared_ptr<T>>& row) {
        return row.empty() ? 0.0f : RowPosition(*row.front(), global).y;
    };
    std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return rowY(a) < rowY(b); });
    for (auto& row : rows)
        std::sort(row.begin(), row.end(),
                  [global](const auto& a, const auto& b) { return RowPosition(*a, global).x < RowPosition(*b, global).x; });
}

// Every piece of the container's subtree (the container first, depth first)
// into sorted rows; the rows are appended to.
void GroupObjectsIntoRows(const std::shared_ptr<CHierarchyObject>& container, ObjectRows<CMinigameObject>& rows,
                          bool global);

// Aims every track of the scenario at the object and plays it; false when
// the scenario has no track or either is missing.
bool BindScenarioToObject(const std::shared_ptr<CScenario>& scenario, const std::shared_ptr<CHierarchyObject>& object);

// A copy of the scenario under the parent, aimed at the object, played and
// deleted after playing; empty (and no copy left) when it cannot play.
std::shared_ptr<CScenario> PlayScenarioCopyOn(const std::shared_ptr<CScenario>& scenario,
                                              const std::shared_ptr<CHierarchyObject>& object,
                                              const std::shared_ptr<CHierarchyObject>& parent);

} // namespace Kelvo
