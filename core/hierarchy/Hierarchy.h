// One loaded map: the tree under its root, the map-wide state, the lookups,
// tree edits, the modal stack, the life cycle and the render passes.
//
// The map refers to itself only weakly: whoever is done with a map calls
// Clear, which destroys every object and so breaks the object-to-map links;
// destroying a map that is still open clears it.
#pragma once

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/MeskGuid.h"

#include <functional>
#include <map>
#include <utility>

namespace Kelvo {

class CChildNameIndex;
class CChunkWriter;
class CIdReservation;
class CReservedIds;
class IWidgetHook;

class CHierarchy : public IHierarchyEx
{
public:
    explicit CHierarchy(bool forEditor);
    ~CHierarchy() override;
    CHierarchy(const CHierarchy&) = delete;
    CHierarchy& operator=(const CHierarchy&) = delete;

    // A new map owned by the returned pointer, with its self reference set. The
    // loads of a map for the editor do not prefer the compiled form and keep
    // editor-only objects.
    static std::shared_ptr<CHierarchy> Create(bool forEditor);
    void SetSelfReference(const std::shared_ptr<IHierarchy>& self);

    // Life cycle and frame.
    void StartObjects() override;
    void StopObjects() override;
    void Activate() override;
    void Deactivate() override;
    void Update(float seconds) override;
    void PrepareRender() override;
    void RenderObjects(int64_t& prepareTime, int64_t& renderTime, int64_t& presentTime) override;
    std::shared_ptr<CHierarchyObject> FindObjectAt(const vec2& point, bool ignore) override;
    void FinishAnimations(int32_t reason) override;
    bool CollectFontTexts(FontTextList& texts) override;
    void DestroyObjects() override;
    void Clear() override;

    // Creation and editing.
    std::shared_ptr<CHierarchyObject> CreateObject(const std::string& name,
                                                   const std::shared_ptr<CClassTypeInfo>& type,
                                                   const std::shared_ptr<CHierarchyObject>& parent) override;
    std::shared_ptr<CHierarchyObject> CreateObjectEx(const std::string& name, const std::string& className,
                                                     const std::shared_ptr<CHierarchyObject>& parent) override;
    std::shared_ptr<CHierarchyObject> InsertObject(const std::string& newName, const std::string& templateName,
                                                   const std::shared_ptr<CHierarchyObject>& parent,
                                                   int32_t contentKind) override;
    std::shared_ptr<CHierarchyObject> InsertObjectDefault(const std::string& newName, const std::string& templateName,
                                                          const std::shared_ptr<CHierarchyObject>& parent) override;
    void RemoveObjectById(const MESK_GUID& id) override;
    void RemoveObject(const std::shared_ptr<CHierarchyObject>& object) override;
    bool MoveObject(const std::shared_ptr<CHierarchyObject>& object, const std::shared_ptr<CHierarchyObject>& newParent,
                    bool keepGlobalPosition) override;
    bool AttachObject(const std::shared_ptr<CHierarchyObject>& object,
                      const std::shared_ptr<CHierarchyObject>& newParent) override;
    bool AttachObjectUnder(const std::shared_ptr<CHierarchyObject>& object,
                           const std::shared_ptr<CHierarchyObject>& newParent) override;

    // Structure and lookups.
    bool IsBeingDestroyed() const override { return m_BeingDestroyed; }
    std::shared_ptr<CHierarchyObject> FindObjectByPath(const std::string& path) override;
    std::shared_ptr<CHierarchyObject> FindObjectByPathIgnoreRootCase(const std::string& path) override;
    std::shared_ptr<CHierarchyObject> FindObjectById(const MESK_GUID& id) override;
    std::shared_ptr<CHierarchyObject> GetRoot() override;
    bool HasRoot() const override { return m_Root != nullptr; }
    bool IsEmpty() const override { return m_Root == nullptr; }
    std::shared_ptr<IHierarchyObjectCollection> FindObjectsByType(const std::shared_ptr<CClassTypeInfo>& type) override;
    std::shared_ptr<IHierarchyObjectCollection> FindObjectsByClass(
        const std::shared_ptr<CHierarchyObject>& sample) override;
    void CollectObjects(std::vector<std::shared_ptr<CHierarchyObject>>& out) override;

    // Map state.
    bool IsOpen() const override { return m_Open; }
    const MESK_GUID& GetGUID() const override { return m_Id; }
    bool IsModified() const override { return m_Modified; }
    void SetModified(bool modified) override { m_Modified = modified; }
    float GetTime() const override { return m_Time; }
    float GetLastTimeStep() const override { return m_LastStep; }
    void RegisterName(const std::string& name) override;
    uint32_t GetRegisteredNameCount() const override { return static_cast<uint32_t>(m_RegisteredNames.size()); }
    std::shared_ptr<std::vector<std::string>> GetRegisteredNames() const override;
    uint16_t GetDefaultFlags(uint16_t& out) const override { return out = 0; }
    void EmptyHookA(int32_t, int32_t) override {}
    bool IsEditMode() const override { return false; }
    void EmptyHookB(int32_t, int32_t) override {}
    bool IsPreviewMode() const override { return false; }
    bool IsEditorHierarchy() const override { return m_Editor; }
    uint8_t GetLayerFlag() const override { return m_Layer; }
    void SetLayerFlag(uint8_t layer) override { m_Layer = layer; }
    bool IsLocked() const override { return m_Locked; }
    void Lock() override { m_Locked = true; }
    std::shared_ptr<CHierarchyObject> GetFocusObject() const override { return m_Focus.lock(); }
    bool AreObjectsStarted() const override { return m_ObjectsStarted; }
    bool IsActive() const override { return m_Active; }
    void SetVisited() override { m_Visited = true; }
    bool IsVisited() const override { return m_Visited; }
    int32_t GetFinishReason() const override { return m_FinishReason; }
    bool IsFinishingAnimations() const override { return m_FinishingAnimations; }
    const std::string& GetName() const override { return m_Name; }
    void SetName(const std::string& name) override { m_Name = name; }
    void SetProject(const std::shared_ptr<CHierarchyObject>& project) override { m_Project = project; }
    std::shared_ptr<CHierarchyObject> GetProject() const override { return m_Project.lock(); }
    void ForwardToProject(const std::shared_ptr<CHierarchyObject>& object) override;
    void RefreshRoot() override;

    // Listeners.
    void AddListener(const std::shared_ptr<IHierarchyListener>& listener) override;
    void RemoveListener(const std::shared_ptr<IHierarchyListener>& listener) override;
    uint32_t PurgeListeners() override;
    std::shared_ptr<IHierarchyListener> GetListener(uint32_t index) const override;

    // The modal stack: dialogs shown modally, the top one last.
    void PushModal(const std::shared_ptr<CHierarchyObject>& object, float fadeInTime);
    void RemoveModal(const std::shared_ptr<CHierarchyObject>& object);
    std::shared_ptr<CHierarchyObject> GetTopModal() const;
    void CollectModalsFrom(const std::string& className, bool exact,
                           std::vector<std::shared_ptr<CHierarchyObject>>& out) const;
    // Closes the dialogs from the top down to the target (all for an empty target).
    void CloseModals(const std::shared_ptr<CHierarchyObject>& target, bool cancel, float fadeOutTime);

    // Tree-edit helpers.
    std::string MakeUniqueName(const std::shared_ptr<CHierarchyObject>& parent, const std::string& wanted) const;
    // The same against any set of taken names.
    static std::string MakeUniqueName(const std::function<bool(const std::string&)>& taken, const std::string& wanted);
    // The name without the text after its last "_", and that text as the
    // counter the search counts up from.
    static void SplitNameCounter(const std::string& wanted, std::string& base, int64_t& counter);
    bool HasChildNamed(const std::shared_ptr<CHierarchyObject>& parent, const std::string& name) const;
    void DetachObject(const std::shared_ptr<CHierarchyObject>& parent, const std::shared_ptr<CHierarchyObject>& object);
    void NotifyParentChanged(const std::shared_ptr<CHierarchyObject>& moved,
                             const std::shared_ptr<CHierarchyObject>& node, int depth);
    void CollectSubtree(const std::shared_ptr<CHierarchyObject>& object,
                        std::vector<std::shared_ptr<CHierarchyObject>>& out) const;
    void RemoveObjectTree(const std::shared_ptr<CHierarchyObject>& object, bool unregister);

    // Creation by class; the stored-object loaders use these too.
    std::shared_ptr<CHierarchyObject> CreateObjectOfClass(const MESK_GUID& id, const std::string& name,
                                                          const std::shared_ptr<CClassTypeInfo>& type,
                                                          const std::shared_ptr<CHierarchyObject>& parent,
                                                          bool fromFile, const CIdReservation* reservation = nullptr);
    // Sends the "Missing class" message for an unknown class.
    std::shared_ptr<CHierarchyObject> CreateObjectByClassName(const MESK_GUID& id, const std::string& name,
                                                              const std::string& className,
                                                              const std::shared_ptr<CHierarchyObject>& parent,
                                                              bool fromFile);
    void AttachCreatedObject(const std::shared_ptr<CHierarchyObject>& parent,
                             const std::shared_ptr<CHierarchyObject>& object);
    void EnsureRoot();

    // Key and character input for every widget of the map.
    void DispatchKey(int32_t key, bool down);
    void DispatchCharacter(int32_t character);
    void DestroyAllObjects();
    void CollectAllWeak(std::vector<std::weak_ptr<CHierarchyObject>>& out);
    // The busy objects with the smallest key; false when none is busy.
    static bool PickEarliestBusy(const std::vector<std::weak_ptr<CHierarchyObject>>& all,
                                 std::vector<std::weak_ptr<CHierarchyObject>>& busy);

    // Map files (HierarchySourceForm.cpp, HierarchyCompiledForm.cpp, HierarchyLoading.cpp).
    void SaveXmlArgs(const std::shared_ptr<IXMLNode>& node, const std::shared_ptr<CHierarchyObject>& object,
                     bool withChildren, int32_t unused) override;
    void SaveXml(const std::shared_ptr<IXMLNode>& node, const std::shared_ptr<CHierarchyObject>& object,
                 bool withChildren) override;
    bool SaveXmlFile(const std::string& path, const std::string& folder, const std::shared_ptr<CHierarchyObject>& object,
                     bool withChildren) override;
    void SaveXmlNode(const std::shared_ptr<IXMLNode>& node) override;
    bool SaveXmlDocument(const std::shared_ptr<IStreamWriter>& writer) override;
    bool SaveSourceFile(const std::string& path, const std::string& folder) override;
    bool SaveBinaryArgs(const std::shared_ptr<IStreamWriter>& writer) override;
    bool LoadSource(const std::shared_ptr<IXMLNode>& document, const std::shared_ptr<CHierarchyObject>& parent,
                    SMapLoadResult* result) override;
    void LoadSourceDocument(const std::shared_ptr<IXMLNode>& document,
                            const std::shared_ptr<CHierarchyObject>& parent) override;
    void LoadMap(const std::string& path, const std::shared_ptr<CHierarchyObject>& parent) override;
    void LoadSourceReset(const std::shared_ptr<IXMLNode>& document, bool reset) override;
    void LoadMapEx(const std::string& path, bool reset) override;
    void ReloadCompiledFile(const std::string& path, bool reset) override;
    void SaveSubtreeStream(const std::shared_ptr<IStreamWriter>& writer,
                           const std::shared_ptr<CHierarchyObject>& object) override;
    bool SaveBinary(const std::shared_ptr<IStreamWriter>& writer) override;
    void ReadCompiled(CChunkReader& reader, const std::shared_ptr<CHierarchyObject>& parent) override;
    void LoadObjectsFromMemory(const std::shared_ptr<IStreamReader>& stream,
                               const std::shared_ptr<CHierarchyObject>& parent) override;
    void LoadCompiled(const std::string& path, const std::shared_ptr<CHierarchyObject>& parent) override;
    void ReloadFromMemory(const std::shared_ptr<IStreamReader>& stream, bool reset) override;
    bool LoadObjectsFromStream(const std::shared_ptr<IStreamReader>& stream,
                               const std::shared_ptr<CHierarchyObject>& parent, SMapLoadResult* result) override;
    void LoadObjectsFromStreamArgs(const std::shared_ptr<IStreamReader>& stream,
                                   const std::shared_ptr<CHierarchyObject>& parent) override;
    // "maps/a.meskmap" gives "maps/a.meskbin"; a path without ".meskmap" gives "".
    static std::string GetCompiledMapName(const std::string& path);

    // Copies and dumps (HierarchyCloning.cpp).
    std::shared_ptr<CHierarchyObject> CloneObject(const std::shared_ptr<CHierarchyObject>& object,
                                                  const std::shared_ptr<CHierarchyObject>& parent,
                                                  SMapLoadResult* result) override;
    std::shared_ptr<CHierarchyObject> CloneObjectArgs(const std::shared_ptr<CHierarchyObject>& object,
                                                      const std::shared_ptr<CHierarchyObject>& parent) override;
    std::shared_ptr<CHierarchyObject> CloneObjectDeep(const std::shared_ptr<CHierarchyObject>& object,
                                                      const std::shared_ptr<CHierarchyObject>& parent,
                                                      SMapLoadResult* result) override;
    std::shared_ptr<CHierarchyObject> CloneObjectDeepArgs(const std::shared_ptr<CHierarchyObject>& object,
                                                          const std::shared_ptr<CHierarchyObject>& parent) override;
    void DumpToText(std::string& text) override;
    // For the resource-information tool: appends to the lists.
    void CollectTextsAndSounds(std::vector<std::string>& sounds, std::vector<std::string>& texts,
                               std::vector<std::string>& missing);
    void CollectHOItems(std::vector<std::string>& names, std::vector<std::string>& textures);

    // Maintenance (HierarchyClassChange.cpp, HierarchyCleanUp.cpp).
    std::shared_ptr<CHierarchyObject> ChangeObjectClass(const std::shared_ptr<CHierarchyObject>& object,
                                                        const std::string& className) override;
    void ReportRemovedObjects(const std::shared_ptr<IStreamWriter>& writer) override;

protected:
    // The class record the maintenance operations know by that name.
    virtual std::shared_ptr<CClassTypeInfo> FindMaintenanceClass(const std::string& name) const;
    // A panel's picture: its "Texture Name", which panels declare in their
    // "Graphics" group; empty for an object without one.
    static std::string PanelTextureName(const std::shared_ptr<CHierarchyObject>& object);

private:
    // Stored-form readers and writers (the map file Parts' record operations).
    void WriteSourceObject(IXMLNode& node, const std::shared_ptr<CHierarchyObject>& object, bool withChildren);
    std::shared_ptr<CHierarchyObject> ReadSourceObject(const IXMLNode& element,
                                                       const std::shared_ptr<CHierarchyObject>& parent,
                                                       const GuidMap& idMap, CReservedIds& reserved, int depth);
    static void CollectSourceIds(const IXMLNode& element, std::vector<MESK_GUID>& ids, int depth);
    std::shared_ptr<CGuidReplacer> BuildSourceIdMap(const IXMLNode& document, CReservedIds& reserved);
    // The whole source document of the object, without touching the modified flag.
    std::shared_ptr<IXMLNode> BuildSourceDocument(const std::shared_ptr<CHierarchyObject>& object, bool withChildren);
    void FillSourceNode(IXMLNode& node, const std::shared_ptr<CHierarchyObject>& object, bool withChildren);
    bool WriteFileSafely(const std::string& path, const std::string& folder, const std::vector<uint8_t>& bytes,
                         uint32_t flags);
    void WriteCompiledRecord(CChunkWriter& writer, const std::shared_ptr<CHierarchyObject>& object, bool withChildren);
    // siblings: the names the parent's children took so far, kept by the
    // parent's loader; null where the map checks the names itself.
    std::shared_ptr<CHierarchyObject> ReadCompiledRecord(CChunkReader& reader,
                                                         const std::shared_ptr<CHierarchyObject>& parent,
                                                         const GuidMap& idMap, CReservedIds& reserved,
                                                         CChildNameIndex* siblings);
    void ReadCompiledRootChildren(CChunkReader& reader, const std::shared_ptr<CHierarchyObject>& parent,
                                  const GuidMap& idMap, CReservedIds& reserved,
                                  std::vector<std::shared_ptr<CHierarchyObject>>& loaded);
    bool ReadCompiledIdTable(CChunkReader& reader, GuidMap& idMap, CReservedIds& reserved);
    uint32_t WriteStreamRecord(IStreamWriter& writer, const std::shared_ptr<CHierarchyObject>& object,
                               bool withChildren);
    std::shared_ptr<CHierarchyObject> ReadStreamRecord(IStreamReader& stream,
                                                       const std::shared_ptr<CHierarchyObject>& parent,
                                                       const GuidMap& idMap, CReservedIds& reserved, int depth);
    void ReadStreamRootChildren(IStreamReader& stream, const std::shared_ptr<CHierarchyObject>& parent,
                                const GuidMap& idMap, CReservedIds& reserved,
                                std::vector<std::shared_ptr<CHierarchyObject>>& loaded);
    bool ReadStreamIdTable(IStreamReader& stream, GuidMap& idMap, CReservedIds& reserved);
    // Reserves the stored ids in the object registry, in one write; a taken
    // one gets a fresh id in the map. The ids take the map's layer.
    void ReserveLoadedIds(std::vector<MESK_GUID>& ids, GuidMap& idMap, CReservedIds& reserved);
    // The id a stored record's object is created with (the layer as
    // qualifier): that of the reservation the record claims, which the
    // object's registration then fills; an id the table does not list is
    // remapped when taken, and 'reservation' stays unmade.
    MESK_GUID LoadedId(MESK_GUID id, const GuidMap& idMap, CReservedIds& reserved, CIdReservation& reservation) const;
    // The rest of a creation once the name is settled: registers the object
    // (into the reservation when there is one) and attaches it.
    std::shared_ptr<CHierarchyObject> MakeObject(const MESK_GUID& id, const std::string& name,
                                                 const std::shared_ptr<CClassTypeInfo>& type,
                                                 const std::shared_ptr<CHierarchyObject>& parent, bool fromFile,
                                                 const CIdReservation* reservation);
    // Finishes the loaded objects. A stored root that took the place of the
    // previous root sends the previous tree out of the map.
    void FinishLoaded(const std::vector<std::shared_ptr<CHierarchyObject>>& loaded, const GuidMap& idMap,
                      const std::shared_ptr<CHierarchyObject>& previousRoot);
    void FinishLoadedObject(const std::shared_ptr<CHierarchyObject>& object, const GuidMap& idMap);
    void RemapLoadedIds(const std::shared_ptr<CHierarchyObject>& object, const GuidMap& idMap);
    void RefreshSubtree(const std::shared_ptr<CHierarchyObject>& object);
    // Saves the object's subtree, loads it under the parent and answers the
    // copy: the parent's one new last child (empty when the load added
    // another number of children).
    std::shared_ptr<CHierarchyObject> Clone(const std::shared_ptr<CHierarchyObject>& object,
                                            const std::shared_ptr<CHierarchyObject>& parent, SMapLoadResult* result,
                                            const std::function<void()>& save,
                                            const std::function<void(SMapLoadResult&)>& load);
    // Moves a kept child under a new parent, renaming it when the name is taken;
    // a child that still cannot move is removed from the map.
    void MoveOrRemoveChild(const std::shared_ptr<CHierarchyObject>& child,
                           const std::shared_ptr<CHierarchyObject>& newParent);

    bool IsOwnObject(const CHierarchyObject& object) const;
    // Every object of the map, pre-order from the root (created when missing).
    std::vector<std::shared_ptr<CHierarchyObject>> CollectAll();
    // Every widget of the map in tree order, walked on a snapshot; one that an
    // earlier call removed from the map (or moved to another) is skipped.
    void ForEachWidget(const std::function<void(IWidgetHook&)>& visit);
    std::shared_ptr<CHierarchyObject> FindByPath(const std::string& path, bool ignoreRootCase);
    std::shared_ptr<IHierarchyObjectCollection> CollectOfType(const std::shared_ptr<CClassTypeInfo>& type,
                                                              bool liveOnly);
    // Hands the map's frame to the renderer; times go to the slots given.
    void RenderPass(int64_t* prepareTime, int64_t* renderTime, int64_t* presentTime);
    std::shared_ptr<IHierarchy> SelfPtr() const { return m_Self.lock(); }
    // The file a load reads, for its log lines; the map's name outside a file's load.
    const std::string& ReadingFileName() const { return m_ReadingFile.empty() ? m_Name : m_ReadingFile; }
    void ReadMapFile(const std::string& path, bool reset);
    void ReloadCompiledStream(const std::shared_ptr<IStreamReader>& stream, bool reset);

    std::string m_Name;
    std::string m_ReadingFile;
    std::shared_ptr<CHierarchyObject> m_Root;
    float m_Time = 0.0f;
    float m_LastStep = 0.0f;
    const bool m_Editor;
    bool m_ObjectsStarted = false;
    std::weak_ptr<CHierarchyObject> m_Project;
    bool m_FinishingAnimations = false;
    bool m_CollectedListValid = true;
    bool m_BeingDestroyed = false;
    bool m_Active = false;
    bool m_Visited = false;
    std::weak_ptr<IHierarchy> m_Self;
    bool m_Open = false;
    bool m_Modified = false;
    MESK_GUID m_Id;
    std::map<std::string, std::pair<bool, bool>> m_RegisteredNames;
    bool m_Locked = false;
    uint8_t m_Layer = 0;
    int32_t m_FinishReason = 0;
    std::weak_ptr<CHierarchyObject> m_Focus;
    std::vector<std::weak_ptr<IHierarchyListener>> m_Listeners;
    std::vector<std::weak_ptr<CHierarchyObject>> m_ModalStack;
};

} // namespace Kelvo
