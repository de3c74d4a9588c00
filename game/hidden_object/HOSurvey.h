// A play-test tool for hidden-object scenes. Once its map is entered it
// moves below the HUD and takes over the item clicks of the hidden-object
// maps entered afterwards: a click opens its panel with the item's picture
// and name, and the answer button clicked is appended, with time stamps and
// the number of clicks the player needed, as one line to a CSV file in the
// working folder; only then does the item count as found. Back on the map
// where it started, it adds a scene to every hidden-object switcher whose
// map has items left but no scene left to play.
#pragma once

#include "core/reflection/MeskGuid.h"
#include "core/reflection/Reference.h"
#include "game/hidden_object/HOPlugins.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Kelvo {

class CHOItemBase;
class CHOSwitcher;
class IHierarchy;
struct SEventCallInfo;

class CHOSurvey : public CPanel, public IHOSurvey
{
    KELVO_DECLARE_CLASS(CHOSurvey, CPanel)

public:
    // How much of the project's name the log file name keeps.
    static constexpr size_t kProjectNameLength = 25;
    // The left mouse button's key code.
    static constexpr uint32_t kLeftButton = 1;

    CHOSurvey();
    ~CHOSurvey() override;

    // The reflected "ShowPanel": the sender is the clicked item.
    virtual void ShowPanel(const SEventCallInfo& info);
    // The reflected "LogSurvey": the sender is the answer button.
    virtual void LogSurvey(const SEventCallInfo& info);
    bool IsSurveyActive() override { return m_Active; }
    virtual void PrepareSurveyScenes(bool firstTime);
    // Adds a scene to the switcher when the map has items left and no
    // playable scene, except on the first time; false without a map.
    virtual bool CreateSurveyScene(const std::shared_ptr<IHierarchy>& map, bool firstTime,
                                   const std::shared_ptr<CHOSwitcher>& switcher);

    // The survey that loaded last; empty when none is.
    static std::shared_ptr<CHOSurvey> GetInstance();
    void ConnectItems();
    // The found items and all items of the map.
    static std::pair<int32_t, int32_t> CountFoundItems(const std::shared_ptr<IHierarchy>& map);
    // "SL_<name>_<time>.csv": the first 25 characters of the project's name,
    // path separators and control characters made "_", so the file stays in
    // the working folder; the time's low 32 bits, signed.
    static std::string MakeLogFileName(const std::string& projectName, int64_t time);
    // A picture's size shrunk, never enlarged, to fit the box.
    static vec2 FitPicture(const vec2& picture, const vec2& box);

    const std::string& GetLogFileName() const { return m_LogFileName; }
    int32_t GetClickCount() const { return m_ClickCount; }
    const std::string& GetSceneName() const { return m_SceneName; }
    std::shared_ptr<CHOItemBase> GetCurrentItem() const { return m_CurrentItem; }

    void Update(float seconds) override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override {}
    void OnLoad() override;

private:
    // The project's name of the map; empty without a project that names it.
    std::string MapName(const std::shared_ptr<IHierarchy>& map) const;
    double MapTime() const;

    reference_ptr<CHierarchyObject> m_ImagePanel;
    reference_ptr<CHierarchyObject> m_Label;
    reference_ptr<CHierarchyObject> m_Dialog;

    std::shared_ptr<CHOItemBase> m_CurrentItem;
    std::string m_SceneName;
    std::string m_ItemName;
    std::string m_LogFileName;
    bool m_Active = false;
    int32_t m_ClickCount = 0;
    double m_LastLogTime = 0.0;
    MESK_GUID m_StartMapId{};
};

} // namespace Kelvo
