// The input queue: every report of the platform source becomes one input
// event record, drained by the input service once per frame. Depending on the
// input mode, mouse reports can be turned into touches so that touch-driven
// behaviour can be exercised with a mouse.
#pragma once

#include "platform/input/InputEvent.h"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace Kelvo {

// Input mode bits: the low nibble chooses a conversion, the high one what
// happens to converted and unconverted records.
enum EInputMode : uint32_t
{
    INPUT_MODE_NORMAL = 0,
    INPUT_MODE_NO_CONVERSION = 0x01,
    INPUT_MODE_MOUSE_TO_TOUCH = 0x02,
    INPUT_MODE_ONLY_CONVERTED = 0x10,
    INPUT_MODE_KEEP_ALL = 0x20,
    INPUT_MODE_CONVERTED_AND_ORIGINAL = 0x40,
};

// The sink a platform source reports to.
class ILowLevelInput
{
public:
    virtual ~ILowLevelInput() = default;

    // Asks the input service to attach to its source again.
    virtual void ReattachSource() = 0;
    virtual void OnKeyDown(uint32_t keyCode, uint32_t modifiers) = 0;
    virtual void OnKeyUp(uint32_t keyCode, uint32_t modifiers) = 0;
    virtual void OnCharacter(uint32_t character) = 0;
    virtual void OnMouseDown(const vec2& position, uint32_t button, uint32_t modifiers) = 0;
    virtual void OnMouseUp(const vec2& position, uint32_t button, uint32_t modifiers) = 0;
    virtual void OnMouseMove(const vec2& position, uint32_t modifiers) = 0;
    virtual void OnMouseWheel(float amount, uint32_t modifiers) = 0;
    virtual void OnMouseEnter() = 0;
    virtual void OnMouseLeave() = 0;
    // The primary flag is accepted and not kept.
    virtual void OnTouchDown(int32_t touchId, const vec2& position, bool primary) = 0;
    virtual void OnTouchUp(int32_t touchId, const vec2& position, bool primary) = 0;
    virtual void OnTouchMove(int32_t touchId, const vec2& position, bool primary) = 0;
    virtual void OnTouchCancel(int32_t touchId, const vec2& position, bool primary) = 0;
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;
    virtual bool IsCheatModeOn() = 0;
};

class CLowLevelInput : public ILowLevelInput
{
public:
    void ReattachSource() override;
    void OnKeyDown(uint32_t keyCode, uint32_t modifiers) override;
    void OnKeyUp(uint32_t keyCode, uint32_t modifiers) override;
    void OnCharacter(uint32_t character) override;
    void OnMouseDown(const vec2& position, uint32_t button, uint32_t modifiers) override;
    void OnMouseUp(const vec2& position, uint32_t button, uint32_t modifiers) override;
    void OnMouseMove(const vec2& position, uint32_t modifiers) override;
    void OnMouseWheel(float amount, uint32_t modifiers) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnTouchDown(int32_t touchId, const vec2& position, bool primary) override;
    void OnTouchUp(int32_t touchId, const vec2& position, bool primary) override;
    void OnTouchMove(int32_t touchId, const vec2& position, bool primary) override;
    void OnTouchCancel(int32_t touchId, const vec2& position, bool primary) override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool IsCheatModeOn() override;

    // Appends the record unless the queue is closed, converting and merging
    // it as the input mode asks.
    void QueueEvent(const SInputEvent& event);

    // Draining, for the input service.
    bool IsEmpty() const { return m_events.empty(); }
    size_t GetCount() const { return m_events.size(); }
    const SInputEvent& Front() const { return m_events.front(); }
    void PopFront() { m_events.pop_front(); }
    const std::deque<SInputEvent>& GetEvents() const { return m_events; }

    bool IsOpen() const { return m_open; }
    bool IsReopenPending() const { return m_reopenPending; }
    // Opens the queue again after an activation.
    void Open();

private:
    void QueuePointer(uint32_t kind, const vec2& position, uint32_t button, uint32_t modifiers);
    void QueueTouch(int32_t touchId, const vec2& position, uint32_t phase);
    // Returns whether the record at the back counts as converted.
    bool ConvertMouseToTouch();
    void MergeLastTwo();

    std::deque<SInputEvent> m_events;
    bool m_open = true;
    bool m_reopenPending = false;

    // Touch emulation: the left button acting as touch 0, and an optional
    // second touch 1 mirrored through the client centre or kept at an offset.
    bool m_emulatedPress = false;
    bool m_mirror = false;
    bool m_offset = false;
    vec2 m_offsetVector;
};

} // namespace Kelvo
