#include "platform/input/LowLevelInput.h"

#include "platform/input/InputServiceAccess.h"
#include "core/base/Clock.h"
#include "core/engine/interface/IMesk.h"
#include "game/project/interface/IProfileManager.h"

namespace Kelvo {

namespace {

constexpr uint32_t kModeConversionMask = 0x0F;
constexpr uint32_t kModeFilterMask = 0xF0;
// The synthetic taps of the touch emulation.
constexpr vec2 kSyntheticTapPosition{100.0f, 100.0f};
constexpr int32_t kSyntheticTapTouchId = 2;
constexpr int32_t kSyntheticFingers = 4;

SInputEvent MakeEvent(uint32_t kind)
{
    SInputEvent e;
    e.kind = kind;
    return e;
}

SInputEvent MakeTouch(int32_t touchId, const vec2& position, uint32_t phase, uint32_t time)
{
    SInputEvent e = MakeEvent(INPUT_EVENT_TOUCH);
    e.touch.touchId = touchId;
    e.touch.position = position;
    e.touch.phase = phase;
    e.touch.time = time;
    return e;
}

// Turns a record into touch 0 of the emulation, keeping everything else.
void BecomeTouch(SInputEvent& e, uint32_t phase)
{
    e.kind = INPUT_EVENT_TOUCH;
    e.touch.touchId = 0;
    e.touch.position = e.position;
    e.touch.phase = phase;
    e.touch.time = GetTickCountMs();
}

uint32_t EmulatedNavigationKey(uint32_t key)
{
    switch (key) {
    case KEY_HOME:
        return KEY_EMULATED_HOME;
    case KEY_PAGE_UP:
        return KEY_EMULATED_PAGE_UP;
    case KEY_PAGE_DOWN:
        return KEY_EMULATED_PAGE_DOWN;
    case KEY_END:
        return KEY_EMULATED_END;
    default:
        return KEY_NONE;
    }
}

} // namespace

void CLowLevelInput::ReattachSource()
{
    ReattachInputService();
}

void CLowLevelInput::OnKeyDown(uint32_t keyCode, uint32_t modifiers)
{
    SInputEvent e = MakeEvent(INPUT_EVENT_KEY_DOWN);
    e.key = keyCode;
    e.modifiers = modifiers;
    QueueEvent(e);
}

void CLowLevelInput::OnKeyUp(uint32_t keyCode, uint32_t modifiers)
{
    SInputEvent e = MakeEvent(INPUT_EVENT_KEY_UP);
    e.key = keyCode;
    e.modifiers = modifiers;
    QueueEvent(e);
}

void CLowLevelInput::OnCharacter(uint32_t character)
{
    SInputEvent e = MakeEvent(INPUT_EVENT_CHARACTER);
    e.character = character;
    QueueEvent(e);
}

void CLowLevelInput::QueuePointer(uint32_t kind, const vec2& position, uint32_t button, uint32_t modifiers)
{
    SInputEvent e = MakeEvent(kind);
    e.touch.time = GetTickCountMs();
    e.position = position;
    e.button = button;
    e.modifiers = modifiers;
    QueueEvent(e);
}

void CLowLevelInput::OnMouseDown(const vec2& position, uint32_t button, uint32_t modifiers)
{
    // The pointer position must be current when the button is handled.
    OnMouseMove(position, modifiers);
    QueuePointer(INPUT_EVENT_BUTTON_DOWN, position, button, modifiers);
}

void CLowLevelInput::OnMouseUp(const vec2& position, uint32_t button, uint32_t modifiers)
{
    OnMouseMove(position, modifiers);
    QueuePointer(INPUT_EVENT_BUTTON_UP, position, button, modifiers);
}

void CLowLevelInput::OnMouseMove(const vec2& position, uint32_t modifiers)
{
    QueuePointer(INPUT_EVENT_MOUSE_MOVE, position, 0, modifiers);
}

void CLowLevelInput::OnMouseWheel(float amount, uint32_t modifiers)
{
    SInputEvent e = MakeEvent(INPUT_EVENT_WHEEL);
    e.wheel = amount;
    e.modifiers = modifiers;
    QueueEvent(e);
}

void CLowLevelInput::OnMouseEnter()
{
    QueueEvent(MakeEvent(INPUT_EVENT_MOUSE_ENTER));
}

void CLowLevelInput::OnMouseLeave()
{
    QueueEvent(MakeEvent(INPUT_EVENT_MOUSE_LEAVE));
}

void CLowLevelInput::QueueTouch(int32_t touchId, const vec2& position, uint32_t phase)
{
    SInputEvent e = MakeTouch(touchId, position, phase, GetTickCountMs());
    e.position = position;
    QueueEvent(e);
}

void CLowLevelInput::OnTouchDown(int32_t touchId, const vec2& position, bool)
{
    QueueTouch(touchId, position, TOUCH_BEGIN);
}

void CLowLevelInput::OnTouchUp(int32_t touchId, const vec2& position, bool)
{
    QueueTouch(touchId, position, TOUCH_END);
}

void CLowLevelInput::OnTouchMove(int32_t touchId, const vec2& position, bool)
{
    QueueTouch(touchId, position, TOUCH_MOVE);
}

void CLowLevelInput::OnTouchCancel(int32_t touchId, const vec2& position, bool)
{
    QueueTouch(touchId, position, TOUCH_CANCEL);
}

void CLowLevelInput::OnActivate()
{
    SetCoreApplicationActive(true);
    // The input service opens the queue at its next drain.
    m_reopenPending = true;
}

void CLowLevelInput::OnDeactivate()
{
    SetCoreApplicationActive(false);
    m_open = false;
    m_reopenPending = false;
}

bool CLowLevelInput::IsCheatModeOn()
{
    // The profile manager decides it from the active profile's name.
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    return profiles && profiles->IsCheatModeOn();
}

void CLowLevelInput::Open()
{
    m_open = true;
    m_reopenPending = false;
}

void CLowLevelInput::QueueEvent(const SInputEvent& event)
{
    if (!m_open)
        return;
    m_events.push_back(event);

    const uint32_t mode = GetCurrentInputMode();
    if (mode != INPUT_MODE_NORMAL) {
        bool converted = false;
        switch (mode & kModeConversionMask) {
        case INPUT_MODE_NO_CONVERSION:
            break;
        case INPUT_MODE_MOUSE_TO_TOUCH:
            converted = ConvertMouseToTouch();
            break;
        default:
            return; // neither filtered nor merged
        }
        switch (mode & kModeFilterMask) {
        case INPUT_MODE_ONLY_CONVERTED:
            if (!converted)
                m_events.pop_back();
            break;
        case INPUT_MODE_CONVERTED_AND_ORIGINAL:
            if (converted)
                m_events.push_back(event);
            break;
        default:
            break;
        }
    }
    MergeLastTwo();
}

bool CLowLevelInput::ConvertMouseToTouch()
{
    const size_t at = m_events.size() - 1;
    auto drop = [this, at] { m_events.erase(m_events.begin() + static_cast<std::ptrdiff_t>(at)); };
    auto mirror = [](const vec2& p) {
        // Twice the centre is the client size.
        const vec2 size = GetInputSourceClientSize();
        return size - p;
    };
    SInputEvent& e = m_events[at];

    switch (e.kind) {
    case INPUT_EVENT_MOUSE_MOVE: {
        if (!m_emulatedPress) {
            drop();
            return true;
        }
        BecomeTouch(e, TOUCH_MOVE);
        if (m_mirror || m_offset) {
            SInputEvent second = e;
            second.touch.touchId = 1;
            second.touch.position = m_mirror ? mirror(e.position) : e.position + m_offsetVector;
            m_events.push_back(second);
        }
        return true;
    }
    case INPUT_EVENT_BUTTON_DOWN:
    case INPUT_EVENT_BUTTON_UP: {
        if (e.button != MOUSE_LEFT) {
            drop();
            return true;
        }
        const bool down = e.kind == INPUT_EVENT_BUTTON_DOWN;
        BecomeTouch(e, down ? TOUCH_BEGIN : TOUCH_END);
        m_emulatedPress = down;
        SInputEvent second = e;
        second.touch.touchId = 1;
        if (down && (e.modifiers == MODIFIER_CTRL || e.modifiers == MODIFIER_SHIFT)) {
            second.touch.position = mirror(e.position);
            m_offsetVector = second.touch.position - e.position;
            m_mirror = e.modifiers == MODIFIER_CTRL;
            m_offset = e.modifiers == MODIFIER_SHIFT;
            m_events.push_back(second);
        } else if (!down && (m_mirror || m_offset)) {
            second.touch.position = m_mirror ? mirror(e.position) : e.position + m_offsetVector;
            m_mirror = m_offset = false;
            m_events.push_back(second);
        }
        return true;
    }
    case INPUT_EVENT_WHEEL:
    case INPUT_EVENT_MOUSE_ENTER:
    case INPUT_EVENT_MOUSE_LEAVE:
        drop();
        return true;
    case INPUT_EVENT_KEY_DOWN:
    case INPUT_EVENT_KEY_UP:
        if (e.kind == INPUT_EVENT_KEY_DOWN && e.key == KEY_0) {
            drop();
            const uint32_t now = GetTickCountMs();
            m_events.push_back(MakeTouch(kSyntheticTapTouchId, kSyntheticTapPosition, TOUCH_BEGIN, now));
            m_events.push_back(MakeTouch(kSyntheticTapTouchId, kSyntheticTapPosition, TOUCH_END, now));
            return true;
        }
        if (e.kind == INPUT_EVENT_KEY_DOWN && e.key == KEY_9) {
            drop();
            SInputEvent fingers[kSyntheticFingers];
            for (int32_t i = 0; i < kSyntheticFingers; ++i) {
                const float offset = 10.0f * static_cast<float>(i);
                fingers[i] = MakeTouch(i, kSyntheticTapPosition + vec2(offset, offset), TOUCH_BEGIN, GetTickCountMs());
                m_events.push_back(fingers[i]);
            }
            for (SInputEvent& finger : fingers) {
                finger.touch.phase = TOUCH_END;
                m_events.push_back(finger);
            }
            return true;
        }
        if (const uint32_t rewritten = EmulatedNavigationKey(e.key); rewritten != KEY_NONE) {
            e.key = rewritten;
            return true;
        }
        return false;
    default:
        return false; // touches and characters pass as they are
    }
}

void CLowLevelInput::MergeLastTwo()
{
    if (m_events.size() < 2)
        return;
    SInputEvent& later = m_events.back();
    SInputEvent& earlier = m_events[m_events.size() - 2];
    if (earlier.kind == INPUT_EVENT_TOUCH && later.kind == INPUT_EVENT_TOUCH && earlier.touch.phase == TOUCH_MOVE &&
        later.touch.phase == TOUCH_MOVE && earlier.touch.touchId == later.touch.touchId) {
        earlier.touch.position = later.touch.position;
        earlier.touch.time = later.touch.time;
    } else if (earlier.kind == INPUT_EVENT_MOUSE_MOVE && later.kind == INPUT_EVENT_MOUSE_MOVE) {
        // The earlier move keeps its own time.
        earlier.position = later.position;
        earlier.modifiers = later.modifiers;
    } else {
        return;
    }
    m_events.pop_back();
}

} // namespace Kelvo
