// The root of a cipher puzzle: it finds the cipher fields of its subtree at
// load, listens to their "OnSolved" and raises "OnSolve" whenever every
// field rests on a correct symbol. It solves all fields at once, answers
// scripts whether the cipher is solved and points the hint system at the
// cipher while it is unsolved and allowed to.
#pragma once

#include "game/objects/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CCipherRotateField;
class CCipherSlideField;
class CCipherSlideField2;

class CCipherSlideRoot : public CGameObject
{
    KELVO_DECLARE_CLASS(CCipherSlideRoot, CGameObject)

public:
    CCipherSlideRoot();
    ~CCipherSlideRoot() override;

    // Reflected. Every live field goes to its solution.
    virtual void Solve();
    // Reflected. True when every live field is correct (also with none).
    bool IsSolved();
    // Reflected. Raises "OnSolve" when solved.
    void CiphersHasBeenSolved();
    // Reflected. There is no way back.
    void SetCanShowHint() { m_CanShowHint = true; }

    size_t GetSlideFieldCount() const { return m_SlideFields.size(); }
    size_t GetRotateFieldCount() const { return m_RotateFields.size(); }
    size_t GetStripCount() const { return m_SlideFields2.size(); }

    void OnLoad() override;
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;
    bool IsUseAvailable() override;
    bool AllowsHintIndicator() override { return false; }
    const std::string& GetActionHintText() override { return m_HintText; }
    void OnItemDropped(const std::shared_ptr<CHierarchyObject>& item) override;

private:
    // Pre-order from the root itself: fields below other fields or below a
    // nested root belong here too.
    void CollectFields(const std::shared_ptr<CHierarchyObject>& object);
    template <class T>
    void Wire(const std::vector<std::weak_ptr<T>>& fields);

    // Reflected.
    std::string m_HintText;
    bool m_CanShowHint = false;

    // Run-time state: appended at every load in play, never cleared.
    std::vector<std::weak_ptr<CCipherSlideField>> m_SlideFields;
    std::vector<std::weak_ptr<CCipherRotateField>> m_RotateFields;
    std::vector<std::weak_ptr<CCipherSlideField2>> m_SlideFields2;
};

} // namespace Kelvo
