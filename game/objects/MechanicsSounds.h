// The interface and game-mechanics sounds ("Close_up", "Item_Wrong_Use",
// "Button_Click" and the like): one project node maps each key, the name of
// one of its entries, to a sound file. Scene objects play them by key; in
// maps opened by the tools they announce their keys, which adds the missing
// entries.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/UpperClassHooks.h"

#include <memory>
#include <string>

namespace Kelvo {

class ISoundInstance;

// One entry; its name is the key.
class CMechanicsSound : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CMechanicsSound, CHierarchyObject)

public:
    CMechanicsSound();
    ~CMechanicsSound() override;

    // Each play starts a new copy, so a sound can overlap itself; false
    // without a sound manager or when nothing could start.
    virtual bool Play();

    const std::string& GetSoundFile() const { return m_SoundFile; }

private:
    std::string m_SoundFile;
    std::shared_ptr<ISoundInstance> m_Instance;
};

class CProject_MechanicsSounds : public CHierarchyObject, public IMechanicsSoundsHook
{
    KELVO_DECLARE_CLASS(CProject_MechanicsSounds, CHierarchyObject)

public:
    CProject_MechanicsSounds();
    ~CProject_MechanicsSounds() override;

    // Attached while no other node serves, the node becomes the game's list.
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void Destroy() override;

    // The first entry whose name is the key exactly; false when there is none.
    bool PlaySound(const std::string& key) override;
    // Makes sure an entry of the key exists, in the list's group (created at
    // run time when missing).
    void EnsureSound(const std::string& key) override;
};

} // namespace Kelvo
