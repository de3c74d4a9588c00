// Sound script trees: a sound is a tree of containers and samples whose
// leaves play sample files through low-level sounds. The sound manager holds
// each started copy of a script until it ends; game objects hold the root.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class ISoundLow;
class ISoundInstance;
class IXMLNode;

// Tree access only.
class ISoundComponent
{
public:
    virtual ~ISoundComponent() = default;
    virtual int GetChildCount() = 0;
    // Empty when the index is not below the count.
    virtual std::shared_ptr<ISoundInstance> GetChild(int index) = 0;
    // The node kind, also its element name in a script file.
    virtual const char* GetTypeName() = 0;
};

// A playable node. Volumes run from 0 to 100, pans from -1 to 1, times are
// seconds; a node's own values combine with those handed down by its parent.
class ISoundInstance : public ISoundComponent
{
public:
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Ends softly: looping stops and playing files fade out.
    virtual void ForceEnd() = 0;
    virtual bool IsPlaying() = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual void SetPan(float pan) = 0;
    // Loads files that have no low-level sound yet.
    virtual void CollectLoadedSounds(std::vector<std::shared_ptr<ISoundLow>>& sounds) = 0;
    virtual void CollectFileNames(std::vector<std::string>& names) = 0;
    virtual int32_t GetWeight() = 0;
    virtual void Update(float seconds) = 0;
    virtual void LoadSamples() = 0;
    virtual void UnloadSamples() = 0;
    // With share set, the copy's files play the sound data this tree loaded.
    virtual std::shared_ptr<ISoundInstance> Clone(bool share) = 0;
    // Reads the node and everything below it from its script element; the
    // flag is handed down and changes nothing.
    virtual bool Load(const std::shared_ptr<IXMLNode>& element, bool flag) = 0;
    // Writes the node and everything below it into the element.
    virtual bool Save(const std::shared_ptr<IXMLNode>& element) = 0;
    virtual void SetBaseVolume(float volume) = 0;
    virtual void SetBasePitch(float pitch) = 0;
    virtual void SetBasePan(float pan) = 0;
    virtual void StopLooping() = 0;
    virtual void SetPaused(bool paused) = 0;
    // Inherited times: a node keeps the ones its script gave it.
    virtual void SetFadeInTime(float seconds) = 0;
    virtual void SetFadeOutTime(float seconds) = 0;
    virtual void SetForcedEndTime(float seconds) = 0;
    virtual void SetMixVolume(float volume) = 0;
    virtual void SetAmbientVolume(float volume) = 0;
    virtual void SetSerial(int serial) = 0;
};

} // namespace Kelvo
