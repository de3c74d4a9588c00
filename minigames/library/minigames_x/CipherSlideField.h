// One drum of a cipher: a column of symbol images that steps one symbol per
// click, up when clicked below the middle of the current symbol, down when
// above. The object's height holds four quarters: the previous, current,
// next and following symbol; a step moves the whole object by a quarter.
// It rests on a correct symbol when the shown one is either solution; then
// it fires "OnSolved", which the cipher root listens to. The basement safe
// of another collection drives it as one of its digits.
#pragma once

#include "game/objects/GameObject.h"
#include "minigames/library/collection_b/SafeDigit.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CCipherSlideField : public CGameObject, public ISafeDigit
{
    KELVO_DECLARE_CLASS(CCipherSlideField, CGameObject)

public:
    static constexpr int kMaxSymbols = 12;

    CCipherSlideField();
    ~CCipherSlideField() override;

    // Reflected. Jumps to "Solution position" without a slide.
    virtual void Solve();
    // Slides of n steps; ignored unless resting. A negative count slides
    // the other way.
    void SlideUpBy(int32_t steps);
    void SlideDownBy(int32_t steps);
    void SlideToInitial();
    void SlideToSolution();
    bool IsCorrect() const;
    bool IsSliding() const { return m_SlideState != kIdle; }

    int32_t GetCurrent() const { return m_Current; }
    int32_t GetTarget() const { return m_Target; }
    // "Symbol count" as used: 1 to 12.
    int32_t GetSymbolCount() const;
    const std::shared_ptr<IGfxImage2D>& GetImage(int slot) const { return m_Images[static_cast<size_t>(slot)]; }
    // The global y of the middle of the current symbol where the running step rests.
    float GetCurrentSymbolCenterY();
    // Whether the global point lies past the shown symbol's middle along the drum.
    bool IsBelowCurrentSymbol(const vec2& pointer);
    // Where the middle of the current symbol is drawn once the running step rests.
    vec2 CurrentSymbolMiddle();

    // The basement safe's digit.
    void SlideDigitUp(int steps) override { SlideUpBy(steps); }
    void SlideDigitDown(int steps) override { SlideDownBy(steps); }
    bool IsDigitMoving() override { return IsSliding(); }
    bool IsDigitCorrect() override { return IsCorrect(); }
    void MoveDigitToStart() override { SlideToInitial(); }
    void MoveDigitToSolution() override { SlideToSolution(); }
    void FadeDigitIn() override { FadeInDefault(); }
    void FadeDigitOut() override { FadeOutDefault(); }
    void HideDigit() override { FadeOut(0.0f); }
    void FinishDigitAnimations() override { FinishAnimations(); }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnVisibilityChanged() override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo&) override {}
    void HandleDragEnd(SDragGestureEventInfo&) override {}
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseMoveOver(const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    enum ESlideState : int32_t
    {
        kIdle = 0,
        kSlidingDown = 1,
        kSlidingUp = 2,
    };

    template <int I>
    static std::string* TextureField(CRttiClass* object);
    // Whether the field is one of the symbols' "Texture N".
    static bool IsSymbolTextureField(const std::shared_ptr<CClassField>& field);

    void SlideUp() { SlideUpBy(1); }
    void SlideDown() { SlideDownBy(1); }
    void RefreshSymbols();
    int32_t Wrap(int32_t symbol) const;
    // Steps 4 to 6 of a downward slide: the next symbol above comes in.
    void BeginDownStep();
    void BeginUpStep();
    // Slot 0 shown and slot 3 hidden, or the other way round.
    void ShowEdgeSlots(bool first);
    void RaiseRestEvents(bool solvedFirst);
    void PlaceImages();

    // Reflected.
    std::array<std::string, kMaxSymbols> m_Textures;
    int32_t m_CursorUp = 0;
    int32_t m_CursorDown = 0;
    int32_t m_InitialPosition = 0;
    int32_t m_SolutionPosition = 0;
    int32_t m_SolutionPosition2 = -1;
    int32_t m_SymbolCount = 10;
    int32_t m_Current = 0;
    int32_t m_Target = 0;
    bool m_LoadedFromSave = false;
    float m_SwitchTime = 1.0f;

    // Run-time state.
    std::array<std::shared_ptr<IGfxImage2D>, 4> m_Images;
    float m_StepTime = 0.0f;
    vec2 m_StepStart;
    vec2 m_StepEnd;
    int32_t m_SlideState = kIdle;
    int32_t m_CursorState = 0;
    float m_StepDuration = 0.0f;
};

} // namespace Kelvo
