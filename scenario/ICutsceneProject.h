// What cut-scenes ask of the game project that owns their map. The project
// class implements it; without such a project those steps are left out.
#pragma once

namespace Kelvo {

class ICutsceneProject
{
public:
    virtual ~ICutsceneProject() = default;
    // Asked when a cut-scene has ended, unless the invoker skips it.
    virtual void RequestAutoSave() = 0;
    // The width the game is designed for; a cut-scene covers it.
    virtual float GetNativeWidth() const = 0;
    // Passed on to the application running the project.
    virtual void OnCutsceneStarted() = 0;
    virtual void OnCutsceneEnded() = 0;
};

} // namespace Kelvo
