#include "game/diary/Diary.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "game/diary/DiaryButton.h"
#include "game/diary/DiaryPage.h"
#include "game/diary/DiaryTab.h"
#include "logic/actions/ItemTargets.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CDiary, 0)

namespace {

std::weak_ptr<CDiary>& TheDiary()
{
    static std::weak_ptr<CDiary> s_Diary;
    return s_Diary;
}

// The reference screen the backdrop covers.
constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;

} // namespace

bool CDiary::DeclareClass(CClassDeclaration<CDiary>& c)
{
    using C = CDiary;
    c.Field<&C::m_DiaryButton>("Diary button").Describe("Select a DiaryButton object which will open the Diary.");
    c.Field<&C::m_UnreadContent>("unread_content").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_GameInitialized>("GameInitialized").Flags(FIELD_FLAG_MARKED);
    // Raised when the diary is shown with unread content; declared so that
    // maps can attach actions to it.
    c.EventField("OnContentRead");
    return true;
}

CDiary::CDiary() = default;

CDiary::~CDiary() = default;

std::shared_ptr<CDiary> CDiary::GetInstance()
{
    return TheDiary().lock();
}

std::shared_ptr<CDiaryButton> CDiary::GetButton() const
{
    return m_DiaryButton.Get();
}

std::shared_ptr<CWidget> CDiary::GetDiaryButton()
{
    return GetButton();
}

bool CDiary::IsFullyShown()
{
    return IsVisibleInTree() && GetGlobalColor().a > 1.0f;
}

bool CDiary::IsShown()
{
    return IsVisibleInTree() && GetGlobalColor().a > 0.01f;
}

void CDiary::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    if (fromFile)
        return;
    SetAlpha(0.5f);
    SetGlobalPosition(vec2(0.0f, 0.0f));
    SetWidth(kScreenWidth);
    SetHeight(kScreenHeight);
    SetAlphaBlendMode(1);
    SetTextureName("_blackTex.png");
}

void CDiary::OnLoad()
{
    CPanel::OnLoad();
    TheDiary() = SelfAs<CDiary>();
    if (m_GameInitialized || IsInToolsMap())
        return;
    SetVisible(false);
    m_GameInitialized = true;
}

void CDiary::OnClick(int32_t kind, const vec2& position)
{
    CPanel::OnClick(kind, position);
    if (kind != CLICK_LEFT && kind != CLICK_TOUCH)
        return;
    if (std::shared_ptr<CDiaryButton> button = GetButton())
        button->CloseDiary();
}

void CDiary::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (IsField<&CDiary::m_DiaryButton>(field)) {
        if (std::shared_ptr<CDiaryButton> button = GetButton())
            button->SetDiary(reference_ptr<CDiary>(SelfAs<CDiary>()));
    } else if (IsField<&CDiary::m_ObjectFlags, OBJECT_FLAG_VISIBLE>(field)) {
        if (IsVisibleInTree()) {
            MarkContentRead();
        } else if (std::shared_ptr<CDiaryButton> button = GetButton()) {
            if (std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory()) {
                inventory->Unblock(button);
                inventory->Close();
            }
        }
    }
}

void CDiary::OpenPage(const std::shared_ptr<CDiaryTab>& tab, const std::shared_ptr<CDiaryPage>& page)
{
    if (tab && page) {
        tab->GoToPage(reference_ptr<CDiaryPage>(page));
        ShowTab(tab);
    }
    if (std::shared_ptr<CDiaryButton> button = GetButton(); button && tab)
        button->NotifyNewContent(tab);
    m_UnreadContent = true;
}

void CDiary::MarkContentRead()
{
    if (!m_UnreadContent)
        return;
    m_UnreadContent = false;
    FireActionList("OnContentRead");
    if (std::shared_ptr<CDiaryButton> button = GetButton())
        button->ClearNewContent();
}

void CDiary::SetDiaryButton(reference_ptr<CDiaryButton> button)
{
    std::shared_ptr<CDiaryButton> resolved = button.Get();
    std::shared_ptr<IProperty> property = resolved ? FindProperty("Diary button", "") : nullptr;
    if (!property) {
        m_DiaryButton = button;
        return;
    }
    // Through the field, so that the change is seen as an edit; the field
    // tells nobody when it already held the button, so introduce it here too.
    property->SetId(resolved->GetGUID());
    resolved->SetDiary(reference_ptr<CDiary>(SelfAs<CDiary>()));
}

void CDiary::ShowTab(const std::shared_ptr<CDiaryTab>& tab)
{
    // The count is read again at each step: showing a tab may change the children.
    for (int i = 0; i < GetChildCount(); ++i) {
        auto child = std::dynamic_pointer_cast<CDiaryTab>(GetChild(i));
        if (!child)
            continue;
        if (tab && child->GetGUID() == tab->GetGUID()) {
            child->SetVisible(true);
            child->ShowTemplatePage();
            child->SetAlpha(1.0f);
        } else {
            child->SetVisible(false);
        }
    }
}

} // namespace Kelvo
