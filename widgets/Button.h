// The push button: up, over and down images, a localised caption, hover and
// press looks for the pointer and touch presses, a cursor and cursor-context
// hint while the pointer is over it, and the mechanics sounds of a click.
#pragma once

#include "widgets/Widget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

enum : uint32_t
{
    OBJECT_FLAG_MECHANICS_SOUNDS = 0x800,
    OBJECT_FLAG_PRESSED = 0x1000,
};

class CButton : public CWidget
{
    KELVO_DECLARE_CLASS(CButton, CWidget)

public:
    CButton();
    ~CButton() override;

    // Through the "Caption" field, so that its change handling runs.
    virtual void SetCaption(const std::string& key);
    virtual const std::string& GetCaption() const { return m_Caption; }
    // Shows the image that fits the current state.
    virtual void SelectStateTexture();
    // The normal, over and down looks all take the one image.
    void SetAllTextures(const std::string& fileName);

    void Update(float seconds) override;
    void CollectFontTexts(FontTextList& texts) override;
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnVisibilityChanged() override;
    void RenumberGfxObjects(bool changed) override;
    void ApplyColorToGfxObjects() override;
    void RefreshAppearance() override;
    void HandleGestureStart(SGestureEventInfo& info) override;
    void HandleGestureEnd(SGestureEventInfo& info) override;
    void HandleGestureCancel(SGestureEventInfo& info) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseButtonDown(int32_t keyCode) override;
    void OnMouseButtonUp(int32_t keyCode) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

    void ApplyAppearance();
    void LayoutCaption();
    void ShowCursorContext();
    void HideCursorContext();

    bool IsHovered() const { return m_Hovered; }
    bool IsPressedLook() const { return (m_ObjectFlags & OBJECT_FLAG_PRESSED) != 0; }
    const std::shared_ptr<IGfxText2D>& GetCaptionText() const { return m_CaptionText; }
    const std::shared_ptr<IGfxImage2D>& GetUpImage() const { return m_UpImage; }
    const std::shared_ptr<IGfxImage2D>& GetDownImage() const { return m_DownImage; }
    const std::shared_ptr<IGfxImage2D>& GetOverImage() const { return m_OverImage; }

protected:
    // The pointer key code of the left button.
    static constexpr int32_t kLeftButton = 1;

    // Layout flag set and the image chosen again.
    void Reselect();
    void SetPressedLook(bool on);
    void SetHovered(bool on) { m_Hovered = on; }
    // The image chosen for the state with the down candidate given.
    void ShowStateImage(const std::shared_ptr<IGfxImage2D>& image, bool noFallback);
    void ShowCaptionByVisibility();
    bool IsPlayingSounds() const { return (m_ObjectFlags & OBJECT_FLAG_MECHANICS_SOUNDS) != 0; }
    // Puts the picture into one state slot (up, down, over) and shows the
    // image that fits the state.
    void ApplyStateTexture(std::shared_ptr<IGfxImage2D>& image, const std::string& fileName);
    std::shared_ptr<IGfxImage2D>& UpImageSlot() { return m_UpImage; }
    std::shared_ptr<IGfxImage2D>& OverImageSlot() { return m_OverImage; }
    const std::string& GetTextureUp() const { return m_TextureUp; }
    const std::string& GetTextureDown() const { return m_TextureDown; }
    const std::string& GetTextureOver() const { return m_TextureOver; }

private:
    // The up, over and down image slots, empty ones included.
    std::array<std::shared_ptr<IGfxImage2D>*, 3> StateImages();
    void ScaleStateImages();
    void ApplyImageColors();
    void ApplyCaptionColor();
    std::string LocalisedCaption() const;
    bool UsesOwnCursor() const;

    std::string m_FontName = "Default";
    std::string m_Caption;
    int32_t m_HorizontalAlign = HALIGN_CENTRE;
    int32_t m_VerticalAlign = VALIGN_CENTRE;
    color m_TextColor{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_BlendMode = 0;
    color m_ImageColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string m_TextureUp;
    std::string m_TextureDown;
    std::string m_TextureOver;
    std::string m_CursorContextText;
    color m_CursorContextColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string m_CursorContextBackground;
    std::string m_Cursor;
    vec2 m_CaptionOffset{0.0f, 0.0f};

    std::shared_ptr<IGfxText2D> m_CaptionText;
    std::shared_ptr<IGfxImage2D> m_UpImage;
    std::shared_ptr<IGfxImage2D> m_DownImage;
    std::shared_ptr<IGfxImage2D> m_OverImage;
    bool m_Hovered = false;
    bool m_LayoutNeeded = true;
    uint8_t m_PressCountdown = 0;
};

} // namespace Kelvo
