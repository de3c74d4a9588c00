// The pointer as a player moves it: every event goes into the real input
// service's queue, as the window hands it on, and the caller's frame (the
// queued input, the map's update ...) follows each one. Without a frame the
// events wait in the queue for the caller's next one.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Kelvo {
class CLowLevelInput;
class IInput;
class ILowLevelInputSource;
} // namespace Kelvo

namespace Kelvo::test {

// A new input service behind the source, installed as the core's input.
std::shared_ptr<IInput> InstallQueuedInput(const std::shared_ptr<ILowLevelInputSource>& source);

class CQueuedPointer
{
public:
    using Frame = std::function<void()>;

    CQueuedPointer(std::shared_ptr<IInput> input, Frame frame = {});

    // The input service's queue; the service must be the engine's own.
    CLowLevelInput& Queue() const;
    // The events go to another input service from now on: a gesture under
    // way (a click between its move and its press) goes on there, as the
    // player's hand goes on after a load the game made mid-gesture.
    void SetInput(std::shared_ptr<IInput> input) { m_Input = std::move(input); }
    void Move(const vec2& at);
    void Down(const vec2& at, uint32_t button = 0);
    void Up(const vec2& at, uint32_t button = 0);
    // Move, down and up at one point.
    void Click(const vec2& at, uint32_t button = 0);
    // Down at the first point, a move to each of the others, up at the last.
    void Drag(const std::vector<vec2>& points);
    void TouchDrag(const std::vector<vec2>& points);
    // A touch down and up at one point.
    void Tap(const vec2& at);

    // The points from one to the other in the number of equal steps, both ends included.
    static std::vector<vec2> Line(const vec2& from, const vec2& to, int steps);

private:
    void Next() const;
    // The window's cursor follows the mouse, where the source is the tests' own.
    void MoveCursor(const vec2& at) const;

    std::shared_ptr<IInput> m_Input;
    Frame m_Frame;
};

} // namespace Kelvo::test
