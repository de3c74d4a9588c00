// A riddle drawn from the word riddles connected to the minigame: its
// description shows in a label and its answer is spelt on letter labels,
// each cycling four candidate letters on a click. A share of the letters is
// revealed and locked; the riddle is solved when every other letter of the
// word shows its correct candidate. The word is dealt at the first start and
// kept through loads and entries.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Label.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class ILocaleSystem;
struct SEventCallInfo;

class CRiddleLetter : public CLabel
{
    KELVO_DECLARE_CLASS(CRiddleLetter, CLabel)

public:
    static constexpr size_t kCandidates = 4;

    // Unlocked, index 0, no candidates; the shown text stays.
    void ClearLetters();
    const std::string& GetCandidate(size_t index) const { return m_Letters[index % kCandidates]; }
    void SetCandidate(size_t index, const std::string& letter) { m_Letters[index % kCandidates] = letter; }
    int32_t GetIndex() const { return m_Index; }
    // Shows the candidate of the index (taken modulo the four).
    void ShowCandidate(int32_t index);
    bool IsLocked() const { return m_Locked; }
    void SetLocked(bool locked) { m_Locked = locked; }
    // Shows its correct letter.
    bool ShowsCorrectLetter() const;
    // Some candidate differs from the correct one.
    bool CanShowWrongLetter() const;

    // A locked letter takes no click at all; others show the next candidate
    // that looks different.
    void OnClick(int32_t kind, const vec2& position) override;

private:
    template <size_t I>
    static std::string* LetterField(CRttiClass* object);

    std::array<std::string, kCandidates> m_Letters;
    int32_t m_Index = 0;
    bool m_Locked = false;
};

// Data only: the riddle's keys, fonts and the share revealed.
class CWordRiddle : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CWordRiddle, CHierarchyObject)

public:
    const std::string& GetDescription() const { return m_Description; }
    const std::string& GetDescriptionFont() const { return m_DescriptionFont; }
    const std::string& GetAnswer() const { return m_Answer; }
    const std::string& GetAnswerFont() const { return m_AnswerFont; }
    int32_t GetPercent() const { return m_Percent; }
    bool StartsFromFirst() const { return m_StartFromFirst; }

    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;

private:
    std::string m_Description;
    std::string m_DescriptionFont = "DEFAULT";
    std::string m_Answer;
    std::string m_AnswerFont = "DEFAULT";
    int32_t m_Percent = 0;
    bool m_StartFromFirst = true;
};

class CRiddleMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CRiddleMinigame, CBaseMinigame)

public:
    // Connected to the "OnClick" of the word's letters.
    virtual void OnLabelClicked(const SEventCallInfo& call);
    // Every letter of the word shows its correct candidate; true without letters.
    bool IsWordSolved() const;
    // How many of the answer's letters are revealed at the start.
    static int32_t RevealedCount(int32_t percent, int32_t letters);

    const std::vector<reference_ptr<CRiddleLetter>>& GetLetters() const { return m_Letters; }

    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    // Appends every letter of the subtree, the object first.
    static void CollectRiddleLettersInTree(const std::shared_ptr<CHierarchyObject>& object,
                                           std::vector<reference_ptr<CRiddleLetter>>& letters);
    // The letters that spell the current word: those shown.
    std::vector<std::shared_ptr<CRiddleLetter>> WordLetters() const;
    // Its "OnClick" reaches the riddle and nothing else.
    void WireLetter(const std::shared_ptr<CRiddleLetter>& letter);
    // A later start with the word of an earlier one still spelt by the
    // letters, in the current language, of one of the riddles: the letters
    // are kept and wired again.
    bool ResumesDealtWord(const std::vector<std::shared_ptr<CHierarchyObject>>& riddles, ILocaleSystem* locale);
    // A random candidate on each unlocked letter.
    static void RerollUnlocked(const std::vector<std::shared_ptr<CRiddleLetter>>& letters);
    std::vector<std::shared_ptr<CRiddleLetter>> AllLetters() const;

    reference_ptr<CHierarchyObject> m_LettersRoot;
    reference_ptr<CLabel> m_DescriptionLabel;
    color m_LockColor{0.0f, 0.0f, 0.0f, 0.0f};
    color m_NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_DisableLettersOnFinish = true;
    std::string m_LetterClickSound;
    std::vector<reference_ptr<CRiddleLetter>> m_Letters;
};

} // namespace Kelvo
