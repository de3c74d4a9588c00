// The one-line text input of the dialogs: its text in one font with a
// blinking caret, only characters of a dictionary-given set, a limit in
// characters or pixels, caret keys, Backspace and Delete, and Enter and
// Escape reported as "OnAccept" and "OnCancel". It takes keys only while
// active, visible and inside the dialog on top of its map's modal stack.
#pragma once

#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class IProperty;

class CEditBox : public CWidget
{
    KELVO_DECLARE_CLASS(CEditBox, CWidget)

public:
    CEditBox();
    ~CEditBox() override;

    // The setters of reflected values go through their properties, so that
    // the change handling runs.
    virtual bool IsActive() const { return m_Active; }
    virtual void SetActive(bool active);
    virtual const std::string& GetText() const { return m_Text; }
    // Cut to the limit; the caret stays within the text.
    virtual void SetText(const std::string& text);
    virtual float GetMaxWidth() const { return m_MaxWidth; }
    virtual void SetMaxWidth(float width);
    virtual bool IsPixelWidth() const { return m_PixelWidth; }
    virtual void SetPixelWidth(bool on);
    // The size of the named font; 10 without such a font.
    virtual float GetFontSize();
    virtual const std::string& GetFontName() const { return m_FontName; }
    virtual void SetFontName(const std::string& name);
    virtual void SetValidCharset(const std::string& key);
    // The dictionary text of "Valid Charset", refreshed first.
    virtual const std::string& GetValidCharset();
    virtual void Clear();

    void SetTextCursorAtEnd(const std::string& text);
    // The next accepted character, Backspace or Delete first empties the
    // text; caret keys only drop the flag.
    void SetClearOnFirstEdit() { m_ReplaceOnInput = true; }
    bool IsClearOnFirstEdit() const { return m_ReplaceOnInput; }

    void ClampText();
    void UpdateDisplay();
    // The caret's x relative to the text's left edge, the bar centred on it.
    float GetCaretX();
    void UpdateVisibility();
    // Replaces both drawables with new ones showing the current state.
    void CreateTextObjects();
    // Whether the nearest dialog ancestor is on top of the map's modal stack.
    bool IsInTopModalDialog() const;

    void HandleKeyDown(int32_t keyCode) override;
    void HandleCharInput(int32_t character) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void Update(float seconds) override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnVisibilityChanged() override;
    void RenumberGfxObjects(bool changed) override;
    void CollectFontTexts(FontTextList& texts) override;

    int32_t GetCaretPosition() const { return m_Caret; }
    bool IsCaretShown() const { return m_CaretShown; }
    const std::shared_ptr<IGfxText2D>& GetTextDrawable() const { return m_TextDrawable; }
    const std::shared_ptr<IGfxText2D>& GetCaretDrawable() const { return m_CaretDrawable; }

private:
    // Keys and characters are taken only through this gate.
    bool TakesInput() const;
    // The character limit of "Max Width" when not in pixels.
    int32_t CharacterLimit() const;
    // The property of the own field of that name; empty when none.
    std::shared_ptr<IProperty> OwnProperty(const char* name);
    void ReplaceIfPending();

    bool m_Active = false;
    bool m_PixelWidth = false;
    bool m_ReplaceOnInput = false;
    float m_MaxWidth = 16.0f;
    std::string m_Text;
    std::string m_FontName = "Default";
    std::string m_ValidCharset;
    std::string m_LocalCharset;
    std::shared_ptr<IGfxText2D> m_TextDrawable;
    std::shared_ptr<IGfxText2D> m_CaretDrawable;
    int32_t m_Caret = 0;
    float m_BlinkTime = 0.0f;
    bool m_CaretShown = false;
    int32_t m_HorizontalAlign = HALIGN_LEFT;
};

} // namespace Kelvo
