#include "tests/support/PlayScript.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/GuidUtils.h"
#include "game/project/Project.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/Key.h"
#include "scenario/Track.h"
#include "tests/support/FieldRoundTrip.h"
#include "widgets/Widget.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string_view>

namespace Kelvo::Test {

const char* PlayRunName(EPlayRun run)
{
    switch (run) {
    case EPlayRun::Straight:
        return "Straight";
    case EPlayRun::Saved:
        return "Saved";
    case EPlayRun::Pivoted:
        return "Pivoted";
    case EPlayRun::Reentered:
        return "Reentered";
    }
    return "?";
}

SPlayStep Wait(int frames, std::string what)
{
    SPlayStep step;
    step.what = std::move(what);
    step.waitFrames = frames;
    return step;
}

void IPlayHost::LeaveAndEnter()
{
    ADD_FAILURE() << "this play's host cannot leave its location and enter it again";
}

void IPlayHost::HideAndShow()
{
    ADD_FAILURE() << "this play's host cannot hide its holder and show it again";
}

void IPlayHost::SkipPlay()
{
    ADD_FAILURE() << "this play's host cannot skip";
}

void LeaveForSwitchAndStart(CHierarchy& map)
{
    CProject::LeaveMapForSwitch(map);
    // What the project's entry does to the map before it activates it.
    map.StartObjects();
}

void RunPlaySteps(IPlayHost& host, const std::vector<SPlayStep>& steps, EPlayRun run, int stepsPerSave,
                  SPlayTrace* trace)
{
    if (run == EPlayRun::Reentered && !host.CanReenter()) {
        ADD_FAILURE() << "this play's host cannot leave its location and enter it again";
        return;
    }
    const bool breaks = run == EPlayRun::Saved || run == EPlayRun::Reentered;
    const auto breakOff = [&] {
        if (run == EPlayRun::Reentered)
            host.LeaveAndEnter();
        else
            host.SaveAndResume();
    };
    int sinceBreak = 0;
    for (size_t index = 0; index < steps.size(); ++index) {
        const SPlayStep& step = steps[index];
        SCOPED_TRACE("step " + std::to_string(index) + ": " + step.what);
        if (step.act)
            step.act();
        for (int frame = 1; frame <= step.waitFrames; ++frame) {
            host.PlayFrame();
            if (breaks && frame % kFramesPerSave == 0 && frame < step.waitFrames)
                breakOff();
        }
        if (::testing::Test::HasFatalFailure())
            return;
        if (breaks && ++sinceBreak >= std::max(stepsPerSave, 1)) {
            sinceBreak = 0;
            breakOff();
            if (::testing::Test::HasFatalFailure())
                return;
        }
        if (trace)
            trace->Add("after step " + std::to_string(index) + ": " + step.what,
                       TakeStepState(host.PlayMap()));
    }
}

void RunPlaySteps(IPlayHost& host, const std::vector<SPlayStep>& steps, bool saves, int stepsPerSave,
                  SPlayTrace* trace)
{
    RunPlaySteps(host, steps, saves ? EPlayRun::Saved : EPlayRun::Straight, stepsPerSave, trace);
}

void SPlayTrace::Add(std::string what, SWholeState state)
{
    steps.push_back(std::move(what));
    states.push_back(std::move(state));
}

namespace {

// Numbers closer than this agree: a turn or a pivot worked out in another
// order lands a little apart, never a pixel.
constexpr double kNumberTolerance = 2e-3;

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string Point(const vec2& point)
{
    return Number(point.x) + ":" + Number(point.y);
}

// Stored fields that hold where something is drawn, in the frame of a board
// that the pivoted run places elsewhere, or of the screen: they move with it
// by design.
struct SPlacementField
{
    const char* Class;
    const char* Field;
    const char* Reason;
};

const std::vector<SPlacementField>& PlacementFields()
{
    static const std::vector<SPlacementField> fields = {
        {"CUntangledKnot", "Solution", "a knot's place in the solved board, in its parent's frame"},
        {"CMosaicMGPiece", "Grid W", "the cell a tile was laid out in, measured again when a moved board lays it out"},
        {"CMosaicMGPiece", "Grid H", "the cell a tile was laid out in, measured again when a moved board lays it out"},
        {"CZoomContent", "Opened Start", "where a close-up's opening began, on the screen: its opener sits on a moved board"},
        {"CZoomContent", "Opened End", "where a close-up's opening ended, on the screen: its opener sits on a moved board"},
    };
    return fields;
}

bool IsPlacement(const CClassTypeInfo& type, const std::string& name)
{
    if (name == "Transformation.Position" || name == "Transformation.Pivot" || name == "Pivot In Center")
        return true;
    for (const SPlacementField& entry : PlacementFields()) {
        if (name != entry.Field)
            continue;
        std::shared_ptr<CClassTypeInfo> record = FindClassByName(entry.Class);
        if (record && type.IsDerivedFrom(record.get()))
            return true;
    }
    return false;
}

// The stored fields an author sets, per class: what a load brings back, but
// for what leaving the location sets; each with its name as the state shows
// it and whether it holds a placement. Worked out once per class: the state
// is taken after every step of every play.
struct SStoredField
{
    std::shared_ptr<CClassField> field;
    std::string name;
    bool placement = false;
};

const std::vector<SStoredField>& StoredFields(const CClassTypeInfo& type)
{
    static std::map<const CClassTypeInfo*, std::vector<SStoredField>> cache;
    auto found = cache.find(&type);
    if (found == cache.end()) {
        std::vector<SStoredField> fields;
        for (auto& field : FieldTrip::TriedFields(type))
            if (!FieldTrip::IsListed(LeaveSetFields(), type, *field)) {
                const std::string& name = field->GetFullName();
                fields.push_back({field, "\"" + name + "\"", IsPlacement(type, name)});
            }
        found = cache.emplace(&type, std::move(fields)).first;
    }
    return found->second;
}

// The mark of a state taken while something in the map reports itself busy.
const char* const kBusyMark = "the map, busy";

bool IsBusyState(const SWholeState& state)
{
    return std::any_of(state.objects.begin(), state.objects.end(),
                       [](const SObjectState& object) { return object.path == kBusyMark; });
}

// Every object under the root with its path, parents first.
void Collect(const std::shared_ptr<CHierarchyObject>& object, const std::string& path,
             std::vector<std::pair<std::shared_ptr<CHierarchyObject>, std::string>>& out)
{
    out.emplace_back(object, path);
    // A save packs a track's key objects into the track: its keys are told
    // by their count, packed or not.
    const bool track = dynamic_cast<CTrack*>(object.get()) != nullptr;
    for (int index = 0; index < object->GetChildCount(); ++index)
        if (auto child = object->GetChild(index); child && !(track && std::dynamic_pointer_cast<CKey>(child)))
            Collect(child, path + "." + child->GetName(), out);
}

class CStateTaker
{
public:
    explicit CStateTaker(CHierarchy& map)
    {
        auto root = map.GetRoot();
        if (!root)
            return;
        for (int index = 0; index < root->GetChildCount(); ++index)
            if (auto child = root->GetChild(index))
                Collect(child, child->GetName(), m_Objects);
        for (const auto& [object, path] : m_Objects)
            m_Paths[GuidToString(object->GetGUID())] = path;
        RankDrawables();
    }

    // Every object described into the sink, the busy mark last when
    // something in the map reports itself busy; with markOnly, a busy map's
    // state is its mark alone: a trace never compares it.
    template <class Sink>
    void Take(Sink& sink, bool markOnly = false)
    {
        bool busy = false;
        for (const auto& [object, path] : m_Objects) {
            float key = 0.0f;
            busy = object->IsBusy(key) || busy;
        }
        if (!(busy && markOnly))
            for (const auto& [object, path] : m_Objects)
                Describe(*object, path, sink);
        // Caught mid-animation: a save settles what runs, so a run saved
        // here and the straight play are not yet alike.
        sink.Busy(busy);
    }

private:
    // What a reference names, by its path: ids differ between two builds.
    std::string Named(const std::string& id) const
    {
        if (StringToGuid(id).IsNull())
            return "none";
        auto found = m_Paths.find(id);
        return found != m_Paths.end() ? "@" + found->second : "outside the map";
    }

    std::string FieldText(const CClassField& field, CHierarchyObject& object) const
    {
        if (!field.IsReference())
            return FieldTrip::TextOf(field, object);
        if (!field.IsVector()) {
            std::string text;
            field.GetValueText(&object, text);
            return Named(text);
        }
        std::string text;
        for (int i = 0; i < field.GetElementCount(&object); ++i) {
            std::string element;
            field.GetElementText(&object, i, element);
            text += (i ? "|" : "") + Named(element);
        }
        return "[" + text + "]";
    }

    // Render orders are numbers some drawables take afresh every frame: the
    // player sees only which is drawn over which.
    void RankDrawables()
    {
        std::vector<int32_t> orders;
        for (const auto& [object, path] : m_Objects)
            if (auto* placed = dynamic_cast<CHierarchyObject2D*>(object.get()))
                for (const auto& drawable : placed->GetGfxObjects())
                    if (drawable)
                        orders.push_back(drawable->GetRenderOrder());
        std::sort(orders.begin(), orders.end());
        orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
        m_Orders = std::move(orders);
    }

    std::string Rank(int32_t order) const
    {
        return std::to_string(std::lower_bound(m_Orders.begin(), m_Orders.end(), order) - m_Orders.begin());
    }

    template <class Sink>
    void Describe(CHierarchyObject& object, const std::string& path, Sink& sink) const
    {
        const auto type = object.GetTypeInfo();
        const std::vector<SStoredField>& fields = StoredFields(*type);
        sink.Object(path, fields.size() + 9);
        sink.Item("class", object.GetClassName());
        if (auto* track = dynamic_cast<CTrack*>(&object))
            sink.Item("keys", std::to_string(track->GetKeyCount()));
        for (const SStoredField& stored : fields)
            sink.Item(stored.name, FieldText(*stored.field, object), stored.placement);
        if (auto* visible = dynamic_cast<CVisibleObject*>(&object))
            sink.Item("shown", visible->IsVisibleInTree() ? "yes" : "no");
        if (auto* placed = dynamic_cast<CHierarchyObject2D*>(&object)) {
            sink.Item("alpha", Number(placed->GetGlobalColor().a));
            const std::array<vec2, 4> corners = placed->GetGlobalRect();
            sink.Item("drawn at", Point(corners[0]), true);
            sink.Item("drawn across", Point(corners[1] - corners[0]) + " " + Point(corners[3] - corners[0]));
            std::string ranks;
            // Which of its drawables are shown: a board shows and hides
            // pictures of its own (a move tile, a footprint) without
            // objects. None shown looks as none made.
            std::string shown;
            bool anyShown = false;
            for (const auto& drawable : placed->GetGfxObjects())
                if (drawable) {
                    ranks += (ranks.empty() ? "" : " ") + Rank(drawable->GetRenderOrder());
                    const bool visible = drawable->IsVisible();
                    shown += visible ? '1' : '0';
                    anyShown = anyShown || visible;
                }
            if (!ranks.empty())
                sink.Item("drawn order", ranks);
            if (anyShown)
                sink.Item("drawables shown", shown);
        }
        if (auto* widget = dynamic_cast<CWidget*>(&object)) {
            sink.Item("no input", widget->IsNoInput() ? "yes" : "no");
            if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
                sink.Item("filter allows", filter->IsObjectAllowed(object.GetSelf()) ? "yes" : "no");
        }
    }

    std::vector<std::pair<std::shared_ptr<CHierarchyObject>, std::string>> m_Objects;
    std::map<std::string, std::string> m_Paths;
    std::vector<int32_t> m_Orders;
};

// The state as its objects and items.
struct SItemsSink
{
    SWholeState& state;
    void Object(const std::string& path, size_t items)
    {
        state.objects.push_back({path, {}});
        state.objects.back().items.reserve(items);
    }
    void Item(std::string_view name, std::string text, bool placement = false)
    {
        state.objects.back().items.push_back({std::string(name), std::move(text), placement});
    }
    void Busy(bool busy)
    {
        if (busy)
            state.objects.push_back({kBusyMark, {{"class", "none"}}});
    }
};

// The state as one text: a mark of whether it was taken busy, then each
// object's path and each item's name and text, every one told by its length
// first, so any text reads back whole.
struct STextSink
{
    std::string& text;
    void Sized(std::string_view part)
    {
        text += std::to_string(part.size());
        text += ':';
        text += part;
    }
    void Object(const std::string& path, size_t)
    {
        text += 'O';
        Sized(path);
    }
    void Item(std::string_view name, const std::string& value, bool placement = false)
    {
        text += placement ? 'P' : 'I';
        Sized(name);
        Sized(value);
    }
    void Busy(bool busy) { text[0] = busy ? 'B' : 'S'; }
};

bool StartsNumber(const std::string& text, size_t at)
{
    const auto digit = [&](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
    if (digit(at))
        return true;
    return at < text.size() && (text[at] == '-' || text[at] == '.') && (digit(at + 1) || (text[at] == '-' && at + 2 < text.size() && text[at + 1] == '.' && digit(at + 2)));
}

// The texts agree but for numbers within the tolerance.
bool SameText(const std::string& left, const std::string& right)
{
    if (left == right)
        return true;
    size_t i = 0, j = 0;
    while (i < left.size() && j < right.size()) {
        if (StartsNumber(left, i) && StartsNumber(right, j)) {
            char* leftEnd = nullptr;
            char* rightEnd = nullptr;
            const double a = std::strtod(left.c_str() + i, &leftEnd);
            const double b = std::strtod(right.c_str() + j, &rightEnd);
            if (!(std::fabs(a - b) <= kNumberTolerance))
                return false;
            i = static_cast<size_t>(leftEnd - left.c_str());
            j = static_cast<size_t>(rightEnd - right.c_str());
            continue;
        }
        if (left[i++] != right[j++])
            return false;
    }
    return i == left.size() && j == right.size();
}

const char* const kRotation = "\"Transformation.Rotation\"";

// Two angles a whole number of turns apart look the same.
bool SameTurn(const std::string& left, const std::string& right)
{
    char* leftEnd = nullptr;
    char* rightEnd = nullptr;
    const double a = std::strtod(left.c_str(), &leftEnd);
    const double b = std::strtod(right.c_str(), &rightEnd);
    if (*leftEnd || *rightEnd || left.empty() || right.empty())
        return false;
    constexpr double kTurn = 6.283185307179586;
    const double apart = std::remainder(a - b, kTurn);
    return std::fabs(apart) <= kNumberTolerance;
}

const SStateItem* FindItem(const SObjectState& object, const std::string& name)
{
    for (const SStateItem& item : object.items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// The item of the name; where the two states list their items alike, at the
// same index.
const SStateItem* FindItemNear(const SObjectState& object, size_t index, const std::string& name)
{
    if (index < object.items.size() && object.items[index].name == name)
        return &object.items[index];
    return FindItem(object, name);
}

using SObjectsByPath = std::map<std::string_view, const SObjectState*>;

// Boards placed on other pivots: what they draw, and what follows them (a
// cursor, a marker put on a piece), is drawn elsewhere by design.
bool PlacedElsewhere(const SObjectsByPath& left, const SObjectsByPath& right)
{
    for (const auto& [path, object] : left) {
        auto other = right.find(path);
        if (other == right.end())
            continue;
        const SStateItem* x = FindItem(*object, "\"Pivot In Center\"");
        const SStateItem* y = FindItem(*other->second, "\"Pivot In Center\"");
        if (x && y && x->text != y->text)
            return true;
    }
    return false;
}

// The objects but for the busy mark: whether to compare is the caller's choice.
std::vector<const SObjectState*> Objects(const SWholeState& state)
{
    std::vector<const SObjectState*> objects;
    objects.reserve(state.objects.size());
    for (const SObjectState& object : state.objects)
        if (object.path != kBusyMark)
            objects.push_back(&object);
    return objects;
}

SObjectsByPath ByPath(const std::vector<const SObjectState*>& objects)
{
    SObjectsByPath byPath;
    for (const SObjectState* object : objects)
        byPath[object->path] = object;
    return byPath;
}

} // namespace

SWholeState TakeWholeState(CHierarchy& map)
{
    SWholeState state;
    SItemsSink sink{state};
    CStateTaker(map).Take(sink);
    return state;
}

std::string TakeWholeStateText(CHierarchy& map)
{
    std::string text = "S";
    STextSink sink{text};
    CStateTaker(map).Take(sink);
    return text;
}

SWholeState ReadWholeState(const std::string& text)
{
    SWholeState state;
    if (text.empty())
        return state;
    size_t at = 1;
    const auto sized = [&]() {
        const size_t colon = text.find(':', at);
        if (colon == std::string::npos)
            return std::string();
        const size_t length = std::stoul(text.substr(at, colon - at));
        std::string part = text.substr(colon + 1, length);
        at = colon + 1 + length;
        return part;
    };
    while (at < text.size()) {
        const char kind = text[at++];
        if (kind == 'O') {
            state.objects.push_back({sized(), {}});
        } else if (!state.objects.empty()) {
            std::string name = sized();
            state.objects.back().items.push_back({std::move(name), sized(), kind == 'P'});
        }
    }
    if (text[0] == 'B')
        state.objects.push_back({kBusyMark, {{"class", "none"}}});
    return state;
}

bool IsTakenBusy(const std::string& text)
{
    return !text.empty() && text[0] == 'B';
}

SWholeState TakeStepState(CHierarchy& map)
{
    SWholeState state;
    SItemsSink sink{state};
    CStateTaker(map).Take(sink, true);
    return state;
}

namespace {

// Alike item by item and text by text: most states of a trace are, and
// telling it needs no lookup.
bool SameToTheLetter(const SWholeState& left, const SWholeState& right)
{
    return std::equal(left.objects.begin(), left.objects.end(), right.objects.begin(), right.objects.end(),
                      [](const SObjectState& a, const SObjectState& b) {
                          return a.path == b.path &&
                                 std::equal(a.items.begin(), a.items.end(), b.items.begin(), b.items.end(),
                                            [](const SStateItem& x, const SStateItem& y) {
                                                return x.name == y.name && x.text == y.text;
                                            });
                      });
}

} // namespace

std::string DescribeWholeDifference(const SWholeState& expectedState, const SWholeState& actualState)
{
    if (SameToTheLetter(expectedState, actualState))
        return {};
    const std::vector<const SObjectState*> expected = Objects(expectedState);
    const std::vector<const SObjectState*> actual = Objects(actualState);
    constexpr int kMostLines = 24;
    const SObjectsByPath left = ByPath(expected);
    const SObjectsByPath right = ByPath(actual);
    std::ostringstream out;
    int lines = 0;
    const auto note = [&](const std::string& line) {
        if (lines++ < kMostLines)
            out << "\n  " << line;
    };
    for (const SObjectState* object : expected)
        if (!right.count(object->path))
            note("only expected: " + object->path + " " + object->items.front().text);
    for (const SObjectState* object : actual)
        if (!left.count(object->path))
            note("only found:    " + object->path + " " + object->items.front().text);
    const bool moved = PlacedElsewhere(left, right);
    for (const SObjectState* object : expected) {
        auto other = right.find(object->path);
        if (other == right.end())
            continue;
        const SObjectState& found = *other->second;
        for (size_t index = 0; index < object->items.size(); ++index) {
            const SStateItem& item = object->items[index];
            if (moved && item.placement)
                continue;
            const SStateItem* match = FindItemNear(found, index, item.name);
            if (!match)
                note(object->path + " " + item.name + ": " + item.text + " expected, missing");
            else if (!SameText(item.text, match->text) && !(item.name == kRotation && SameTurn(item.text, match->text)))
                note(object->path + " " + item.name + ": " + item.text + " expected, " + match->text + " found");
        }
        for (size_t index = 0; index < found.items.size(); ++index)
            if (!FindItemNear(*object, index, found.items[index].name))
                note(object->path + " " + found.items[index].name + ": " + found.items[index].text +
                     " found, not expected");
    }
    if (lines == 0) {
        const bool samePaths = std::equal(expected.begin(), expected.end(), actual.begin(), actual.end(),
                                          [](const SObjectState* a, const SObjectState* b) { return a->path == b->path; });
        if (!samePaths)
            note("the same objects in another order");
    }
    if (lines > kMostLines)
        out << "\n  ... " << lines - kMostLines << " more";
    return lines == 0 ? std::string() : out.str();
}

std::string DescribeSettledDifference(const SWholeState& straight, const SWholeState& varied)
{
    if (IsBusyState(straight) || IsBusyState(varied))
        return {};
    return DescribeWholeDifference(straight, varied);
}

void LeaveOut(const std::vector<SLeftOutItem>& items, SWholeState& state)
{
    for (SObjectState& object : state.objects)
        for (const SLeftOutItem& row : items)
            if (object.path.starts_with(row.path)) {
                if (row.whileHidden) {
                    const SStateItem* shown = FindItem(object, "shown");
                    if (!shown || shown->text != "no")
                        continue;
                }
                const auto named = [&](const SStateItem& item) { return item.name == row.item; };
                if (!row.placement)
                    std::erase_if(object.items, named);
                for (SStateItem& item : object.items)
                    item.placement = item.placement || named(item);
            }
}

namespace {

// The first state of the steps both runs took where they differ, both
// settled; empty when there is none.
std::string FirstStateDifference(const SPlayTrace& straight, const SPlayTrace& varied)
{
    const size_t count = std::min(straight.states.size(), varied.states.size());
    for (size_t index = 0; index < count; ++index) {
        const std::string difference = DescribeSettledDifference(straight.states[index], varied.states[index]);
        if (!difference.empty())
            return straight.steps[index] + " differs from the straight play:" + difference;
    }
    return {};
}

} // namespace

std::string TraceDifference(const SPlayTrace& straight, const SPlayTrace& varied)
{
    std::string difference = FirstStateDifference(straight, varied);
    if (difference.empty() && straight.states.size() != varied.states.size())
        difference = std::to_string(varied.states.size()) + " states taken, " +
                     std::to_string(straight.states.size()) + " straight";
    return difference;
}

void ExpectSameTrace(const SPlayTrace& straight, const SPlayTrace& varied)
{
    EXPECT_EQ(straight.states.size(), varied.states.size()) << "states taken";
    if (const std::string difference = FirstStateDifference(straight, varied); !difference.empty())
        ADD_FAILURE() << difference;
}

void ExpectSameTraceAsStraight(EPlayRun run, const std::function<SPlayTrace(EPlayRun)>& play,
                               const std::function<void()>& restart)
{
    const SPlayTrace straight = play(EPlayRun::Straight);
    if (run == EPlayRun::Straight || ::testing::Test::HasFatalFailure())
        return;
    if (restart)
        restart();
    if (::testing::Test::HasFatalFailure())
        return;
    const SPlayTrace varied = play(run);
    if (::testing::Test::HasFatalFailure())
        return;
    ExpectSameTrace(straight, varied);
}

namespace {

void Describe(CHierarchyObject& object, const std::string& path, std::vector<std::string>& out)
{
    std::string line = path + " " + object.GetClassName();
    if (auto* visible = dynamic_cast<CVisibleObject*>(&object))
        line += visible->IsVisibleFlagSet() ? " shown" : " hidden";
    const auto type = object.GetTypeInfo();
    for (const char* flag : {"Active", "Finished"}) {
        const auto& field = type->FindField(flag);
        std::string text;
        if (field && field->GetValueText(&object, text))
            line += std::string(" ") + flag + "=" + text;
    }
    // A save packs a track's key objects into the track: its keys are told
    // by their count, packed or not.
    auto* track = dynamic_cast<CTrack*>(&object);
    if (track)
        line += " keys=" + std::to_string(track->GetKeyCount());
    out.push_back(std::move(line));
    for (int index = 0; index < object.GetChildCount(); ++index)
        if (auto child = object.GetChild(index); child && !(track && std::dynamic_pointer_cast<CKey>(child)))
            Describe(*child, path + "." + child->GetName(), out);
}

} // namespace

SMapState TakeMapState(CHierarchy& map)
{
    SMapState state;
    auto root = map.GetRoot();
    if (!root)
        return state;
    for (int index = 0; index < root->GetChildCount(); ++index)
        if (auto child = root->GetChild(index))
            Describe(*child, child->GetName(), state.objects);
    return state;
}

std::string DescribeDifference(const SMapState& expected, const SMapState& actual)
{
    std::vector<std::string> left = expected.objects;
    std::vector<std::string> right = actual.objects;
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    std::vector<std::string> onlyLeft, onlyRight;
    std::set_difference(left.begin(), left.end(), right.begin(), right.end(), std::back_inserter(onlyLeft));
    std::set_difference(right.begin(), right.end(), left.begin(), left.end(), std::back_inserter(onlyRight));
    std::ostringstream out;
    out << expected.objects.size() << " objects expected, " << actual.objects.size() << " found";
    for (const std::string& line : onlyLeft)
        out << "\n  only expected: " << line;
    for (const std::string& line : onlyRight)
        out << "\n  only found:    " << line;
    if (onlyLeft.empty() && onlyRight.empty() && expected.objects != actual.objects)
        out << "\n  the same objects in another order";
    return out.str();
}

void PrintTo(const SMapState& state, std::ostream* out)
{
    *out << state.objects.size() << " objects";
}

void PivotInCentres(CHierarchy& map, const std::vector<std::string>& paths, const vec2& offset)
{
    for (const std::string& path : paths) {
        auto object = std::dynamic_pointer_cast<CHierarchyObject2D>(map.FindObjectByPath(path));
        ASSERT_TRUE(object) << "no 2D object at " << path;
        object->SetPivotInCenter(true);
        object->SetPosition(object->GetPosition() + offset);
    }
}

vec2 DrawnPoint(CHierarchyObject& object, const vec2& fraction)
{
    auto* placed = dynamic_cast<CHierarchyObject2D*>(&object);
    EXPECT_TRUE(placed) << object.GetName() << " is not drawn";
    if (!placed)
        return {};
    return placed->LocalToGlobal({placed->GetWidth() * fraction.x, placed->GetHeight() * fraction.y}, true);
}

vec2 DrawnCentre(CHierarchyObject& object)
{
    return DrawnPoint(object, {0.5f, 0.5f});
}

} // namespace Kelvo::Test
