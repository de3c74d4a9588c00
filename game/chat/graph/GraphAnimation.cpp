#include "game/chat/graph/GraphAnimation.h"

#include "core/engine/interface/IMesk.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/InputDebug.h"

namespace Kelvo {

EGraphAnimationKind MirrorGraphAnimation(EGraphAnimationKind kind)
{
    switch (kind) {
    case GRAPH_ANIMATION_FORWARD: return GRAPH_ANIMATION_BACKWARD;
    case GRAPH_ANIMATION_BACKWARD: return GRAPH_ANIMATION_FORWARD;
    case GRAPH_ANIMATION_LEFT: return GRAPH_ANIMATION_RIGHT;
    case GRAPH_ANIMATION_RIGHT: return GRAPH_ANIMATION_LEFT;
    case GRAPH_ANIMATION_FORWARD_LEFT: return GRAPH_ANIMATION_BACKWARD_RIGHT;
    case GRAPH_ANIMATION_BACKWARD_RIGHT: return GRAPH_ANIMATION_FORWARD_LEFT;
    case GRAPH_ANIMATION_FORWARD_RIGHT: return GRAPH_ANIMATION_BACKWARD_LEFT;
    case GRAPH_ANIMATION_BACKWARD_LEFT: return GRAPH_ANIMATION_FORWARD_RIGHT;
    default: return kind;
    }
}

void DrawGraphDebugLine(const vec2& from, const vec2& to, int red, int green, int blue, float alpha)
{
    if (!IsInputDebugShown())
        return;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (renderer)
        renderer->DrawDebugLine(from, to, color{red / 255.0f, green / 255.0f, blue / 255.0f, alpha});
}

} // namespace Kelvo
