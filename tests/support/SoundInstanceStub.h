// A sound instance that does nothing and plays nothing: tests derive from it
// and override only what they watch.
#pragma once

#include "sound/interface/ISoundInstance.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

class CSoundInstanceStub : public ISoundInstance
{
public:
    int GetChildCount() override { return 0; }
    std::shared_ptr<ISoundInstance> GetChild(int) override { return {}; }
    const char* GetTypeName() override { return "CSample"; }
    void Play() override {}
    void Stop() override {}
    void ForceEnd() override {}
    bool IsPlaying() override { return false; }
    void SetVolume(float) override {}
    void SetPitch(float) override {}
    void SetPan(float) override {}
    void CollectLoadedSounds(std::vector<std::shared_ptr<ISoundLow>>&) override {}
    void CollectFileNames(std::vector<std::string>&) override {}
    int32_t GetWeight() override { return 1; }
    void Update(float) override {}
    void LoadSamples() override {}
    void UnloadSamples() override {}
    std::shared_ptr<ISoundInstance> Clone(bool) override { return {}; }
    bool Load(const std::shared_ptr<IXMLNode>&, bool) override { return true; }
    bool Save(const std::shared_ptr<IXMLNode>&) override { return true; }
    void SetBaseVolume(float) override {}
    void SetBasePitch(float) override {}
    void SetBasePan(float) override {}
    void StopLooping() override {}
    void SetPaused(bool) override {}
    void SetFadeInTime(float) override {}
    void SetFadeOutTime(float) override {}
    void SetForcedEndTime(float) override {}
    void SetMixVolume(float) override {}
    void SetAmbientVolume(float) override {}
    void SetSerial(int) override {}
};

} // namespace Kelvo::Test
