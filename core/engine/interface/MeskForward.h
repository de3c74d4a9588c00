// Forward declarations of the services, objects and factories' products the
// engine core hands out.
#pragma once

namespace Kelvo {

struct MESK_GUID;
class CRttiClass;
class CClassTypeInfo;
class IHost;
class IFileSystem;
class ILocaleSystem;
class IConfig;
class IInput;
class ICursor;
class ICurveManager;
class IIOManager;
class CTextureInformationManager;
class IResourceInformationManager;
class CNewResourceInformationManager;
class ISoundManager;
class IProfileManager;
class IMeskAtlasManager;
class IJSONManager;
class IGfxRenderer;
class IAudioDevice;
class IObjectLibrary;
class IHierarchy;
class IXMLNode;
class CXMLSaxParser;
class IStreamReader;
class IStreamWriter;
class CDropDownList;
class CSchemaSelection;
class CMeskImageParser;
class CRenderWindow;
class CBuildSystem;
class IDeviceTypeInfo;
class IPortingManager;
class IPlatformService;
class ICoreListener;
class ILoadInfo;
class IMusicManager;
class IEditorModeListner;
class CHierarchyObject;

} // namespace Kelvo
