// A check box drawn from up to five images: enabled and disabled backgrounds,
// a highlight while hovered or pressed, and a mark for each of the two states.
#pragma once

#include "widgets/Widget.h"

#include <array>
#include <memory>
#include <string>

namespace Kelvo {

class CRadioGroup;

class CCheckbox : public CWidget
{
    KELVO_DECLARE_CLASS(CCheckbox, CWidget)

public:
    CCheckbox();
    ~CCheckbox() override;

    // With events; inside a radio group a checked box stays checked on Toggle.
    void Check();
    void Uncheck();
    void Toggle();
    bool IsChecked() const { return m_Checked; }
    // Without events and without the group.
    void SetChecked(bool on);
    void SetRadioGroup(const std::weak_ptr<CRadioGroup>& group) { m_RadioGroup = group; }

    void ApplyAllTextures();
    void UpdateImages();

    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnVisibilityChanged() override;
    void HandleGestureStart(SGestureEventInfo& info) override;
    void HandleGestureEnd(SGestureEventInfo& info) override;
    void HandleGestureCancel(SGestureEventInfo& info) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseButtonDown(int32_t keyCode) override;
    void OnMouseButtonUp(int32_t keyCode) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

    bool IsHovered() const { return m_Hovered; }
    bool IsPressed() const { return m_Pressed; }

private:
    void ApplyTexture(std::shared_ptr<IGfxImage2D>& image, const std::string& fileName);
    // The five image slots, empty ones included.
    std::array<std::shared_ptr<IGfxImage2D>*, 5> Images();
    void RaiseChanged(bool on);

    int32_t m_BlendMode = 1;
    bool m_Checked = false;
    std::string m_BackgroundDisabledTexture;
    std::string m_BackgroundEnabledTexture;
    std::string m_HighlightTexture;
    std::string m_MarkDisabledTexture;
    std::string m_MarkEnabledTexture;

    std::shared_ptr<IGfxImage2D> m_BackgroundDisabled;
    std::shared_ptr<IGfxImage2D> m_BackgroundEnabled;
    std::shared_ptr<IGfxImage2D> m_Highlight;
    std::shared_ptr<IGfxImage2D> m_MarkDisabled;
    std::shared_ptr<IGfxImage2D> m_MarkEnabled;
    bool m_Hovered = false;
    bool m_Pressed = false;
    std::weak_ptr<CRadioGroup> m_RadioGroup;
};

} // namespace Kelvo
