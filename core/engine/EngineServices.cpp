#include "core/engine/EngineServices.h"

#include "core/engine/CurveManager.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/IOManager.h"
#include "core/engine/LocaleSystem.h"
#include "core/engine/interface/MeskServices.h"
#include "core/engine/PortingManager.h"
#include "core/engine/XMLNodeEx.h"
#include "core/engine/XMLSaxParser.h"
#include "game/project/interface/IProfileManager.h"

namespace Kelvo {

void InstallEngineServices()
{
    SMeskFactories& factories = MeskFactories();
    factories.m_LoadXMLNode = [](std::shared_ptr<IStreamReader> stream) -> std::shared_ptr<IXMLNode> {
        auto document = std::make_shared<CXMLNodeEx>();
        document->Load(stream, 0);
        return document;
    };
    factories.m_CreateXMLNode = []() -> std::shared_ptr<IXMLNode> { return std::make_shared<CXMLNodeEx>(); };
    factories.m_OpenXMLParser = [](std::shared_ptr<IStreamReader> stream) -> std::shared_ptr<CXMLSaxParser> {
        auto parser = std::make_shared<CXMLSaxParser>();
        return parser->Open(stream, 0) ? parser : nullptr;
    };
    // Both ask the core of the moment: the manager may outlive this one.
    factories.m_CreatePortingManager = []() -> std::shared_ptr<IPortingManager> {
        return std::make_shared<CPortingManager>(
            [] {
                IMesk* core = GetMeskInstance();
                return core ? core->GetDeviceTypeInfo() : nullptr;
            },
            [] {
                IMesk* core = GetMeskInstance();
                std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
                std::shared_ptr<IProfile> profile = profiles ? profiles->GetActiveProfile() : nullptr;
                return profile && profile->IsLeftHandedMode();
            });
    };

    SEngineHooks& hooks = EngineHooks();
    hooks.m_CreateIOManager = [] { return CIOManager::GetInstance(); };
    hooks.m_CreateCurveManager = [] { return CCurveManager::GetInstance(); };
    hooks.m_CreateLocaleSystem = []() -> std::shared_ptr<ILocaleSystem> { return CLocaleSystem::Create(); };
}

} // namespace Kelvo
