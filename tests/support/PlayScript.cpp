#include "tests/support/PlayScript.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/ClassField.h"
#include "scenario/Key.h"
#include "scenario/Track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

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

void RunPlaySteps(IPlayHost& host, const std::vector<SPlayStep>& steps, bool saves, int stepsPerSave)
{
    int sinceSave = 0;
    for (size_t index = 0; index < steps.size(); ++index) {
        const SPlayStep& step = steps[index];
        SCOPED_TRACE("step " + std::to_string(index) + ": " + step.what);
        if (step.act)
            step.act();
        for (int frame = 1; frame <= step.waitFrames; ++frame) {
            host.PlayFrame();
            if (saves && frame % kFramesPerSave == 0 && frame < step.waitFrames)
                host.SaveAndResume();
        }
        if (::testing::Test::HasFatalFailure())
            return;
        if (saves && ++sinceSave >= std::max(stepsPerSave, 1)) {
            sinceSave = 0;
            host.SaveAndResume();
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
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

void ExpectEndsAsStraight(EPlayRun run, const std::function<SMapState(EPlayRun)>& play,
                          const std::function<void()>& restart)
{
    const SMapState straight = play(EPlayRun::Straight);
    if (run == EPlayRun::Straight || ::testing::Test::HasFatalFailure())
        return;
    if (restart)
        restart();
    if (::testing::Test::HasFatalFailure())
        return;
    const SMapState varied = play(run);
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_TRUE(varied == straight) << DescribeDifference(straight, varied);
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
