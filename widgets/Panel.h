// The widget that shows one picture: a still image, a stop-motion animation
// or a movie. It owns one image drawable, configures it from its fields,
// plays, stops and seeks its animation, turns the drawable's wrap and end
// signals into events and keeps the playback state in the custom data.
#pragma once

#include "widgets/Widget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

enum : uint32_t
{
    OBJECT_FLAG_AUTOSTART_ONCE = 0x40,
    OBJECT_FLAG_LOOPED = 0x80,
    OBJECT_FLAG_AUTOSTART = 0x100,
};

// The playback state word kept in a panel's custom data.
enum : uint32_t
{
    PANEL_STATE_LOOPED = 0x2000,
    PANEL_STATE_PAUSED = 0x4000,
    PANEL_STATE_PLAYING = 0x8000,
    // Only these bits of the position are read back.
    PANEL_STATE_FRAME_MASK = 0xFF,
};

// Sets "No Input" through its property, so the change is told, when the
// object's class is exactly the one named: subclasses choose for themselves.
void SetNoInputForClass(CWidget& widget, const char* className);

class CPanel : public CWidget
{
    KELVO_DECLARE_CLASS(CPanel, CWidget)

public:
    CPanel();
    ~CPanel() override;

    virtual void SetTextureName(const std::string& name);
    // Starts from frame 0 with the start events; nothing while playing.
    virtual void Play();
    // Raises no event.
    virtual void Stop();
    virtual bool IsPlaying();
    virtual void SetLooped(bool looped);
    virtual void SetFrame(uint32_t frame);
    // False without image or when the time's frame is out of range.
    virtual bool SetFrameAtTime(float seconds);
    virtual uint32_t GetFrameCount();
    // Called by the play-animation action; panels play through "Play".
    virtual void PlayAnimation() {}
    virtual void ResizeToTexture();
    virtual void HandleAnimationStart() {}
    virtual void HandleAnimationEnd() {}
    virtual void HandleAnimationLoop() {}
    // Left, top, right, bottom in texture coordinates.
    virtual std::array<float, 4> GetUVRect() const { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    virtual bool GetTextureWrap() const { return false; }
    // Panels take no input by default in the editor.
    virtual void ConfigureEditorFields();

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    bool LoadCustomData(IStreamReader& reader, const GuidMap& idMap) override;
    bool SaveCustomData(IStreamWriter& writer) override;
    void OnHierarchyActivated() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    int32_t BeginFadeBlendMode() override;
    void EndFadeBlendMode(int32_t savedMode) override;

    void LoadTexture();
    void SetAlphaBlendMode(int32_t mode);
    void FireStartEvents();
    void FireEndEvents();
    void FireLoopEvents();

    const std::string& GetTextureName() const { return m_TextureName; }
    int32_t GetAlphaBlendMode() const { return m_AlphaBlendMode; }
    // Whether the field is "Alpha Blend Mode", for subclasses that redraw on it.
    static bool IsAlphaBlendModeField(const std::shared_ptr<CClassField>& field);
    // Whether the field is "Texture Name", for subclasses that follow the picture.
    static bool IsTextureNameField(const std::shared_ptr<CClassField>& field);
    uint32_t GetPreviewFrame() const { return m_PreviewFrame; }
    uint32_t GetAnimationState() const { return m_AnimationState; }
    const std::shared_ptr<IGfxImage2D>& GetImage() const { return m_Image; }
    bool IsLooped() const { return (m_ObjectFlags & OBJECT_FLAG_LOOPED) != 0; }

protected:
    // For constructors of classes whose objects always start with another
    // blend mode: the class default is then that mode, so a map leaves out
    // exactly the mode that creation gives back.
    void StartWithAlphaBlendMode(int32_t mode) { m_AlphaBlendMode = mode; }

private:
    // The movie file for the name when it names a movie description, else the name.
    std::string ResolveTextureName() const;
    // Everything but the wrapping and the playback state, up to the seek to "Preview Frame".
    void ConfigureImage(const std::string& fileName);
    void SeekPreviewFrame();

    std::string m_TextureName;
    int32_t m_AlphaBlendMode = 0;
    uint32_t m_PreviewFrame = 0;
    uint32_t m_AnimationState = 0;
    std::shared_ptr<IGfxImage2D> m_Image;
};

} // namespace Kelvo
