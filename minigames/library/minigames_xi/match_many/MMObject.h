// The piece of the match-many board: it sits on one tile, shows one of its
// texture stages, and once asked to go waits its delay, leaves its tile,
// shows its destruction (a flight, a scenario or an animation) and removes
// itself. Pieces placed above or beside their tile slide into it. Only
// copies of templates act; the templates laid out in the map stay still.
#pragma once

#include "core/reflection/Reference.h"
#include "effects/physics/PhysicsObject2D.h"
#include "scenario/Scenario.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CMatchManyMinigame;
class CMMTexture;
class CMMTile;

// Every track directly below the scenario aimed at the object; nothing for none.
void AimScenarioTracksAt(const std::shared_ptr<CScenario>& scenario, const MESK_GUID& target);

class CMMObject : public CPhysicsObject2D
{
    KELVO_DECLARE_CLASS(CMMObject, CPhysicsObject2D)

public:
    enum EState : int32_t
    {
        STATE_IDLE = 0,
        STATE_WAITING = 1,
        STATE_LEAVING = 2,
        STATE_SHOWING = 3,
        STATE_SLIDING = 4,
        STATE_PULSING = 5,
    };
    enum EDestruction : int32_t
    {
        DESTRUCTION_SCENARIO = 2,
        DESTRUCTION_TEXTURE = 3,
    };
    static constexpr float kSlideSpeed = 200.0f;
    static constexpr float kFallAcceleration = 400.0f;

    CMMObject();
    ~CMMObject() override;

    // Re-reads the first stage's picture; the argument only has to exist.
    virtual void ApplyFirstStageTexture(const std::shared_ptr<CMMTexture>& changed);
    virtual void AddTextureStage(const std::shared_ptr<CMMTexture>& stage);
    virtual int32_t GetStageCount();
    virtual std::string GetStageTexture(int32_t stage);
    virtual std::shared_ptr<CMMObject> GetTemplateObject() const;
    virtual void SetTemplateObject(const std::shared_ptr<CMMObject>& object);
    // The parent when it is a tile.
    virtual std::shared_ptr<CMMTile> GetTile() const;
    // Asks the piece to go after the delay; a piece already waiting,
    // leaving or pulsing keeps its course and answers its state.
    virtual int32_t StartDestruction(float delay);
    // Leaves the tile at once, as a destroyed piece does when its delay has
    // run out, to make room for a new piece.
    void EvictNow();
    virtual void SetState(int32_t state);
    virtual void UpdateMatchGroup() {}
    virtual void ClearMatchGroup() {}
    virtual void RefreshMatchGroup() {}

    std::shared_ptr<CMatchManyMinigame> GetMinigame();

    int32_t GetState() const { return m_State; }
    int32_t GetDestructionType() const { return m_DestructionType; }
    void SetDestructionType(int32_t type) { m_DestructionType = type; }
    const reference_ptr<CScenario>& GetDestroyScenarioRef() const { return m_DestroyScenario; }
    const reference_ptr<CScenario>& GetIdleScenarioRef() const { return m_IdleScenario; }
    void SetDestroyScenario(const std::shared_ptr<CScenario>& scenario);
    void SetIdleScenario(const std::shared_ptr<CScenario>& scenario);
    std::shared_ptr<CHierarchyObject2D> GetGhostTarget() const { return m_GhostTarget.Get(); }
    const std::string& GetGhostTexture() const { return m_GhostTexture; }
    const std::string& GetDestroySound() const { return m_DestroySound; }
    const vec2& GetVelocity() const { return m_Velocity; }
    void SetVelocity(const vec2& velocity) { m_Velocity = velocity; }
    float GetDestructionDelay() const { return m_DestructionDelay; }
    const vec2& GetDestructionOrigin() const { return m_DestructionOrigin; }
    float GetIdleTimer() const { return m_IdleTimer; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    // Tells the piece's own visibility hook after the change.
    void SetVisible(bool visible) override;

protected:
    // The piece's own moves of a frame run only while this holds.
    bool CanAct();
    // The board and its state let pieces move now.
    bool IsBoardRunning(CMatchManyMinigame& board);
    // Leaving the tile (state 2): released, moved below the garbage and
    // either removed or left to show its destruction.
    void LeaveTile();
    void StartDestructionEffect();
    // Keeps the pointer's place for the flight and stops taking input.
    void HoldPointerAndStopInput();
    void RemoveFromMap();

    int32_t m_CurrentTexStage = 0;
    int32_t m_DestructionType = 0;
    reference_ptr<CScenario> m_DestroyScenario;
    reference_ptr<CScenario> m_IdleScenario;
    std::string m_DestructionTexture;
    reference_ptr<CHierarchyObject2D> m_GhostTarget;
    reference_ptr<CMMObject> m_TemplateObject;
    std::string m_GhostTexture;
    std::string m_DestroySound;
    std::string m_TextureStage0;
    std::string m_TextureStage1;
    std::string m_TextureStage2;
    std::string m_TextureStage3;
    int32_t m_State = STATE_IDLE;

private:
    void UpdateWaiting(float seconds);
    void UpdateShowing();
    void UpdateSliding(float seconds);
    void UpdateIdle(float seconds);
    void MakeBody();

    vec2 m_Velocity;
    std::vector<std::weak_ptr<CMMTexture>> m_TextureStages;
    std::string m_BaseTexture;
    std::weak_ptr<CMatchManyMinigame> m_Minigame;
    float m_DestructionDelay = 0.0f;
    float m_IdleTimer = 0.0f;
    vec2 m_DestructionOrigin;
};

} // namespace Kelvo
