#include "minigames/library/collection_a/RiddleMinigame.h"

#include "core/base/Random.h"
#include "core/base/Utf8.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/EventCallInfo.h"
#include "minigames/framework/SoundFileFilter.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

const char* const kRiddlesField = "Riddles";
const char* const kDescriptionField = "Riddle Description";
const char* const kAnswerField = "Riddle Answer";

std::shared_ptr<CDropDownList> WordRiddleChoices()
{
    return ClassNameChoices("CWordRiddle");
}

char FirstByte(const std::string& text)
{
    return text.empty() ? '\0' : text.front();
}

} // namespace

// ---- the letter ----

KELVO_REGISTER_CLASS(CRiddleLetter, 0)

template <size_t I>
std::string* CRiddleLetter::LetterField(CRttiClass* object)
{
    return &static_cast<CRiddleLetter*>(object)->m_Letters[I];
}

bool CRiddleLetter::DeclareClass(CClassDeclaration<CRiddleLetter>& c)
{
    using C = CRiddleLetter;
    c.Field<&C::LetterField<0>>("Letter0");
    c.Field<&C::LetterField<1>>("Letter1");
    c.Field<&C::LetterField<2>>("Letter2");
    c.Field<&C::LetterField<3>>("Letter3");
    c.Field<&C::m_Index>("Index");
    c.Field<&C::m_Locked>("Locked");
    return true;
}

void CRiddleLetter::ClearLetters()
{
    m_Locked = false;
    m_Index = 0;
    m_Letters.fill(std::string());
}

void CRiddleLetter::ShowCandidate(int32_t index)
{
    const int32_t count = static_cast<int32_t>(kCandidates);
    m_Index = ((index % count) + count) % count;
    SetText(m_Letters[static_cast<size_t>(m_Index)]);
}

bool CRiddleLetter::ShowsCorrectLetter() const
{
    return m_Locked || m_Index == 0 || GetCandidate(static_cast<size_t>(std::max(m_Index, 0))) == m_Letters[0];
}

bool CRiddleLetter::CanShowWrongLetter() const
{
    return std::any_of(m_Letters.begin() + 1, m_Letters.end(),
                       [this](const std::string& letter) { return letter != m_Letters[0]; });
}

void CRiddleLetter::OnClick(int32_t kind, const vec2& position)
{
    if (m_Locked)
        return;
    const size_t old = static_cast<size_t>(std::max(m_Index, 0)) % kCandidates;
    size_t next = (old + 1) % kCandidates;
    // A next candidate that looks like the shown one is passed over.
    if (FirstByte(m_Letters[next]) == FirstByte(m_Letters[old])) {
        for (size_t step = 1; step < kCandidates; ++step) {
            const size_t candidate = (next + step) % kCandidates;
            if (FirstByte(m_Letters[candidate]) != FirstByte(m_Letters[next])) {
                next = candidate;
                break;
            }
        }
    }
    ShowCandidate(static_cast<int32_t>(next));
    CLabel::OnClick(kind, position);
}

// ---- the riddle ----

KELVO_REGISTER_CLASS(CWordRiddle, CLASS_FLAG_COMPONENT)

bool CWordRiddle::DeclareClass(CClassDeclaration<CWordRiddle>& c)
{
    using C = CWordRiddle;
    c.Field<&C::m_Description>(kDescriptionField);
    c.Field<&C::m_DescriptionFont>("Riddle Description Font");
    c.Field<&C::m_Answer>(kAnswerField);
    c.Field<&C::m_AnswerFont>("Riddle Answer Font");
    c.Field<&C::m_Percent>("Percent");
    c.Field<&C::m_StartFromFirst>("Start From First");
    return true;
}

bool CWordRiddle::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    if (fieldName == kDescriptionField) {
        keys.push_back(m_DescriptionFont);
        return true;
    }
    if (fieldName == kAnswerField) {
        keys.push_back(m_AnswerFont);
        return true;
    }
    return CHierarchyObject::CollectTextKeys(fieldName, edition, keys);
}

void CWordRiddle::CollectFontTexts(FontTextList& texts)
{
    CHierarchyObject::CollectFontTexts(texts);
    texts.emplace_back(m_DescriptionFont, m_Description);
    texts.emplace_back(m_AnswerFont, m_Answer);
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CRiddleMinigame, 0)

bool CRiddleMinigame::DeclareClass(CClassDeclaration<CRiddleMinigame>& c)
{
    using C = CRiddleMinigame;
    c.Field<&C::m_LettersRoot>("Letters Root");
    c.Field<&C::m_DescriptionLabel>("Description Label");
    c.Field<&C::m_LockColor>("Lock Color");
    c.Field<&C::m_NormalColor>("Normal Color");
    c.Field<&C::m_DisableLettersOnFinish>("Disable Letters On Finish");
    c.Field<&C::m_LetterClickSound>("Letter Click Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_Letters>("Letters");
    // The riddles to draw from; the editor offers word riddles for it.
    SetFieldTag(c.Type()->AddField(SetFieldFlags(CreateEventField(kRiddlesField, kRiddlesField), FIELD_FLAG_EVENT)),
                reinterpret_cast<uintptr_t>(&WordRiddleChoices));
    c.Function("OnLabelClicked", &C::OnLabelClicked);
    return true;
}

void CRiddleMinigame::CollectRiddleLettersInTree(const std::shared_ptr<CHierarchyObject>& object,
                                                 std::vector<reference_ptr<CRiddleLetter>>& letters)
{
    if (!object)
        return;
    if (auto letter = std::dynamic_pointer_cast<CRiddleLetter>(object))
        letters.emplace_back(letter);
    for (int i = 0; i < object->GetChildCount(); ++i)
        CollectRiddleLettersInTree(object->GetChild(i), letters);
}

int32_t CRiddleMinigame::RevealedCount(int32_t percent, int32_t letters)
{
    // The share per percent is the single-precision 0.01, the product wide:
    // 50 percent of 6 letters reveals 2, not 3.
    const long double share =
        static_cast<long double>(std::clamp(percent, 0, 100)) * static_cast<long double>(0.01f) * letters;
    const int32_t count = static_cast<int32_t>(std::trunc(share));
    return std::min(count, letters - 1);
}

std::vector<std::shared_ptr<CRiddleLetter>> CRiddleMinigame::AllLetters() const
{
    std::vector<std::shared_ptr<CRiddleLetter>> letters;
    for (const reference_ptr<CRiddleLetter>& entry : m_Letters)
        if (std::shared_ptr<CRiddleLetter> letter = entry.Get())
            letters.push_back(letter);
    return letters;
}

std::vector<std::shared_ptr<CRiddleLetter>> CRiddleMinigame::WordLetters() const
{
    std::vector<std::shared_ptr<CRiddleLetter>> letters = AllLetters();
    // Leftovers of a longer word stay hidden and out of the test.
    letters.erase(std::remove_if(letters.begin(), letters.end(),
                                 [](const auto& letter) { return !letter->IsVisibleFlagSet(); }),
                  letters.end());
    return letters;
}

bool CRiddleMinigame::IsWordSolved() const
{
    const std::vector<std::shared_ptr<CRiddleLetter>> letters = WordLetters();
    return std::all_of(letters.begin(), letters.end(), [](const auto& letter) { return letter->ShowsCorrectLetter(); });
}

void CRiddleMinigame::RerollUnlocked(const std::vector<std::shared_ptr<CRiddleLetter>>& letters)
{
    for (const std::shared_ptr<CRiddleLetter>& letter : letters)
        if (!letter->IsLocked())
            letter->ShowCandidate(NextRandom() % static_cast<int32_t>(CRiddleLetter::kCandidates));
}

void CRiddleMinigame::WireLetter(const std::shared_ptr<CRiddleLetter>& letter)
{
    letter->RemoveTrigger("OnClick");
    letter->ConnectTriggerOnce("OnClick", GetSelf(), "OnLabelClicked");
}

bool CRiddleMinigame::ResumesDealtWord(const std::vector<std::shared_ptr<CHierarchyObject>>& riddles,
                                       ILocaleSystem* locale)
{
    const std::vector<std::shared_ptr<CRiddleLetter>> letters = WordLetters();
    if (IsFirstTimeStarted() || letters.empty() || !locale)
        return false;
    std::string word;
    for (const std::shared_ptr<CRiddleLetter>& letter : letters)
        word += letter->GetCandidate(0);
    // Still a word of the riddles in the current language: a language
    // changed since the deal deals it anew.
    const bool spelt = std::any_of(riddles.begin(), riddles.end(), [&](const auto& object) {
        auto riddle = std::dynamic_pointer_cast<CWordRiddle>(object);
        std::string answer;
        return riddle && locale->GetText(riddle->GetAnswer().c_str(), answer) && answer == word;
    });
    if (!spelt)
        return false;
    for (const std::shared_ptr<CRiddleLetter>& letter : letters)
        WireLetter(letter);
    return true;
}

void CRiddleMinigame::OnMinigameStart()
{
    auto found = FindObjectsByNamePrefix(GetSelf(), GetTypeInfo()->FindField(kRiddlesField, kRiddlesField));
    const std::vector<std::shared_ptr<CHierarchyObject>>& riddles = found->GetObjects();
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ILocaleSystem> locale = core ? core->GetLocaleSystem() : nullptr;
    // A room that stops its minigame on leave starts it again at every entry
    // and after a load: the word dealt at the first start stays as the
    // player left it.
    if (ResumesDealtWord(riddles, locale.get()))
        return;
    m_Letters.clear();
    if (riddles.empty())
        return;
    auto riddle = std::dynamic_pointer_cast<CWordRiddle>(riddles[static_cast<size_t>(NextRandom()) % riddles.size()]);
    if (!riddle)
        return;
    std::string answer;
    if (locale)
        locale->GetText(riddle->GetAnswer().c_str(), answer);
    const int32_t length = Utf8Length(answer);
    if (length <= 0)
        return;
    std::shared_ptr<CHierarchyObject> root = m_LettersRoot.Get();
    if (!root)
        return;
    CollectRiddleLettersInTree(root, m_Letters);
    const std::vector<std::shared_ptr<CRiddleLetter>> labels = AllLetters();
    if (labels.size() < static_cast<size_t>(length))
        return;
    if (std::shared_ptr<CLabel> description = m_DescriptionLabel.Get()) {
        description->SetFontName(riddle->GetDescriptionFont());
        description->SetTextKey(riddle->GetDescription());
    }

    std::vector<bool> revealed(static_cast<size_t>(length), false);
    const int32_t toReveal = RevealedCount(riddle->GetPercent(), length);
    int32_t revealedCount = 0;
    if (toReveal > 0 && riddle->StartsFromFirst()) {
        revealed[0] = true;
        ++revealedCount;
    }
    while (revealedCount < toReveal) {
        const size_t position = static_cast<size_t>(NextRandom() % length);
        if (!revealed[position]) {
            revealed[position] = true;
            ++revealedCount;
        }
    }

    for (const std::shared_ptr<CRiddleLetter>& label : labels)
        label->SetVisible(false);
    const size_t offset = (labels.size() - static_cast<size_t>(length)) / 2;
    std::vector<std::shared_ptr<CRiddleLetter>> open;
    for (int32_t p = 0; p < length; ++p) {
        const std::shared_ptr<CRiddleLetter>& label = labels[offset + static_cast<size_t>(p)];
        label->SetFontName(riddle->GetAnswerFont());
        label->SetVisible(true);
        label->ClearLetters();
        WireLetter(label);
        // Candidate 0 is the right letter, the other three any of the answer.
        label->SetCandidate(0, Utf8Substr(answer, p, 1));
        for (size_t i = 1; i < CRiddleLetter::kCandidates; ++i)
            label->SetCandidate(i, Utf8Substr(answer, NextRandom() % length, 1));
        if (revealed[static_cast<size_t>(p)]) {
            label->SetLocked(true);
            label->ShowCandidate(0);
            label->SetColor(m_LockColor);
        } else {
            label->ShowCandidate(NextRandom() % static_cast<int32_t>(CRiddleLetter::kCandidates));
            label->SetColor(m_NormalColor);
            open.push_back(label);
        }
    }
    // The riddle must not start solved, as long as a letter can look wrong.
    while (IsWordSolved() &&
           std::any_of(open.begin(), open.end(), [](const auto& label) { return label->CanShowWrongLetter(); }))
        RerollUnlocked(open);
}

void CRiddleMinigame::OnLabelClicked(const SEventCallInfo&)
{
    if (!IsActive())
        return;
    if (!m_LetterClickSound.empty())
        PlaySoundByName(m_LetterClickSound);
    if (!IsWordSolved())
        return;
    if (m_DisableLettersOnFinish)
        for (const std::shared_ptr<CRiddleLetter>& letter : AllLetters())
            letter->SetNoInput(true);
    FinishMinigame();
}

void CRiddleMinigame::PerformSkip()
{
    for (const std::shared_ptr<CRiddleLetter>& letter : AllLetters())
        letter->ShowCandidate(0);
    FinishMinigame();
}

void CRiddleMinigame::ResetMinigame()
{
    RerollUnlocked(AllLetters());
}

} // namespace Kelvo
