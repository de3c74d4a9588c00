// The widget that shows one text in one font: a stored text or a dictionary
// key, broken into lines at newlines and at the Unicode break opportunities
// within "Width", aligned, optionally clamped to "Height", and with automatic
// vertical alignment sized to its text. Setters only mark the layout due; it
// runs in the update, before drawing or when a size is asked for.
#pragma once

#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CLabelEffect;
class IGfxFont;

enum : uint32_t
{
    OBJECT_FLAG_CLAMP_TEXT = 0x200,
    OBJECT_FLAG_TRANSLATE_TEXT = 0x8000,
    OBJECT_FLAG_DISABLE_TEXT_ALIGNMENT = 0x40000000,
};

class CBaseLabel : public CWidget
{
    KELVO_DECLARE_CLASS(CBaseLabel, CWidget)

public:
    CBaseLabel();
    ~CBaseLabel() override;

    // The text becomes a dictionary key (translated) or is shown as it is.
    virtual void SetTextKey(const std::string& key);
    virtual void SetText(const std::string& text);
    virtual const std::string& GetText() const { return m_Text; }
    // An empty dictionary key.
    void Clear() { SetTextKey(""); }
    // Through the fields, so that their change handling runs.
    virtual void SetFontName(const std::string& name);
    virtual const std::string& GetFontName() const { return m_FontName; }
    virtual void SetLineSpacing(float spacing);
    virtual float GetLineSpacing() const { return m_LineSpacing; }
    virtual void SetHorizontalAlign(int32_t align);
    virtual int32_t GetHorizontalAlign() const { return m_HorizontalAlign; }
    virtual void SetVerticalAlign(int32_t align);
    virtual int32_t GetVerticalAlign() const { return m_VerticalAlign; }
    virtual unsigned GetLineCount();
    virtual float GetFontAscent() const { return m_FontAscent; }
    virtual float GetFontDescent() const { return m_FontDescent; }
    virtual float GetFontHeight() const { return m_LineHeight; }
    virtual float GetLineTop(unsigned index);
    virtual float GetLineBaseline(unsigned index);
    virtual float GetLineBottom(unsigned index);
    // Builds the line texts and drawables; without a font nothing changes.
    virtual void RebuildLines();
    virtual void PositionLines();
    virtual float GetLineY(unsigned index);
    virtual float GetLineX(unsigned index);
    // What the editor gives a new label: no input.
    virtual void ConfigureEditorFields();
    // Called after every placing of the lines.
    virtual void OnLinesPositioned() {}

    void RefreshFontMetrics();
    // "Width" becomes the width of the widest paragraph of the text.
    void FitWidthToText();
    bool EnsureLineObjects(size_t count);
    bool ApplyLineTexts(const std::vector<std::string>& texts);
    // Replaces a running effect, finishing it first.
    void StartTypingEffect(const std::string& key, float typingTime, float displayTime);
    bool HasEffect() const { return m_Effect != nullptr; }

    const std::vector<std::shared_ptr<IGfxText2D>>& GetLines() const { return m_Lines; }
    bool AreLinesDirty() const { return m_LinesDirty; }
    bool ArePositionsDirty() const { return m_PositionsDirty; }
    bool IsTranslated() const { return (m_ObjectFlags & OBJECT_FLAG_TRANSLATE_TEXT) != 0; }

    float GetWidth() const override;
    float GetHeight() const override;
    void Update(float seconds) override;
    void PrepareRender() override;
    void Refresh() override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void ApplyColorToGfxObjects() override;
    void RefreshAppearance() override;

protected:
    void MarkLayoutDirty();
    void MarkPositionsDirty() { m_PositionsDirty = true; }
    void MarkLinesDirty() { m_LinesDirty = true; }
    // Rebuilds and places the lines when either is due.
    void LayOutIfDirty();
    void RebuildLinesIfDirty();
    // The label's loading steps: the widget's, the metrics and the lines.
    void LoadLines();
    // The font named by "Font Name"; empty without a renderer or font.
    std::shared_ptr<IGfxFont> FindFont() const;
    // The stored text as shown: translated when "Translate text" is set.
    std::string ResolvedText() const;
    // Finishes and deletes a running effect.
    void EndEffect();
    // The line break layout and the line drawables, once a list of lines is made.
    bool TakeLines(const std::vector<std::string>& texts);
    // The top of a line by "Vertical Align", with extra space above the line
    // and below all lines together (paragraph spacing).
    float PlaceLine(unsigned index, int32_t spaceAbove, int32_t spaceTotal);

    float m_LineSpacing = 0.0f;
    std::string m_FontName = "Default";
    std::string m_Text;
    int32_t m_HorizontalAlign = HALIGN_LEFT;
    int32_t m_VerticalAlign = VALIGN_AUTOMATIC;
    bool m_LinesDirty = true;
    bool m_PositionsDirty = true;
    bool m_Positioning = false;
    std::vector<std::shared_ptr<IGfxText2D>> m_Lines;
    float m_FontAscent = 0.0f;
    float m_FontDescent = 0.0f;
    float m_LineHeight = 0.0f;
    std::unique_ptr<CLabelEffect> m_Effect;

private:
    bool m_LayingOut = false;
};

} // namespace Kelvo
