// The chain of parents a generated board sits under, drawn at random: none,
// one or two levels, each with its pivot at its corner or in its centre,
// turned by any angle and scaled from 0.5 to 2. An unequal scale appears only
// in a chain that is not turned anywhere: under a turn it would be a skew,
// which the hierarchy does not model (a global rotation is the sum of the
// parents' turns).
#pragma once

#include "core/base/MathTypes.h"

#include <rapidcheck.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo {
class CHierarchy;
class CHierarchyObject;
class CHierarchyObject2D;
} // namespace Kelvo

namespace Kelvo::Test {

struct SDrawnLevel
{
    bool pivotCentred = false;
    // Radians.
    float angle = 0.0f;
    vec2 scale{1.0f, 1.0f};
};

struct SDrawnParents
{
    // Outermost first.
    std::vector<SDrawnLevel> levels;
    // The board's own pivot in its centre.
    bool boardPivotCentred = false;
};

// Every number in full: what is shown is what a replay builds.
void showValue(const SDrawnParents& parents, std::ostream& out);

// Levels whose scales multiply to between 0.4 and 2.5, so a board of a few
// hundred points stays on the screen.
rc::Gen<SDrawnParents> GenDrawnParents();
// The same chains, each level scaled alike both ways (the draws are those of
// GenDrawnParents), for boards whose angles or circles an unequal scale
// would bend.
rc::Gen<SDrawnParents> GenEquallyScaledParents();

// The most the chain scales the board by, either way.
float TotalScale(const SDrawnParents& parents);

// The levels made under the parent as widgets of the size ("Outer", "Inner"),
// each centred in the one above; answers the innermost (the parent itself
// when there are none), where the board goes.
std::shared_ptr<CHierarchyObject> MakeDrawnParents(CHierarchy& map, const std::shared_ptr<CHierarchyObject>& parent,
                                                   const SDrawnParents& parents, const vec2& size);
// The board's own pivot, then the outermost level (or the board) moved so the
// board's middle is drawn at the point; its pivot is set after the board is
// sized, so it takes the board's middle.
void PlaceDrawnBoard(CHierarchyObject2D& board, const SDrawnParents& parents, const vec2& middle);

// The chain the board sits under, read back from the levels above it as the
// map holds them (after a load, say): the board's own pivot and each level's.
SDrawnParents ReadDrawnParents(const CHierarchyObject2D& board);

// Whether every point lies on the screen of the size, a margin inside.
bool AllOnScreen(const std::vector<vec2>& points, const vec2& screen, float margin);

} // namespace Kelvo::Test
