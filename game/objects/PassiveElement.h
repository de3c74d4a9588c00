// The scene element that only answers a click: it runs its "OnCloseUp" list
// and plays the close-up sound (typically opening a close-up) and ignores
// items used on it. Under the pointer it may request its cursor, shows a
// cursor-context text and fades in a glow; it never glimmers.
#pragma once

#include "game/objects/ElementGlow.h"
#include "game/objects/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

enum : uint32_t
{
    // "Close up cursor": the element requests the cursor of "Cursor type" while hovered.
    OBJECT_FLAG_CLOSE_UP_CURSOR = 0x8000000u,
};

class CPassiveElement : public CGameObject
{
    KELVO_DECLARE_CLASS(CPassiveElement, CGameObject)

public:
    static constexpr int32_t kCursorPriority = 4;
    // The cursor table's "Close Up".
    static constexpr int32_t kCloseUpCursorId = 7;
    static constexpr const char* kCloseUpSound = "Close_up";

    CPassiveElement();
    ~CPassiveElement() override;

    // The cursor request (only with "Close up cursor") and the cursor-context text.
    void UpdateHoverCursor(bool hovered);
    const CElementGlow& GetGlow() const { return m_Glow; }

    void Update(float seconds) override;
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;
    void PreloadResources(bool fromFile) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void ApplyColorToGfxObjects() override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void UseObject(bool flag) override;
    // Only hides the comments.
    void UseOnObject(const std::shared_ptr<CHierarchyObject>& item) override;
    bool CanGlimmer() override { return false; }

private:
    // The reflected "UseOnObject", which takes the item the inventory drops.
    void UseOnObjectWithItem(const std::shared_ptr<CItem>&) { UseOnObject(nullptr); }

    std::string m_CursorContext;
    int32_t m_CursorType = kCloseUpCursorId;

    CElementGlow m_Glow{CObjectHighlightSettings::PASSIVE_ELEMENT};
};

} // namespace Kelvo
