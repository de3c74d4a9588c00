// Background loading and saving of maps, one job at a time.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class IHierarchy;
class IXMLNode;
class IStreamReader;
class IStreamWriter;
class IIOListener;
class IAsyncTask;

class IIOManager
{
public:
    virtual ~IIOManager() = default;
    // Each load returns true when the loader thread started.
    virtual bool LoadHierarchyFromStreams(std::shared_ptr<IHierarchy> hierarchy, std::shared_ptr<IXMLNode> document,
                                          std::shared_ptr<IStreamReader> secondStream) = 0;
    virtual bool LoadHierarchyFromFileAndStream(std::shared_ptr<IHierarchy> hierarchy, const std::string& path,
                                                std::shared_ptr<IStreamReader> secondStream) = 0;
    virtual bool LoadHierarchyFromStream(std::shared_ptr<IHierarchy> hierarchy, std::shared_ptr<IXMLNode> document,
                                         bool flag) = 0;
    virtual bool LoadHierarchyFromFile(std::shared_ptr<IHierarchy> hierarchy, const std::string& path, bool flag) = 0;
    virtual bool RunHierarchyLoadStep(std::shared_ptr<IHierarchy> hierarchy) = 0;
    // True when the saver thread started.
    virtual bool SaveHierarchy(std::shared_ptr<IHierarchy> hierarchy, std::shared_ptr<IStreamWriter> writer) = 0;
    virtual bool IsBusy() = 0;
    virtual void WaitUntilIdle() = 0;
    virtual void AddListener(std::shared_ptr<IIOListener> listener) = 0;
    virtual void RemoveListener(std::shared_ptr<IIOListener> listener) = 0;
    virtual void ClearListeners() = 0;
    virtual std::shared_ptr<IAsyncTask> CreateAsyncTask() = 0;
};

} // namespace Kelvo
