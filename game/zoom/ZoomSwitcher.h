// The object in a location (or inside another close-up) that the player
// clicks, or drops an item on, to open a close-up. While hovered and active
// it shows the close-up cursor, and a glow copy of its own picture fades in
// over it. A switcher whose content expired deactivates itself.
#pragma once

#include "core/reflection/Reference.h"
#include "game/objects/GameObject.h"
#include "game/zoom/ZoomContent.h"
#include "logic/actions/ZoomTargets.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class CItem;
class IGfxImage2D;

enum : uint32_t
{
    // "Turn off glimmering after visit".
    OBJECT_FLAG_GLIMMER_OFF_AFTER_VISIT = 0x40000000u,
};

class CZoomSwitcher : public CGameObject, public IZoomContentOpener
{
    KELVO_DECLARE_CLASS(CZoomSwitcher, CGameObject)

public:
    // The cursor request a hovered switcher makes.
    static constexpr int32_t kCursorPriority = 3;
    // "Close Up" in the cursor table.
    static constexpr int32_t kCloseUpCursor = 7;

    enum EGlowState : int32_t
    {
        GLOW_FADING_IN = 0,
        GLOW_FADING_OUT = 1,
        GLOW_STEADY = 2,
    };

    CZoomSwitcher();
    ~CZoomSwitcher() override;

    void OpenZoomContent() override;
    // The "Target" content.
    virtual reference_ptr<CZoomContent> GetTargetContent();
    virtual bool CheckConditions();
    virtual int32_t GetHoverCursor() { return kCloseUpCursor; }

    bool IsActive() override;
    void UseOnObject(const std::shared_ptr<CHierarchyObject>& item) override;
    bool UseItem(const std::shared_ptr<CHierarchyObject>& item) override;
    void Update(float seconds) override;
    void Destroy() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void ApplyColorToGfxObjects() override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;

    float GetGlowLevel() const { return m_GlowLevel; }
    int32_t GetGlowState() const { return m_GlowState; }
    const std::shared_ptr<IGfxImage2D>& GetGlowImage() const { return m_GlowImage; }

protected:
    // Steps 3 to 5 of a click: conditions, activity, the open close-up; true when it opened.
    bool TryOpen();
    // Glimmering off when asked, the content's "Show" from this switcher, "OnCloseUp".
    void ShowTarget(const std::shared_ptr<CZoomContent>& content);

private:
    void UseOnObjectWithItem(const std::shared_ptr<CItem>& item);
    void ApplyGlowColor();

    reference_ptr<CZoomContent> m_Target;

    std::shared_ptr<IGfxImage2D> m_GlowImage;
    float m_GlowLevel = 0.0f;
    int32_t m_GlowState = GLOW_STEADY;
};

} // namespace Kelvo
