#include "tests/support/QueuedPointer.h"

#include "core/engine/interface/MeskServices.h"
#include "platform/input/LowLevelInput.h"
#include "platform/input/NewInput.h"
#include "tests/support/InputServiceDouble.h"

#include <gtest/gtest.h>

namespace Kelvo::test {

std::shared_ptr<IInput> InstallQueuedInput(const std::shared_ptr<ILowLevelInputSource>& source)
{
    std::shared_ptr<IInput> input = CNewInput::Create();
    EXPECT_TRUE(input);
    if (!input)
        return nullptr;
    input->SetLowLevelInputSource(source);
    MeskServices().m_Input = input;
    return input;
}

CQueuedPointer::CQueuedPointer(std::shared_ptr<IInput> input, Frame frame)
    : m_Input(std::move(input)), m_Frame(std::move(frame))
{
    EXPECT_TRUE(std::dynamic_pointer_cast<CNewInput>(m_Input)) << "the pointer needs the engine's input service";
}

CLowLevelInput& CQueuedPointer::Queue() const
{
    return *static_cast<CNewInput&>(*m_Input).GetQueue();
}

void CQueuedPointer::Next() const
{
    if (m_Frame)
        m_Frame();
}

void CQueuedPointer::MoveCursor(const vec2& at) const
{
    if (auto* source = dynamic_cast<FakeSource*>(m_Input->GetLowLevelInputSource().get()))
        source->cursor = at;
}

void CQueuedPointer::Move(const vec2& at)
{
    MoveCursor(at);
    Queue().OnMouseMove(at, 0);
    Next();
}

void CQueuedPointer::Down(const vec2& at, uint32_t button)
{
    MoveCursor(at);
    Queue().OnMouseDown(at, button, 0);
    Next();
}

void CQueuedPointer::Up(const vec2& at, uint32_t button)
{
    MoveCursor(at);
    Queue().OnMouseUp(at, button, 0);
    Next();
}

void CQueuedPointer::Click(const vec2& at, uint32_t button)
{
    Move(at);
    Down(at, button);
    Up(at, button);
}

void CQueuedPointer::Drag(const std::vector<vec2>& points)
{
    if (points.empty())
        return;
    Move(points.front());
    Down(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        Move(points[i]);
    Up(points.back());
}

void CQueuedPointer::TouchDrag(const std::vector<vec2>& points)
{
    if (points.empty())
        return;
    Queue().OnTouchDown(1, points.front(), true);
    Next();
    for (size_t i = 1; i < points.size(); ++i) {
        Queue().OnTouchMove(1, points[i], true);
        Next();
    }
    Queue().OnTouchUp(1, points.back(), true);
    Next();
}

void CQueuedPointer::Tap(const vec2& at)
{
    Queue().OnTouchDown(1, at, true);
    Next();
    Queue().OnTouchUp(1, at, true);
    Next();
}

std::vector<vec2> CQueuedPointer::Line(const vec2& from, const vec2& to, int steps)
{
    std::vector<vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(from * (1.0f - t) + to * t);
    }
    return points;
}

} // namespace Kelvo::test
