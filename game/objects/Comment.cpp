#include "game/objects/Comment.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/objects/CommentVoice.h"
#include "logic/actions/CommentTargets.h"

#include <algorithm>
#include <vector>

namespace Kelvo {

KELVO_REGISTER_CLASS(CComment, 0)

namespace {

// Appended by every comment's load step; entries of comments that are gone
// are dropped when the next comment joins.
std::vector<std::weak_ptr<CComment>>& LoadedComments()
{
    static std::vector<std::weak_ptr<CComment>> s_Comments;
    return s_Comments;
}

// The live comments in load order, held for the walk: showing or hiding one
// runs scripts that may load or drop others.
std::vector<std::shared_ptr<CComment>> LiveComments()
{
    std::vector<std::shared_ptr<CComment>> live;
    for (const std::weak_ptr<CComment>& entry : LoadedComments())
        if (std::shared_ptr<CComment> comment = entry.lock())
            live.push_back(std::move(comment));
    return live;
}

} // namespace

bool CComment::DeclareClass(CClassDeclaration<CComment>& c)
{
    using C = CComment;
    c.Field<&C::m_Label>("Comment Text Label").Describe("Select a Label object to display the comment text.");
    c.Field<&C::m_Type>("Comment Type").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_Background>("Comment Background");
    c.Field<&C::m_DefaultFontColor>("Default Font Color").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DefaultFont>("Default Font").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_FirstLoad>("First Load").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_BackgroundSizeAdd>("Background Size Add").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnShowComment");
    c.EventField("OnHideComment");
    c.Trigger("OnHideComment");
    c.Trigger("OnShowComment");
    c.Function("SetText", &C::SetText);
    c.Function("HideComment", &C::HideComment);
    return true;
}

CComment::CComment() = default;

CComment::~CComment() = default;

std::shared_ptr<CWidget> CComment::GetBackground() const
{
    return std::dynamic_pointer_cast<CWidget>(m_Background.Get());
}

void CComment::ShowComment(const std::string& textKey, const std::string& presetName)
{
    std::shared_ptr<CLabel> label = m_Label.Get();
    if (!label)
        return;
    std::shared_ptr<CWidget> background = GetBackground();
    if (m_FirstLoad) {
        m_DefaultFont = label->GetFontName();
        m_DefaultFontColor = label->GetColor();
        if (background)
            m_BackgroundSizeAdd = background->GetHeight() - label->GetHeight();
        m_FirstLoad = false;
    }
    // Every show starts from the label's own look.
    std::string font = m_DefaultFont;
    color fontColor = m_DefaultFontColor;
    if (std::optional<SCommentPreset> preset = FindCommentPreset(presetName)) {
        if (!preset->m_FontName.empty())
            font = preset->m_FontName;
        if (preset->HasFontColor())
            fontColor = preset->m_FontColor;
    }
    label->SetFontName(font);
    label->SetColor(fontColor);
    label->SetTextKey(textKey);
    if (background)
        background->SetHeight(label->GetHeight() + m_BackgroundSizeAdd);
}

void CComment::SetText(const std::string& textKey)
{
    ShowComment(textKey, "Default");
}

void CComment::ShowFor(float seconds)
{
    FinishAnimations();
    FireTrigger("OnShowComment");
    FireActionList("OnShowComment");
    m_Remaining = seconds;
    m_Shown = true;
    SetAlpha(1.0f);
    SetVisible(true);
    SetEnabled(true);
}

void CComment::HideNow(bool fade)
{
    if (!m_Shown)
        return;
    FireTrigger("OnHideComment");
    FireActionList("OnHideComment");
    m_Remaining = 0.0f;
    m_Shown = false;
    if (fade)
        FadeOut(GetFadeTime());
    else
        SetVisible(false);
}

void CComment::HideComment()
{
    HideNow(true);
}

bool CComment::IsBusy(float& key)
{
    if (m_Remaining > 0.0f) {
        key = m_Remaining;
        return true;
    }
    return CGameObject::IsBusy(key);
}

void CComment::FinishAnimations()
{
    CGameObject::FinishAnimations();
    if (m_Remaining > 0.0f) {
        HideNow(false);
        m_Remaining = 0.0f;
    }
}

void CComment::RemoveChildAt(int index)
{
    std::shared_ptr<CLabel> label = m_Label.Get();
    if (label && index >= 0 && index < GetChildCount() && GetChild(index) == label)
        m_Label.Reset();
    CGameObject::RemoveChildAt(index);
}

void CComment::Update(float seconds)
{
    CGameObject::Update(seconds);
    if (!m_Shown || IsInToolsMap())
        return;
    m_Remaining -= seconds;
    if (m_Remaining <= 0.0f)
        HideComment();
}

void CComment::OnHierarchyDeactivated()
{
    CGameObject::OnHierarchyDeactivated();
    // The time left and the events stay: the comment is only made transparent.
    m_Shown = false;
    SetAlpha(0.0f);
}

void CComment::OnLoad()
{
    CGameObject::OnLoad();
    std::vector<std::weak_ptr<CComment>>& comments = LoadedComments();
    std::erase_if(comments, [](const std::weak_ptr<CComment>& entry) { return entry.expired(); });
    std::shared_ptr<CComment> self = SelfAs<CComment>();
    const bool listed = std::any_of(comments.begin(), comments.end(),
                                    [&](const std::weak_ptr<CComment>& entry) { return entry.lock() == self; });
    if (self && !listed)
        comments.push_back(self);
}

void CComment::AppendChild(const std::shared_ptr<CHierarchyObject>& child)
{
    CGameObject::AppendChild(child);
    // A new comment takes its first label child; a label the map names is
    // never replaced by a later one.
    if (m_Label.IsNull())
        if (auto label = std::dynamic_pointer_cast<CLabel>(child))
            m_Label = reference_ptr<CLabel>(label);
}

std::shared_ptr<CComment> CComment::FindCommentOfType(const std::string& type)
{
    for (std::shared_ptr<CComment>& comment : LiveComments())
        if (comment->GetCommentType() == type)
            return comment;
    return {};
}

bool CComment::ShowCommentOfType(const std::string& type, const std::string& presetName, const std::string& textKey,
                                 float seconds)
{
    std::shared_ptr<CComment> comment = FindCommentOfType(type);
    if (!comment)
        return false;
    comment->ShowComment(textKey, presetName);
    comment->ShowFor(seconds);
    PlayCommentSound(textKey);
    return true;
}

bool CComment::ShowMinorComment(const std::string& textKey, float seconds)
{
    if (textKey.empty())
        return true;
    return ShowCommentOfType("Minor", "Default", textKey, seconds);
}

void CComment::HideAllComments()
{
    for (const std::shared_ptr<CComment>& comment : LiveComments())
        comment->HideComment();
}

bool CComment::GetCommentFont(const std::string& type, const std::string& presetName, std::string& fontName)
{
    std::shared_ptr<CComment> comment = FindCommentOfType(type);
    return comment && GetPresetFont(*comment, presetName, fontName);
}

bool CComment::GetMinorCommentFont(std::string& fontName)
{
    return GetCommentFont("Minor", "Default", fontName);
}

bool CComment::GetPresetFont(const CComment& comment, const std::string& presetName, std::string& fontName)
{
    std::shared_ptr<CLabel> label = comment.m_Label.Get();
    if (!label)
        return false;
    std::optional<SCommentPreset> preset = FindCommentPreset(presetName);
    fontName = preset && !preset->m_FontName.empty() ? preset->m_FontName : label->GetFontName();
    return true;
}

} // namespace Kelvo
