// A pairs game: pieces copied from a template onto shuffled placeholders,
// two at a time opened by their "Select" scenarios; equal tags are
// collected (their "End" scenarios play and a copy of the collect effect
// flies off from each), others close again. Won when no pair is left.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {

class CScenario;
class CWidget;
struct SEventCallInfo;

class CMemoMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CMemoMinigame, CBaseMinigame)

public:
    // A flying effect copy lives this long, whatever its flight does.
    static constexpr float kEffectLifetime = 10.0f;
    static constexpr float kEffectFlightTime = 1.5f;

    // Connected to every piece's "OnClick".
    void ObjectSelected(const SEventCallInfo& call);
    // Compares the two open pieces.
    void CheckSelected();
    // On the end of a collected piece's "End" scenario.
    void DoCollectEffect(const SEventCallInfo& call);

    int32_t GetPairs() const { return m_Pairs; }
    std::shared_ptr<CWidget> GetSelected1() const { return m_Selected1.Get(); }
    std::shared_ptr<CWidget> GetSelected2() const { return m_Selected2.Get(); }
    size_t GetFlyingEffectCount() const { return m_FlyingEffects.size(); }

    // Whether the object's first child scenario of that name plays.
    static bool IsChildScenarioPlaying(const std::shared_ptr<CHierarchyObject>& object, const std::string& name);
    // Stops and replays the object's first child scenario of that name.
    static std::shared_ptr<CScenario> PlayChildScenario(const std::shared_ptr<CHierarchyObject>& object,
                                                        const std::string& name, bool backward);

    void Update(float seconds) override;
    void OnHierarchyDeactivated() override;
    void OnMinigameStart() override;
    // A reset does nothing.
    void ResetMinigame() override {}

private:
    // Closes the piece; its scenario ends at once when asked.
    void ClosePiece(const std::shared_ptr<CWidget>& piece, bool atOnce);
    // Takes every flying effect copy out of the map at once.
    void RemoveFlyingEffects();

    reference_ptr<CHierarchyObject> m_ObjectsRoot;
    reference_ptr<CWidget> m_PieceTemplate;
    std::vector<std::string> m_Textures;
    std::string m_SelectSound;
    std::string m_ProperSelectSound;
    std::string m_WrongSelectSound;
    reference_ptr<CHierarchyObject2D> m_CollectEffect;
    reference_ptr<CHierarchyObject2D> m_FlightDestination;
    int32_t m_Pairs = 0;
    reference_ptr<CWidget> m_Selected1;
    reference_ptr<CWidget> m_Selected2;

    // Weak: a copy the map removed meanwhile is not kept alive.
    std::vector<std::pair<float, std::weak_ptr<CHierarchyObject2D>>> m_FlyingEffects;
};

} // namespace Kelvo
