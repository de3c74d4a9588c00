// The hover highlight parameters of four kinds of scene object, held by one
// object placed in a map. The objects fetch the instance whenever they start,
// advance or draw their highlight, so edits show at once. Without an
// instance, elements and zoom switchers do not highlight and minigame
// objects use an intensity of 1.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <array>
#include <cstddef>
#include <memory>

namespace Kelvo {

struct SHighlightSettings
{
    bool m_Enabled = false;
    // The overlay's opacity factor at full highlight.
    float m_Intensity = 0.5f;
    float m_FadeInTime = 0.25f;
    float m_FadeOutTime = 0.25f;
};

class CObjectHighlightSettings : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CObjectHighlightSettings, CHierarchyObject)

public:
    enum EKind : size_t
    {
        ACTIVE_ELEMENT,
        PASSIVE_ELEMENT,
        ZOOM_SWITCHER,
        MINIGAME_OBJECT,
        KIND_COUNT,
    };

    CObjectHighlightSettings();
    ~CObjectHighlightSettings() override;

    // The last attached object becomes the instance.
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    // Clears the instance, whichever object it is.
    void Destroy() override;

    // Empty when none is attached or it was destroyed.
    static std::shared_ptr<CObjectHighlightSettings> GetInstance();

    const SHighlightSettings& GetSettings(EKind kind) const { return m_Records[kind]; }
    const SHighlightSettings& GetActiveElementSettings() const { return m_Records[ACTIVE_ELEMENT]; }
    const SHighlightSettings& GetPassiveElementSettings() const { return m_Records[PASSIVE_ELEMENT]; }
    const SHighlightSettings& GetZoomSwitcherSettings() const { return m_Records[ZOOM_SWITCHER]; }
    const SHighlightSettings& GetMinigameObjectSettings() const { return m_Records[MINIGAME_OBJECT]; }

    // For the declaration.
    template <size_t I>
    static SHighlightSettings* RecordOf(CRttiClass* object)
    {
        return &static_cast<CObjectHighlightSettings*>(object)->m_Records[I];
    }

private:
    std::array<SHighlightSettings, KIND_COUNT> m_Records;
};

} // namespace Kelvo
