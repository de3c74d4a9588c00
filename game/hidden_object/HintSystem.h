// The scene object that answers the player's request for help: it searches
// the running game for the next useful step, presents it with effects,
// comments and the compass, locks the hint button for a recharge that
// depends on the difficulty, and now and then lets a usable object glimmer.
// The last loaded one is the game-wide hint system.
#pragma once

#include <memory>
#include <vector>

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"
#include "game/hidden_object/HintLogic.h"
#include "game/hidden_object/HintPresenter.h"
#include "game/map/MapHintSource.h"
#include "game/objects/GameObjectServices.h"
#include "scenario/CutsceneServices.h"

namespace Kelvo {

class CGlimmerableWrapper;
class CHierarchyObject2D;
class CHintCompass;
class CScenario;
class CWidget;

class CHintSystem : public CHierarchyObject,
                    public IHintRefresher,
                    public IHintGlimmering,
                    public IHintSearch,
                    public IHintButton,
                    public IMapHintSource
{
    KELVO_DECLARE_CLASS(CHintSystem, CHierarchyObject)

public:
    // A recharge shorter than this leaves the button usable.
    static constexpr float kMinRecharge = 0.1f;
    static constexpr float kButtonFadeTime = 0.5f;

    CHintSystem();
    ~CHintSystem() override;

    // Empty when no hint system is loaded.
    static std::shared_ptr<CHintSystem> GetInstance();

    // Nothing while disabled or recharging.
    void ShowHint();
    // Ignores the enabled flag and the recharge.
    void ForceShowHint();
    void Enable() { m_Enabled = true; }
    void Disable() { m_Enabled = false; }
    void LoadHintScenarioFinished() { SetHintButtonEnabled(true); }

    // The steps from the current search root, nothing presented; unshuffled.
    bool SearchHint(HintSteps& out);
    // Shuffled with the engine's reproducible generator.
    bool SearchHintDeterministic(HintSteps& out);
    // Whether the map holds a step; never leaves through a location switcher
    // that can switch, and never counts an open close-up.
    bool TestObjectForHint(const std::shared_ptr<IHierarchy>& map);
    bool CanHintItem(const std::shared_ptr<CHierarchyObject>& object);
    // The open close-up's content, else the HUD map's root, else the own map's root.
    std::shared_ptr<CHierarchyObject> GetSearchRoot();
    float GetRechargeTime();
    bool IsEnabled() const { return m_Enabled; }
    bool IsGlimmeringEnabled() const { return m_GlimmeringEnabled; }
    CHintPresenter& GetPresenter() { return *m_Presenter; }
    const HintSteps& GetLastHint() const { return m_LastHint; }
    // One glimmer now (the update runs it every "Glimmering delta time").
    void GlimmerRandomObject();

    // IHintRefresher, IHintGlimmering
    void RefreshHintLogic() override { m_Presenter->ClearEffects(); }
    void SetGlimmeringEnabled(bool enabled) override { m_GlimmeringEnabled = enabled; }
    // IHintSearch
    std::vector<SHintCandidate> SearchHint(bool seededRun) override;
    // IHintButton
    void SetHintButtonVisible(bool visible) override;
    // IMapHintSource
    bool MapHoldsHint(const std::shared_ptr<IHierarchy>& map) override { return TestObjectForHint(map); }
    bool IsActionTestIdle() override { return m_ActionTestIdle; }
    void SetActionTestIdle(bool idle) override { m_ActionTestIdle = idle; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void OnHierarchyDeactivated() override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;

private:
    bool FindAndPresentHint();
    bool RunSearch(const std::shared_ptr<CHierarchyObject>& root, bool fullSearch, HintSteps& out, bool shuffle);
    void BeginRecharge();
    void StartRecharge();
    void SetHintButtonEnabled(bool enabled);
    void CollectGlimmerCandidates();
    void GatherGlimmerCandidates();

    std::unique_ptr<CHintPresenter> m_PresenterOwner = std::make_unique<CHintPresenter>();
    // The declared presenter fields are reached through this link.
    CHintPresenter* m_Presenter = m_PresenterOwner.get();
    float m_LoadTime = 0.0f;
    float m_AdvancedLoadTime = 2.5f;
    float m_ExpertLoadTime = 5.0f;
    reference_ptr<CScenario> m_RechargeScenario;
    float m_GlimmerDelta = 5.0f;
    reference_ptr<CWidget> m_Button;
    reference_ptr<CHintCompass> m_Compass;
    reference_ptr<CHierarchyObject2D> m_StartMarker;
    bool m_Enabled = true;
    bool m_GlimmeringEnabled = true;
    float m_GlimmerTimer = 0.0f;
    bool m_ActionTestIdle = true;
    std::vector<std::shared_ptr<CGlimmerableWrapper>> m_GlimmerCandidates;
    HintSteps m_LastHint;
    std::shared_ptr<CPAHintLogic> m_Logic = std::make_shared<CPAHintLogic>();
};

} // namespace Kelvo
