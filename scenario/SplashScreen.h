// The opening pictures of a game: a widget that shows, one after the other,
// the pictures listed under "splashscreen" in the game's variables, each over
// a background of its own colour, fading in, holding and fading out, and that
// runs its "OnEnd" actions once the last one has gone. A click skips a
// picture that allows it.
#pragma once

#include "widgets/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IJSONManager;

// One picture of the sequence, as the game's variables describe it.
struct SSplashDefinition
{
    float m_In = 0.5f;
    float m_Out = 0.5f;
    float m_Hold = 1.0f;
    color m_Background{0.0f, 0.0f, 0.0f, 1.0f};
    bool m_Skippable = true;
    std::string m_Image;
};

// The definitions under "splashscreen", in their order; a field left empty
// keeps its default. None without a variables service.
std::vector<SSplashDefinition> ReadSplashDefinitions(IJSONManager* variables);

class CSplashScreen : public CWidget
{
    KELVO_DECLARE_CLASS(CSplashScreen, CWidget)

public:
    CSplashScreen();
    ~CSplashScreen() override;

    void LoadDefinitions();
    const std::vector<SSplashDefinition>& GetDefinitions() const { return m_Definitions; }
    int GetCurrentIndex() const { return m_Current; }
    bool IsHolding() const { return m_Holding; }

    // Starts the current picture, or ends the sequence past the last one.
    void ShowCurrentSplash();
    // What a click does to the current picture.
    void Skip();
    void FinishSequence();
    // Size, visibility, blend modes, tint and the background's texture.
    void UpdateImages();

    const std::shared_ptr<IGfxImage2D>& GetBackgroundImage() const { return m_Background; }
    const std::shared_ptr<IGfxImage2D>& GetPictureImage() const { return m_Picture; }

    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnHierarchyActivated() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void ApplyColorToGfxObjects() override;
    void Update(float seconds) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void HandleFadeInFinished() override;
    void HandleFadeOutFinished() override;

private:
    const SSplashDefinition* CurrentDefinition() const;
    void FadeTakingClicks(bool in, float seconds);

    std::shared_ptr<IGfxImage2D> m_Background;
    std::shared_ptr<IGfxImage2D> m_Picture;
    std::vector<SSplashDefinition> m_Definitions;
    int m_Current = 0;
    // The picture is fully shown and its hold time runs.
    bool m_Holding = false;
    // From the start of a fade-in until the fade-out begins.
    bool m_BeforeFadeOut = false;
    float m_HoldTime = 0.0f;
};

} // namespace Kelvo
