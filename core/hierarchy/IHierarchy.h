// One loaded map as its objects and the rest of the engine see it. Loading,
// saving, cloning and class changes join this interface with their subsystems.
#pragma once

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/MapLoadResult.h"
#include "core/reflection/MeskGuid.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CChunkReader;
class CClassTypeInfo;
class IStreamReader;
class IStreamWriter;
class IXMLNode;

// Something that wants a say in a map's render passes: its target's
// RenderHook runs after the tree was numbered, before the frame is drawn.
class IHierarchyListener
{
public:
    virtual ~IHierarchyListener() = default;
    virtual std::shared_ptr<CHierarchyObject> GetTarget() const = 0;
};

class IHierarchy
{
public:
    virtual ~IHierarchy() = default;

    // Life cycle and frame.
    virtual void StartObjects() = 0;
    virtual void StopObjects() = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Update(float seconds) = 0;
    virtual void PrepareRender() = 0;
    virtual std::shared_ptr<CHierarchyObject> FindObjectAt(const vec2& point, bool ignore) = 0;

    // Creation and editing.
    virtual std::shared_ptr<CHierarchyObject> CreateObject(const std::string& name,
                                                           const std::shared_ptr<CClassTypeInfo>& type,
                                                           const std::shared_ptr<CHierarchyObject>& parent) = 0;
    virtual std::shared_ptr<CHierarchyObject> CreateObjectEx(const std::string& name, const std::string& className,
                                                             const std::shared_ptr<CHierarchyObject>& parent) = 0;
    virtual std::shared_ptr<CHierarchyObject> InsertObject(const std::string& newName, const std::string& templateName,
                                                           const std::shared_ptr<CHierarchyObject>& parent,
                                                           int32_t contentKind) = 0;
    virtual std::shared_ptr<CHierarchyObject> InsertObjectDefault(const std::string& newName,
                                                                  const std::string& templateName,
                                                                  const std::shared_ptr<CHierarchyObject>& parent) = 0;
    virtual void RemoveObjectById(const MESK_GUID& id) = 0;
    virtual void RemoveObject(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual bool MoveObject(const std::shared_ptr<CHierarchyObject>& object,
                            const std::shared_ptr<CHierarchyObject>& newParent, bool keepGlobalPosition) = 0;
    virtual void Clear() = 0;

    // Structure and lookups.
    virtual bool IsBeingDestroyed() const = 0;
    virtual std::shared_ptr<CHierarchyObject> FindObjectByPath(const std::string& path) = 0;
    virtual std::shared_ptr<CHierarchyObject> FindObjectById(const MESK_GUID& id) = 0;
    // Creates the root of an empty map.
    virtual std::shared_ptr<CHierarchyObject> GetRoot() = 0;
    virtual bool HasRoot() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::shared_ptr<IHierarchyObjectCollection> FindObjectsByType(
        const std::shared_ptr<CClassTypeInfo>& type) = 0;
    virtual bool IsOpen() const = 0;
    virtual const MESK_GUID& GetGUID() const = 0;
    virtual void DestroyObjects() = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual float GetTime() const = 0;
    virtual void RegisterName(const std::string& name) = 0;
    virtual uint32_t GetRegisteredNameCount() const = 0;
    virtual std::shared_ptr<std::vector<std::string>> GetRegisteredNames() const = 0;
    virtual uint16_t GetDefaultFlags(uint16_t& out) const = 0;
    virtual void EmptyHookA(int32_t, int32_t) = 0;
    virtual bool IsEditMode() const = 0;
    virtual void EmptyHookB(int32_t, int32_t) = 0;
    virtual bool IsPreviewMode() const = 0;
    virtual bool IsEditorHierarchy() const = 0;
    virtual float GetLastTimeStep() const = 0;
    virtual uint8_t GetLayerFlag() const = 0;
    virtual void SetLayerFlag(uint8_t layer) = 0;
    virtual bool IsLocked() const = 0;
    virtual void Lock() = 0;
    virtual std::shared_ptr<CHierarchyObject> GetFocusObject() const = 0;
    virtual bool AreObjectsStarted() const = 0;
    virtual bool IsActive() const = 0;
    // One-way: set once the map has been entered (by its logic objects), never
    // cleared and not saved; a saved map regains it as its objects load.
    virtual void SetVisited() = 0;
    virtual bool IsVisited() const = 0;

    // Listeners.
    virtual void AddListener(const std::shared_ptr<IHierarchyListener>& listener) = 0;
    virtual void RemoveListener(const std::shared_ptr<IHierarchyListener>& listener) = 0;
    virtual uint32_t PurgeListeners() = 0;
    virtual std::shared_ptr<IHierarchyListener> GetListener(uint32_t index) const = 0;

    // The project and the whole-map operations.
    virtual void SetProject(const std::shared_ptr<CHierarchyObject>& project) = 0;
    virtual std::shared_ptr<CHierarchyObject> GetProject() const = 0;
    virtual void FinishAnimations(int32_t reason) = 0;
    virtual int32_t GetFinishReason() const = 0;
    virtual const std::string& GetName() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual bool IsFinishingAnimations() const = 0;
    virtual bool CollectFontTexts(FontTextList& texts) = 0;
    virtual void RefreshRoot() = 0;
    virtual void CollectObjects(std::vector<std::shared_ptr<CHierarchyObject>>& out) = 0;
    virtual void ForwardToProject(const std::shared_ptr<CHierarchyObject>& object) = 0;

    // Map files: the source form (XML), the compiled form and the subtree
    // stream. The file saves write a temporary file and rename it over the
    // old one; saves clear the modified flag once they succeeded.
    virtual void SaveXmlArgs(const std::shared_ptr<IXMLNode>& node, const std::shared_ptr<CHierarchyObject>& object,
                             bool withChildren, int32_t unused) = 0;
    virtual void SaveXml(const std::shared_ptr<IXMLNode>& node, const std::shared_ptr<CHierarchyObject>& object,
                         bool withChildren) = 0;
    virtual bool SaveXmlFile(const std::string& path, const std::string& folder,
                             const std::shared_ptr<CHierarchyObject>& object, bool withChildren) = 0;
    virtual void SaveXmlNode(const std::shared_ptr<IXMLNode>& node) = 0;
    virtual bool SaveXmlDocument(const std::shared_ptr<IStreamWriter>& writer) = 0;
    virtual bool SaveSourceFile(const std::string& path, const std::string& folder) = 0;
    virtual bool SaveBinaryArgs(const std::shared_ptr<IStreamWriter>& writer) = 0;
    virtual bool LoadSource(const std::shared_ptr<IXMLNode>& document, const std::shared_ptr<CHierarchyObject>& parent,
                            SMapLoadResult* result) = 0;
    virtual void LoadSourceDocument(const std::shared_ptr<IXMLNode>& document,
                                    const std::shared_ptr<CHierarchyObject>& parent) = 0;
    virtual void LoadMap(const std::string& path, const std::shared_ptr<CHierarchyObject>& parent) = 0;
    virtual void LoadSourceReset(const std::shared_ptr<IXMLNode>& document, bool reset) = 0;
    virtual void LoadMapEx(const std::string& path, bool reset) = 0;
    virtual void ReloadCompiledFile(const std::string& path, bool reset) = 0;
    virtual void SaveSubtreeStream(const std::shared_ptr<IStreamWriter>& writer,
                                   const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual bool SaveBinary(const std::shared_ptr<IStreamWriter>& writer) = 0;
    virtual void ReadCompiled(CChunkReader& reader, const std::shared_ptr<CHierarchyObject>& parent) = 0;
    virtual void LoadObjectsFromMemory(const std::shared_ptr<IStreamReader>& stream,
                                       const std::shared_ptr<CHierarchyObject>& parent) = 0;
    virtual void LoadCompiled(const std::string& path, const std::shared_ptr<CHierarchyObject>& parent) = 0;
    virtual void ReloadFromMemory(const std::shared_ptr<IStreamReader>& stream, bool reset) = 0;
    virtual bool LoadObjectsFromStream(const std::shared_ptr<IStreamReader>& stream,
                                       const std::shared_ptr<CHierarchyObject>& parent, SMapLoadResult* result) = 0;
    virtual void LoadObjectsFromStreamArgs(const std::shared_ptr<IStreamReader>& stream,
                                           const std::shared_ptr<CHierarchyObject>& parent) = 0;

    // Copies of objects with their subtrees, through the stored forms; and
    // the developer dump of texts missing from the localisation.
    virtual std::shared_ptr<CHierarchyObject> CloneObject(const std::shared_ptr<CHierarchyObject>& object,
                                                          const std::shared_ptr<CHierarchyObject>& parent,
                                                          SMapLoadResult* result) = 0;
    virtual std::shared_ptr<CHierarchyObject> CloneObjectArgs(const std::shared_ptr<CHierarchyObject>& object,
                                                              const std::shared_ptr<CHierarchyObject>& parent) = 0;
    virtual std::shared_ptr<CHierarchyObject> CloneObjectDeep(const std::shared_ptr<CHierarchyObject>& object,
                                                              const std::shared_ptr<CHierarchyObject>& parent,
                                                              SMapLoadResult* result) = 0;
    virtual std::shared_ptr<CHierarchyObject> CloneObjectDeepArgs(const std::shared_ptr<CHierarchyObject>& object,
                                                                  const std::shared_ptr<CHierarchyObject>& parent) = 0;
    virtual void DumpToText(std::string& text) = 0;

    // Maintenance: replacing an object by one of another class, and the
    // clean-up with its HTML report.
    virtual std::shared_ptr<CHierarchyObject> ChangeObjectClass(const std::shared_ptr<CHierarchyObject>& object,
                                                                const std::string& className) = 0;
    virtual void ReportRemovedObjects(const std::shared_ptr<IStreamWriter>& writer) = 0;
};

class IHierarchyEx : public IHierarchy
{
public:
    // Timed twin of PrepareRender: whole milliseconds of the walk, the draw, the present.
    virtual void RenderObjects(int64_t& prepareTime, int64_t& renderTime, int64_t& presentTime) = 0;
    virtual bool AttachObject(const std::shared_ptr<CHierarchyObject>& object,
                              const std::shared_ptr<CHierarchyObject>& newParent) = 0;
    virtual bool AttachObjectUnder(const std::shared_ptr<CHierarchyObject>& object,
                                   const std::shared_ptr<CHierarchyObject>& newParent) = 0;
    virtual std::shared_ptr<CHierarchyObject> FindObjectByPathIgnoreRootCase(const std::string& path) = 0;
    virtual std::shared_ptr<IHierarchyObjectCollection> FindObjectsByClass(
        const std::shared_ptr<CHierarchyObject>& sample) = 0;
};

} // namespace Kelvo
