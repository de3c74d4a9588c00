// The animation kinds a graph connection names for walking it, and the debug
// overlay the graph's nodes and connections draw.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>

namespace Kelvo {

enum EGraphAnimationKind : uint32_t
{
    GRAPH_ANIMATION_FORWARD = 0,
    GRAPH_ANIMATION_BACKWARD = 1,
    GRAPH_ANIMATION_LEFT = 2,
    GRAPH_ANIMATION_RIGHT = 3,
    GRAPH_ANIMATION_FORWARD_LEFT = 4,
    GRAPH_ANIMATION_FORWARD_RIGHT = 5,
    GRAPH_ANIMATION_BACKWARD_LEFT = 6,
    GRAPH_ANIMATION_BACKWARD_RIGHT = 7,
    GRAPH_ANIMATION_NONE = 8,
    GRAPH_ANIMATION_IDLE = 9,
    GRAPH_ANIMATION_AUTO = 10,
    GRAPH_ANIMATION_CUSTOM = 11,
};

// The eight direction kinds, in kind order; their names plus " Animation"
// are the character's direction animation fields.
inline constexpr const char* kGraphDirectionNames[] = {"Forward",      "Backward",      "Left",          "Right",
                                                       "Forward Left", "Forward Right", "Backward Left", "Backward Right"};

// The kind for walking the other way; kinds without a direction stay.
EGraphAnimationKind MirrorGraphAnimation(EGraphAnimationKind kind);

// A line of the graph overlay, drawn only while the debug switch is on and
// the engine core has a renderer; colour components in bytes over 255.
void DrawGraphDebugLine(const vec2& from, const vec2& to, int red, int green, int blue, float alpha);

} // namespace Kelvo
