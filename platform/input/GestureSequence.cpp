#include "platform/input/GestureSequence.h"

#include "platform/input/DragGestureRecognizer.h"
#include "platform/input/FirstTouchGestureRecognizer.h"
#include "platform/input/FlickGestureRecognizer.h"
#include "platform/input/GrabGestureRecognizer.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputServiceAccess.h"
#include "platform/input/PressGestureRecognizer.h"
#include "platform/input/SimpleTouchGestureRecognizer.h"
#include "platform/input/TapFourGestureRecognizer.h"
#include "platform/input/TapGestureRecognizer.h"
#include "platform/input/TwoFingerGestureRecognizer.h"

#include <functional>
#include <map>

namespace Kelvo {

namespace {

using GestureFactory = std::function<std::shared_ptr<IGestureRecognizer>()>;

// Recognisers of the user gesture kinds; none exists, so nothing registers.
const std::map<int32_t, GestureFactory>& UserGestureRegistry()
{
    static const std::map<int32_t, GestureFactory> registry;
    return registry;
}

std::shared_ptr<IGestureRecognizer> MakeRecognizer(int32_t kind)
{
    switch (kind) {
    case GESTURE_TAP:
        return std::make_shared<CTapGestureRecognizer>();
    case GESTURE_DRAG:
        return std::make_shared<CDragGestureRecognizer>();
    case GESTURE_GRAB:
        return std::make_shared<CGrabGestureRecognizer>();
    case GESTURE_PINCH:
        return std::make_shared<CPinchGestureRecognizer>();
    case GESTURE_ROTATION:
        return std::make_shared<CRotationGestureRecognizer>();
    case GESTURE_FIRST_TOUCH:
        return std::make_shared<CFirstTouchGestureRecognizer>();
    case GESTURE_FLICK:
        return std::make_shared<CFlickGestureRecognizer>();
    case GESTURE_LONG_PRESS:
        return std::make_shared<CLongPressGestureRecognizer>();
    case GESTURE_PRESS:
        return std::make_shared<CPressGestureRecognizer>();
    case GESTURE_SIMPLE_TOUCH:
        return std::make_shared<CSimpleTouchGestureRecognizer>();
    case GESTURE_FOUR_TAP:
        return std::make_shared<CTapFourGestureRecognizer>();
    default: {
        const auto& registry = UserGestureRegistry();
        const auto it = registry.find(kind);
        return it != registry.end() && it->second ? it->second() : nullptr;
    }
    }
}

bool IsCancelledOrFailed(int32_t state)
{
    return state == GESTURE_CANCELLED || state == GESTURE_FAILED;
}

bool IsSucceeded(int32_t state)
{
    return state == GESTURE_REPORTED || state == GESTURE_ENDED;
}

// Recognised, reported or active.
bool IsEngaged(int32_t state)
{
    return state >= GESTURE_RECOGNIZED && state <= GESTURE_ENDED;
}

} // namespace

std::shared_ptr<IGestureRecognizer> CreateGestureRecognizer(int32_t kind, int32_t pointerKey,
                                                            std::shared_ptr<IWidgetsInputManager> widgets)
{
    std::shared_ptr<IGestureRecognizer> recognizer = MakeRecognizer(kind);
    if (recognizer) {
        recognizer->SetSequenceId(pointerKey);
        recognizer->SetListener(std::move(widgets));
    }
    return recognizer;
}

CGestureSequence::CGestureSequence(int32_t pointerKey, std::shared_ptr<IWidgetsInputManager> widgets)
    : m_pointerKey(pointerKey)
{
    GestureKindSet kinds;
    if (widgets)
        widgets->UpdatePointerTargets(pointerKey, kinds);
    for (int32_t kind : kinds)
        if (std::shared_ptr<IGestureRecognizer> recognizer = CreateGestureRecognizer(kind, pointerKey, widgets))
            m_recognizers.push_back(std::move(recognizer));
}

CGestureSequence::~CGestureSequence()
{
    m_recognizers.clear();
    EndWidgetPointer(m_pointerKey);
}

void CGestureSequence::ProcessTouch(const STouchInfo& touch)
{
    for (const auto& recognizer : m_recognizers)
        recognizer->ProcessTouch(touch);
    Arbitrate();
}

void CGestureSequence::Update(uint32_t time)
{
    for (const auto& recognizer : m_recognizers)
        recognizer->Update(time);
    Arbitrate();
}

std::shared_ptr<IGestureRecognizer> CGestureSequence::FindRecognizer(int32_t kind) const
{
    for (const auto& recognizer : m_recognizers)
        if (recognizer->GetKind() == kind)
            return recognizer;
    return nullptr;
}

bool CGestureSequence::AreAllFinal() const
{
    for (const auto& recognizer : m_recognizers)
        if (!recognizer->IsFinal())
            return false;
    return true;
}

CGestureSequence::Verdict CGestureSequence::Examine(const IGestureRecognizer& candidate) const
{
    for (int32_t kind : candidate.GetRequiredFailures()) {
        const std::shared_ptr<IGestureRecognizer> other = FindRecognizer(kind);
        if (!other || IsCancelledOrFailed(other->GetState()))
            continue;
        return IsSucceeded(other->GetState()) ? Verdict::Fail : Verdict::Wait;
    }
    for (int32_t kind : candidate.GetExcludingGestures()) {
        const std::shared_ptr<IGestureRecognizer> other = FindRecognizer(kind);
        if (other && IsEngaged(other->GetState()))
            return Verdict::Fail;
    }
    for (const auto& other : m_recognizers)
        if (other.get() != &candidate && IsEngaged(other->GetState()) &&
            other->GetBlockedGestures().count(candidate.GetKind()))
            return Verdict::Fail;
    return Verdict::Accept;
}

void CGestureSequence::Arbitrate()
{
    std::vector<std::shared_ptr<IGestureRecognizer>> candidates;
    for (const auto& recognizer : m_recognizers)
        if (recognizer->GetState() == GESTURE_RECOGNIZED)
            candidates.push_back(recognizer);

    // Every candidate is examined before any is accepted, so two that were
    // recognised together can both win.
    std::vector<std::shared_ptr<IGestureRecognizer>> accepted;
    for (const auto& candidate : candidates) {
        switch (Examine(*candidate)) {
        case Verdict::Accept:
            accepted.push_back(candidate);
            break;
        case Verdict::Fail:
            candidate->Fail();
            break;
        case Verdict::Wait:
            break;
        }
    }

    for (const auto& winner : accepted) {
        const GestureKindSet winnerTogether = winner->GetSimultaneousGestures();
        for (const auto& other : m_recognizers) {
            if (other == winner || other->IsDiscrete() || !other->IsRunning())
                continue;
            if (winnerTogether.count(other->GetKind()) || other->GetSimultaneousGestures().count(winner->GetKind()))
                continue;
            other->Cancel();
        }
        winner->Accept();
    }
}

} // namespace Kelvo
