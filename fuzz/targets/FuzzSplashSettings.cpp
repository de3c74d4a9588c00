#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/JSONManager.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "scenario/SplashScreen.h"

namespace Kelvo::Fuzz {

// game.json is read only from its file, so the bytes become one. Its
// "splashscreen" pictures are read as the splash screen reads them, then
// played by one in a map for a few seconds, with clicks that skip.
int FuzzSplashSettings(const uint8_t* data, size_t size)
{
    CTempInputFile file(data, size, ".json");
    auto variables = std::make_shared<CJSONManager>([] { return std::string("en"); }, file.GetPath());
    ReadSplashDefinitions(variables.get());

    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    const std::shared_ptr<IJSONManager> previous = MeskServices().m_JSONManager;
    MeskServices().m_JSONManager = variables;
    const auto splash =
        std::dynamic_pointer_cast<CSplashScreen>(map->CreateObjectEx("Splash", "CSplashScreen", map->GetRoot()));
    if (splash) {
        splash->SetWidth(1024.0f);
        splash->SetHeight(768.0f);
        splash->OnLoad();
        map->Activate();
        for (int frame = 0; frame < 120; ++frame) {
            map->Update(1.0f / 30.0f);
            if (frame % 25 == 10)
                splash->OnClick(0, {});
        }
        map->Deactivate();
    }
    MeskServices().m_JSONManager = previous;
    map->Clear();
    return 0;
}

} // namespace Kelvo::Fuzz
