// What the diary actions need of the diary's objects. The diary implements
// these interfaces on its classes; the actions find the classes by their
// registered names (given at each interface) and call through them.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class CHierarchyObject;
class CWidget;

// "CDiaryPageContent": a diary entry.
class IDiaryEntry
{
public:
    virtual ~IDiaryEntry() = default;
    // Unlocks the entry and the page holding it.
    virtual void Unlock() = 0;
};

// "CDiaryButton"
class IDiaryOpener
{
public:
    virtual ~IDiaryOpener() = default;
    virtual void OpenDiary() = 0;
    virtual void CloseDiary() = 0;
    // The open or the close scenario is playing.
    virtual bool IsOpenOrClosePlaying() = 0;
};

// "CDiaryObjective"
class IObjectiveTexts
{
public:
    virtual ~IObjectiveTexts() = default;
    virtual std::string GetTitle() = 0;
    virtual std::string GetDescription() = 0;
};

// The fonts a page generator draws its objective entries with; empty for a
// style or label that does not resolve.
struct SObjectiveFonts
{
    std::string m_ActiveTitle;
    std::string m_InactiveTitle;
    std::string m_AddedLabel;
    std::string m_ActiveDescription;
    std::string m_InactiveDescription;
};

// "CDiaryPageGenerator": lists the unlocked objectives.
class IObjectiveList
{
public:
    virtual ~IObjectiveList() = default;
    // Lists the objective once; a listed one stays as it is.
    virtual void UnlockObjective(const std::shared_ptr<CHierarchyObject>& objective) = 0;
    // Marks a listed objective done; leaves an unlisted one alone.
    virtual void CompleteObjective(const std::shared_ptr<CHierarchyObject>& objective) = 0;
    virtual SObjectiveFonts GetObjectiveFonts() = 0;
};

// "CDiaryTab"
class IDiaryTabPages
{
public:
    virtual ~IDiaryTabPages() = default;
    // Shows this tab and hides its diary's other tabs.
    virtual void ShowInDiary() = 0;
    virtual void SwitchPages() = 0;
    virtual bool HasNextPage() = 0;
    virtual void ShowNextPage() = 0;
    virtual bool HasPreviousPage() = 0;
    virtual void ShowPreviousPage() = 0;
};

// "CDiary"
class IDiaryButtonOwner
{
public:
    virtual ~IDiaryButtonOwner() = default;
    // Empty when its button does not resolve.
    virtual std::shared_ptr<CWidget> GetDiaryButton() = 0;
};

} // namespace Kelvo
