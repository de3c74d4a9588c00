#include "logic/actions/CommentActions.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/project/interface/IProfileManager.h"
#include "widgets/CommentLabel.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CInvokeCommentAction, 0)
KELVO_REGISTER_CLASS(CInvokeLipsyncCommentAction, 0)
KELVO_REGISTER_CLASS(CInvokeSubtitleCommentAction, 0)
KELVO_REGISTER_CLASS(CInvokeMajorCommentAction, 0)
KELVO_REGISTER_CLASS(CInvokeLipsyncMajorCommentAction, 0)

namespace {

int32_t ActiveDifficulty()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    std::shared_ptr<IProfile> profile = profiles ? profiles->GetActiveProfile() : nullptr;
    auto difficulty = std::dynamic_pointer_cast<IDifficultyProfile>(profile);
    return difficulty ? difficulty->GetDifficulty() : 0;
}

std::string CurrentLanguage()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetLanguage() : std::string();
}

void PlayCommentVoice(const std::string& textKey)
{
    if (std::shared_ptr<ICommentObjects> comments = GetCommentObjects())
        comments->PlayCommentSound(textKey);
}

// The mouth follows the voice that the comment has just started.
void PlayLipsync(const reference_ptr<CLipsync>& lipsync, const std::string& textKey)
{
    std::shared_ptr<CLipsync> mouth = lipsync.Get();
    if (!mouth)
        return;
    std::shared_ptr<ICommentObjects> comments = GetCommentObjects();
    mouth->Play(textKey, comments ? comments->GetCommentSound() : std::weak_ptr<ISoundInstance>());
}

void CompileLipsync(const reference_ptr<CLipsync>& lipsync, const std::string& textKey)
{
    if (std::shared_ptr<CLipsync> mouth = lipsync.Get())
        mouth->CompileLineFiles(textKey);
}

} // namespace

// ---- minor comments ----

bool CInvokeCommentAction::DeclareClass(CClassDeclaration<CInvokeCommentAction>& c)
{
    using C = CInvokeCommentAction;
    c.Field<&C::m_Comment>("Comment").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::m_MinorCommentType>("Minor Comment Type");
    c.Field<&C::m_ExpertComment>("Expert Comment").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::m_Type>("type").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_FadeOutDelay>("Fade out delay");
    return true;
}

void CInvokeCommentAction::NormalizeType()
{
    if (m_Type == "DEFAULT")
        m_Type = "Minor";
}

const std::string& CInvokeCommentAction::ChooseText() const
{
    if (m_ExpertComment.empty())
        return m_Comment;
    const int32_t difficulty = ActiveDifficulty();
    return difficulty >= 1 && difficulty <= 3 ? m_ExpertComment : m_Comment;
}

bool CInvokeCommentAction::Execute()
{
    NormalizeType();
    // A copy: showing the comment may reach scripts that edit this action.
    const std::string text = ChooseText();
    std::shared_ptr<ICommentObjects> comments = GetCommentObjects();
    return comments && comments->ShowCommentOfType(m_Type, m_MinorCommentType, text, m_FadeOutDelay, GetHierarchy());
}

bool CInvokeCommentAction::CollectFieldFontNames(const std::string& fieldName, int edition,
                                                 std::vector<std::string>& fonts)
{
    if (fieldName != "Comment" && fieldName != "Expert Comment")
        return CollectFontName(fonts);
    if (std::optional<SCommentPreset> preset = FindCommentPreset(m_MinorCommentType))
        fonts.push_back(preset->m_FontName);
    else
        fonts.push_back("BlackBar" + GetEditionSuffix(edition));
    return true;
}

void CInvokeCommentAction::CollectFontTexts(FontTextList& texts)
{
    CActionLogic::CollectFontTexts(texts);
    NormalizeType();
    std::shared_ptr<ICommentObjects> comments = GetCommentObjects();
    std::string font;
    if (!comments || !comments->GetCommentFont(m_Type, m_MinorCommentType, font))
        return;
    texts.emplace_back(font, m_Comment);
    texts.emplace_back(font, m_ExpertComment);
}

bool CInvokeLipsyncCommentAction::DeclareClass(CClassDeclaration<CInvokeLipsyncCommentAction>& c)
{
    c.Field<&CInvokeLipsyncCommentAction::m_Lipsync>("Lipsync");
    return true;
}

bool CInvokeLipsyncCommentAction::Execute()
{
    if (!CInvokeCommentAction::Execute())
        return false;
    PlayLipsync(m_Lipsync, m_Comment);
    return true;
}

void CInvokeLipsyncCommentAction::PrepareLipsync()
{
    CompileLipsync(m_Lipsync, m_Comment);
}

bool CInvokeSubtitleCommentAction::DeclareClass(CClassDeclaration<CInvokeSubtitleCommentAction>& c)
{
    c.Field<&CInvokeSubtitleCommentAction::m_IgnoredLanguages>("Ignored Languages")
        .Describe("Defines list of languages for which this comment will NOT be invoked");
    return true;
}

bool CInvokeSubtitleCommentAction::Execute()
{
    const std::string language = CurrentLanguage();
    if (std::find(m_IgnoredLanguages.begin(), m_IgnoredLanguages.end(), language) != m_IgnoredLanguages.end())
        return false;
    return CInvokeCommentAction::Execute();
}

// ---- major comments ----

bool CInvokeMajorCommentAction::DeclareClass(CClassDeclaration<CInvokeMajorCommentAction>& c)
{
    using C = CInvokeMajorCommentAction;
    c.Field<&C::m_Label>("Label");
    c.Field<&C::m_Comment>("Comment").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::m_TypingTime>("Typing time");
    c.Field<&C::m_FadeOutDelay>("Fade out delay");
    c.Field<&C::m_MajorCommentType>("Major Comment Type");
    return true;
}

CInvokeMajorCommentAction::SLabelLook CInvokeMajorCommentAction::ChooseLook(const CLabel& label) const
{
    SLabelLook look;
    if (std::optional<SCommentPreset> preset = FindCommentPreset(m_MajorCommentType)) {
        if (!preset->m_FontName.empty())
            look.m_Font = preset->m_FontName;
        if (preset->HasFontColor())
            look.m_Color = preset->m_FontColor;
    }
    if (const auto* commentLabel = dynamic_cast<const CCommentLabel*>(&label)) {
        if (!look.m_Font)
            look.m_Font = commentLabel->GetDefaultFont();
        if (!look.m_Color)
            look.m_Color = commentLabel->GetDefaultColor();
    }
    return look;
}

bool CInvokeMajorCommentAction::Execute()
{
    std::shared_ptr<CLabel> label = m_Label.Get();
    if (!label)
        return false;
    const SLabelLook look = ChooseLook(*label);
    if (look.m_Font)
        label->SetFontName(*look.m_Font);
    if (look.m_Color)
        label->SetColor(*look.m_Color);
    label->SetTextKey("");
    label->ShowDirect();
    label->StartTypingEffect(m_Comment, m_TypingTime, m_FadeOutDelay);
    PlayCommentVoice(m_Comment);
    return true;
}

bool CInvokeMajorCommentAction::CollectFieldFontNames(const std::string& fieldName, int,
                                                      std::vector<std::string>& fonts)
{
    if (fieldName != "Comment")
        return CollectFontName(fonts);
    std::shared_ptr<CLabel> label = m_Label.Get();
    if (!label)
        return false;
    fonts.push_back(label->GetFontName());
    return true;
}

void CInvokeMajorCommentAction::CollectFontTexts(FontTextList& texts)
{
    CActionLogic::CollectFontTexts(texts);
    std::shared_ptr<CLabel> label = m_Label.Get();
    if (!label)
        return;
    texts.emplace_back(ChooseLook(*label).m_Font.value_or(label->GetFontName()), m_Comment);
}

bool CInvokeLipsyncMajorCommentAction::DeclareClass(CClassDeclaration<CInvokeLipsyncMajorCommentAction>& c)
{
    c.Field<&CInvokeLipsyncMajorCommentAction::m_Lipsync>("Lipsync");
    return true;
}

bool CInvokeLipsyncMajorCommentAction::Execute()
{
    if (!CInvokeMajorCommentAction::Execute())
        return false;
    PlayLipsync(m_Lipsync, m_Comment);
    return true;
}

void CInvokeLipsyncMajorCommentAction::PrepareLipsync()
{
    CompileLipsync(m_Lipsync, m_Comment);
}

} // namespace Kelvo
