#include "minigames/library/collection_b/DiceMinigame.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

namespace {

// Shows the name; with reload, a name the panel already has is loaded again.
void ShowDicePicture(CPanel& panel, const std::string& name, bool reload)
{
    if (reload && panel.GetTextureName() == name)
        panel.LoadTexture();
    else
        panel.SetTextureName(name);
}

template <class T>
std::vector<std::weak_ptr<T>> WeakListOf(const std::vector<std::shared_ptr<T>>& objects)
{
    return std::vector<std::weak_ptr<T>>(objects.begin(), objects.end());
}

} // namespace

// ---- the die ----

KELVO_REGISTER_CLASS(CDiceObject, 0)

bool CDiceObject::DeclareClass(CClassDeclaration<CDiceObject>& c)
{
    using C = CDiceObject;
    c.Field<&C::m_Textures>("Dice Textures")
        .Describe("Name of the image files to be used as a textures for dice sides.")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_Value>("Dice value");
    c.Field<&C::m_SkipValue>("Dice value to show on skip");
    c.Field<&C::m_Locked>("Locked dice");
    return true;
}

CDiceObject::CDiceObject() = default;

CDiceObject::~CDiceObject() = default;

void CDiceObject::ShowValue(bool reload)
{
    if (m_Value < m_Textures.size())
        ShowDicePicture(*this, m_Textures[m_Value], reload);
}

void CDiceObject::ShowSkipValue()
{
    m_Value = m_SkipValue;
    ShowValue(false);
}

void CDiceObject::OnLoad()
{
    CPanel::OnLoad();
    ShowValue(true);
}

void CDiceObject::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    // A value that names no side becomes 0, announced again.
    if (m_Value != 0 && m_Value >= m_Textures.size()) {
        m_Value = 0;
        NotifyPropertyChanged(FieldOf<&CDiceObject::m_Value>());
    }
    if (m_SkipValue != 0 && m_SkipValue >= m_Textures.size()) {
        m_SkipValue = 0;
        NotifyPropertyChanged(FieldOf<&CDiceObject::m_SkipValue>());
    }
    ShowValue(false);
}

void CDiceObject::OnClick(int32_t kind, const vec2& position)
{
    CPanel::OnClick(kind, position);
    if ((kind != CLICK_LEFT && kind != CLICK_TOUCH) || m_Locked)
        return;
    ++m_Value;
    if (m_Value >= m_Textures.size())
        m_Value = 0;
    ShowValue(false);
}

// ---- the link ----

KELVO_REGISTER_CLASS(CDiceLink, 0)

bool CDiceLink::DeclareClass(CClassDeclaration<CDiceLink>& c)
{
    using C = CDiceLink;
    c.Field<&C::m_GoodTexture>("Good Texture")
        .Describe("Name of the image file to be used as a texture when two dices give correct sum")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_BadTexture>("Bad Texture")
        .Describe("Name of the image file to be used as a texture when two dices do not give correct sum")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_FirstDice>("First dice");
    c.Field<&C::m_SecondDice>("Second dice");
    c.Field<&C::m_Sum>("Dice sum");
    return true;
}

CDiceLink::CDiceLink() = default;

CDiceLink::~CDiceLink() = default;

void CDiceLink::SetDice(const std::shared_ptr<CDiceObject>& first, const std::shared_ptr<CDiceObject>& second)
{
    m_FirstDice = reference_ptr<CDiceObject>(first);
    m_SecondDice = reference_ptr<CDiceObject>(second);
}

bool CDiceLink::CheckSum()
{
    std::shared_ptr<CDiceObject> first = m_FirstDice.Get();
    std::shared_ptr<CDiceObject> second = m_SecondDice.Get();
    if (!first || !second)
        return false;
    // Unsigned 32-bit addition, as the values are stored.
    const bool good = first->GetValue() + second->GetValue() == m_Sum;
    ShowDicePicture(*this, good ? m_GoodTexture : m_BadTexture, m_ReloadPicture);
    m_ReloadPicture = false;
    return good;
}

void CDiceLink::OnLoad()
{
    CPanel::OnLoad();
    m_ReloadPicture = true;
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CDiceMinigame, 0)

bool CDiceMinigame::DeclareClass(CClassDeclaration<CDiceMinigame>&)
{
    return true;
}

CDiceMinigame::CDiceMinigame() = default;

CDiceMinigame::~CDiceMinigame() = default;

void CDiceMinigame::InitMinigame()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    m_LinkList = WeakListOf(FindMapObjectsOfType<CDiceLink>(map));
    m_DiceList = WeakListOf(FindMapObjectsOfType<CDiceObject>(map));
}

bool CDiceMinigame::CheckEveryLink()
{
    bool all = true;
    for (const std::weak_ptr<CDiceLink>& entry : m_LinkList)
        if (std::shared_ptr<CDiceLink> link = entry.lock())
            all = link->CheckSum() && all;
    return all;
}

void CDiceMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if ((map && map->IsEditorHierarchy()) || !IsActive() || m_LinkList.empty())
        return;
    if (CheckEveryLink())
        FinishMinigame();
}

void CDiceMinigame::FinishMinigame()
{
    for (const std::weak_ptr<CDiceObject>& entry : m_DiceList)
        if (std::shared_ptr<CDiceObject> die = entry.lock())
            die->SetNoInput(true);
    CBaseMinigame::FinishMinigame();
}

void CDiceMinigame::PerformSkip()
{
    for (const std::weak_ptr<CDiceObject>& entry : m_DiceList)
        if (std::shared_ptr<CDiceObject> die = entry.lock())
            die->ShowSkipValue();
    CheckEveryLink();
    FinishMinigame();
}

} // namespace Kelvo
