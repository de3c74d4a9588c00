// The pages of a diary tab and the pieces of a page that become readable one
// by one. Both start locked and hidden in play; unlocking a content shows it
// and unlocks its page, which shows itself and hands itself to its tab. The
// unlocked state is a declared field, so saves keep it, and loading shows
// exactly what is unlocked.
#pragma once

#include "logic/actions/DiaryTargets.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class CDiaryTab;

class CDiaryPage : public CWidget
{
    KELVO_DECLARE_CLASS(CDiaryPage, CWidget)

public:
    CDiaryPage();
    ~CDiaryPage() override;

    // The unlocking object is not used beyond the call.
    virtual void Unlock(const std::shared_ptr<CHierarchyObject>& unlockedBy);
    virtual bool IsUnlocked() const { return m_Unlocked; }
    virtual void SetPageNumber(int32_t number);
    virtual int32_t GetPageNumber() const { return m_PageNumber; }

    // The nearest tab above the page; empty when there is none.
    std::shared_ptr<CDiaryTab> FindTab() const;
    // Asks the tab to make this page current.
    void ShowInTab();

    void OnLoad() override;

private:
    bool m_Unlocked = false;
    int32_t m_PageNumber = -1;
};

class CDiaryPageContent : public CWidget, public IDiaryEntry
{
    KELVO_DECLARE_CLASS(CDiaryPageContent, CWidget)

public:
    CDiaryPageContent();
    ~CDiaryPageContent() override;

    // Unlocks and shows the content, then unlocks its page; repeated in full
    // on an unlocked content.
    void Unlock() override;
    virtual bool IsUnlocked() const { return m_Unlocked; }

    std::shared_ptr<CDiaryPage> FindPage() const;

    void OnLoad() override;

private:
    bool m_Unlocked = false;
};

// Sets a bool field through the object's own property, so that the change is
// notified as an edit would be.
void SetBoolThroughProperty(CHierarchyObject& object, const char* name, bool value);

// The nearest ancestor of class T; empty when there is none.
template <class T>
std::shared_ptr<T> FindAncestorOfClass(const CHierarchyObject& object)
{
    for (std::shared_ptr<CHierarchyObject> parent = object.GetParent(); parent; parent = parent->GetParent())
        if (parent->IsKindOfType(T::GetStaticTypeInfo()))
            return std::static_pointer_cast<T>(parent);
    return {};
}

} // namespace Kelvo
