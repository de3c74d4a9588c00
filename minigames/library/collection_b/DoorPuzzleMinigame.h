// A door with a handle and four quadrant panels. The first start spins the handle
// one and a half turns while the right-hand panels light up; each click on
// the handle turns it a quarter and swaps one diagonal pair of panels, chosen
// by where the handle pointed before the click. No win test of its own: the
// framework finishes or skips it.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"

#include <memory>

namespace Kelvo {

class CDoorPuzzleMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CDoorPuzzleMinigame, CBaseMinigame)

public:
    // Reflected; the map connects the handle's click to it.
    void HandleClicked();

    void OnMinigameStart() override;

private:
    struct SDoorPanels
    {
        std::shared_ptr<CPanel> handle, topLeft, topRight, bottomLeft, bottomRight;
    };
    // False when the handle or any panel does not resolve.
    bool ResolvePanels(SDoorPanels& panels) const;

    reference_ptr<CPanel> m_HandleImage;
    reference_ptr<CPanel> m_TopLeftPanel;
    reference_ptr<CPanel> m_TopRightPanel;
    reference_ptr<CPanel> m_BottomLeftPanel;
    reference_ptr<CPanel> m_BottomRightPanel;
};

} // namespace Kelvo
