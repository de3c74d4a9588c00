#include "platform/sys/d3d9/Texture.h"

#include "platform/sys/d3d9/ControlState.h"
#include "platform/sys/d3d9/Device.h"
#include "platform/sys/d3d9/PixelFormats.h"
#include "core/base/Log.h"

#include <cstring>

namespace Kelvo {

IDirect3DTexture9::IDirect3DTexture9(IDirect3DDevice9* device, D3DFORMAT format, D3DPOOL pool, DWORD usage)
    : m_Device(device), m_Format(format), m_Pool(pool), m_Usage(usage)
{
    m_Device->AddRef();
    m_Device->ResourceMade(pool);
}

IDirect3DTexture9::~IDirect3DTexture9()
{
    {
        auto guard = m_Device->Lock();
        m_Device->Unbind(this);
        for (auto& level : m_Levels)
            IDirect3DSurface9::Destroy(level->surface);
        GlContext* context = m_Device->Context();
        context->Delete(GlContext::Kind::Framebuffer, m_Image.framebuffer);
        context->Delete(GlContext::Kind::Texture, m_Image.texture);
        m_Device->ResourceGone(m_Pool);
    }
    m_Device->Release();
}

HRESULT IDirect3DTexture9::Make(IDirect3DDevice9* device, UINT width, UINT height, UINT levels, DWORD usage,
    D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    const PixelFormatInfo* info = FindPixelFormat(format);
    D3DCAPS9 caps = device->Caps();
    if (!info) {
        Log("d3d9: CreateTexture: format 0x%08X is not supported", format);
        return D3DERR_INVALIDCALL;
    }
    if (width == 0 || height == 0 || width > caps.MaxTextureWidth || height > caps.MaxTextureHeight) {
        Log("d3d9: CreateTexture: %ux%u is outside 1 to %ux%u", width, height, caps.MaxTextureWidth,
            caps.MaxTextureHeight);
        return D3DERR_INVALIDCALL;
    }
    if (info->block && (width % 4 != 0 || height % 4 != 0)) {
        Log("d3d9: CreateTexture: %ux%u is not made of whole 4x4 blocks", width, height);
        return D3DERR_INVALIDCALL;
    }
    bool renderTarget = (usage & D3DUSAGE_RENDERTARGET) != 0;
    if (renderTarget != (pool == D3DPOOL_DEFAULT) ||
        (renderTarget && format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) ||
        (pool != D3DPOOL_DEFAULT && pool != D3DPOOL_MANAGED && pool != D3DPOOL_SYSTEMMEM)) {
        Log("d3d9: CreateTexture: usage 0x%X, format 0x%08X, pool %u: render targets are A8R8G8B8 or X8R8G8B8 in "
            "DEFAULT, other textures MANAGED or SYSTEMMEM",
            usage, format, pool);
        return D3DERR_INVALIDCALL;
    }
    UINT chain = FullChainLevels(width, height);
    levels = renderTarget ? 1 : (levels == 0 || levels > chain ? chain : levels);

    auto guard = device->Lock();
    if (pool != D3DPOOL_SYSTEMMEM && !device->EnterContext("CreateTexture"))
        return D3DERR_INVALIDCALL;
    auto* made = new IDirect3DTexture9(device, format, pool, usage);
    UINT padding = D3D9Layer::PitchPadding();
    for (UINT i = 0; i < levels; ++i) {
        auto level = std::make_unique<Level>();
        UINT levelWidth = LevelSide(width, i);
        UINT levelHeight = LevelSide(height, i);
        IDirect3DSurface9::Parts parts;
        parts.device = device;
        parts.container = made;
        parts.desc = D3DSURFACE_DESC{format, D3DRTYPE_SURFACE, usage, pool, D3DMULTISAMPLE_NONE, 0, levelWidth,
            levelHeight};
        if (!renderTarget) {
            level->memory.pitch = RowBytes(*info, levelWidth) + padding;
            level->memory.bytes.assign(size_t(level->memory.pitch) * RowCount(*info, levelHeight), 0);
            parts.memory = &level->memory;
            if (pool == D3DPOOL_MANAGED)
                parts.written = [made, i] { made->LevelWritten(i); };
        } else {
            parts.image = &made->m_Image;
        }
        level->surface = new IDirect3DSurface9(std::move(parts));
        made->m_Levels.push_back(std::move(level));
    }
    if (pool != D3DPOOL_SYSTEMMEM && !made->MakeGlTexture()) {
        made->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *texture = made;
    return D3D_OK;
}

// Direct state access where OpenGL has it: nothing the drawing keeps bound
// changes.
bool IDirect3DTexture9::MakeGlTexture()
{
    const PixelFormatInfo* info = FindPixelFormat(m_Format);
    const D3DSURFACE_DESC& desc = m_Levels[0]->surface->Desc();
    const bool renderTarget = (m_Usage & D3DUSAGE_RENDERTARGET) != 0;
    glCreateTextures(GL_TEXTURE_2D, 1, &m_Image.texture);
    glTextureParameteri(m_Image.texture, GL_TEXTURE_MAX_LEVEL, GLint(m_Levels.size()) - 1);
    if (info->opaque)
        glTextureParameteri(m_Image.texture, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    if (renderTarget || info->block) {
        glTextureStorage2D(m_Image.texture, GLsizei(m_Levels.size()), renderTarget ? GL_RGBA8 : info->glInternal,
            GLsizei(desc.Width), GLsizei(desc.Height));
    } else {
        // Storage named with the upload's format and type, so that the driver
        // keeps the pixels as they lie in memory and uploads copy them as
        // they are (immutable storage would pick its own order).
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, m_Image.texture);
        for (UINT i = 0; i < m_Levels.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, GLint(i), GLint(info->glInternal), GLsizei(LevelSide(desc.Width, i)),
                GLsizei(LevelSide(desc.Height, i)), 0, info->glFormat, info->glType, nullptr);
        glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    }
    if (glGetError() == GL_OUT_OF_MEMORY) {
        Log("d3d9: no OpenGL memory for a %ux%u texture", desc.Width, desc.Height);
        return false;
    }
    if (renderTarget) {
        glCreateFramebuffers(1, &m_Image.framebuffer);
        glNamedFramebufferTexture(m_Image.framebuffer, GL_COLOR_ATTACHMENT0, m_Image.texture, 0);
        if (glCheckNamedFramebufferStatus(m_Image.framebuffer, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log("d3d9: a %ux%u render target is incomplete", desc.Width, desc.Height);
            return false;
        }
    }
    return true;
}

GLuint IDirect3DTexture9::SyncGl()
{
    if (m_Pool == D3DPOOL_SYSTEMMEM)
        return 0;
    for (UINT i = 0; i < m_Levels.size(); ++i)
        if (m_Levels[i]->dirty && !m_Levels[i]->memory.bytes.empty())
            Upload(i);
    return m_Image.texture;
}

void IDirect3DTexture9::Upload(UINT index)
{
    Level& level = *m_Levels[index];
    const PixelFormatInfo* info = FindPixelFormat(m_Format);
    const D3DSURFACE_DESC& desc = level.surface->Desc();
    const UINT rowBytes = RowBytes(*info, desc.Width);
    const UINT rows = RowCount(*info, desc.Height);
    const UINT pitch = level.memory.pitch;
    // Rows go up in place, the pitch given as the row length; only padded
    // block rows, and a pitch that is no whole number of pixels, are copied
    // together first.
    const bool inPlace = info->block ? pitch == rowBytes : pitch % info->bytes == 0;
    const uint8_t* source = level.memory.bytes.data();
    std::vector<uint8_t> packed;
    if (!inPlace) {
        packed.resize(size_t(rowBytes) * rows);
        for (UINT row = 0; row < rows; ++row)
            std::memcpy(packed.data() + size_t(row) * rowBytes, source + size_t(row) * pitch, rowBytes);
        source = packed.data();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (info->block) {
        glCompressedTextureSubImage2D(m_Image.texture, GLint(index), 0, 0, GLsizei(desc.Width),
            GLsizei(desc.Height), info->glInternal, GLsizei(size_t(rowBytes) * rows), source);
    } else {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, inPlace ? GLint(pitch / info->bytes) : 0);
        glTextureSubImage2D(m_Image.texture, GLint(index), 0, 0, GLsizei(desc.Width), GLsizei(desc.Height),
            info->glFormat, info->glType, source);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    level.dirty = false;
}

void IDirect3DTexture9::LevelWritten(UINT level)
{
    m_Levels[level]->dirty = true;
    if (m_Image.texture && m_Device->Context()->OnOwnThread()) {
        m_Device->Context()->Enter();
        Upload(level);
    }
}

DWORD IDirect3DTexture9::GetLevelCount()
{
    return DWORD(m_Levels.size());
}

HRESULT IDirect3DTexture9::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    if (level >= m_Levels.size())
        return D3DERR_INVALIDCALL;
    return m_Levels[level]->surface->GetDesc(desc);
}

HRESULT IDirect3DTexture9::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface)
{
    if (!surface || level >= m_Levels.size())
        return D3DERR_INVALIDCALL;
    *surface = m_Levels[level]->surface;
    AddRef();
    return D3D_OK;
}

HRESULT IDirect3DTexture9::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    if (level >= m_Levels.size())
        return D3DERR_INVALIDCALL;
    return m_Levels[level]->surface->LockRect(locked, rect, flags);
}

HRESULT IDirect3DTexture9::UnlockRect(UINT level)
{
    if (level >= m_Levels.size())
        return D3DERR_INVALIDCALL;
    return m_Levels[level]->surface->UnlockRect();
}

std::vector<uint8_t> ReadGlTextureLevel(IDirect3DTexture9* texture, UINT level)
{
    if (!texture || level >= texture->GetLevelCount())
        return {};
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(level, &desc);
    IDirect3DSurface9* surface = nullptr;
    texture->GetSurfaceLevel(level, &surface);
    IDirect3DDevice9* device = surface->Device();
    surface->Release();
    auto guard = device->Lock();
    if (!device->EnterContext("ReadGlTextureLevel"))
        return {};
    GLuint name = texture->SyncGl();
    if (!name)
        return {};
    bool alpha = desc.Format == D3DFMT_A8;
    std::vector<uint8_t> pixels(size_t(desc.Width) * desc.Height * (alpha ? 1 : 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glGetTextureImage(name, GLint(level), alpha ? GL_ALPHA : GL_BGRA, GL_UNSIGNED_BYTE, GLsizei(pixels.size()),
        pixels.data());
    return pixels;
}

} // namespace Kelvo
