// The clickable area of a map that leads to another map: a door, a path, an
// arrow to a close-up, a scene's back button. While hovered it shows its
// cursor, a cursor-context text and a highlight scenario; a click starts the
// switch (a switch scenario with widget input held back, a zoom into the
// switcher, its "OnMove" actions and sound) and the switcher then marks
// itself "Active", which the project picks up to change the map. On touch
// devices a first tap may only show a hint, so that the second tap switches.
#pragma once

#include "core/reflection/Reference.h"
#include "game/objects/GameObject.h"
#include "logic/actions/SwitcherTargets.h"
#include "scenario/Scenario.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CBaseScene2D;
class IHierarchy;

enum : uint32_t
{
    // "Active": the switch is due; the project clears it when it switches.
    OBJECT_FLAG_SWITCH_ACTIVE = 0x2000,
    // A switch that was due at once, marked for the project's background save.
    OBJECT_FLAG_ACTIVE_SWITCH_MARK = 0x40000,
    // "NoFade": the project switches without its fader.
    OBJECT_FLAG_NO_FADE = 0x4000000,
    // "FixedSwitcher": its resources were preloaded outside a map load.
    OBJECT_FLAG_FIXED_SWITCHER = 0x20000000,
};

class CHierarchySwitcher : public CGameObject, public ISwitchStarter
{
    KELVO_DECLARE_CLASS(CHierarchySwitcher, CGameObject)

public:
    // The input filter entry that holds widget input during a switch scenario.
    static constexpr int32_t kSwitchFilterKey = 9;
    // The cursor request a hovered switcher makes.
    static constexpr int32_t kCursorPriority = 3;
    // Without a project the zoom on switch takes this long.
    static constexpr float kDefaultZoomTime = 0.5f;

    CHierarchySwitcher();
    ~CHierarchySwitcher() override;

    // Makes the switch due: "Active" is set, and a switch scenario's hold on
    // input and its connection to this function are released.
    virtual void DoSwitchTarget();
    // Starts the switch: nothing when the target is the switcher's own map or
    // its conditions fail.
    void SwitchToTarget() override;
    // Read by the project when it performs the switch.
    virtual bool IsForceNewGame() { return m_ForceNewGame; }
    virtual bool IsExitGame() { return m_ExitGame; }
    virtual bool IsBack() { return m_Back; }
    // Through the field's property, so the change is told; nothing without an object.
    virtual void SetTarget(const std::shared_ptr<CHierarchyObject>& target);
    // The map of "Target" as the project that holds the node gives it; empty
    // when the target, the project or the map is missing.
    virtual std::shared_ptr<IHierarchy> GetTargetHierarchy();
    // "Hint Image", else the cursor's picture.
    virtual std::string GetHintImageName();
    // Whether the hint system may pass over the switcher while it is active.
    virtual bool CanSwitch() { return true; }
    // Scene switchers do not glimmer.
    bool CanGlimmer() override { return false; }
    // Every condition of "Conditions" holds (an empty list holds).
    virtual bool CheckConditions();
    // No item is held.
    virtual bool IsSwitchAllowedNow();
    // Every label under the object shows "Cursor Context Text", placed from
    // the point so that it stays on the screen.
    virtual void ShowCursorContextLabels(const std::shared_ptr<CHierarchyObject>& object, vec2 position);
    virtual bool IsNoFade() { return (m_ObjectFlags & OBJECT_FLAG_NO_FADE) != 0; }
    // Shows the touch hint afresh; false without touch input or while an item is held.
    virtual bool ShowTouchHint();
    virtual void HideHint();
    virtual bool IsHintShown() { return m_HintShown; }

    // The resolved "Target"; the project switches to it.
    std::shared_ptr<CHierarchyObject> GetTargetReference() const;
    // The nearest 2D scene above the switcher.
    std::shared_ptr<CBaseScene2D> FindScene() const;
    // On a touch device: shows the hint when none is shown (true when it
    // appeared), else hides it (false).
    bool TouchPreview();
    bool ShowHint();
    // Sets the mark when "Active" is set already.
    void MarkActiveSwitch() override;
    bool IsActiveSwitchMarked() const { return (m_ObjectFlags & OBJECT_FLAG_ACTIVE_SWITCH_MARK) != 0; }
    bool IsSwitchActive() const { return (m_ObjectFlags & OBJECT_FLAG_SWITCH_ACTIVE) != 0; }
    // The project's side of a performed switch.
    void ClearSwitchActive() { m_ObjectFlags &= ~static_cast<uint32_t>(OBJECT_FLAG_SWITCH_ACTIVE); }
    bool IsFixedSwitcher() const { return (m_ObjectFlags & OBJECT_FLAG_FIXED_SWITCHER) != 0; }
    bool ShowsCursorContext() const { return m_ShowsCursorContext; }
    int32_t GetTapPreview() const { return m_TapPreview; }
    // "Cursor".
    const std::string& GetCursorName() const { return m_Cursor; }
    void SetCursorName(const std::string& name) { m_Cursor = name; }

    // "Cursor Context Text" is named by the edition's key, not by its value.
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void PreloadResources(bool fromFile) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnClickAnywhere(const std::shared_ptr<CHierarchyObject>& clicked, const vec2& position, int32_t keyCode,
                         int32_t modifiers) override;
    void OnTap(const std::shared_ptr<CHierarchyObject>& target, const vec2& position) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

protected:
    // The switchers of the close-up and flow subsystems set theirs.
    void SetShowsCursorContext(bool on) { m_ShowsCursorContext = on; }
    void SetTapPreview(int32_t option) { m_TapPreview = option; }
    void SetExitGame(bool on) { m_ExitGame = on; }
    void SetForceNewGame(bool on) { m_ForceNewGame = on; }
    void SetBack(bool on) { m_Back = on; }

private:
    // "Custom Cursor" when set, else "Cursor".
    const std::string& CursorName() const;
    void StartZoom();
    // The switch scenario runs and its end will make the switch due.
    bool IsWaitingForSwitchScenario() const;
    // Drops the switch scenario's "OnEnd" connection and its hold on widget input.
    void ReleaseSwitchScenario();
    // The project's fader duration for a fade-out of type 0.
    float ZoomTime() const;

    // Reflected.
    std::string m_Cursor = "Default";
    std::string m_CustomCursor;
    reference_ptr<CHierarchyObject> m_Target;
    reference_ptr<CScenario> m_HighlightScenario;
    reference_ptr<CScenario> m_SwitchScenario;
    std::string m_HintImage;
    std::string m_CursorContextText;
    std::string m_SwitchSound;
    bool m_ZoomEnabled = false;
    float m_TargetScale = 170.0f;
    bool m_CustomOffsetEnabled = false;
    vec2 m_CustomOffset{0.0f, 0.0f};

    std::weak_ptr<CScenario> m_Hint;
    bool m_HintShown = false;
    // The shown hint is the preview of a tap on the switcher.
    bool m_HintFromTap = false;
    bool m_ShowsCursorContext = false;
    int32_t m_TapPreview = 0;
    bool m_ExitGame = false;
    bool m_ForceNewGame = false;
    bool m_Back = false;
};

} // namespace Kelvo
