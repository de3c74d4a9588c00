#include "tests/support/FrameBreaks.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/VisibleObject.h"
#include "graphics/GfxObject.h"
#include "core/reflection/Property.h"
#include "logic/actions/ItemTargets.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "tests/support/PlayScript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>

namespace Kelvo::Test {

const char* FrameBreakName(EFrameBreak kind)
{
    switch (kind) {
    case EFrameBreak::None:
        return "none";
    case EFrameBreak::Save:
        return "save";
    case EFrameBreak::HideAndShow:
        return "hide and show";
    case EFrameBreak::Reenter:
        return "leave and enter";
    case EFrameBreak::Skip:
        return "skip";
    case EFrameBreak::SettleAndSkip:
        return "settle and skip";
    }
    return "?";
}

std::string MomentName(const SFrameMoment& moment, int steps)
{
    if (moment.step < 0)
        return "at the start";
    if (moment.step >= steps)
        return "after the end";
    const char* what = moment.busy ? "busy" : moment.moving ? "moving" : "at rest";
    return std::string(what) + (moment.inWait ? " in a wait" : " in a gesture");
}

std::vector<int> BreakableFrames(const std::vector<SFrameMoment>& frames, bool insideAMove)
{
    std::vector<int> breakable;
    for (size_t index = 0; index < frames.size(); ++index)
        if (!frames[index].held && (frames[index].busy || frames[index].moving || !insideAMove))
            breakable.push_back(static_cast<int>(index) + 1);
    return breakable;
}

namespace {

std::function<bool()>& CarriedInHand()
{
    static std::function<bool()> carried;
    return carried;
}

} // namespace

void SetCarriedInHand(std::function<bool()> carried)
{
    CarriedInHand() = std::move(carried);
}

bool IsInputHeld()
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    if (!input)
        return false;
    if (input->HasActivePointer())
        return true;
    for (int32_t button = 0; button < 3; ++button)
        if (input->IsKeyDown(input->MouseButtonToKeyCode(button)))
            return true;
    // An item carried in the hand is held as a pressed button holds a piece:
    // a save or a leave puts it back where it was taken from, and the player
    // takes it again, which a resumed gesture cannot.
    return GetHeldItem() || (CarriedInHand() && CarriedInHand()());
}

namespace {

bool AnyBusy(CHierarchyObject& object)
{
    float key = 0.0f;
    if (object.IsBusy(key))
        return true;
    for (int index = 0; index < object.GetChildCount(); ++index)
        if (auto child = object.GetChild(index); child && AnyBusy(*child))
            return true;
    return false;
}

} // namespace

bool IsMapBusy(CHierarchy& map)
{
    auto root = map.GetRoot();
    return root && AnyBusy(*root);
}

namespace {

void Mix(uint64_t& digest, uint64_t value)
{
    // FNV-1a over the value's bytes.
    for (int shift = 0; shift < 64; shift += 8) {
        digest ^= (value >> shift) & 0xffu;
        digest *= 0x100000001b3ull;
    }
}

void Mix(uint64_t& digest, float value)
{
    uint32_t bits = 0;
    static_assert(sizeof(bits) == sizeof(value));
    std::memcpy(&bits, &value, sizeof(bits));
    Mix(digest, static_cast<uint64_t>(bits));
}

void MixDrawn(uint64_t& digest, CHierarchyObject& object)
{
    if (auto* visible = dynamic_cast<CVisibleObject*>(&object))
        Mix(digest, static_cast<uint64_t>(visible->IsVisibleInTree()));
    if (auto* placed = dynamic_cast<CHierarchyObject2D*>(&object)) {
        for (const vec2& corner : placed->GetGlobalRect()) {
            Mix(digest, corner.x);
            Mix(digest, corner.y);
        }
        Mix(digest, placed->GetGlobalColor().a);
        for (const auto& drawable : placed->GetGfxObjects())
            Mix(digest, static_cast<uint64_t>(drawable && drawable->IsVisible()));
    }
    for (int index = 0; index < object.GetChildCount(); ++index)
        if (auto child = object.GetChild(index))
            MixDrawn(digest, *child);
}

} // namespace

uint64_t DrawnDigest(CHierarchy& map)
{
    uint64_t digest = 0xcbf29ce484222325ull;
    if (auto root = map.GetRoot())
        MixDrawn(digest, *root);
    return digest;
}

void CPlayedFrames::Played()
{
    if (m_Paused > 0)
        return;
    ++m_Count;
    if (m_Watcher) {
        // A break the watcher runs plays frames of its own.
        CPaused paused(*this);
        m_Watcher(m_Count);
    }
}

void CPlayedFrames::Watch(std::function<void(int)> watcher)
{
    m_Watcher = std::move(watcher);
}

void HideAndShowThroughVisible(CHierarchyObject& holder, const std::function<void()>& frame)
{
    std::shared_ptr<IProperty> visible = holder.FindProperty("Visible", "");
    ASSERT_TRUE(visible) << holder.GetName() << " has no \"Visible\" field";
    visible->SetBool(false);
    frame();
    visible->SetBool(true);
    frame();
}

void RunFrameBreak(IPlayHost& host, EFrameBreak kind)
{
    std::optional<CPlayedFrames::CPaused> paused;
    if (CPlayedFrames* frames = host.PlayedFrames())
        paused.emplace(*frames);
    switch (kind) {
    case EFrameBreak::None:
        return;
    case EFrameBreak::Save:
        host.SaveAndResume();
        return;
    case EFrameBreak::HideAndShow:
        host.HideAndShow();
        return;
    case EFrameBreak::Reenter:
        host.LeaveAndEnter();
        return;
    case EFrameBreak::Skip:
        host.SkipPlay();
        return;
    case EFrameBreak::SettleAndSkip:
        host.PlayMap().FinishAnimations(2);
        host.SkipPlay();
        return;
    }
}

} // namespace Kelvo::Test
