// Actions about pictures: toggle a wide scene's background, exchange the held
// item with one in the scene, set how much a scene's render texture is
// scaled down, and save a wallpaper for the player.
#pragma once

#include "logic/actions/ActionLogic.h"
#include "scenario/WideScene2D.h"

#include <cstdint>
#include <string>

namespace Kelvo {

class CSwapBackgroundAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSwapBackgroundAction, CActionLogic)

public:
    bool Execute() override;

    reference_ptr<CWideScene2D> m_Target;
};

class CSwapStaticAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSwapStaticAction, CActionLogic)

public:
    // The inventory's answer for the target's item (an item object gives the
    // item it refers to); false without an item or an inventory.
    bool Execute() override;
    // A hit whenever the target is a live game object.
    bool ProbeConditions() override;

    reference_ptr<CHierarchyObject> m_Target;
};

class CRenderToTextureAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CRenderToTextureAction, CActionLogic)

public:
    // Only the first scene in map order whose render texture bears the name
    // is asked; true whether or not one was found.
    bool Execute() override;
    // Never a hit.
    bool ProbeConditions() override { return false; }

    int32_t m_RenderTextureDownscale = 1;
    std::string m_TextureName;
};

class CSaveWallpaperAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSaveWallpaperAction, CActionLogic)

public:
    // With a logo named, a JPEG of the chosen size; without, a byte copy of
    // the picture. Into the documents folder unless the desktop is chosen.
    bool Execute() override;

    struct SSize
    {
        int width;
        int height;
    };
    // 1920 x 1080 for codes other than 1 to 4.
    static SSize SizeOfResolution(int32_t code);

    std::string m_WallpaperFile;
    std::string m_TopLeft;
    std::string m_TopRight;
    std::string m_BottomLeft;
    std::string m_BottomRight;
    int32_t m_Resolution = 0;
    bool m_SaveToDesktop = false;
};

} // namespace Kelvo
