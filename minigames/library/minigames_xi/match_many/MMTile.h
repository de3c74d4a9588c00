// The cells of the match-many board and two small helpers of its pieces.
// A tile holds at most one piece and one shield as children, copies them
// from its templates when play begins, takes a new gem when its own is gone
// (a fresh one dropped in at the top of a column, else one slid down from
// above) and lets go of a piece that leaves. A texture stage names one
// picture of the piece it lies under; a ghost is a pooled picture that flies
// from a destroyed piece to the piece's ghost target.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

// The blend mode match-many tiles and objects draw with.
constexpr int32_t kMatchManyBlendMode = 1;

class CMatchManyMinigame;
class CMMObject;
class CMMShield;

class CMMTile : public CPanel
{
    KELVO_DECLARE_CLASS(CMMTile, CPanel)

public:
    static constexpr const char* kEmptyPreview = "tile_template.png";

    CMMTile();
    ~CMMTile() override;

    virtual std::shared_ptr<CMMObject> GetCurrentGem();
    virtual std::shared_ptr<CMMShield> GetCurrentShield();
    virtual void DestroyShield(float delay);
    // Tells the board, then forgets the piece when it is the gem or the shield.
    virtual void ReleasePiece(const std::shared_ptr<CMMObject>& piece);
    virtual bool IsGemDropTarget() { return m_IsGemDropTarget; }

    std::shared_ptr<CMatchManyMinigame> FindMinigame();
    // Hands this tile's resting gem to the receiver; empty when refused.
    std::shared_ptr<CMMObject> GiveGemTo(const std::shared_ptr<CMMTile>& receiver);
    // Every child removed, last first; gem, shield and shield template forgotten.
    void ClearTile();
    // A copy of the template becomes the tile's piece unless it holds one;
    // copies placed during play get their own scenarios and barricade effect.
    void PlacePickItemFromTemplate(const std::shared_ptr<CMMObject>& source, bool atStart);
    // A copy of the template stands on the empty tile at once, with its own scenarios.
    void PlacePieceFromTemplate(const std::shared_ptr<CMMObject>& source);
    void ResetCurrentPieces();
    void SetCurrentGem(const std::shared_ptr<CMMObject>& piece);
    void SetCurrentShield(const std::shared_ptr<CMMShield>& shield);

    std::shared_ptr<CMMObject> GetGemTemplate() const;
    std::shared_ptr<CMMShield> GetShieldTemplate() const;
    void ResetShieldTemplate() { m_Shield.Reset(); }
    bool IsHOGenerationPoint() const { return m_IsHOGenerationPoint; }
    bool IsPickItemAtStart() const { return m_PickItemAtStart; }
    bool IsSetUp() const { return m_SetUp; }

    // A copy of a template made to stand on this tile: the template's first
    // picture, the tile's size, centred, at the position, linked to its
    // template, with its destruction type, shown.
    void DressCopy(CMMObject& copy, const std::shared_ptr<CMMObject>& source, const vec2& position);
    // The copy's scenario fields still name the template's scenarios: they
    // are pointed at the copy's own copies of them, aimed at the copy.
    static void RebindScenarios(CMMObject& copy, const CMMObject& source);

    void Update(float seconds) override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    bool HasSubstitute() override;
    std::shared_ptr<CWidget> GetSubstitute() override;

private:
    // The template copied below the tile; empty when no copy was made.
    std::shared_ptr<CMMObject> CopyTemplate(const std::shared_ptr<CMMObject>& source);
    // The dressed copy as the tile's piece; empty when the tile holds one.
    std::shared_ptr<CMMObject> PlaceDressedCopy(const std::shared_ptr<CMMObject>& source);
    void ShowPreview();

    reference_ptr<CMMObject> m_Gem;
    reference_ptr<CMMShield> m_Shield;
    reference_ptr<CMMObject> m_CurrentGem;
    reference_ptr<CMMShield> m_CurrentShield;
    bool m_IsHOGenerationPoint = false;
    bool m_PickItemAtStart = false;
    bool m_IsGemDropTarget = true;
    std::weak_ptr<CMatchManyMinigame> m_Minigame;
    bool m_SetUp = false;
};

class CMMTexture : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CMMTexture, CHierarchyObject)

public:
    CMMTexture();
    ~CMMTexture() override;

    // The grandparent as a piece, else the parent; empty without both.
    virtual std::shared_ptr<CMMObject> GetOwnerPiece();
    virtual const std::string& GetTexture() const { return m_Texture; }

    void SetParent(const std::shared_ptr<CHierarchyObject>& parent) override;
    using CHierarchyObject::SetParent;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    std::string m_Texture;
};

class CMMGhost : public CPanel
{
    KELVO_DECLARE_CLASS(CMMGhost, CPanel)

public:
    static constexpr float kFlightTime = 0.65f;
    static constexpr float kFadeInTime = 0.1f;

    CMMGhost();
    ~CMMGhost() override;

    std::shared_ptr<CMatchManyMinigame> FindMinigame();
    void Launch(const vec2& start, const vec2& target);
    bool IsFlying() const { return m_Flying != 0; }
    const vec2& GetTarget() const { return m_Target; }

    void Update(float seconds) override;
    void OnLoad() override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;

private:
    void Land();

    vec2 m_Start;
    vec2 m_Target;
    float m_Elapsed = 0.0f;
    float m_Duration = 0.0f;
    int32_t m_Flying = 0;
    std::weak_ptr<CMatchManyMinigame> m_Minigame;
};

} // namespace Kelvo
