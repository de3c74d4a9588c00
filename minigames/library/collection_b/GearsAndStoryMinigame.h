// Gears driving story pictures: a click turns an engaged gear and passes the
// turn through its chain of connected gears; every gear may roll its picture
// on to the next of four images. Gear buttons disengage one gear and engage
// all others. Solved when every picture shows its correct image.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Button.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CStoryPartGAS;

class CGearGAS : public CPanel
{
    KELVO_DECLARE_CLASS(CGearGAS, CPanel)

public:
    // The cursor request while the pointer is over an engaged gear.
    static constexpr int32_t kCursorPriority = 8;

    CGearGAS();
    ~CGearGAS() override;

    // An engaged gear at rest starts a turn, rolls its picture and passes the
    // turn on; every gear of the chain turns at most once.
    void Turn();
    bool IsTurning() const { return m_RemainingTurn > 0.0f; }
    bool IsEngaged() const { return m_Active; }
    // Engages or disengages, showing the matching texture.
    void SetEngaged(bool on);
    float GetRotationAngle() const { return m_RotationAngle; }
    void SetRotationAngle(float degrees) { m_RotationAngle = degrees; }
    void SetCursorId(int32_t id) { m_Cursor = id; }
    void SetTextures(const std::string& active, const std::string& over, const std::string& inactive);
    std::vector<reference_ptr<CGearGAS>>& ConnectedGears() { return m_ConnectedGears; }
    void SetStoryPart(const std::shared_ptr<CStoryPartGAS>& part);

    // Turns the remaining angle at one turn per second; the panel's own
    // update does not run.
    void Update(float seconds) override;
    // A turn under way keeps the map busy; finishing ends it at once, so a
    // room left mid-turn is saved with the gear at the end of its turn.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void OnLoad() override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    // A disengaged gear ignores clicks entirely.
    void OnClick(int32_t kind, const vec2& position) override;

private:
    void TurnOnce(std::vector<const CGearGAS*>& turned);
    float TurnRadians() const;
    // The engaged or disengaged texture; a repeated name is loaded again.
    void ShowStateTexture(bool reload);

    std::string m_ActiveTexture;
    std::string m_ActiveOverTexture;
    std::string m_NotActiveTexture;
    int32_t m_Cursor = 0;
    float m_RotationAngle = 120.0f;
    std::vector<reference_ptr<CGearGAS>> m_ConnectedGears;
    reference_ptr<CStoryPartGAS> m_StoryPart;
    bool m_Active = true;

    // Radians still to turn; at rest when not above 0.
    float m_RemainingTurn = 0.0f;
};

class CGearButtonGAS : public CButton
{
    KELVO_DECLARE_CLASS(CGearButtonGAS, CButton)

public:
    CGearButtonGAS();
    ~CGearButtonGAS() override;

    void SetGear(const std::shared_ptr<CGearGAS>& gear) { m_Gear = reference_ptr<CGearGAS>(gear); }

    // A left click engages every gear of the map, then flips its own gear.
    void OnClick(int32_t kind, const vec2& position) override;

private:
    reference_ptr<CGearGAS> m_Gear;
};

class CStoryPartGAS : public CWidget
{
    KELVO_DECLARE_CLASS(CStoryPartGAS, CWidget)

public:
    static constexpr int32_t kImageCount = 4;

    CStoryPartGAS();
    ~CStoryPartGAS() override;

    int32_t GetStartNumber() const { return m_StartNumber; }
    int32_t GetCorrectNumber() const { return m_CorrectNumber; }
    void SetNumbers(int32_t start, int32_t correct)
    {
        m_StartNumber = start;
        m_CorrectNumber = correct;
    }
    void SetTexture(int32_t number, const std::string& name);
    float GetRollProgress() const { return m_RollProgress; }
    bool IsRolling() const;
    // A picture at rest starts rolling on to its next image.
    void StartRoll();
    // The skip: the roll stops and the correct image shows.
    void ShowCorrectImage();
    const std::shared_ptr<IGfxImage2D>& GetCurrentImage() const { return m_ImageCurrent; }
    const std::shared_ptr<IGfxImage2D>& GetNextImage() const { return m_ImageNext; }

    void Update(float seconds) override;
    // A roll under way keeps the map busy; finishing ends it on the next
    // image at once, so a room left mid-roll is saved with the roll done.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    // "Texture 0" to "Texture 3" by number, for a const or a changing picture.
    template <class Self>
    static auto& TextureField(Self& self, int32_t number);
    const std::string& TextureOf(int32_t number) const;
    // Both slots show the image of the number.
    void ShowImage(int32_t number);
    void SetSlot(std::shared_ptr<IGfxImage2D>& slot, const std::string& name);

    int32_t m_BlendMode = 0;
    color m_ImageColor{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_StartNumber = 0;
    int32_t m_CorrectNumber = 0;
    std::string m_Texture0;
    std::string m_Texture1;
    std::string m_Texture2;
    std::string m_Texture3;

    std::shared_ptr<IGfxImage2D> m_ImageCurrent;
    std::shared_ptr<IGfxImage2D> m_ImageNext;
    // The part of the running roll still to go, 1 down to 0; 0 at rest.
    float m_RollProgress = 0.0f;
};

class CGearsAndStoryMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CGearsAndStoryMinigame, CBaseMinigame)

public:
    CGearsAndStoryMinigame();
    ~CGearsAndStoryMinigame() override;

    const std::vector<std::weak_ptr<CStoryPartGAS>>& GetStoryParts() const { return m_StoryParts; }

    // Wins in the frame in which the last picture shows its correct image.
    void Update(float seconds) override;
    void Destroy() override;
    // Every story picture of the whole map.
    void InitMinigame() override;
    void PerformSkip() override;

private:
    std::vector<std::weak_ptr<CStoryPartGAS>> m_StoryParts;
};

} // namespace Kelvo
