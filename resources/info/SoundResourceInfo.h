// A sound script or sound file of the project, with the sound category its
// last use gives it: the voice of a text, a playlist song, or a sound.
#pragma once

#include "resources/info/ResourceInfo.h"

namespace Kelvo {

// The sound kinds of the build settings.
enum ESoundCategory : int32_t
{
    SOUND_CATEGORY_SOUND = 0,
    SOUND_CATEGORY_VOICE_OVER = 1,
    SOUND_CATEGORY_MUSIC = 2,
};

class CSoundResourceInfo : public CResourceInfo
{
public:
    CSoundResourceInfo();

    void AddUsage(const ProjectNodePtr& project, const ProjectNodePtr& node, const std::shared_ptr<IHierarchy>& map,
                  const ProjectNodePtr& object, const std::shared_ptr<IProperty>& property) override;
    void WriteBack(const ProjectNodePtr& node) override;
    std::string GetNodeClassName() const override;
    std::string GetGroupName() const override;
    // A ".snd" script depends on the samples it plays.
    bool GetDependencies(std::vector<std::string>& paths) override;

    int32_t GetSoundCategory() const { return m_SoundCategory; }

private:
    int32_t m_SoundCategory = SOUND_CATEGORY_SOUND;
};

} // namespace Kelvo
