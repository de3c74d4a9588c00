// The hidden-object scenes a hidden-object switcher follows, seen alike: a
// classic scene (which lives a floor above and answers through IHOSwitchScene)
// and an inventory hidden-object scene. Each wrapper holds its scene weakly;
// once the scene is gone every question answers false or 0.
#pragma once

#include <cstdint>
#include <memory>

namespace Kelvo {

class CHierarchyObject;
class CIHOSInstance;

// What a switcher asks of a classic hidden-object scene.
class IHOSwitchScene
{
public:
    virtual ~IHOSwitchScene() = default;
    // The scene runs or waits to start when its place is entered.
    virtual bool IsRunningOrPending() const = 0;
    virtual int32_t GetOrderNumber() const = 0;
    // Its found items reached the required count.
    virtual bool IsSceneFinished() = 0;
    virtual void StartScene() = 0;
    // Made for the content now played (the extras or the main game).
    virtual bool IsForCurrentContent() = 0;
};

class cHoInstanceWrapper
{
public:
    virtual ~cHoInstanceWrapper() = default;
    virtual std::shared_ptr<CHierarchyObject> GetInstance() const = 0;
    virtual bool IsValid() const { return GetInstance() != nullptr; }
    // The scene is under way.
    virtual bool IsActive() = 0;
    virtual int32_t GetOrderNumber() = 0;
    virtual bool IsFinished() = 0;
    virtual void Start() = 0;
};

class cSimpleHoInstanceWrapper : public cHoInstanceWrapper
{
public:
    // The object must answer IHOSwitchScene for the questions to be answered.
    explicit cSimpleHoInstanceWrapper(const std::shared_ptr<CHierarchyObject>& instance) : m_Instance(instance) {}

    std::shared_ptr<CHierarchyObject> GetInstance() const override { return m_Instance.lock(); }
    bool IsActive() override;
    int32_t GetOrderNumber() override;
    bool IsFinished() override;
    void Start() override;

private:
    std::shared_ptr<IHOSwitchScene> Scene() const;

    std::weak_ptr<CHierarchyObject> m_Instance;
};

class cIHOSInstanceWrapper : public cHoInstanceWrapper
{
public:
    explicit cIHOSInstanceWrapper(const std::shared_ptr<CIHOSInstance>& instance);

    std::shared_ptr<CHierarchyObject> GetInstance() const override;
    // Not finished yet.
    bool IsActive() override;
    int32_t GetOrderNumber() override { return 0; }
    bool IsFinished() override;
    void Start() override;

private:
    std::weak_ptr<CIHOSInstance> m_Instance;
};

} // namespace Kelvo
