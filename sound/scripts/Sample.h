// The leaf of a sound tree: it owns sample files, plays the first of them,
// and hands the values of the tree above down to all of them.
#pragma once

#include "sound/scripts/ContainerContent.h"
#include "sound/scripts/SampleFile.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CSample : public CContainerContent
{
public:
    int GetChildCount() override { return 0; }
    std::shared_ptr<ISoundInstance> GetChild(int) override { return {}; }
    const char* GetTypeName() override { return "CSample"; }

    // The first file only.
    void Play() override;
    void Stop() override;
    void ForceEnd() override;
    // Any file.
    bool IsPlaying() override;
    void SetVolume(float volume) override;
    void SetPitch(float pitch) override;
    void SetPan(float pan) override;
    void CollectLoadedSounds(std::vector<std::shared_ptr<ISoundLow>>& sounds) override;
    void CollectFileNames(std::vector<std::string>& names) override;
    void Update(float seconds) override;
    void LoadSamples() override;
    void UnloadSamples() override;
    std::shared_ptr<ISoundInstance> Clone(bool share) override;
    bool Load(const std::shared_ptr<IXMLNode>& element, bool flag) override;
    bool Save(const std::shared_ptr<IXMLNode>& element) override;
    void StopLooping() override;
    void SetPaused(bool paused) override;
    void SetFadeInTime(float seconds) override;
    void SetFadeOutTime(float seconds) override;
    void SetForcedEndTime(float seconds) override;
    void SetMixVolume(float volume) override;
    void SetSerial(int serial) override;
    void SetDepth(int depth) override;

    // Appends a file one level deeper, handing it this sample's values and
    // times.
    void AddFile(const std::shared_ptr<CSampleFile>& file);
    void RemoveFiles() { m_Files.clear(); }
    const std::vector<std::shared_ptr<CSampleFile>>& GetFiles() const { return m_Files; }

private:
    // Stores the time unless given, then hands the sample's own to every file.
    void HandDownTime(ESoundTime time, float seconds);

    std::vector<std::shared_ptr<CSampleFile>> m_Files;
};

} // namespace Kelvo
