// A memory puzzle with free-moving gems: gems are dealt onto the slot
// widgets under "Objects Root", each remembering its home slot; the map's
// "release" lets them fall and bounce, and the player drops them back.
// Won when every gem lies in its home slot. Everything shown follows a
// queue of timed commands, so effects, fades and the finish keep their order.
// The gems are dealt once: a save, a load or a return to the location finds
// them as the player left them.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/library/collection_a/MemoGem.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CParticleEffect2D;
class CWidget;

struct SMemoGateCommand
{
    std::string m_Text;
    float m_Delay = 0.0f;
    // Tells a record from a later one of the same text.
    uint64_t m_Serial = 0;
};

class CMemoGateMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CMemoGateMinigame, CBaseMinigame)

public:
    // Busy key while commands are queued: finished after everything else.
    static constexpr float kBusyKey = 1000.0f;

    // The map's commands "release", "check" and "reset"; ignored while
    // commands are queued.
    virtual void ReceiveCustomValue(const std::string& value);
    // One of the slots that still live.
    virtual bool IsGemSlot(const std::shared_ptr<CHierarchyObject>& object) const;
    // Runs the due commands; leftover time passes on to the next one.
    virtual void ProcessCommandQueue(float seconds);
    // True at once when gems exist; false without a root, textures or a gem.
    virtual bool CreateGems();
    // Deals the gems anew onto shuffled slots with shuffled textures.
    virtual void ShuffleGems();
    virtual void ShowGems(bool show);

    void SetGemsEnabled(bool enabled);
    void ExecuteCommand(const SMemoGateCommand& command);
    void OnGemHit(const std::shared_ptr<CMemoGem>& gem);
    void SpawnEffectAt(const std::shared_ptr<CHierarchyObject2D>& object,
                       const std::shared_ptr<CParticleEffect2D>& effect);
    void SpawnEffectOnGems(const std::shared_ptr<CParticleEffect2D>& effect);
    void QueueCommand(float delay, const std::string& text);
    void OnGemPlaced(const std::shared_ptr<CMemoGem>& gem);

    std::vector<std::shared_ptr<CMemoGem>> GetGems() const;
    size_t GetSlotCount() const { return m_Slots.size(); }
    const std::deque<SMemoGateCommand>& GetCommandQueue() const { return m_Commands; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void OnHierarchyActivated() override;
    void OnLoad() override;
    // The queue into the saved fields.
    void PrepareSave() override;
    void FinishMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    // The win: good effect, disappearance, hidden after the fade, finish.
    void QueueWinSequence();
    void RemoveGems();

    std::vector<std::string> m_Textures;
    reference_ptr<CHierarchyObject> m_ObjectsRoot;
    float m_GemRadius = 0.0f;
    reference_ptr<CWidget> m_GemBoundary;
    bool m_UseSimplePhysics = true;
    reference_ptr<CParticleEffect2D> m_AppearEffect;
    reference_ptr<CParticleEffect2D> m_AppearEffect2;
    reference_ptr<CParticleEffect2D> m_DisappearEffect;
    reference_ptr<CParticleEffect2D> m_GoodEffect;
    reference_ptr<CParticleEffect2D> m_BadEffect;
    reference_ptr<CMemoGem> m_ReferenceGem;
    int32_t m_NumOfGems = 1;
    reference_ptr<CParticleEffect2D> m_GemHitEffect;
    std::string m_AppearSound;
    std::string m_DisappearSound;
    std::string m_GoodSound;
    std::string m_BadSound;
    bool m_ClearGemsOnEnd = false;
    float m_AppearEffectTime = 2.0f;

    // Kept with a save, with the queue as the save found it.
    std::vector<reference_ptr<CMemoGem>> m_Gems;
    std::vector<reference_ptr<CWidget>> m_Slots;
    std::vector<std::string> m_SavedCommands;
    std::vector<float> m_SavedDelays;

    std::deque<SMemoGateCommand> m_Commands;
    uint64_t m_NextSerial = 0;
};

} // namespace Kelvo
