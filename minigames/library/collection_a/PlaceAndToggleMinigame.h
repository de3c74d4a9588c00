// A board of fields on which pieces are dropped: a piece occupies an active
// field and switches every field of its row and column, out to a missing
// field or the edge, between active and inactive; lifting it switches them
// back. Solved when every field of the board carries a piece.
#pragma once

#include "core/base/MathTypes.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CPlaceAndToggleMinigame;
class IGfxImage2D;

// Field states.
enum : int
{
    TOGGLE_FIELD_MISSING = 0,
    TOGGLE_FIELD_INACTIVE = 1,
    TOGGLE_FIELD_ACTIVE = 2,
    TOGGLE_FIELD_OCCUPIED = 3,
};

class CPlaceAndToggleMinigameElement : public CPanel
{
    KELVO_DECLARE_CLASS(CPlaceAndToggleMinigameElement, CPanel)

public:
    virtual void SetMinigame(const std::shared_ptr<CPlaceAndToggleMinigame>& minigame);
    // Taken from the piece's position the first time it is asked for.
    virtual vec2 GetStartingPosition();

    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override { HandleDragEnd(info); }
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    // The minigame while it resolves and plays, else empty.
    std::shared_ptr<CPlaceAndToggleMinigame> PlayingMinigame() const;

    vec2 m_StartingPosition;
    bool m_PositionInitialized = false;
    std::weak_ptr<CPlaceAndToggleMinigame> m_Minigame;
};

class CPlaceAndToggleMinigameElContainer : public CPanel
{
    KELVO_DECLARE_CLASS(CPlaceAndToggleMinigameElContainer, CPanel)

public:
    // Pieces under its parent during play, preview images in the editor;
    // without a minigame the first one of the map.
    virtual void Populate(const std::shared_ptr<CPlaceAndToggleMinigame>& minigame);

    const std::vector<std::shared_ptr<CPlaceAndToggleMinigameElement>>& GetPieces() const { return m_Pieces; }
    size_t GetPreviewCount() const { return m_Previews.size(); }

    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    int m_Rows = 2;
    int m_Columns = 2;

    std::vector<std::shared_ptr<CPlaceAndToggleMinigameElement>> m_Pieces;
    std::vector<std::shared_ptr<IGfxImage2D>> m_Previews;
};

class CPlaceAndToggleMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CPlaceAndToggleMinigame, CBaseMinigame)

public:
    virtual void ToggleCross(int y, int x);
    virtual void BuildBoard();
    virtual void InitFieldStates();
    virtual std::string GetElementTexture() const { return m_ElementTexture; }
    virtual vec2 GetFieldSize() const { return m_FieldSize; }
    virtual void PlaceAllElements();
    virtual bool IsSolved() const;
    virtual int GetFieldState(int x, int y) const;
    virtual void SetFieldState(int x, int y, int state);
    virtual bool CanPlaceAt(float x, float y);
    // The field's centre; (0, 0) and no change off an active field.
    virtual vec2 PlaceElementAt(float x, float y);
    virtual int PickElementAt(float x, float y);

    void CollectElements(std::vector<std::shared_ptr<CPlaceAndToggleMinigameElement>>& out);
    void CollectContainers(std::vector<std::shared_ptr<CPlaceAndToggleMinigameElContainer>>& out);
    const std::vector<int>& GetGameState() const { return m_GameState; }
    size_t GetFieldImageCount() const { return m_FieldImages.size(); }

    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void FinishMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;
    // Shown again, a missing field's image stays hidden.
    void OnVisibilityChanged() override;

private:
    int BoardWidth() const;
    int BoardHeight() const;
    bool IsPreview() const;
    // False off the board.
    bool FieldIndex(int x, int y, size_t& index) const;
    // The field under a piece position.
    void FieldOf(float px, float py, int& x, int& y) const;
    vec2 FieldCentre(int x, int y) const;
    // Every field from a stored copy of the states, of the board's size.
    void RestoreFieldStates(const std::vector<int32_t>& stored);

    vec2 m_BoardSize{5.0f, 5.0f};
    vec2 m_FieldSize{50.0f, 50.0f};
    std::vector<vec2> m_ExcludedFields;
    std::vector<vec2> m_StartFields;
    std::string m_ActiveFieldTexture;
    std::string m_InactiveFieldTexture;
    std::string m_ElementTexture;
    std::vector<int32_t> m_GameState;

    std::vector<int> m_States;
    std::vector<std::shared_ptr<IGfxImage2D>> m_FieldImages;
};

} // namespace Kelvo
