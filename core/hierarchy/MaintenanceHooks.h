// What the map clean-up asks of classes that live above the core. Each
// interface is implemented by the class named at it; the clean-up finds the
// objects by class and calls through the interface.
#pragma once

namespace Kelvo {

// CTrack.
class ITrackHook
{
public:
    virtual ~ITrackHook() = default;
    // Drops redundant middle keys; true when the track holds no keys and no actions.
    virtual bool CompactKeys() = 0;
};

// CInvokeLipsyncMajorCommentAction and CInvokeLipsyncCommentAction.
class ILipsyncCommentHook
{
public:
    virtual ~ILipsyncCommentHook() = default;
    // Derives the lip-sync data of the action's comment when it has none yet.
    virtual void PrepareLipsync() = 0;
};

} // namespace Kelvo
