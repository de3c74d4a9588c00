// A line of text the game shows for a few seconds: a label takes the text key
// in the look of a named preset, a background grows with the text, events go
// out when the line shows and when it goes, and the line fades at its end.
// Loaded comments gather in one program-wide list, where the game finds them
// by their type ("Minor" for short remarks).
#pragma once

#include "core/reflection/Reference.h"
#include "game/objects/GameObject.h"
#include "widgets/Label.h"

#include <memory>
#include <string>

namespace Kelvo {

class CComment : public CGameObject
{
    KELVO_DECLARE_CLASS(CComment, CGameObject)

public:
    CComment();
    ~CComment() override;

    // Puts the text into the label; the comment does not appear by it.
    virtual void ShowComment(const std::string& textKey, const std::string& presetName);
    // ShowComment with the preset "Default".
    virtual void SetText(const std::string& textKey);
    // A comment still shown goes at once, without its fade, and comes again.
    virtual void ShowFor(float seconds);
    virtual void HideNow(bool fade);
    virtual void HideComment();
    virtual const std::string& GetCommentType() const { return m_Type; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void RemoveChildAt(int index) override;
    void Update(float seconds) override;
    void OnHierarchyDeactivated() override;
    void OnLoad() override;
    void AppendChild(const std::shared_ptr<CHierarchyObject>& child) override;
    bool CanGlimmer() override { return false; }

    bool IsShown() const { return m_Shown; }
    float GetRemainingTime() const { return m_Remaining; }

    // The list of loaded comments, walked in load order; comments of maps
    // that are gone are skipped. The first comment of the type shows the
    // text for the seconds and its voice starts; false when none has the type.
    static bool ShowCommentOfType(const std::string& type, const std::string& presetName, const std::string& textKey,
                                  float seconds);
    // Type "Minor", preset "Default"; an empty text shows nothing and answers true.
    static bool ShowMinorComment(const std::string& textKey, float seconds);
    static void HideAllComments();
    // The font the comment of the type would draw the preset with; false when
    // no comment has the type.
    static bool GetCommentFont(const std::string& type, const std::string& presetName, std::string& fontName);
    static bool GetMinorCommentFont(std::string& fontName);
    // The preset's font, or the label's own without one; false without a label.
    static bool GetPresetFont(const CComment& comment, const std::string& presetName, std::string& fontName);

private:
    std::shared_ptr<CWidget> GetBackground() const;
    static std::shared_ptr<CComment> FindCommentOfType(const std::string& type);

    reference_ptr<CLabel> m_Label;
    std::string m_Type = "Minor";
    reference_ptr<CHierarchyObject> m_Background;
    // The label's own look and the background's margin, taken on the first show.
    color m_DefaultFontColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::string m_DefaultFont;
    bool m_FirstLoad = true;
    float m_BackgroundSizeAdd = 0.0f;

    float m_Remaining = 0.0f;
    bool m_Shown = false;
};

} // namespace Kelvo
