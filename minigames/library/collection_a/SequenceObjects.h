// Two game objects that make any clickable widgets a combination lock: the
// symbols' clicks are counted against a fixed order, scripts hear of right
// presses, resets and the solution, and the object moves onto the next
// symbol so that the hint system points there. The first has ten slots and
// can hide a mistake until the end of an attempt; the second takes a list
// of any length and resets at the first mistake.
#pragma once

#include "core/reflection/Reference.h"
#include "game/objects/GameObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CWidget;
struct SEventCallInfo;

class CSequenceObject : public CGameObject
{
    KELVO_DECLARE_CLASS(CSequenceObject, CGameObject)

public:
    static constexpr size_t kSlotCount = 10;

    void OnSymbolPressed(const SEventCallInfo& call);
    void SetCanShowHint() { m_CanShowHint = true; }
    void ResetSequence();

    int32_t GetCurrentSymbol() const { return m_CurrentSymbol; }
    bool IsResolved() const { return m_Resolved; }
    bool IsFailed() const { return m_Failed; }

    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;
    void OnLoad() override;
    bool IsUseAvailable() override { return m_CanShowHint && !m_Resolved; }
    const std::string& GetActionHintText() override { return m_HintText; }
    void OnItemDropped(const std::shared_ptr<CHierarchyObject>& item) override;

private:
    template <size_t I>
    static reference_ptr<CWidget>* SymbolField(CRttiClass* object);
    // The slot's widget; empty past the slots or when it does not resolve.
    std::shared_ptr<CWidget> SymbolAt(int64_t index) const;
    void ConnectSymbols();
    void PlaceHint();

    std::array<reference_ptr<CWidget>, kSlotCount> m_Symbols;
    int32_t m_SymbolCount = 10;
    bool m_ResetAfterMistake = true;
    int32_t m_CurrentSymbol = 0;
    bool m_Resolved = false;
    bool m_Failed = false;
    bool m_CanShowHint = false;
    std::string m_HintText;
    reference_ptr<CHierarchyObject2D> m_HintTarget;
};

class CSequenceObject2 : public CGameObject
{
    KELVO_DECLARE_CLASS(CSequenceObject2, CGameObject)

public:
    void OnSymbolPressed(const SEventCallInfo& call);
    void SetCanShowHint() { m_CanShowHint = true; }

    uint32_t GetCurrentSymbol() const { return m_CurrentSymbol; }
    bool IsResolved() const { return m_Resolved; }

    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;
    void OnLoad() override;
    bool IsUseAvailable() override { return m_CanShowHint && !m_Resolved; }
    const std::string& GetActionHintText() override { return m_HintText; }
    void OnItemDropped(const std::shared_ptr<CHierarchyObject>& item) override;

private:
    std::shared_ptr<CWidget> SymbolAt(uint64_t index) const;
    void ConnectSymbols();
    void PlaceHint();

    std::vector<reference_ptr<CWidget>> m_Symbols;
    uint32_t m_CurrentSymbol = 0;
    bool m_Resolved = false;
    bool m_CanShowHint = false;
    std::string m_HintText;
    reference_ptr<CHierarchyObject2D> m_HintTarget;
};

} // namespace Kelvo
