#include "minigames/library/minigames_x/CipherSlideRoot.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/minigames_x/CipherRotateField.h"
#include "minigames/library/minigames_x/CipherScrollingStrip.h"
#include "minigames/library/minigames_x/CipherSlideField.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCipherSlideRoot, 0)

namespace {

constexpr const char* kSolvedListener = "CiphersHasBeenSolved";

template <class T>
void AppendIfOf(const std::shared_ptr<CHierarchyObject>& object, std::vector<std::weak_ptr<T>>& list)
{
    if (std::shared_ptr<T> field = std::dynamic_pointer_cast<T>(object))
        list.push_back(field);
}

} // namespace

bool CCipherSlideRoot::DeclareClass(CClassDeclaration<CCipherSlideRoot>& c)
{
    using C = CCipherSlideRoot;
    c.Field<&C::m_HintText>("Hint text").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::m_CanShowHint>("Can show hint").Flags(0);
    c.EventField("OnSolve");
    c.Function("SetCanShowHint", &C::SetCanShowHint);
    c.Function("CiphersHasBeenSolved", &C::CiphersHasBeenSolved);
    c.Function("Solve", &C::Solve);
    c.Function("IsSolved", &C::IsSolved);
    return true;
}

CCipherSlideRoot::CCipherSlideRoot() = default;

CCipherSlideRoot::~CCipherSlideRoot() = default;

void CCipherSlideRoot::CollectFields(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!object)
        return;
    AppendIfOf(object, m_SlideFields);
    AppendIfOf(object, m_RotateFields);
    AppendIfOf(object, m_SlideFields2);
    for (int i = 0; i < object->GetChildCount(); ++i)
        CollectFields(object->GetChild(i));
}

template <class T>
void CCipherSlideRoot::Wire(const std::vector<std::weak_ptr<T>>& fields)
{
    const std::shared_ptr<CCipherSlideRoot> self = SelfAs<CCipherSlideRoot>();
    for (const std::weak_ptr<T>& weak : fields)
        if (std::shared_ptr<T> field = weak.lock())
            field->ConnectTriggerOnce("OnSolved", self, kSolvedListener);
}

void CCipherSlideRoot::OnLoad()
{
    CGameObject::OnLoad();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsEditorHierarchy())
        return;
    CollectFields(SelfAs<CHierarchyObject>());
    Wire(m_SlideFields);
    Wire(m_RotateFields);
    Wire(m_SlideFields2);
}

bool CCipherSlideRoot::IsSolved()
{
    for (const auto& weak : m_SlideFields)
        if (std::shared_ptr<CCipherSlideField> field = weak.lock(); field && !field->IsCorrect())
            return false;
    for (const auto& weak : m_RotateFields)
        if (std::shared_ptr<CCipherRotateField> field = weak.lock(); field && !field->IsCorrect())
            return false;
    for (const auto& weak : m_SlideFields2)
        if (std::shared_ptr<CCipherSlideField2> field = weak.lock(); field && !field->IsCorrect())
            return false;
    return true;
}

void CCipherSlideRoot::CiphersHasBeenSolved()
{
    if (IsSolved())
        FireActionList("OnSolve");
}

void CCipherSlideRoot::Solve()
{
    // Copies: a solved field's listeners may run scripts that load more.
    const auto slideFields = m_SlideFields;
    for (const auto& weak : slideFields)
        if (std::shared_ptr<CCipherSlideField> field = weak.lock())
            field->Solve();
    const auto rotateFields = m_RotateFields;
    for (const auto& weak : rotateFields)
        if (std::shared_ptr<CCipherRotateField> field = weak.lock())
            field->Solve();
    const auto strips = m_SlideFields2;
    for (const auto& weak : strips)
        if (std::shared_ptr<CCipherSlideField2> field = weak.lock())
            field->Solve();
}

bool CCipherSlideRoot::IsUseAvailable()
{
    return m_CanShowHint && !IsSolved();
}

void CCipherSlideRoot::OnItemDropped(const std::shared_ptr<CHierarchyObject>& /*item*/)
{
    // The item is not used up: the cipher only solves itself.
    Solve();
}

bool CCipherSlideRoot::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    if (fieldName == "Hint text") {
        keys.push_back("BlackBar" + GetEditionSuffix(edition));
        return true;
    }
    return CGameObject::CollectTextKeys(fieldName, edition, keys);
}

void CCipherSlideRoot::CollectFontTexts(FontTextList& texts)
{
    CGameObject::CollectFontTexts(texts);
    AddHintFontTexts({&m_HintText}, texts);
}

} // namespace Kelvo
