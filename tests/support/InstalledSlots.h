// Test helpers over every table a subsystem's install function fills: which
// slots are filled, and emptying them all so that a test starts from nothing
// installed or leaves nothing behind.
#pragma once

#include "core/engine/interface/EngineHooks.h"
#include "core/engine/IOManager.h"
#include "core/engine/interface/MeskServices.h"
#include "platform/input/InputHooks.h"
#include "platform/win32/ApplicationHooks.h"
#include "resources/info/LipsyncFiles.h"
#include "resources/interface/ImageData.h"
#include "widgets/HitMask.h"

#include <string>
#include <vector>

namespace Kelvo::Test {

// "Table.m_Slot" for every filled slot, in declaration order.
inline std::vector<std::string> FilledSlots()
{
    std::vector<std::string> names;
#define KELVO_NOTE_SLOT(table, slot)                                                                           \
    if (table().slot)                                                                                          \
        names.push_back(#table "." #slot);

    KELVO_NOTE_SLOT(EngineHooks, m_CreateIOManager)
    KELVO_NOTE_SLOT(EngineHooks, m_SetUpBuild)
    KELVO_NOTE_SLOT(EngineHooks, m_CreateInput)
    KELVO_NOTE_SLOT(EngineHooks, m_CreateCursor)
    KELVO_NOTE_SLOT(EngineHooks, m_CreateCurveManager)
    KELVO_NOTE_SLOT(EngineHooks, m_CreateTextureInformationManager)
    KELVO_NOTE_SLOT(EngineHooks, m_CreateResourceInformationManager)
    KELVO_NOTE_SLOT(EngineHooks, m_CreateLocaleSystem)
    KELVO_NOTE_SLOT(EngineHooks, m_CreateEffectManager)
    KELVO_NOTE_SLOT(EngineHooks, m_CreateAtlasManager)
    KELVO_NOTE_SLOT(EngineHooks, m_CreateRenderer)
    KELVO_NOTE_SLOT(EngineHooks, m_ConnectConsole)
    KELVO_NOTE_SLOT(EngineHooks, m_CreateAudioDevice)
    KELVO_NOTE_SLOT(EngineHooks, m_CreateSoundManager)
    KELVO_NOTE_SLOT(EngineHooks, m_DisableSoundManager)
    KELVO_NOTE_SLOT(EngineHooks, m_CreateMusicManager)
    KELVO_NOTE_SLOT(EngineHooks, m_CreateProfileManager)
    KELVO_NOTE_SLOT(EngineHooks, m_DisableMusicManager)
    KELVO_NOTE_SLOT(EngineHooks, m_ReleaseSoundManager)
    KELVO_NOTE_SLOT(EngineHooks, m_ShutdownMusicManager)
    KELVO_NOTE_SLOT(EngineHooks, m_ReleaseProfileManager)
    KELVO_NOTE_SLOT(EngineHooks, m_ReleaseAudioDevice)
    KELVO_NOTE_SLOT(EngineHooks, m_ReleaseConsole)
    KELVO_NOTE_SLOT(EngineHooks, m_FreeScenarioRegistry)

    KELVO_NOTE_SLOT(MeskFactories, m_CreateHierarchy)
    KELVO_NOTE_SLOT(MeskFactories, m_LoadXMLNode)
    KELVO_NOTE_SLOT(MeskFactories, m_CreateXMLNode)
    KELVO_NOTE_SLOT(MeskFactories, m_OpenXMLParser)
    KELVO_NOTE_SLOT(MeskFactories, m_CreateDropDownList)
    KELVO_NOTE_SLOT(MeskFactories, m_CreateSchemaSelection)
    KELVO_NOTE_SLOT(MeskFactories, m_CreateNewResourceInformationManager)
    KELVO_NOTE_SLOT(MeskFactories, m_CreateImageParser)
    KELVO_NOTE_SLOT(MeskFactories, m_CreateRenderWindow)
    KELVO_NOTE_SLOT(MeskFactories, m_CreateBuildSystem)
    KELVO_NOTE_SLOT(MeskFactories, m_CreatePortingManager)
    KELVO_NOTE_SLOT(MeskFactories, m_SetProjectOption)

    KELVO_NOTE_SLOT(HierarchyIOOperations, m_LoadFile)
    KELVO_NOTE_SLOT(HierarchyIOOperations, m_LoadDocument)
    KELVO_NOTE_SLOT(HierarchyIOOperations, m_LoadFileAndStream)
    KELVO_NOTE_SLOT(HierarchyIOOperations, m_LoadDocumentAndStream)
    KELVO_NOTE_SLOT(HierarchyIOOperations, m_StartObjects)
    KELVO_NOTE_SLOT(HierarchyIOOperations, m_Save)

    KELVO_NOTE_SLOT(ApplicationHooks, m_CreateMinigamesLibrary)
    KELVO_NOTE_SLOT(ApplicationHooks, m_RegisterGameObjectLibrary)
    KELVO_NOTE_SLOT(ApplicationHooks, m_AdjustEngineRecord)

    KELVO_NOTE_SLOT(InputHooks, m_CreateWidgetsInputManager)
    KELVO_NOTE_SLOT(ImageDecoders, m_LoadJpegImage)
    KELVO_NOTE_SLOT(ImageDecoders, m_LoadPngImage)
    KELVO_NOTE_SLOT(ImageDecoders, m_LoadBmpImage)
    KELVO_NOTE_SLOT(ImageDecoders, m_LoadDdsImage)
#undef KELVO_NOTE_SLOT
    if (HitMaskSource())
        names.push_back("HitMaskSource");
    if (LipsyncFiles())
        names.push_back("LipsyncFiles");
    return names;
}

inline void ClearInstalledSlots()
{
    EngineHooks() = SEngineHooks();
    MeskFactories() = SMeskFactories();
    HierarchyIOOperations() = SHierarchyIOOperations();
    ApplicationHooks() = SApplicationHooks();
    InputHooks() = SInputHooks();
    ImageDecoders() = SImageDecoders();
    HitMaskSource() = nullptr;
    LipsyncFiles() = nullptr;
}

} // namespace Kelvo::Test
