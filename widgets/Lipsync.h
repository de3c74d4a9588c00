// A character's mouth while a voice line plays: one image at a time, chosen
// by the phoneme the line's document lists for the moment, following the
// voice's play position (or its own clock without a voice), closed ("x")
// when the line ends or the voice goes away.
#pragma once

#include "widgets/LipsyncData.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class ISoundInstance;

class CLipsync : public CWidget
{
    KELVO_DECLARE_CLASS(CLipsync, CWidget)

public:
    CLipsync();
    ~CLipsync() override;

    // Restarts from 0 with the line's document, following the sound while it lives.
    void Play(const std::string& lineName, const std::weak_ptr<ISoundInstance>& sound);
    // The image of the code, else of "x", else none; false without a mouth image.
    bool ShowPhoneme(uint16_t code);
    void UpdateImageVisibility();
    // Compiles the line's document and, when it has none yet, the character
    // file, each into the data folder holding its source.
    void CompileLineFiles(const std::string& lineName);

    void Update(float seconds) override;
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnVisibilityChanged() override;

    bool IsPlaying() const { return m_Playing; }
    int32_t GetElapsedMilliseconds() const { return m_Elapsed; }
    const LipsyncImageMap& GetPhonemeImages() const { return m_PhonemeImages; }
    const LipsyncTimeline& GetTimeline() const { return m_Timeline; }
    const std::shared_ptr<IGfxImage2D>& GetMouthImage() const { return m_MouthImage; }

private:
    // Size and blend mode of the mouth image.
    void ApplyImageLayout();
    void EndLine();

    int32_t m_BlendMode = 1;
    std::string m_CharacterFile;
    LipsyncImageMap m_PhonemeImages;
    LipsyncTimeline m_Timeline;
    std::shared_ptr<IGfxImage2D> m_MouthImage;
    int32_t m_Elapsed = 0;
    bool m_Playing = false;
    bool m_AutoHide = false;
    bool m_HasSound = false;
    std::weak_ptr<ISoundInstance> m_Sound;
};

} // namespace Kelvo
