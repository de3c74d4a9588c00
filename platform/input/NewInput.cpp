#include "platform/input/NewInput.h"

#include "core/base/Clock.h"
#include "core/base/Log.h"
#include "core/engine/interface/IMesk.h"
#include "platform/input/GestureSequence.h"
#include "platform/input/ICursor.h"
#include "platform/input/ILowLevelInputSource.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputHooks.h"
#include "platform/input/LowLevelInput.h"

#include <cctype>
#include <vector>

namespace Kelvo {

namespace {

// The input mode that makes the mouse act as touch.
constexpr uint32_t kMouseAsTouchMode = 0x22;
constexpr uint32_t kModeHasTouch = 0x2;
// Below this many seconds between two reports a touch has no velocity.
constexpr float kShortestTouchStep = 0.00001f;

// Characters of the key codes that have one; 0 elsewhere.
struct SCharTable
{
    char chars[CNewInput::kKeyCount] = {};

    constexpr SCharTable()
    {
        chars[KEY_SPACE] = ' ';
        chars[KEY_ENTER] = '\n';
        chars[KEY_TAB] = '\t';
        const char pad[] = "*+,-./";
        for (int i = 0; i < 6; ++i)
            chars[KEY_NUMPAD_MULTIPLY + i] = pad[i];
        chars[KEY_COMMA] = ',';
        chars[KEY_PERIOD] = '.';
        for (int i = 0; i < 26; ++i)
            chars[KEY_A + i] = static_cast<char>('a' + i);
        for (int i = 0; i < 10; ++i) {
            chars[KEY_0 + i] = static_cast<char>('0' + i);
            chars[KEY_NUMPAD_0 + i] = static_cast<char>('0' + i);
        }
        chars[KEY_TILDE] = '~';
        const char symbols[] = "!#$%^&()_=[]{};:\\|'\"?<>";
        for (int i = 0; symbols[i]; ++i)
            chars[108 + i] = symbols[i];
    }
};

constexpr SCharTable kChars;

std::shared_ptr<ICursorPointerHook> CoreCursor()
{
    IMesk* core = GetMeskInstance();
    return core ? std::dynamic_pointer_cast<ICursorPointerHook>(core->GetCursor()) : nullptr;
}

} // namespace

std::shared_ptr<IInput> CNewInput::Create()
{
    auto input = std::make_shared<CNewInput>();
    if (!input->Init(input))
        return nullptr;
    return input;
}

CNewInput::CNewInput() = default;

CNewInput::~CNewInput()
{
    // Sequences end their pointers in the manager, which must still be there.
    m_state.sequences.clear();
    m_state = SInputState();
    m_widgets.reset();
    m_queue.reset();
}

bool CNewInput::Init(const std::shared_ptr<CNewInput>& self)
{
    m_self = self;
    m_capabilities = 0;
    m_initialised = false;
    m_keyboardShown = false;
    m_mode = 0;
    m_queue = std::make_shared<CLowLevelInput>();
    const auto& makeWidgets = InputHooks().m_CreateWidgetsInputManager;
    m_widgets = makeWidgets ? makeWidgets() : nullptr;
    if (!m_widgets) {
        Log("input: no widget input manager; is the widget input installed?");
        return false;
    }
    return true;
}

void CNewInput::SetLowLevelInputSource(std::shared_ptr<ILowLevelInputSource> source)
{
    std::shared_ptr<ILowLevelInputSource> previous = m_source.lock();
    if (previous && previous != source)
        previous->SetSink(nullptr);
    m_source = source;
    AttachToSource();
}

std::shared_ptr<IWidgetsInputManager> CNewInput::GetWidgetsInputManager()
{
    return m_widgets;
}

void CNewInput::ResetInput()
{
    ResetState(false);
    if (m_widgets)
        m_widgets->Reset();
}

void CNewInput::ResetInputKeepModifiers(bool keep)
{
    ResetState(keep);
    if (m_widgets)
        m_widgets->Reset();
}

void CNewInput::AttachToSource()
{
    ResetInput();
    if (std::shared_ptr<ILowLevelInputSource> source = m_source.lock()) {
        m_capabilities = static_cast<uint32_t>(source->GetCapabilities());
        source->SetSink(m_queue);
    } else {
        m_capabilities = 0;
    }
}

bool CNewInput::HasMouse()
{
    return (m_capabilities & INPUT_CAPABILITY_MOUSE) != 0 && (m_mode & kModeHasTouch) == 0;
}

bool CNewInput::HasTouch()
{
    return (m_capabilities & INPUT_CAPABILITY_TOUCH) != 0 || (m_mode & kModeHasTouch) != 0;
}

void CNewInput::SetInputMode(uint32_t mode)
{
    if (mode == m_mode)
        return;
    if (mode != 0) {
        // Exactly one conversion bit and exactly one handling bit.
        const uint32_t low = mode & 0x0F;
        const uint32_t high = mode & 0xF0;
        if ((low & (low - 1)) != 0 || low == 0 || (high & (high - 1)) != 0 || high == 0)
            return;
    }
    ResetInput();
    m_mode = mode;
}

bool CNewInput::ShowOnScreenKeyboard()
{
    if (std::shared_ptr<ILowLevelInputSource> source = m_source.lock())
        m_keyboardShown = source->ShowOnScreenKeyboard();
    return m_keyboardShown;
}

void CNewInput::HideOnScreenKeyboard()
{
    m_keyboardShown = false;
    if (std::shared_ptr<ILowLevelInputSource> source = m_source.lock())
        source->HideOnScreenKeyboard();
}

bool CNewInput::IsCursorOverWindow()
{
    std::shared_ptr<ILowLevelInputSource> source = m_source.lock();
    return source && source->IsCursorOverWindow();
}

bool CNewInput::IsKeyDown(uint32_t keyCode)
{
    return keyCode < kKeyCount && m_state.keys[keyCode].down;
}

std::string CNewInput::KeyCodeToName(uint32_t)
{
    return kUnknownKeyCodeName;
}

char CNewInput::KeyCodeToChar(uint32_t keyCode)
{
    return keyCode < kKeyCount ? kChars.chars[keyCode] : 0;
}

uint32_t CNewInput::CharToKeyCode(char character)
{
    const unsigned char c = static_cast<unsigned char>(character);
    if (std::isalpha(c))
        return KEY_A + static_cast<uint32_t>(std::tolower(c) - 'a');
    if (std::isdigit(c))
        return KEY_0 + static_cast<uint32_t>(c - '0');
    switch (c) {
    case '*':
        return KEY_NUMPAD_MULTIPLY;
    case '+':
        return KEY_NUMPAD_MULTIPLY + 1;
    case '-':
        return KEY_NUMPAD_MULTIPLY + 3;
    case '/':
        return KEY_NUMPAD_DIVIDE;
    case ',':
        return KEY_COMMA;
    case '.':
        return KEY_PERIOD;
    case '`':
        return KEY_GRAVE;
    default:
        break;
    }
    for (uint32_t code = KEY_TILDE; code < kKeyCount; ++code)
        if (code != KEY_GRAVE && kChars.chars[code] == character && character != 0)
            return code;
    return KEY_NONE;
}

uint32_t CNewInput::MouseButtonToKeyCode(int32_t button)
{
    return Kelvo::MouseButtonToKeyCode(button);
}

bool CNewInput::KeyCodeToMouseButton(uint32_t keyCode, int32_t& button)
{
    if (keyCode >= KEY_MOUSE_LEFT && keyCode <= KEY_MOUSE_MIDDLE) {
        button = static_cast<int32_t>(keyCode - KEY_MOUSE_LEFT);
        return true;
    }
    button = -1;
    return false;
}

uint32_t CNewInput::GetModifiers()
{
    uint32_t modifiers = 0;
    if (IsKeyDown(KEY_ALT))
        modifiers |= MODIFIER_ALT;
    if (IsKeyDown(KEY_SHIFT))
        modifiers |= MODIFIER_SHIFT;
    if (IsKeyDown(KEY_CTRL))
        modifiers |= MODIFIER_CTRL;
    return modifiers;
}

bool CNewInput::WasPressed(uint32_t keyCode)
{
    if (keyCode >= KEY_MOUSE_LEFT && keyCode <= KEY_MOUSE_MIDDLE)
        return m_state.buttons[keyCode - KEY_MOUSE_LEFT].pressed;
    return keyCode < kKeyCount && m_state.keys[keyCode].pressed;
}

bool CNewInput::WasReleased(uint32_t keyCode)
{
    if (keyCode >= KEY_MOUSE_LEFT && keyCode <= KEY_MOUSE_MIDDLE)
        return m_state.buttons[keyCode - KEY_MOUSE_LEFT].released;
    return keyCode < kKeyCount && m_state.keys[keyCode].released;
}

void CNewInput::ProcessInput(std::shared_ptr<IHierarchy> inputMap)
{
    // Without a source there is nothing to refresh; the queue still drains.
    if (std::shared_ptr<ILowLevelInputSource> source = m_source.lock())
        source->UpdateMouseInside();
    if (m_widgets->GetInputRoot() != inputMap) {
        m_widgets->SetInputRoot(inputMap);
        ResetInputKeepModifiers(false);
    }
    if (m_queue->IsReopenPending())
        m_queue->Open();
    DrainQueue();
}

void CNewInput::DrainQueue()
{
    // The manager and the sequences may call back into the service; both stay alive.
    std::shared_ptr<IWidgetsInputManager> widgets = m_widgets;
    std::shared_ptr<CLowLevelInput> queue = m_queue;
    m_state.previousPointer = m_state.pointer;
    for (SKeyState& button : m_state.buttons)
        button.pressed = button.released = false;
    for (SKeyState& key : m_state.keys)
        key.pressed = key.released = false;
    widgets->Lock();
    if (queue->IsEmpty()) {
        const uint32_t now = GetTickCountMs();
        std::vector<std::shared_ptr<CGestureSequence>> sequences;
        for (const auto& [key, sequence] : m_state.sequences)
            sequences.push_back(sequence);
        // Update gives every recogniser the time, then arbitrates.
        for (const auto& sequence : sequences)
            sequence->Update(now);
        // With the mouse turned into touches nothing hovers: the refresh
        // would bring back the hover the switch ended, at the pointer's
        // last place.
        if (m_state.mouseInside && (m_mode & kModeHasTouch) == 0)
            widgets->UpdateHover(now);
    } else {
        while (!queue->IsEmpty()) {
            SInputEvent event = queue->Front();
            queue->PopFront();
            HandleEvent(event);
        }
    }
    widgets->ApplyPending();
    RemoveFinishedSequences();
}

void CNewInput::HandleEvent(SInputEvent& event)
{
    event.position = m_transformer.Transform(event.position);
    if (event.kind == INPUT_EVENT_TOUCH)
        event.touch.position = m_transformer.Transform(event.touch.position);
    const vec2 position = event.position;
    const uint32_t button = event.button;
    auto feedMouseTouch = [&](uint32_t phase) {
        event.touch.touchId = kMouseTouchId;
        event.touch.phase = phase;
        event.touch.position = position;
        FeedTouch(event.touch);
    };
    switch (event.kind) {
    case INPUT_EVENT_TOUCH:
        m_state.lastInputPosition = event.touch.position;
        FeedTouch(event.touch);
        break;
    case INPUT_EVENT_MOUSE_MOVE:
        m_state.lastInputPosition = m_state.pointer = position;
        m_widgets->OnPointerMove(position, event.modifiers);
        if (m_state.buttons[MOUSE_LEFT].down)
            feedMouseTouch(TOUCH_MOVE);
        break;
    case INPUT_EVENT_BUTTON_DOWN:
        m_state.lastInputPosition = m_state.pointer = position;
        if (button <= MOUSE_MIDDLE)
            m_state.buttons[button].down = m_state.buttons[button].pressed = true;
        m_widgets->OnPointerMove(position, event.modifiers);
        m_widgets->OnPointerDown(position, event.button, event.modifiers);
        if (button == MOUSE_LEFT)
            feedMouseTouch(TOUCH_BEGIN);
        break;
    case INPUT_EVENT_BUTTON_UP:
        m_state.lastInputPosition = m_state.pointer = position;
        if (button <= MOUSE_MIDDLE) {
            m_state.buttons[button].down = false;
            m_state.buttons[button].released = true;
        }
        m_widgets->OnPointerMove(position, event.modifiers);
        m_widgets->OnPointerUp(position, event.button, event.modifiers);
        if (button == MOUSE_LEFT)
            feedMouseTouch(TOUCH_END);
        break;
    case INPUT_EVENT_WHEEL:
        m_widgets->OnMouseWheel(m_state.pointer, event.wheel, event.modifiers);
        break;
    case INPUT_EVENT_MOUSE_ENTER:
        OnMouseEntered();
        break;
    case INPUT_EVENT_MOUSE_LEAVE:
        OnMouseLeft();
        break;
    case INPUT_EVENT_KEY_DOWN:
        SyncModifiers(event.modifiers);
        if (!IsKeyDown(event.key) && event.key < kKeyCount)
            PressKey(event.key);
        break;
    case INPUT_EVENT_KEY_UP:
        SyncModifiers(event.modifiers);
        if (IsKeyDown(event.key))
            ReleaseKey(event.key);
        break;
    case INPUT_EVENT_CHARACTER:
        m_widgets->OnCharacter(event.character);
        break;
    default:
        break;
    }
}

void CNewInput::FeedTouch(STouchInfo& touch)
{
    auto stored = m_state.touches.find(touch.touchId);
    if (stored == m_state.touches.end()) {
        touch.previousPosition = touch.position;
        touch.velocity = vec2();
    } else {
        touch.previousPosition = stored->second.position;
        // Unsigned difference: the millisecond clock may wrap between reports.
        const float seconds = static_cast<float>(static_cast<int32_t>(touch.time - stored->second.time)) / 1000.0f;
        touch.velocity = seconds > kShortestTouchStep
                             ? vec2{(touch.position.x - touch.previousPosition.x) / seconds,
                                    (touch.position.y - touch.previousPosition.y) / seconds}
                             : vec2();
    }
    if (touch.phase == TOUCH_BEGIN || touch.phase == TOUCH_MOVE)
        m_state.touches[touch.touchId] = touch;
    else
        m_state.touches.erase(touch.touchId);

    auto owner = m_state.touchSequences.find(touch.touchId);
    if (owner != m_state.touchSequences.end()) {
        auto sequence = m_state.sequences.find(owner->second);
        if (sequence != m_state.sequences.end()) {
            std::shared_ptr<CGestureSequence> alive = sequence->second;
            alive->ProcessTouch(touch);
        }
        return;
    }
    if (touch.phase != TOUCH_BEGIN)
        return;
    const int32_t key = m_widgets->BeginPointer(touch.position, touch.touchId == kMouseTouchId);
    m_state.touchSequences[touch.touchId] = key;
    std::shared_ptr<CGestureSequence>& slot = m_state.sequences[key];
    if (!slot)
        slot = std::make_shared<CGestureSequence>(key, m_widgets);
    std::shared_ptr<CGestureSequence> alive = slot;
    alive->ProcessTouch(touch);
}

void CNewInput::ResetState(bool keepModifiers)
{
    for (uint32_t code = 0; code < kKeyCount; ++code)
        if (!keepModifiers || (code != KEY_ALT && code != KEY_CTRL && code != KEY_SHIFT))
            m_state.keys[code] = SKeyState();

    vec2 position;
    bool inside = false;
    if (std::shared_ptr<ILowLevelInputSource> source = m_source.lock()) {
        if (m_mode == kMouseAsTouchMode) {
            inside = true;
        } else {
            position = m_transformer.Transform(source->GetCursorPosition());
            inside = source->IsCursorOverWindow();
        }
    }
    m_state.pointer = m_state.previousPointer = position;
    m_state.buttons.fill(SKeyState());
    if (inside)
        OnMouseEntered();
    else
        OnMouseLeft();

    // Moved out first: ending a sequence calls back into the manager.
    std::map<int32_t, std::shared_ptr<CGestureSequence>> sequences = std::move(m_state.sequences);
    m_state.sequences.clear();
    m_state.touches.clear();
    m_state.touchSequences.clear();
    sequences.clear();
}

void CNewInput::OnMouseEntered()
{
    if (m_state.mouseInside)
        return;
    m_state.mouseInside = true;
    if (std::shared_ptr<ICursorPointerHook> cursor = CoreCursor())
        cursor->OnPointerEntered();
}

void CNewInput::OnMouseLeft()
{
    if (!m_state.mouseInside)
        return;
    m_state.mouseInside = false;
    if (std::shared_ptr<ICursorPointerHook> cursor = CoreCursor())
        cursor->OnPointerLeft();
}

void CNewInput::SyncModifiers(uint32_t modifiers)
{
    const std::pair<uint32_t, uint32_t> order[] = {
        {KEY_CTRL, MODIFIER_CTRL}, {KEY_SHIFT, MODIFIER_SHIFT}, {KEY_ALT, MODIFIER_ALT}};
    for (const auto& [key, bit] : order) {
        const bool set = (modifiers & bit) != 0;
        if (set && !IsKeyDown(key))
            PressKey(key);
        else if (!set && IsKeyDown(key))
            ReleaseKey(key);
    }
}

void CNewInput::PressKey(uint32_t keyCode)
{
    if (keyCode >= kKeyCount)
        return;
    m_state.keys[keyCode].down = m_state.keys[keyCode].pressed = true;
    m_widgets->OnKeyDown(keyCode, GetModifiers());
}

void CNewInput::ReleaseKey(uint32_t keyCode)
{
    if (keyCode >= kKeyCount)
        return;
    m_state.keys[keyCode].down = false;
    m_state.keys[keyCode].released = true;
    m_widgets->OnKeyUp(keyCode, GetModifiers());
}

void CNewInput::RemoveFinishedSequences()
{
    std::vector<std::shared_ptr<CGestureSequence>> finished;
    for (auto it = m_state.sequences.begin(); it != m_state.sequences.end();) {
        const int32_t key = it->first;
        if (it->second->AreAllFinal() || !m_widgets->IsPointerActive(key)) {
            finished.push_back(std::move(it->second));
            it = m_state.sequences.erase(it);
            std::erase_if(m_state.touchSequences, [key](const auto& entry) { return entry.second == key; });
        } else {
            ++it;
        }
    }
    // Destroyed after the walk: each ends its pointer in the manager.
    finished.clear();
}

} // namespace Kelvo
