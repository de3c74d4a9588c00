// The snow dome's pieces: the elements the player clicks, each showing the
// texture of its part type (0 top, 1 right, 2 left) from one texture set,
// and the texture sets, each with one texture per part type and the part
// type it solves.
#pragma once

#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Kelvo {

class CSnowdomeMinigame;

class CSnowdomeTextureSet : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CSnowdomeTextureSet, CHierarchyObject)

public:
    CSnowdomeTextureSet();
    ~CSnowdomeTextureSet() override;

    // "Right texture" for 1, "Left texture" for 2, "Top texture" for any other.
    const std::string& GetTexture(int32_t partType) const;
    int32_t GetSolutionFor() const { return m_SolutionFor; }

private:
    std::string m_TopTexture;
    std::string m_LeftTexture;
    std::string m_RightTexture;
    int32_t m_SolutionFor = 0;
};

class CSnowdomeElement : public CPanel
{
    KELVO_DECLARE_CLASS(CSnowdomeElement, CPanel)

public:
    static constexpr color kNormalLook{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr color kHoverLook{0.7f, 0.7f, 0.7f, 1.0f};
    static constexpr color kSelectedLook{1.0f, 0.5f, 0.5f, 1.0f};
    static constexpr color kPartnerLook{0.5f, 1.0f, 0.5f, 1.0f};

    CSnowdomeElement();
    ~CSnowdomeElement() override;

    // The nearest snow-dome minigame above the element, kept weakly.
    std::shared_ptr<CSnowdomeMinigame> GetOwnerMinigame();
    int32_t GetPartType() const { return m_PartType; }
    // Wrong without an owner minigame or when the texture belongs to no set
    // of the part type.
    bool IsCorrect();
    // Nothing without an owner minigame.
    void ShowSolution();
    void ResetLook();
    bool IsMarked() const { return m_Selected || m_Partner; }
    bool IsSelected() const { return m_Selected; }
    bool IsPartner() const { return m_Partner; }
    bool IsHovered() const { return m_Hovered; }
    void SetSelectedLook();
    void SetPartnerLook();
    // Whether the element was read selected (its look is stored), once.
    bool TakeSelectedAtLoad() { return std::exchange(m_SelectedAtLoad, false); }

    bool GetCustomState() const override { return IsMarked(); }
    void OnLoad() override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    // The owner exists, plays and is not busy with a hidden-object scene.
    std::shared_ptr<CSnowdomeMinigame> GetPlayableOwner();

    std::weak_ptr<CSnowdomeMinigame> m_Owner;
    int32_t m_PartType = 0;
    bool m_Hovered = false;
    bool m_Selected = false;
    bool m_Partner = false;
    bool m_SelectedAtLoad = false;
};

} // namespace Kelvo
