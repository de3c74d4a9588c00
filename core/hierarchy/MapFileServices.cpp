#include "core/hierarchy/MapFileServices.h"

#include "core/engine/IOManager.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/SchemaSelection.h"

namespace Kelvo {

namespace {

void LoadBelowRoot(IHierarchy& map, const std::shared_ptr<IStreamReader>& stream)
{
    if (stream)
        map.LoadObjectsFromStream(stream, map.GetRoot(), nullptr);
}

} // namespace

void InstallMapFileServices()
{
    SMeskFactories& factories = MeskFactories();
    factories.m_CreateHierarchy = [](bool forEditor) -> std::shared_ptr<IHierarchy> {
        return CHierarchy::Create(forEditor);
    };
    factories.m_CreateSchemaSelection = [] { return CSchemaSelection::Create(); };
    factories.m_CreateDropDownList = [](int32_t kind) { return CreateDropDownList(kind); };

    SHierarchyIOOperations& operations = HierarchyIOOperations();
    operations.m_LoadFile = [](const std::shared_ptr<IHierarchy>& map, const std::string& path, bool reset) {
        map->LoadMapEx(path, reset);
    };
    operations.m_LoadDocument = [](const std::shared_ptr<IHierarchy>& map,
                                   const std::shared_ptr<IXMLNode>& document,
                                   bool reset) { map->LoadSourceReset(document, reset); };
    // The second stream holds compiled objects that join the loaded map
    // below its root.
    operations.m_LoadFileAndStream = [](const std::shared_ptr<IHierarchy>& map, const std::string& path,
                                        const std::shared_ptr<IStreamReader>& stream) {
        map->LoadMapEx(path, true);
        LoadBelowRoot(*map, stream);
    };
    operations.m_LoadDocumentAndStream = [](const std::shared_ptr<IHierarchy>& map,
                                            const std::shared_ptr<IXMLNode>& document,
                                            const std::shared_ptr<IStreamReader>& stream) {
        map->LoadSourceReset(document, true);
        LoadBelowRoot(*map, stream);
    };
    operations.m_StartObjects = [](const std::shared_ptr<IHierarchy>& map) { map->StartObjects(); };
    operations.m_Save = [](const std::shared_ptr<IHierarchy>& map, const std::shared_ptr<IStreamWriter>& writer) {
        map->SaveBinaryArgs(writer);
    };
}

} // namespace Kelvo
