// Rotating fields: fields that roll upward through their ring of pictures
// like drums, the buttons they lock while they turn, and the minigame that
// checks whether every field shows its correct picture.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Button.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CRotatingFieldsMinigame;

// A button a field locks while it turns: pressed look, no input.
class CLockButton : public CButton
{
    KELVO_DECLARE_CLASS(CLockButton, CButton)

public:
    void Lock();
    void Unlock();
};

class CRotatingField : public CWidget
{
    KELVO_DECLARE_CLASS(CRotatingField, CWidget)

public:
    CRotatingField();
    ~CRotatingField() override;

    // Reflected "StartRotation": one turn to the next picture.
    void StartRotation();
    std::shared_ptr<CRotatingFieldsMinigame> GetMinigame();
    // Puts the texture on one of the two images (an empty name removes it).
    void SetFieldImage(std::shared_ptr<IGfxImage2D>& image, const std::string& textureName);
    // At rest on the correct picture.
    void ShowCorrectTexture();

    // 0 at rest; above 0 the part of the turn still to go.
    float GetRotationProgress() const { return m_Progress; }
    uint32_t GetCurrentTexture() const { return m_StartTexture; }
    uint32_t GetCorrectTexture() const { return m_CorrectTexture; }
    bool IsRotating() const { return m_Progress > 0.0f; }
    const std::shared_ptr<IGfxImage2D>& GetCurrentImage() const { return m_CurrentImage; }
    const std::shared_ptr<IGfxImage2D>& GetNextImage() const { return m_NextImage; }

    void Update(float seconds) override;
    // Busy while it turns; finishing the animations ends the turn, as a
    // save settles the map before writing it.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Destroy() override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    // Both images show the texture at the index, when it lies in the ring.
    void ShowTextureAt(uint32_t index);
    // Draws the two images as the turn stands at progress t.
    void LayOutTurn(float t);
    // A turn can go on only between two pictures of the ring.
    bool CanTurn() const;
    // The turn goes on by the amount of progress.
    void Turn(float amount);

    int32_t m_BlendMode = 0;
    color m_ImageColor{1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t m_StartTexture = 0;
    uint32_t m_CorrectTexture = 0;
    reference_ptr<CLockButton> m_ButtonToLock;
    std::vector<std::string> m_Textures;

    std::shared_ptr<IGfxImage2D> m_CurrentImage;
    std::shared_ptr<IGfxImage2D> m_NextImage;
    float m_Progress = 0.0f;
    std::weak_ptr<CRotatingFieldsMinigame> m_Minigame;
};

class CRotatingFieldsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CRotatingFieldsMinigame, CBaseMinigame)

public:
    CRotatingFieldsMinigame();
    ~CRotatingFieldsMinigame() override;

    // Reflected "CheckSolution": finishes when every field rests on its
    // correct picture, else raises "OnWrongSolution".
    void CheckSolution();
    // Reflected: input of the lock buttons and the check button off or on.
    void DisableAllButtons();
    void EnableAllButtons();

    float GetSpeedMultiplier() const { return m_SpeedMultiplier; }

    void InitMinigame() override;
    void PerformSkip() override;
    void Destroy() override;

private:
    void SetButtonsNoInput(bool on);

    reference_ptr<CWidget> m_CheckButton;
    float m_SpeedMultiplier = 1.0f;
    bool m_LoadedFromSave = false;

    std::vector<std::weak_ptr<CRotatingField>> m_Fields;
    std::vector<std::weak_ptr<CLockButton>> m_LockButtons;
};

} // namespace Kelvo
