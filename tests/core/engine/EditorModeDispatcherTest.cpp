#include "core/engine/EditorModeDispatcher.h"

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/RTTISystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

// Notes each notification it receives as "<name>:<number>", number 1 to 8.
class RecordingModeListener : public IEditorModeListner
{
public:
    RecordingModeListener(std::string name, std::vector<std::string>& log) : m_Name(std::move(name)), m_Log(log) {}

    void OnObjectAdded(const std::shared_ptr<CHierarchyObject>&) override { Note(1); }
    void OnObjectRemoved(const std::shared_ptr<CHierarchyObject>&) override { Note(2); }
    void RefreshProperty(const std::shared_ptr<CHierarchyObject>&, const std::shared_ptr<IProperty>&) override
    {
        Note(3);
    }
    void OnObjectParentChanged(const std::shared_ptr<CHierarchyObject>&, const std::shared_ptr<CHierarchyObject>&,
                               const std::shared_ptr<IHierarchy>&) override
    {
        Note(4);
    }
    void OnObjectMovedUp(const std::shared_ptr<CHierarchyObject>&) override { Note(5); }
    void OnObjectMovedDown(const std::shared_ptr<CHierarchyObject>&) override { Note(6); }
    void OnObjectRenamed(const std::shared_ptr<CHierarchyObject>&) override { Note(7); }
    void OnEditorMessage(int32_t kind, const std::string& title, const std::string& text) override
    {
        m_Message = std::to_string(kind) + " " + title + " " + text;
        Note(8);
    }

    std::function<void(int)> m_OnNote;
    std::string m_Message;

private:
    void Note(int notification)
    {
        m_Log.push_back(m_Name + ":" + std::to_string(notification));
        if (m_OnNote)
            m_OnNote(notification);
    }

    std::string m_Name;
    std::vector<std::string>& m_Log;
};

// Sends notification 1 to 8 through the dispatcher.
void Send(IEditorModeListner& target, int notification)
{
    switch (notification) {
    case 1: target.OnObjectAdded(nullptr); break;
    case 2: target.OnObjectRemoved(nullptr); break;
    case 3: target.RefreshProperty(nullptr, nullptr); break;
    case 4: target.OnObjectParentChanged(nullptr, nullptr, nullptr); break;
    case 5: target.OnObjectMovedUp(nullptr); break;
    case 6: target.OnObjectMovedDown(nullptr); break;
    case 7: target.OnObjectRenamed(nullptr); break;
    default: target.OnEditorMessage(2, "Missing class", "CFoo"); break;
    }
}

class EditorModeDispatcherTest : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingModeListener> Listener(const std::string& name)
    {
        return std::make_shared<RecordingModeListener>(name, m_Log);
    }

    std::vector<std::string> m_Log;
    CEditorModeDispatcher m_Dispatcher;
};

TEST_F(EditorModeDispatcherTest, EveryNotificationReachesTheLiveListenersInOrder)
{
    auto first = Listener("a");
    auto second = Listener("b");
    m_Dispatcher.Add(first);
    m_Dispatcher.Add(second);
    for (int notification = 1; notification <= 8; ++notification) {
        m_Log.clear();
        Send(m_Dispatcher, notification);
        const std::string n = std::to_string(notification);
        EXPECT_EQ(m_Log, (std::vector<std::string>{"a:" + n, "b:" + n})) << "notification " << n;
    }
    EXPECT_EQ(first->m_Message, "2 Missing class CFoo");
}

TEST_F(EditorModeDispatcherTest, WhileMutedOnlyTheMessageGetsThrough)
{
    auto first = Listener("a");
    auto second = Listener("b");
    m_Dispatcher.Add(first);
    m_Dispatcher.Add(second);
    m_Dispatcher.SetMuted(true);
    for (int notification = 1; notification <= 7; ++notification)
        Send(m_Dispatcher, notification);
    EXPECT_TRUE(m_Log.empty());
    Send(m_Dispatcher, 8);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"a:8", "b:8"}));

    m_Dispatcher.SetMuted(false);
    m_Log.clear();
    Send(m_Dispatcher, 5);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"a:5", "b:5"}));
}

TEST_F(EditorModeDispatcherTest, AListenerIsRegisteredOnce)
{
    auto listener = Listener("a");
    m_Dispatcher.Add(listener);
    m_Dispatcher.Add(listener);
    EXPECT_EQ(m_Dispatcher.GetEntryCount(), 1u);
    Send(m_Dispatcher, 7);
    EXPECT_EQ(m_Log, std::vector<std::string>{"a:7"});

    m_Dispatcher.Remove(listener);
    EXPECT_EQ(m_Dispatcher.GetEntryCount(), 0u);
    Send(m_Dispatcher, 7);
    EXPECT_EQ(m_Log.size(), 1u);
    // Removing one that is not there changes nothing.
    m_Dispatcher.Remove(listener);
    m_Dispatcher.Add(nullptr);
    EXPECT_EQ(m_Dispatcher.GetEntryCount(), 0u);
}

TEST_F(EditorModeDispatcherTest, DeadListenersAreSkippedThenPurged)
{
    auto survivor = Listener("live");
    {
        auto dying = Listener("dead");
        m_Dispatcher.Add(dying);
        m_Dispatcher.Add(survivor);
    }
    Send(m_Dispatcher, 6);
    EXPECT_EQ(m_Log, std::vector<std::string>{"live:6"});
    // The dead entry stays until the next Add or Remove.
    EXPECT_EQ(m_Dispatcher.GetEntryCount(), 2u);
    m_Dispatcher.Add(survivor);
    EXPECT_EQ(m_Dispatcher.GetEntryCount(), 1u);

    {
        auto dying = Listener("dead");
        m_Dispatcher.Add(dying);
    }
    m_Dispatcher.Remove(Listener("stranger"));
    EXPECT_EQ(m_Dispatcher.GetEntryCount(), 1u);
}

TEST_F(EditorModeDispatcherTest, ListenersChangingTheListDuringANotification)
{
    auto adder = Listener("adder");
    auto added = Listener("added");
    auto quitter = Listener("quitter");
    auto last = Listener("last");
    m_Dispatcher.Add(adder);
    m_Dispatcher.Add(quitter);
    m_Dispatcher.Add(last);
    adder->m_OnNote = [&](int) { m_Dispatcher.Add(added); };
    quitter->m_OnNote = [&](int) { m_Dispatcher.Remove(quitter); };

    // The appended listener is reached in the same walk; the one that removed
    // itself shifts the rest down, so the walk ends one entry early.
    Send(m_Dispatcher, 1);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"adder:1", "quitter:1", "added:1"}));

    m_Log.clear();
    Send(m_Dispatcher, 2);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"adder:2", "last:2", "added:2"}));
}

TEST_F(EditorModeDispatcherTest, ListenersKeepTheirArgumentsWhenTheSenderLetsGo)
{
    CollectTypes();
    std::shared_ptr<CHierarchyObject> sent = std::dynamic_pointer_cast<CHierarchyObject>(
        CHierarchyObject::GetStaticTypeInfo()->CreateInstance(nullptr, nullptr));
    ASSERT_TRUE(sent);
    std::weak_ptr<CHierarchyObject> watch = sent;

    struct Dropper : RecordingModeListener
    {
        using RecordingModeListener::RecordingModeListener;
        void OnObjectRenamed(const std::shared_ptr<CHierarchyObject>& object) override
        {
            m_Seen.push_back(object != nullptr);
            if (m_Drop)
                m_Drop->reset();
        }
        std::shared_ptr<CHierarchyObject>* m_Drop = nullptr;
        std::vector<bool> m_Seen;
    };
    auto first = std::make_shared<Dropper>("a", m_Log);
    auto second = std::make_shared<Dropper>("b", m_Log);
    first->m_Drop = &sent;
    m_Dispatcher.Add(first);
    m_Dispatcher.Add(second);
    m_Dispatcher.OnObjectRenamed(sent);
    EXPECT_EQ(second->m_Seen, std::vector<bool>{true});
    EXPECT_TRUE(watch.expired());
}

TEST(MeskEditorMode, TheCoreOwnsTheDispatcherAndStaysInEditorMode)
{
    std::vector<std::string> log;
    CMesk core;
    EXPECT_FALSE(core.IsEditorMode());
    IEditorModeListner* dispatcher = core.GetEditorModeListener();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher, core.GetEditorModeListener());

    auto listener = std::make_shared<RecordingModeListener>("editor", log);
    core.AddEditorModeListener(listener);
    EXPECT_TRUE(core.IsEditorMode());
    core.SetEditorNotificationsMuted(true);
    EXPECT_TRUE(core.AreEditorNotificationsMuted());
    Send(*dispatcher, 5);
    Send(*dispatcher, 8);
    EXPECT_EQ(log, std::vector<std::string>{"editor:8"});

    core.RemoveEditorModeListener(listener);
    Send(*dispatcher, 8);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(core.IsEditorMode());
}

} // namespace
} // namespace Kelvo
