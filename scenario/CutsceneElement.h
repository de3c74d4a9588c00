// What a cut-scene invoker drives for one step: a movie panel, a scenario or
// both. Made anew for each use from the step's action; it keeps no state of
// its own beyond the three things it was made with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CHierarchyObject;
class CPanel;
class CRttiClass;
class CScenario;

class CCutsceneElement
{
public:
    CCutsceneElement(std::shared_ptr<CPanel> panel, std::shared_ptr<CScenario> scenario, bool fullScreen);
    virtual ~CCutsceneElement();

    // The panel and the scenario, whichever exist.
    virtual void Play();
    // The end of the step is the panel's "OnEnd" when there is a panel, else the scenario's.
    virtual bool ConnectOnEnd(const std::shared_ptr<CRttiClass>& target, const std::string& function);
    virtual bool DisconnectOnEnd(const std::shared_ptr<CRttiClass>& target, const std::string& function);
    // The panel's answer when it plays, else the scenario's.
    virtual bool IsPlaying();
    // Winds both to their end, so their end state applies.
    virtual void Finish();
    virtual void SetLooped(bool looped);
    // The panel's "Looped" when it is set, else the scenario's auto loop.
    virtual bool IsLooped();
    // The render key above which nothing needs drawing: only a full-screen
    // panel shown in its tree and (nearly) opaque covers the screen.
    virtual bool GetCoverKey(int32_t& layer, int32_t& index);

    const std::shared_ptr<CPanel>& GetPanel() const { return m_Panel; }
    const std::shared_ptr<CScenario>& GetScenario() const { return m_Scenario; }
    bool IsFullScreen() const { return m_FullScreen; }
    // The object whose "OnEnd" ends the step; empty without either.
    std::shared_ptr<CHierarchyObject> EndSource() const;

private:
    std::shared_ptr<CPanel> m_Panel;
    std::shared_ptr<CScenario> m_Scenario;
    bool m_FullScreen = false;
};

} // namespace Kelvo
