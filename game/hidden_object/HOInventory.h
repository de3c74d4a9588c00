// The list of items to find of a hidden-object scene: one list serves every
// scene of its kind ("Mini Inventory", "Frog Inventory") in a map. It takes a
// scene when the scene starts and chooses its items, tells taps on items and
// active elements from misses, punishes rapid random tapping, counts found
// items back into the scene and finishes it. What differs between kinds of
// list is left to its size mechanics, type mechanics and effects.
//
// HOInventory.cpp holds the class, its registry and its life cycle;
// HOInventoryFlow.cpp the scene's flow (taking, item found, leaving,
// finishing); HOInventoryTaps.cpp the taps, the punishment and the update.
#pragma once

#include "core/reflection/Reference.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/objects/LogicObject.h"
#include "scenario/Scenario.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHOInstance;
class CHOItemBase;
class CHOItemFindLogic;
class CHOSizeMechanics;
class CHOTypeMechanics;
class CHOEffects;
class CInvOpenBehavior;
struct SEventCallInfo;

class CHOInventory : public CLogicObject
{
    KELVO_DECLARE_CLASS(CHOInventory, CLogicObject)

public:
    // The active-widgets filter entry a punishment fills.
    static constexpr int32_t kPunishmentFilter = 2;
    // The cursor request of a punishment: priority and cursor id ("HO Punish").
    static constexpr int32_t kPunishmentCursorPriority = 2;
    static constexpr int32_t kPunishmentCursorId = 22;
    // Engine key codes of the cheat keys, F1 and Space.
    static constexpr uint32_t kCheatKey = 82;
    static constexpr uint32_t kCheatKeyAlternative = 18;

    CHOInventory();
    ~CHOInventory() override;

    // Starts fading the list in or out through its open behaviours.
    virtual void ShowList();
    virtual void HideList();
    // While the cheat mode is on and a scene runs, finds its items.
    virtual void CheatFindAllItems();

    // The first live registered list that is active; empty when none is.
    static std::shared_ptr<CHOInventory> GetActive();
    // The first live registered list of the kind; empty when none is.
    static std::shared_ptr<CHOInventory> FindByKey(bool mini, bool frog);
    std::shared_ptr<CHOInstance> GetHOInstance() const { return m_Instance.lock(); }

    // Flow (HOInventoryFlow.cpp).
    // Takes the scene: pauses the one held, chooses or restores the items,
    // starts them and raises the list's start events. Always true.
    bool EnterInstance(const std::shared_ptr<CHOInstance>& instance);
    void StartItems();
    void HandleItemFound(const std::shared_ptr<CHOItemBase>& item);
    void OnItemCollected(const std::shared_ptr<CHOItemBase>& item);
    bool IsOpenItemOfScene(const std::shared_ptr<CHOItemBase>& item);
    void RefreshForItem(const std::shared_ptr<CHOItemBase>& item);
    // The reflected "InventoryEffectsOnItemFoundFinished".
    void InventoryEffectsOnItemFoundFinished();
    // The scene's finish once its required items are counted, unless its
    // linked minigame (not paused or done) or its HO minigame (running)
    // holds it back.
    void FinishWhenComplete();
    void Leave();
    void Finish(bool fromHostingMinigame);
    // For a mini list whose scene is not complete yet: the running effects end at once.
    void FinishEffectsIfRunning();
    // A random item of the running scene, found at once; empty without one.
    static std::shared_ptr<CHOItemBase> FindRandomRemainingItem();
    void SetShowVisualsOnHoItemFound(bool show) { m_ShowVisualsOnItemFound = show; }

    // Taps, punishment and the update (HOInventoryTaps.cpp).
    bool IsPunishing();
    void UpdatePunishment(float seconds, bool miss);
    void StartPunishment();
    void EndPunishment();
    // The object is the running scene's root or lies below it.
    bool IsInSceneRoot(const std::shared_ptr<CHierarchyObject>& object) const;

    bool IsMini() const { return m_Mini; }
    bool IsFrog() const { return m_Frog; }
    bool IsUseOldLogic() const { return m_UseOldLogic; }
    const std::vector<std::weak_ptr<CHOItemBase>>& GetItems() const { return m_Items; }
    std::vector<std::weak_ptr<CHOItemBase>>& Items() { return m_Items; }
    const std::shared_ptr<CHOEffects>& GetEffects() const { return m_Effects; }
    const std::shared_ptr<CHOSizeMechanics>& GetSizeMechanics() const { return m_SizeMechanics; }
    const std::shared_ptr<CHOTypeMechanics>& GetTypeMechanics() const { return m_TypeMechanics; }
    std::shared_ptr<CHierarchyObject2D> GetLabelsArea() const;
    float GetLabelsAreaWidth() const;
    float GetLabelsAreaHeight() const;
    const std::string& GetFont() const { return m_Font; }
    float GetOpenProgress() const { return m_OpenProgress; }
    float GetOpenSpeed() const { return m_OpenSpeed; }
    bool IsFading() const { return m_Fading; }
    int32_t GetMissCount() const { return m_MissCount; }
    float GetPunishmentTimer() const { return m_PunishmentTimer; }
    // Replaces the size mechanics, the type mechanics and the effects by
    // those of the list's kind.
    void CreateMechanics();

    // The image hint: usable while "Image Hint Panel" resolves and a scene
    // without a running minigame is held. The reflected
    // "OnHoItemLabelMouseEnter" and "OnHoItemLabelMouseLeave".
    bool CanShowImageHint();
    void OnHoItemLabelMouseEnter(const SEventCallInfo& info);
    void OnHoItemLabelMouseLeave(const SEventCallInfo& info);

    // What the effects read.
    const reference_ptr<CScenario>& GetItemFoundScenario() const { return m_ItemFoundScenario; }
    const reference_ptr<CScenario>& GetInvItemFoundScenario() const { return m_InvItemFoundScenario; }
    const reference_ptr<CScenario>& GetDeactivatedLabelScenario() const { return m_DeactivatedLabelScenario; }
    const reference_ptr<CScenario>& GetFlightScenario() const { return m_FlightScenario; }
    const reference_ptr<CScenario>& GetFrogCompletedScenario() const { return m_FrogCompletedScenario; }
    const reference_ptr<CScenario>& GetFrogFlyScenario() const { return m_FrogFlyScenario; }
    const reference_ptr<CParticleEffect2D>& GetInvItemFoundFX() const { return m_InvItemFoundFX; }
    const reference_ptr<CParticleEffect2D>& GetFlyingParticle() const { return m_FlyingParticle; }
    std::shared_ptr<CPanel> GetImageHintPanel() const { return m_ImageHintPanel.Get(); }
    std::shared_ptr<CPanel> GetImageHintLabelBackground() const { return m_ImageHintLabelBackground.Get(); }
    const vec2& GetImageHintPanelSize() const { return m_ImageHintPanelSize; }
    const color& GetImageHintPanelColor() const { return m_ImageHintPanelColor; }
    float GetImageHintShowTime() const { return m_ImageHintShowTime; }
    bool IsItemFlyToInventory() const { return m_ItemFlyToInventory; }
    bool IsCurvedFlight() const { return m_CurvedFlight; }
    bool IsChangeFoundColor() const { return m_ChangeFoundColor; }
    const color& GetNotFoundColor() const { return m_NotFoundColor; }
    const color& GetFoundColor() const { return m_FoundColor; }
    uint32_t GetMaxLabelColumns() const { return m_MaxLabelColumns; }
    float GetItemNameSpacing() const { return m_ItemNameSpacing; }
    float GetMinLineSpacing() const { return m_MinLineSpacing; }
    float GetMaxLineSpacing() const { return m_MaxLineSpacing; }
    bool IsCenterLabels() const { return m_CenterLabels; }

    bool IsActive() override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void CollectFontTexts(FontTextList& texts) override;
    std::shared_ptr<CClassField> GetLegacyField(const std::string& name, const std::string& group,
                                                bool& wholeValue) override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnClickAnywhere(const std::shared_ptr<CHierarchyObject>& clicked, const vec2& position, int32_t keyCode,
                         int32_t modifiers) override;
    void OnTap(const std::shared_ptr<CHierarchyObject>& target, const vec2& position) override;

private:
    void CollectOpenBehaviours();
    void ApplyOpenProgress();
    // The limit and window of the profile's difficulty.
    int32_t GetPunishLimit(int32_t difficulty) const;
    float GetPunishWindow(int32_t difficulty) const;
    int32_t GetDifficulty(bool& hasProfile) const;
    // Steps of the update: cheat keys, the tap's verdict and its indicator.
    void HandleCheatKeys();
    bool ClassifyTap();
    void ShowTapIndicators(bool miss);
    bool IsExtrasReplay();

    std::shared_ptr<CHOSizeMechanics> m_SizeMechanics;
    std::shared_ptr<CHOTypeMechanics> m_TypeMechanics;
    bool m_Mini = false;
    bool m_Frog = false;
    bool m_ParticlesOnHitmap = false;
    bool m_Fading = false;
    uint32_t m_MaxLabelColumns = 100;
    float m_ItemNameSpacing = 0.5f;
    float m_MaxLineSpacing = 0.3f;
    float m_MinLineSpacing = 0.2f;
    float m_ItemSpeed = 500.0f;
    int32_t m_AdvancedClickCount = 20;
    float m_AdvancedClickTime = 0.0f;
    int32_t m_ExpertClickCount = 10;
    float m_ExpertClickTime = 0.0f;
    float m_OpenProgress = 1.0f;
    float m_OpenSpeed = 1.0f;
    float m_OpenRate = 0.0f;
    std::vector<std::shared_ptr<CInvOpenBehavior>> m_OpenBehaviours;
    bool m_ChangeFoundColor = true;
    std::string m_Font;
    color m_NotFoundColor{1.0f, 1.0f, 1.0f, 1.0f};
    color m_FoundColor{1.0f, 0.0f, 0.0f, 1.0f};
    reference_ptr<CScenario> m_ItemFoundScenario;
    reference_ptr<CScenario> m_InvItemFoundScenario;
    reference_ptr<CParticleEffect2D> m_FlyingParticle;
    reference_ptr<CParticleEffect2D> m_InvItemFoundFX;
    reference_ptr<CScenario> m_FrogCompletedScenario;
    reference_ptr<CScenario> m_FrogFlyScenario;
    reference_ptr<CScenario> m_DeactivatedLabelScenario;
    reference_ptr<CHierarchyObject2D> m_LabelsArea;
    reference_ptr<CPanel> m_ImageHintPanel;
    float m_ImageHintShowTime = 1.0f;
    vec2 m_ImageHintPanelSize{0.0f, 0.0f};
    color m_ImageHintPanelColor{0.0f, 0.0f, 0.0f, 0.0f};
    reference_ptr<CPanel> m_ImageHintLabelBackground;
    reference_ptr<CParticleEffect2D> m_PunishmentFX;
    float m_PunishmentTime = 0.0f;
    bool m_ItemFlyToInventory = false;
    bool m_CenterLabels = false;
    reference_ptr<CScenario> m_FlightScenario;
    int32_t m_MissCount = 0;
    float m_ClickTimer = 0.0f;
    float m_PunishmentTimer = 0.0f;
    bool m_ShowVisualsOnItemFound = true;
    std::shared_ptr<CHOItemFindLogic> m_FindLogic;
    std::shared_ptr<CHOEffects> m_Effects;
    bool m_BackOut = true;
    std::vector<std::weak_ptr<CHOItemBase>> m_Items;
    std::weak_ptr<CHOInstance> m_Instance;
    std::weak_ptr<CHierarchyObject> m_Tapped;
    bool m_TapPending = false;
    bool m_TapGesture = false;
    bool m_CurvedFlight = false;
    vec2 m_TapPosition{0.0f, 0.0f};
    bool m_UseOldLogic = true;
};

} // namespace Kelvo
