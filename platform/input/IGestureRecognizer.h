// Base of the gesture recognisers: one per gesture kind, fed the touches of
// one gesture sequence, ticked with the input clock and arbitrated by the
// sequence. Recognisers read no clock of their own.
#pragma once

#include "platform/input/GestureEventInfo.h"
#include "platform/input/IHighInputEventsListener.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

// One centimetre of the screen in input units, fixed when the first
// recogniser is made.
float GetPixelsPerCentimetre();

class IGestureRecognizer
{
public:
    virtual ~IGestureRecognizer() = default;

    virtual GestureKindSet GetRequiredFailures() const { return {}; }
    virtual GestureKindSet GetExcludingGestures() const { return {}; }
    virtual GestureKindSet GetBlockedGestures() const { return {}; }
    virtual GestureKindSet GetSimultaneousGestures() const { return {}; }
    virtual void ProcessTouch(const STouchInfo& touch) = 0;
    virtual void Update(uint32_t time) = 0;
    virtual void Reset() = 0;
    virtual void Accept() = 0;
    virtual void Fail();
    virtual void Cancel() = 0;

    int32_t GetKind() const { return m_kind; }
    int32_t GetState() const { return m_state; }
    bool IsDiscrete() const { return m_discrete; }
    bool IsFinal() const;
    bool IsRunning() const { return m_state == GESTURE_BEGAN || m_state == GESTURE_UPDATED; }
    int32_t GetSequenceId() const { return m_sequenceId; }
    void SetSequenceId(int32_t id) { m_sequenceId = id; }
    const std::shared_ptr<IHighInputEventsListener>& GetListener() const { return m_listener; }
    void SetListener(std::shared_ptr<IHighInputEventsListener> listener) { m_listener = std::move(listener); }

protected:
    explicit IGestureRecognizer(bool discrete);

    // Calls the listener with the record, when there is a listener.
    using ReportFn = void (IHighInputEventsListener::*)(int32_t, SGestureEventInfo*);
    void Report(ReportFn fn, SGestureEventInfo& info);
    // What a foreign touch or a cancel does: fail while undecided, cancel while running.
    void Abandon();
    // Reports a one-shot gesture of this recogniser's kind at the position.
    void ReportOneShot(SGestureEventInfo& info, const vec2& position);

    int32_t m_kind = -1;
    int32_t m_state = GESTURE_POSSIBLE;
    bool m_discrete = false;
    int32_t m_sequenceId = 0;
    std::shared_ptr<IHighInputEventsListener> m_listener;
};

// A recogniser that follows the first touch it sees.
class CSingleTouchGestureRecognizer : public IGestureRecognizer
{
protected:
    using IGestureRecognizer::IGestureRecognizer;

    // Adopts the first touch; true when the record belongs to the tracked one.
    bool IsTrackedTouch(const STouchInfo& touch);
    // The common rules before a record is looked at: false when it is ignored
    // (final state) or ends the recogniser (another touch, or a cancel, which
    // some recognisers ignore while still possible).
    bool AdmitTouch(const STouchInfo& touch, bool ignoreCancelWhilePossible = false);

    int32_t m_touchId = -1;
};

} // namespace Kelvo
