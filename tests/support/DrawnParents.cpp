#include "tests/support/DrawnParents.h"

#include "core/base/TextConversions.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "widgets/Widget.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Kelvo::Test {

namespace {

const char* const kLevelNames[] = {"Outer", "Inner"};

// Quarter turns and none come often: they are where rounding and axis swaps differ.
rc::Gen<float> GenAngle()
{
    constexpr float pi = std::numbers::pi_v<float>;
    return rc::gen::weightedOneOf<float>(
        {{1, rc::gen::element(0.0f, pi / 2.0f, pi, -pi / 2.0f)},
         {2, rc::gen::map(rc::gen::inRange(-3600, 3601), [](int tenths) { return static_cast<float>(tenths) * pi / 1800.0f; })}});
}

rc::Gen<float> GenScale()
{
    return rc::gen::weightedOneOf<float>({{1, rc::gen::element(0.5f, 1.0f, 2.0f)},
                                          {2, rc::gen::map(rc::gen::inRange(50, 201), [](int percent) {
                                               return static_cast<float>(percent) / 100.0f;
                                           })}});
}

// The value as the map's stored form keeps it: the board is played as read
// back, so the drawn chain is the chain built and shown.
float AsStored(float value)
{
    return StringToFloat(FloatToString(value));
}

rc::Gen<SDrawnLevel> GenLevel(bool turned, bool unequal)
{
    return rc::gen::apply(
        [turned, unequal](bool centred, float angle, float x, float y) {
            SDrawnLevel level;
            level.pivotCentred = centred;
            level.angle = turned ? AsStored(angle) : 0.0f;
            level.scale = {AsStored(x), AsStored(unequal ? y : x)};
            return level;
        },
        rc::gen::arbitrary<bool>(), GenAngle(), GenScale(), GenScale());
}

float LeastScale(const SDrawnParents& parents)
{
    float total = 1.0f;
    for (const SDrawnLevel& level : parents.levels)
        total *= std::min(level.scale.x, level.scale.y);
    return total;
}

} // namespace

float TotalScale(const SDrawnParents& parents)
{
    float total = 1.0f;
    for (const SDrawnLevel& level : parents.levels)
        total *= std::max(level.scale.x, level.scale.y);
    return total;
}

void showValue(const SDrawnParents& parents, std::ostream& out)
{
    const std::streamsize precision = out.precision(std::numeric_limits<float>::max_digits10);
    out << "parents {";
    for (const SDrawnLevel& level : parents.levels)
        out << " [" << (level.pivotCentred ? "centred" : "corner") << " turned " << level.angle << " rad, scale "
            << level.scale.x << "x" << level.scale.y << "]";
    out << " } board pivot " << (parents.boardPivotCentred ? "centred" : "corner");
    out.precision(precision);
}

rc::Gen<SDrawnParents> GenDrawnParents()
{
    auto chain = rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(0, 3), rc::gen::arbitrary<bool>()), [](auto kind) {
        const int count = kind.first;
        const bool turned = kind.second;
        // Unequal scales only where nothing turns.
        return rc::gen::mapcat(rc::gen::arbitrary<bool>(), [count, turned](bool unequal) {
            return rc::gen::apply(
                [](std::vector<SDrawnLevel> levels, bool boardCentred) {
                    SDrawnParents parents;
                    parents.levels = std::move(levels);
                    parents.boardPivotCentred = boardCentred;
                    return parents;
                },
                rc::gen::container<std::vector<SDrawnLevel>>(static_cast<size_t>(count),
                                                             GenLevel(turned, unequal && !turned)),
                rc::gen::arbitrary<bool>());
        });
    });
    // Every chain from the first board on: its kinds do not grow with the size.
    return rc::gen::resize(100, rc::gen::suchThat(chain, [](const SDrawnParents& parents) {
                               return TotalScale(parents) <= 2.5f && LeastScale(parents) >= 0.4f;
                           }));
}

rc::Gen<SDrawnParents> GenEquallyScaledParents()
{
    return rc::gen::map(GenDrawnParents(), [](SDrawnParents parents) {
        for (SDrawnLevel& level : parents.levels)
            level.scale.y = level.scale.x;
        return parents;
    });
}

std::shared_ptr<CHierarchyObject> MakeDrawnParents(CHierarchy& map, const std::shared_ptr<CHierarchyObject>& parent,
                                                   const SDrawnParents& parents, const vec2& size)
{
    std::shared_ptr<CHierarchyObject> under = parent;
    for (size_t index = 0; index < parents.levels.size() && index < std::size(kLevelNames); ++index) {
        const SDrawnLevel& level = parents.levels[index];
        auto widget = std::dynamic_pointer_cast<CWidget>(
            map.CreateObject(kLevelNames[index], CWidget::GetStaticTypeInfo(), under));
        if (!widget)
            return nullptr;
        widget->SetWidth(size.x);
        widget->SetHeight(size.y);
        widget->SetPivotInCenter(level.pivotCentred);
        widget->SetRotation(level.angle);
        widget->SetScale(level.scale);
        under = widget;
    }
    return under;
}

void PlaceDrawnBoard(CHierarchyObject2D& board, const SDrawnParents& parents, const vec2& middle)
{
    board.SetPivotInCenter(parents.boardPivotCentred);
    CHierarchyObject2D* outermost = &board;
    for (auto parent = std::dynamic_pointer_cast<CHierarchyObject2D>(board.GetParent()); parent;
         parent = std::dynamic_pointer_cast<CHierarchyObject2D>(parent->GetParent())) {
        const std::string name = parent->GetName();
        if (name != kLevelNames[0] && name != kLevelNames[1])
            break;
        outermost = parent.get();
    }
    const vec2 drawn = board.LocalToGlobal({board.GetWidth() * 0.5f, board.GetHeight() * 0.5f}, true);
    outermost->MoveByGlobal(middle - drawn);
}

namespace {

// A pivot in the centre stands at the middle of the object's size.
bool PivotCentred(const CHierarchyObject2D& object)
{
    const vec2 middle{object.GetWidth() * 0.5f, object.GetHeight() * 0.5f};
    return middle != vec2() && object.GetPivot() == middle;
}

} // namespace

SDrawnParents ReadDrawnParents(const CHierarchyObject2D& board)
{
    SDrawnParents parents;
    parents.boardPivotCentred = PivotCentred(board);
    for (auto level = std::dynamic_pointer_cast<CHierarchyObject2D>(board.GetParent()); level;
         level = std::dynamic_pointer_cast<CHierarchyObject2D>(level->GetParent())) {
        const std::string name = level->GetName();
        if (name != kLevelNames[0] && name != kLevelNames[1])
            break;
        parents.levels.insert(parents.levels.begin(),
                              SDrawnLevel{PivotCentred(*level), level->GetRotation(), level->GetScale()});
    }
    return parents;
}

bool AllOnScreen(const std::vector<vec2>& points, const vec2& screen, float margin)
{
    for (const vec2& point : points)
        if (!(point.x >= margin && point.y >= margin && point.x <= screen.x - margin && point.y <= screen.y - margin))
            return false;
    return true;
}

} // namespace Kelvo::Test
