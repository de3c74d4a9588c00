#include "minigames/library/collection_a/SequenceObjects.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "logic/actions/CommentTargets.h"
#include "logic/actions/ItemTargets.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace Kelvo {

namespace {

const char* const kHintTextField = "Hint text";

// Presses come from the symbols' "OnClick", once per symbol.
template <class Symbols>
void ConnectSymbolClicks(const Symbols& symbols, const std::shared_ptr<CRttiClass>& target)
{
    for (const reference_ptr<CWidget>& symbol : symbols)
        if (std::shared_ptr<CWidget> widget = symbol.Get())
            widget->ConnectTriggerOnce("OnClick", target, "OnSymbolPressed");
}

// The hint indicator points at the object: it stands on the hint target,
// else on the next symbol to press.
void MoveOntoHintPlace(CHierarchyObject2D& object, const reference_ptr<CHierarchyObject2D>& target,
                       const std::shared_ptr<CWidget>& nextSymbol)
{
    if (std::shared_ptr<CHierarchyObject2D> place = target.Get())
        object.SetGlobalPosition(place->GetGlobalPosition());
    else if (nextSymbol)
        object.SetGlobalPosition(nextSymbol->GetGlobalPosition());
}

// The hint text is a black-bar text of the edition.
bool CollectHintTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    if (fieldName != kHintTextField)
        return false;
    keys.push_back("BlackBar" + GetEditionSuffix(edition));
    return true;
}

// The hint text shows in the minor comment's style.
void AddMinorCommentFontText(const std::string& text, FontTextList& texts)
{
    std::optional<SCommentPreset> preset = FindCommentPreset("Minor");
    if (preset && !preset->m_FontName.empty())
        texts.emplace_back(preset->m_FontName, text);
}

void ClickSymbol(const std::shared_ptr<CWidget>& symbol)
{
    if (symbol)
        symbol->OnClick(CLICK_LEFT, vec2{0.0f, 0.0f});
}

} // namespace

// ---- ten slots ----

KELVO_REGISTER_CLASS(CSequenceObject, 0)

template <size_t I>
reference_ptr<CWidget>* CSequenceObject::SymbolField(CRttiClass* object)
{
    return &static_cast<CSequenceObject*>(object)->m_Symbols[I];
}

bool CSequenceObject::DeclareClass(CClassDeclaration<CSequenceObject>& c)
{
    using C = CSequenceObject;
    c.Field<&C::SymbolField<0>>("Symbol 0");
    c.Field<&C::SymbolField<1>>("Symbol 1");
    c.Field<&C::SymbolField<2>>("Symbol 2");
    c.Field<&C::SymbolField<3>>("Symbol 3");
    c.Field<&C::SymbolField<4>>("Symbol 4");
    c.Field<&C::SymbolField<5>>("Symbol 5");
    c.Field<&C::SymbolField<6>>("Symbol 6");
    c.Field<&C::SymbolField<7>>("Symbol 7");
    c.Field<&C::SymbolField<8>>("Symbol 8");
    c.Field<&C::SymbolField<9>>("Symbol 9");
    c.Field<&C::m_SymbolCount>("Symbol count");
    c.Field<&C::m_ResetAfterMistake>("Reset After Mistake");
    c.Field<&C::m_CurrentSymbol>("current_symbol").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Resolved>("resolved").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Failed>("Failed").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CanShowHint>("Can show hint");
    c.Field<&C::m_HintText>(kHintTextField).EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_HintTarget>("Hint target");
    c.Function("OnSymbolPressed", &C::OnSymbolPressed);
    c.Function("SetCanShowHint", &C::SetCanShowHint);
    c.Function("ResetSequence", &C::ResetSequence);
    c.EventField("OnSequenceSolved");
    c.EventField("OnCorrectSymbolPressed");
    c.EventField("OnSequenceReset");
    return true;
}

std::shared_ptr<CWidget> CSequenceObject::SymbolAt(int64_t index) const
{
    if (index < 0 || index >= static_cast<int64_t>(kSlotCount))
        return nullptr;
    return m_Symbols[static_cast<size_t>(index)].Get();
}

void CSequenceObject::ConnectSymbols()
{
    ConnectSymbolClicks(m_Symbols, GetSelf());
}

void CSequenceObject::PlaceHint()
{
    MoveOntoHintPlace(*this, m_HintTarget, SymbolAt(m_CurrentSymbol));
}

void CSequenceObject::OnSymbolPressed(const SEventCallInfo& call)
{
    if (m_Resolved || !BlocksInput() || GetHeldItem())
        return;
    std::shared_ptr<CWidget> expected = SymbolAt(m_CurrentSymbol);
    const bool correct = expected && expected == call.m_Sender;
    const int64_t pressed = int64_t{m_CurrentSymbol} + 1;
    m_CurrentSymbol = pressed > INT32_MAX ? INT32_MAX : static_cast<int32_t>(pressed);
    if (correct) {
        FireActionList("OnCorrectSymbolPressed");
        if (m_CurrentSymbol == m_SymbolCount) {
            if (m_Failed) {
                m_CurrentSymbol = 0;
                m_Failed = false;
                FireActionList("OnSequenceReset");
            } else {
                m_Resolved = true;
                FireActionList("OnSequenceSolved");
            }
        }
    } else if (m_ResetAfterMistake || pressed >= m_SymbolCount) {
        m_CurrentSymbol = 0;
        m_Failed = false;
        FireActionList("OnSequenceReset");
    } else {
        // The mistake shows only at the end of the attempt.
        FireActionList("OnCorrectSymbolPressed");
        m_Failed = true;
    }
    RequestHintRefresh();
    PlaceHint();
}

void CSequenceObject::ResetSequence()
{
    if (m_Resolved || !IsActive())
        return;
    m_CurrentSymbol = 0;
    FireActionList("OnSequenceReset");
}

void CSequenceObject::OnLoad()
{
    CGameObject::OnLoad();
    ConnectSymbols();
    MoveOntoHintPlace(*this, m_HintTarget, m_CurrentSymbol < m_SymbolCount ? SymbolAt(m_CurrentSymbol) : nullptr);
}

void CSequenceObject::OnItemDropped(const std::shared_ptr<CHierarchyObject>& item)
{
    CGameObject::OnItemDropped(item);
    if (m_CurrentSymbol < m_SymbolCount)
        ClickSymbol(SymbolAt(m_CurrentSymbol));
}

bool CSequenceObject::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    return CollectHintTextKeys(fieldName, edition, keys) || CGameObject::CollectTextKeys(fieldName, edition, keys);
}

void CSequenceObject::CollectFontTexts(FontTextList& texts)
{
    CGameObject::CollectFontTexts(texts);
    AddMinorCommentFontText(m_HintText, texts);
}

// ---- a list of any length ----

KELVO_REGISTER_CLASS(CSequenceObject2, 0)

bool CSequenceObject2::DeclareClass(CClassDeclaration<CSequenceObject2>& c)
{
    using C = CSequenceObject2;
    c.Field<&C::m_Symbols>("symbols");
    c.Field<&C::m_CurrentSymbol>("current_symbol");
    c.Field<&C::m_Resolved>("resolved");
    c.Field<&C::m_CanShowHint>("Can show hint");
    c.Field<&C::m_HintText>(kHintTextField);
    c.Field<&C::m_HintTarget>("Hint target");
    c.Function("OnSymbolPressed", &C::OnSymbolPressed);
    c.Function("SetCanShowHint", &C::SetCanShowHint);
    c.EventField("OnSequenceSolved");
    c.EventField("OnCorrectSymbolPressed");
    c.EventField("OnSequenceReset");
    return true;
}

std::shared_ptr<CWidget> CSequenceObject2::SymbolAt(uint64_t index) const
{
    return index < m_Symbols.size() ? m_Symbols[static_cast<size_t>(index)].Get() : nullptr;
}

void CSequenceObject2::ConnectSymbols()
{
    ConnectSymbolClicks(m_Symbols, GetSelf());
}

void CSequenceObject2::PlaceHint()
{
    MoveOntoHintPlace(*this, m_HintTarget, SymbolAt(m_CurrentSymbol));
}

void CSequenceObject2::OnSymbolPressed(const SEventCallInfo& call)
{
    if (m_Resolved || !BlocksInput())
        return;
    std::shared_ptr<CWidget> expected = SymbolAt(m_CurrentSymbol);
    if (expected && expected == call.m_Sender) {
        ++m_CurrentSymbol;
        FireActionList("OnCorrectSymbolPressed");
        if (m_CurrentSymbol == m_Symbols.size()) {
            m_Resolved = true;
            FireActionList("OnSequenceSolved");
        }
    } else {
        m_CurrentSymbol = 0;
        FireActionList("OnSequenceReset");
    }
    RequestHintRefresh();
    PlaceHint();
}

void CSequenceObject2::OnLoad()
{
    CGameObject::OnLoad();
    ConnectSymbols();
    PlaceHint();
}

void CSequenceObject2::OnItemDropped(const std::shared_ptr<CHierarchyObject>& item)
{
    CGameObject::OnItemDropped(item);
    ClickSymbol(SymbolAt(m_CurrentSymbol));
}

bool CSequenceObject2::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    return CollectHintTextKeys(fieldName, edition, keys) || CGameObject::CollectTextKeys(fieldName, edition, keys);
}

void CSequenceObject2::CollectFontTexts(FontTextList& texts)
{
    CGameObject::CollectFontTexts(texts);
    AddMinorCommentFontText(m_HintText, texts);
}

} // namespace Kelvo
