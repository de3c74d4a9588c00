// Actions that invoke comments: a minor comment shown by one of the game's
// comment objects (with an expert text for the harder levels), a major
// comment typed into a label, each optionally with a lip-sync object
// following its voice, and a minor comment skipped for some languages. They
// also tell the font tools which fonts draw their texts.
#pragma once

#include "core/hierarchy/MaintenanceHooks.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/CommentTargets.h"
#include "widgets/Label.h"
#include "widgets/Lipsync.h"

#include <optional>
#include <string>
#include <vector>

namespace Kelvo {

class CInvokeCommentAction : public CActionLogic, public IFieldFontQuery
{
    KELVO_DECLARE_CLASS(CInvokeCommentAction, CActionLogic)

public:
    // Shows the chosen text on the first comment object of "type"; false
    // when there is none.
    bool Execute() override;
    // A comment is never a probe hit.
    bool ProbeConditions() override { return false; }
    // "Comment" and "Expert Comment" are drawn in the preset's font, else in
    // the black bars' font of the edition.
    bool CollectFieldFontNames(const std::string& fieldName, int edition, std::vector<std::string>& fonts) override;
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override
    {
        return CollectFieldFontNames(fieldName, edition, keys);
    }
    void CollectFontTexts(FontTextList& texts) override;

    // "Expert Comment" on difficulty 1 to 3 of the active profile, else "Comment".
    const std::string& ChooseText() const;

    std::string m_Comment;
    std::string m_MinorCommentType = "Default";
    std::string m_ExpertComment;
    std::string m_Type = "Minor";
    float m_FadeOutDelay = 10.0f;

protected:
    // A stored "DEFAULT" stands for "Minor" and is rewritten.
    void NormalizeType();
};

class CInvokeLipsyncCommentAction : public CInvokeCommentAction, public ILipsyncCommentHook
{
    KELVO_DECLARE_CLASS(CInvokeLipsyncCommentAction, CInvokeCommentAction)

public:
    // The lip-sync object plays "Comment" (also when the expert text showed)
    // with the current comment voice.
    bool Execute() override;
    void PrepareLipsync() override;

    reference_ptr<CLipsync> m_Lipsync;
};

class CInvokeSubtitleCommentAction : public CInvokeCommentAction
{
    KELVO_DECLARE_CLASS(CInvokeSubtitleCommentAction, CInvokeCommentAction)

public:
    // False, showing nothing, when the current language is one of "Ignored
    // Languages" (same case).
    bool Execute() override;

    std::vector<std::string> m_IgnoredLanguages;
};

class CInvokeMajorCommentAction : public CActionLogic, public IFieldFontQuery
{
    KELVO_DECLARE_CLASS(CInvokeMajorCommentAction, CActionLogic)

public:
    // Types "Comment" into "Label" in the preset's font and colour (a comment
    // label falls back to its defaults) and starts its voice; false without
    // a label.
    bool Execute() override;
    bool ProbeConditions() override { return false; }
    // "Comment" is drawn in the label's current font.
    bool CollectFieldFontNames(const std::string& fieldName, int edition, std::vector<std::string>& fonts) override;
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override
    {
        return CollectFieldFontNames(fieldName, edition, keys);
    }
    void CollectFontTexts(FontTextList& texts) override;

    reference_ptr<CLabel> m_Label;
    std::string m_Comment;
    float m_TypingTime = 1.0f;
    float m_FadeOutDelay = 10.0f;
    std::string m_MajorCommentType;

private:
    struct SLabelLook
    {
        std::optional<std::string> m_Font;
        std::optional<color> m_Color;
    };
    // What the preset sets, with a comment label's defaults for what it leaves.
    SLabelLook ChooseLook(const CLabel& label) const;
};

class CInvokeLipsyncMajorCommentAction : public CInvokeMajorCommentAction, public ILipsyncCommentHook
{
    KELVO_DECLARE_CLASS(CInvokeLipsyncMajorCommentAction, CInvokeMajorCommentAction)

public:
    bool Execute() override;
    void PrepareLipsync() override;

    reference_ptr<CLipsync> m_Lipsync;
};

} // namespace Kelvo
