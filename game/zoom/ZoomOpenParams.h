// The opening record of a close-up content: where and how the opening starts
// and where the closing ends. The content resets it on each opening, the
// content and its opener fill it in, and the close-up scene reads copies of it.
#pragma once

#include "core/base/MathTypes.h"

#include <memory>

namespace Kelvo {

class CWidget;

struct SZoomOpenParams
{
    std::weak_ptr<CWidget> Opener;
    bool StartSet = false;
    // A global point when filled; the content turns it into the scene's space.
    vec2 StartPosition{0.0f, 0.0f};
    bool HasEndPosition = false;
    vec2 EndPosition{0.0f, 0.0f};
    bool ScaleFromOpener = false;
    bool HasOpenerSize = false;
    vec2 OpenerSize{0.0f, 0.0f};
    bool ScaleToOpener = false;
    // The opener's scale and size as it opened: a content loaded open no
    // longer knows its opener, and closes onto what it measured.
    bool HasOpenerMeasure = false;
    vec2 OpenerMeasuredScale{1.0f, 1.0f};
    vec2 OpenerMeasuredSize{0.0f, 0.0f};
    bool HasRotation = false;
    float Rotation = 0.0f;
    bool HideOpener = false;
    bool ShowOpenerAfterHide = false;
    bool ShowPopUpParticles = false;
    bool UseMiniHOFrame = false;
};

} // namespace Kelvo
