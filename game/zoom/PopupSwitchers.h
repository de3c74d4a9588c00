// Zoom switchers for pop-up contents: they fill in the pop-up's opening
// (closing target, size, rotation, particles), show their own cursor and
// fade out when picked. The strategy-guide variant hands the content a
// picture derived from its own thumbnail.
#pragma once

#include "core/reflection/Reference.h"
#include "game/zoom/ZoomSwitcher.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CPopupSwitcher : public CZoomSwitcher
{
    KELVO_DECLARE_CLASS(CPopupSwitcher, CZoomSwitcher)

public:
    CPopupSwitcher();
    ~CPopupSwitcher() override;

    void OpenZoomContent() override;
    int32_t GetHoverCursor() override { return m_Cursor; }
    void FillZoomOpenParams(SZoomOpenParams& params) override;
    void TestUseObject() override;
    void PreloadResources(bool fromFile) override;

private:
    reference_ptr<CWidget> m_HideTarget;
    float m_StartRotation = 0.0f;
    float m_StartWidth = 0.0f;
    float m_StartHeight = 0.0f;
    bool m_UseCustomSize = true;
    bool m_FadeOnPick = true;
    int32_t m_Cursor = kCloseUpCursor;
};

class CSGPopupSwitcher : public CPopupSwitcher
{
    KELVO_DECLARE_CLASS(CSGPopupSwitcher, CPopupSwitcher)

public:
    CSGPopupSwitcher();
    ~CSGPopupSwitcher() override;

    void OpenZoomContent() override;
    void OnLoad() override;

    const std::string& GetPopupTextureName() const { return m_PopupTextureName; }
    // The name without its last "_thumb".
    static std::string DerivePopupTextureName(const std::string& textureName);

private:
    std::string m_PopupTextureName;
};

} // namespace Kelvo
