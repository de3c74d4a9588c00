// The simplest cipher symbol: one place showing one of up to five symbols.
// A click rolls it on to the next symbol: the shown one is squeezed upwards
// while the next grows in from below. A roll ending on the correct symbol
// raises "OnCorrectSymbolSet" and fires "OnSolved" for the cipher root.
#pragma once

#include "widgets/Widget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CCipherRotateField : public CWidget
{
    KELVO_DECLARE_CLASS(CCipherRotateField, CWidget)

public:
    static constexpr int kMaxSymbols = 5;

    CCipherRotateField();
    ~CCipherRotateField() override;

    // Reflected. Shows the solution at once; a running roll still ends on it.
    virtual void Solve();
    virtual bool IsCorrect() const { return m_Current == m_SolutionPosition; }

    int32_t GetCurrent() const { return m_Current; }
    int32_t GetTarget() const { return m_Target; }
    bool IsRolling() const { return m_Switching != 0; }
    // "Symbol count" as used: 1 to 5.
    int32_t GetSymbolCount() const;
    const std::shared_ptr<IGfxImage2D>& GetImage(int slot) const { return m_Images[static_cast<size_t>(slot)]; }

    // A roll is an animation: the settle before a save ends it on its target,
    // so a stored field never holds a target ahead of the shown symbol.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnVisibilityChanged() override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    template <int I>
    static std::string* TextureField(CRttiClass* object);
    // Whether the field is one of the symbols' "Texture N".
    static bool IsSymbolTextureField(const std::shared_ptr<CClassField>& field);

    void RefreshSymbols();
    void EndRoll();
    color ImageTint();

    // Reflected.
    int32_t m_BlendMode = 0;
    color m_ImageColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<std::string, kMaxSymbols> m_Textures;
    int32_t m_InitialPosition = 0;
    int32_t m_SolutionPosition = 0;
    int32_t m_SymbolCount = 4;
    int32_t m_Current = 0;
    int32_t m_Target = 0;
    bool m_LoadedFromSave = false;
    float m_SwitchTime = 1.0f;
    int32_t m_Cursor = 0;
    std::string m_SwitchSound;

    // Run-time state: slot 0 the shown symbol, slot 1 the next.
    std::array<std::shared_ptr<IGfxImage2D>, 2> m_Images;
    float m_StepTime = 0.0f;
    int32_t m_Switching = 0;
};

} // namespace Kelvo
