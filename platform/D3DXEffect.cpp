// Effects on the OpenGL device: parameters kept by the effect, passes applied through the device's
// public state calls, and linked GLSL programs bound with the device's program override: one per
// shader pass, and for a specialised pass one more per combination of its parameters' values in use.

#include "platform/D3DXEffect.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/D3D9EffectHooks.h"
#include "platform/D3D9Log.h"
#include "platform/D3D9RefCounted.h"
#include "platform/D3DXEffectFile.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"

namespace
{

// Holds the messages handed back through compilationErrors; the size counts the terminating NUL
// that std::string keeps after its characters, so a reader of the buffer gets a C string.
class TextBuffer final : public CGLRefCounted<ID3DXBuffer>
{
public:
    explicit TextBuffer(std::string text) : m_text(std::move(text)) {}

    LPVOID GetBufferPointer() override { return m_text.data(); }
    DWORD GetBufferSize() override { return static_cast<DWORD>(m_text.size() + 1); }

private:
    // Private, so outside code cannot delete a buffer or make one on the stack; it goes away
    // through Release.
    ~TextBuffer() override = default;
    std::string m_text;
};

// One effect parameter. The c_str of its name is the handle the effect gives out. floats holds a
// scalar in [0], a vector in [0..3] or a matrix's 16 values. intValue serves Int parameters.
// texture holds a reference the effect owns: SetTexture takes it and the destructor releases it.
struct Param
{
    std::string name;
    EffectParamType type = EffectParamType::Float;
    std::array<float, 16> floats{};
    std::int32_t intValue = 0;
    IDirect3DBaseTexture9* texture = nullptr;
};

// A uniform of a pass's program that takes a parameter's value.
struct Uniform
{
    // An index into m_params, and the location that glGetUniformLocation gave for the uniform.
    int param = 0;
    GLint location = -1;
};

// A linked program and the uniforms that take parameters' values.
struct Program
{
    // 0 means no program: there are no GL hooks, the pass has no shaders, or building failed.
    GLuint program = 0;
    std::vector<Uniform> uniforms;
};

// The program of a specialised pass for one combination of its parameters' values (program 0: it
// did not build, and the pass's own program draws that combination).
struct Variant
{
    // One value per entry of the pass's specialized list, in that list's order.
    std::vector<std::int32_t> values;
    Program program;
};

// desc comes from the file and generic is built by Build. variants grows only in PassProgram, one
// entry per combination of values met while drawing.
struct Pass
{
    EffectPassDesc desc;
    Program generic;
    std::vector<Variant> variants;
};

struct Technique
{
    std::string name;
    std::vector<Pass> passes;
    // False when one of its passes has shaders and the device has no GL hooks; ValidateTechnique
    // and FindNextValidTechnique read it.
    bool valid = true;
};

// A device state as Begin found it.
struct SavedState
{
    EffectStateKind kind;
    DWORD index;
    DWORD type;
    DWORD value;
    // A reference returned by the device's GetTexture; DropSaved releases it.
    IDirect3DBaseTexture9* texture;
    bool known; // the device answered the state: it is put back by End
};

// The program the GL context had, put back when the effect is done with its own GL calls.
class ProgramBinding
{
public:
    // Records the program current at construction and restores it at destruction, so the effect's
    // glUseProgram calls do not leave its program bound for the device's own GL code.
    ProgramBinding() { glGetIntegerv(GL_CURRENT_PROGRAM, &m_previous); }
    ~ProgramBinding() { glUseProgram(static_cast<GLuint>(m_previous)); }
    ProgramBinding(const ProgramBinding&) = delete;
    ProgramBinding& operator=(const ProgramBinding&) = delete;

private:
    GLint m_previous = 0;
};

// The exact GL uniform type that a parameter of this type must have; BindUniforms rejects anything
// else. Values outside the enum give GL_NONE.
GLenum UniformType(EffectParamType type)
{
    switch (type)
    {
    case EffectParamType::Float:
        return GL_FLOAT;
    case EffectParamType::Float4:
        return GL_FLOAT_VEC4;
    case EffectParamType::Matrix:
        return GL_FLOAT_MAT4;
    case EffectParamType::Int:
        return GL_INT;
    case EffectParamType::Texture:
        return GL_SAMPLER_2D;
    }
    return GL_NONE;
}

// The GLSL spelling of the type, used in the message when a uniform's type does not match.
const char* TypeName(EffectParamType type)
{
    switch (type)
    {
    case EffectParamType::Float:
        return "float";
    case EffectParamType::Float4:
        return "vec4";
    case EffectParamType::Matrix:
        return "mat4";
    case EffectParamType::Int:
        return "int";
    case EffectParamType::Texture:
        return "sampler2D";
    }
    return "?";
}

// Compiler output, indented under the line that names the shader or pass.
void AppendLog(std::string& messages, const std::string& heading, const std::string& log)
{
    // A log of only whitespace adds nothing, not even the heading, so clean successful builds
    // leave messages empty.
    if (log.find_first_not_of(" \t\r\n") == std::string::npos)
        return;
    messages += heading + "\n";
    std::size_t start = 0;
    while (start < log.size())
    {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos)
            end = log.size();
        // Skips empty lines and lines of only spaces, tabs or CR. For example, the log "a\n\n  b"
        // yields "    a" and "      b".
        if (end > start && log.find_first_not_of(" \t\r", start) < end)
            messages += "    " + log.substr(start, end - start) + "\n";
        // When the last line has no newline, end is log.size(), and start then passes the end,
        // which stops the loop.
        start = end + 1;
    }
}

// Holds a device reference and registers itself as a reset blocker for its whole life. Build runs
// once, right after construction. Every parameter and technique handle is a pointer to a name
// string stored in m_params or m_techniques.
class Effect final : public CGLRefCounted<ID3DXEffect>
{
public:
    Effect(IDirect3DDevice9* device, std::string fileName) : m_device(device), m_fileName(std::move(fileName))
    {
        m_device->AddRef();
        // Null hooks mean the device has no GL side: techniques with shader passes are marked
        // invalid and no programs are built.
        m_hooks = m_device->GetGLHooks();
        // Until it is told OnLostDevice, the effect keeps the device from being reset.
        m_resetBlocker = "effect \"" + m_fileName + "\" not told OnLostDevice";
        // Does nothing when there are no hooks.
        BlockReset(true);
    }

    // Takes the parsed file; with OpenGL hooks, compiles and links the shader passes. False (with
    // the reasons in messages) when a shader does not build.
    bool Build(const EffectFileDesc& desc, const std::string& defines, std::string& messages)
    {
        // Parameters start with the file's default values and no texture.
        m_params.reserve(desc.params.size());
        for (const EffectParamDesc& d : desc.params)
        {
            Param p;
            p.name = d.name;
            p.type = d.type;
            p.floats = d.floats;
            p.intValue = d.intValue;
            m_params.push_back(std::move(p));
        }
        m_techniques.reserve(desc.techniques.size());
        for (const EffectTechniqueDesc& d : desc.techniques)
        {
            Technique t;
            t.name = d.name;
            for (const EffectPassDesc& passDesc : d.passes)
            {
                Pass pass;
                pass.desc = passDesc;
                if (passDesc.vertexShader >= 0 && !m_hooks)
                    t.valid = false; // nothing to run its shaders on
                t.passes.push_back(std::move(pass));
            }
            m_techniques.push_back(std::move(t));
        }
        // Without hooks or shaders there is no GL work: every program stays 0, and passes apply
        // only their device states.
        if (!m_hooks || desc.shaders.empty())
            return true;

        // Every following gl call needs the device's context current.
        m_hooks->MakeContextCurrent();
        std::vector<GLuint> shaders(desc.shaders.size(), 0);
        bool ok = true;
        // Compiling stops at the first failure; the shaders not compiled stay 0.
        for (std::size_t i = 0; i < desc.shaders.size() && ok; ++i)
            ok = Compile(desc.shaders[i], defines, shaders[i], messages);
        // A pass with a vertex shader index also uses its fragment shader index into desc.shaders.
        // After any failure, ok stays false and no further pass is linked.
        for (Technique& technique : m_techniques)
            for (Pass& pass : technique.passes)
                if (ok && pass.desc.vertexShader >= 0)
                    ok = Link(Where(technique, pass), pass.desc, shaders[pass.desc.vertexShader],
                              shaders[pass.desc.fragmentShader], pass.generic, messages);
        // glDeleteShader ignores the 0 entries left by skipped compiles.
        for (GLuint shader : shaders)
            glDeleteShader(shader); // the programs keep what they use
        // Specialised passes compile their shaders again per combination of values.
        m_shaders = desc.shaders;
        m_defines = defines;
        // On false the caller releases the effect, and the destructor deletes any programs already
        // linked.
        return ok;
    }

    // The caller receives its own reference and must release it.
    HRESULT GetDevice(IDirect3DDevice9** device) override
    {
        if (!device)
            return D3DERR_INVALIDCALL;
        m_device->AddRef();
        *device = m_device;
        return D3D_OK;
    }

    // Only top-level parameters are found: any parent gives null. The handle stays valid because
    // m_params is never resized after Build.
    D3DXHANDLE GetParameterByName(D3DXHANDLE parent, LPCSTR name) override
    {
        if (parent || !name)
            return nullptr;
        for (const Param& p : m_params)
            if (p.name == name)
                return p.name.c_str();
        return nullptr;
    }

    // Float and int parameters take and give either kind of scalar, converted.
    HRESULT SetFloat(D3DXHANDLE handle, FLOAT value) override { return SetScalar(handle, value); }
    HRESULT GetFloat(D3DXHANDLE handle, FLOAT* value) override { return GetScalar(handle, value); }
    HRESULT SetInt(D3DXHANDLE handle, INT value) override { return SetScalar(handle, value); }
    HRESULT GetInt(D3DXHANDLE handle, INT* value) override { return GetScalar(handle, value); }

    // Only Float4 parameters take a vector; there is no conversion from the other types.
    HRESULT SetVector(D3DXHANDLE handle, const D3DXVECTOR4* vector) override
    {
        Param* p = FindParam(handle);
        if (!p || !vector || p->type != EffectParamType::Float4)
            return D3DERR_INVALIDCALL;
        p->floats[0] = vector->x;
        p->floats[1] = vector->y;
        p->floats[2] = vector->z;
        p->floats[3] = vector->w;
        return D3D_OK;
    }

    HRESULT GetVector(D3DXHANDLE handle, D3DXVECTOR4* vector) override
    {
        const Param* p = FindParam(handle);
        if (!p || !vector || p->type != EffectParamType::Float4)
            return D3DERR_INVALIDCALL;
        *vector = {p->floats[0], p->floats[1], p->floats[2], p->floats[3]};
        return D3D_OK;
    }

    HRESULT SetMatrix(D3DXHANDLE handle, const D3DXMATRIX* matrix) override
    {
        Param* p = FindParam(handle);
        if (!p || !matrix || p->type != EffectParamType::Matrix)
            return D3DERR_INVALIDCALL;
        // ApplyPass uploads these floats with transpose GL_FALSE, so each row m[i] of the D3DX
        // matrix becomes column i of the GLSL mat4.
        std::memcpy(p->floats.data(), &matrix->m[0][0], sizeof(float) * 16);
        return D3D_OK;
    }

    HRESULT GetMatrix(D3DXHANDLE handle, D3DXMATRIX* matrix) override
    {
        const Param* p = FindParam(handle);
        if (!p || !matrix || p->type != EffectParamType::Matrix)
            return D3DERR_INVALIDCALL;
        std::memcpy(&matrix->m[0][0], p->floats.data(), sizeof(float) * 16);
        return D3D_OK;
    }

    // AddRef comes before Release, so setting the texture that is already set cannot drop its last
    // reference. A null texture clears the parameter.
    HRESULT SetTexture(D3DXHANDLE handle, LPDIRECT3DBASETEXTURE9 texture) override
    {
        Param* p = FindParam(handle);
        if (!p || p->type != EffectParamType::Texture)
            return D3DERR_INVALIDCALL;
        if (texture)
            texture->AddRef();
        if (p->texture)
            p->texture->Release();
        p->texture = texture;
        return D3D_OK;
    }

    HRESULT GetTexture(D3DXHANDLE handle, LPDIRECT3DBASETEXTURE9* texture) override
    {
        const Param* p = FindParam(handle);
        if (!p || !texture || p->type != EffectParamType::Texture)
            return D3DERR_INVALIDCALL;
        // The caller receives its own reference, or null when no texture is set.
        if (p->texture)
            p->texture->AddRef();
        *texture = p->texture;
        return D3D_OK;
    }

    // Indices past the end give null.
    D3DXHANDLE GetTechnique(UINT index) override
    {
        return index < m_techniques.size() ? m_techniques[index].name.c_str() : nullptr;
    }

    D3DXHANDLE GetTechniqueByName(LPCSTR name) override
    {
        if (!name)
            return nullptr;
        for (const Technique& t : m_techniques)
            if (t.name == name)
                return t.name.c_str();
        return nullptr;
    }

    // The technique SetTechnique chose; technique 0 until then.
    D3DXHANDLE GetCurrentTechnique() override { return m_techniques[m_current].name.c_str(); }

    // Refused between Begin and End, because Begin saved the states that the current technique's
    // passes set.
    HRESULT SetTechnique(D3DXHANDLE handle) override
    {
        const int index = FindTechnique(handle);
        if (index < 0 || m_inBegin)
            return D3DERR_INVALIDCALL;
        m_current = static_cast<std::size_t>(index);
        return D3D_OK;
    }

    // E_FAIL for a technique with shader passes on a device without GL hooks.
    HRESULT ValidateTechnique(D3DXHANDLE handle) override
    {
        const int index = FindTechnique(handle);
        if (index < 0)
            return D3DERR_INVALIDCALL;
        return m_techniques[index].valid ? D3D_OK : E_FAIL;
    }

    // A null handle searches from the first technique, any other handle from the technique after
    // it. When no valid technique remains, the call still returns D3D_OK, with *next null.
    HRESULT FindNextValidTechnique(D3DXHANDLE handle, D3DXHANDLE* next) override
    {
        if (!next)
            return D3DERR_INVALIDCALL;
        *next = nullptr;
        std::size_t start = 0;
        if (handle)
        {
            const int index = FindTechnique(handle);
            if (index < 0)
                return D3DERR_INVALIDCALL;
            start = static_cast<std::size_t>(index) + 1;
        }
        for (std::size_t i = start; i < m_techniques.size(); ++i)
            if (m_techniques[i].valid)
            {
                *next = m_techniques[i].name.c_str();
                break;
            }
        return D3D_OK;
    }

    // Only flags 0 is accepted. Each distinct (kind, index, type) state set by any pass is read
    // once now; for example, two passes that both set the same render state save one entry. End
    // writes these entries back.
    HRESULT Begin(UINT* passes, DWORD flags) override
    {
        if (m_inBegin || flags != 0)
            return D3DERR_INVALIDCALL;
        const Technique& technique = m_techniques[m_current];
        // Every state any pass sets, once, as the device has it now.
        for (const Pass& pass : technique.passes)
            for (const EffectStateDesc& s : pass.desc.states)
            {
                bool seen = false;
                for (const SavedState& saved : m_saved)
                    seen = seen || (saved.kind == s.kind && saved.index == s.index && saved.type == s.type);
                if (!seen)
                    m_saved.push_back(ReadState(s));
            }
        // The program override in place before the effect, which End puts back.
        m_savedProgram = m_hooks ? m_hooks->GetProgramOverride() : 0;
        m_inBegin = true;
        // passes may be null when the caller does not want the count.
        if (passes)
            *passes = static_cast<UINT>(technique.passes.size());
        return D3D_OK;
    }

    // Needs Begin, no pass already open, and an index within the current technique.
    HRESULT BeginPass(UINT index) override
    {
        if (!m_inBegin || m_inPass || index >= m_techniques[m_current].passes.size())
            return D3DERR_INVALIDCALL;
        m_pass = index;
        m_inPass = true;
        ApplyPass();
        return D3D_OK;
    }

    // Applies the whole pass again, so parameter changes made since BeginPass reach the device.
    // For a specialised pass, this can pick another variant.
    HRESULT CommitChanges() override
    {
        if (!m_inPass)
            return D3DERR_INVALIDCALL;
        ApplyPass();
        return D3D_OK;
    }

    // Leaves the pass's states as they are; only End restores them.
    HRESULT EndPass() override
    {
        if (!m_inPass)
            return D3DERR_INVALIDCALL;
        m_inPass = false;
        return D3D_OK;
    }

    // Closes any open pass too. Only states the device answered in Begin are written back; the
    // others keep what the passes set.
    HRESULT End() override
    {
        if (!m_inBegin)
            return D3DERR_INVALIDCALL;
        m_inPass = false;
        m_inBegin = false;
        for (const SavedState& saved : m_saved)
            if (saved.known)
                WriteState(saved);
        if (m_hooks)
            m_hooks->SetProgramOverride(m_savedProgram);
        // Releases the texture references that Begin saved.
        DropSaved();
        return D3D_OK;
    }

    // Drops Begin without restoring any state, and lifts the reset block so the device can be
    // reset.
    HRESULT OnLostDevice() override
    {
        m_inPass = false;
        m_inBegin = false;
        DropSaved();
        BlockReset(false);
        return D3D_OK;
    }

    // Blocks reset again until the next OnLostDevice.
    HRESULT OnResetDevice() override
    {
        BlockReset(true);
        return D3D_OK;
    }

private:
    // The context is made current at most once, and only when some program exists to delete. An
    // override that still names a program about to be deleted is cleared first, so the device
    // never draws with a deleted program.
    ~Effect() override
    {
        BlockReset(false);
        DropSaved();
        for (Param& p : m_params)
            if (p.texture)
                p.texture->Release();
        bool current = false;
        auto drop = [&](const Program& program)
        {
            if (!program.program)
                return;
            if (!current)
                m_hooks->MakeContextCurrent();
            current = true;
            if (m_hooks->GetProgramOverride() == program.program)
                m_hooks->SetProgramOverride(0);
            glDeleteProgram(program.program);
        };
        for (Technique& t : m_techniques)
            for (Pass& pass : t.passes)
            {
                drop(pass.generic);
                for (const Variant& variant : pass.variants)
                    drop(variant.program);
            }
        // Released last, after the GL work that goes through the device's hooks.
        m_device->Release();
    }

    // static_cast truncates toward zero when a float goes into an Int parameter, so SetFloat(2.7)
    // stores 2 and SetFloat(-1.5) stores -1.
    template <class T> HRESULT SetScalar(D3DXHANDLE handle, T value)
    {
        Param* p = FindParam(handle);
        if (p && p->type == EffectParamType::Float)
            p->floats[0] = static_cast<float>(value);
        else if (p && p->type == EffectParamType::Int)
            p->intValue = static_cast<std::int32_t>(value);
        else
            return D3DERR_INVALIDCALL;
        return D3D_OK;
    }

    // Only Float and Int parameters answer; vectors, matrices and textures give
    // D3DERR_INVALIDCALL.
    template <class T> HRESULT GetScalar(D3DXHANDLE handle, T* value)
    {
        const Param* p = FindParam(handle);
        if (!p || !value)
            return D3DERR_INVALIDCALL;
        if (p->type == EffectParamType::Float)
            *value = static_cast<T>(p->floats[0]);
        else if (p->type == EffectParamType::Int)
            *value = static_cast<T>(p->intValue);
        else
            return D3DERR_INVALIDCALL;
        return D3D_OK;
    }

    // A handle is the name pointer the effect gave out; a name given in its place is looked up.
    Param* FindParam(D3DXHANDLE handle)
    {
        if (!handle)
            return nullptr;
        for (Param& p : m_params)
            if (p.name.c_str() == handle)
                return &p;
        // The name comparison reads at most kEffectMaxNameLength + 1 characters of the handle.
        for (Param& p : m_params)
            if (std::strncmp(p.name.c_str(), handle, kEffectMaxNameLength + 1) == 0)
                return &p;
        return nullptr;
    }

    // Same lookup as FindParam, first by pointer, then by name; the result is the technique's
    // index, or -1.
    int FindTechnique(D3DXHANDLE handle) const
    {
        if (!handle)
            return -1;
        for (std::size_t i = 0; i < m_techniques.size(); ++i)
            if (m_techniques[i].name.c_str() == handle)
                return static_cast<int>(i);
        for (std::size_t i = 0; i < m_techniques.size(); ++i)
            if (std::strncmp(m_techniques[i].name.c_str(), handle, kEffectMaxNameLength + 1) == 0)
                return static_cast<int>(i);
        return -1;
    }

    // known stays false when the device refuses the query, so End never writes a value it did not
    // read.
    SavedState ReadState(const EffectStateDesc& s)
    {
        SavedState saved{s.kind, s.index, s.type, 0, nullptr, false};
        HRESULT hr = D3DERR_INVALIDCALL;
        switch (s.kind)
        {
        case EffectStateKind::Render:
            hr = m_device->GetRenderState(static_cast<D3DRENDERSTATETYPE>(s.type), &saved.value);
            break;
        case EffectStateKind::Stage:
            hr = m_device->GetTextureStageState(s.index, static_cast<D3DTEXTURESTAGESTATETYPE>(s.type),
                                                &saved.value);
            break;
        case EffectStateKind::Sampler:
            hr = m_device->GetSamplerState(s.index, static_cast<D3DSAMPLERSTATETYPE>(s.type), &saved.value);
            break;
        case EffectStateKind::Texture:
            hr = m_device->GetTexture(s.index, &saved.texture);
            break;
        }
        saved.known = SUCCEEDED(hr);
        return saved;
    }

    // The device's results are ignored.
    void WriteState(const SavedState& s)
    {
        switch (s.kind)
        {
        case EffectStateKind::Render:
            m_device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(s.type), s.value);
            break;
        case EffectStateKind::Stage:
            m_device->SetTextureStageState(s.index, static_cast<D3DTEXTURESTAGESTATETYPE>(s.type), s.value);
            break;
        case EffectStateKind::Sampler:
            m_device->SetSamplerState(s.index, static_cast<D3DSAMPLERSTATETYPE>(s.type), s.value);
            break;
        case EffectStateKind::Texture:
            m_device->SetTexture(s.index, s.texture);
            break;
        }
    }

    void DropSaved()
    {
        for (SavedState& saved : m_saved)
            if (saved.texture)
                saved.texture->Release();
        m_saved.clear();
    }

    // The current pass's states from their fixed values or parameters, then its program and uniforms.
    void ApplyPass()
    {
        const Pass& pass = m_techniques[m_current].passes[m_pass];
        for (const EffectStateDesc& s : pass.desc.states)
        {
            SavedState value{s.kind, s.index, s.type, s.value, nullptr, true};
            // A state tied to a parameter takes the parameter's intValue for render, stage and
            // sampler states, or its texture for a Texture state. Otherwise the fixed value from
            // the file is used, and a fixed Texture state binds no texture.
            if (s.param >= 0)
            {
                const Param& p = m_params[s.param];
                value.value = static_cast<DWORD>(p.intValue);
                value.texture = p.texture;
            }
            WriteState(value);
        }
        // Without hooks, a pass sets only device states.
        if (!m_hooks)
            return;
        const Program& program = PassProgram(m_techniques[m_current], m_techniques[m_current].passes[m_pass]);
        // The override is set even to 0, so a pass without a program cancels the program of the
        // pass before it.
        m_hooks->SetProgramOverride(program.program);
        if (!program.program)
            return;
        m_hooks->MakeContextCurrent();
        // glUniform calls need the program in use; the binding restores the previous program when
        // ApplyPass returns.
        ProgramBinding binding;
        glUseProgram(program.program);
        for (const Uniform& u : program.uniforms)
        {
            const Param& p = m_params[u.param];
            switch (p.type)
            {
            case EffectParamType::Float:
                glUniform1f(u.location, p.floats[0]);
                break;
            case EffectParamType::Float4:
                glUniform4fv(u.location, 1, p.floats.data());
                break;
            case EffectParamType::Matrix:
                glUniformMatrix4fv(u.location, 1, GL_FALSE, p.floats.data());
                break;
            case EffectParamType::Int:
                glUniform1i(u.location, p.intValue);
                break;
            case EffectParamType::Texture:
                // Textures need no upload here: BindUniforms fixed each sampler's unit at link
                // time, and the pass's Texture state binds the texture to that unit.
                break;
            }
        }
    }

    // The program that draws the pass with the parameters' values as they are now: for a specialised
    // pass the one of their combination, built when first asked for.
    const Program& PassProgram(const Technique& technique, Pass& pass)
    {
        // A pass that is not specialised, or whose own program did not build, draws with generic,
        // which may be 0.
        if (pass.desc.specialized.empty() || !pass.generic.program)
            return pass.generic;
        std::vector<std::int32_t> values;
        values.reserve(pass.desc.specialized.size());
        for (const int param : pass.desc.specialized)
            values.push_back(m_params[param].intValue);
        // A combination whose build failed stays in the list with program 0, so it is not rebuilt
        // on every call; it draws with generic.
        for (const Variant& variant : pass.variants)
            if (variant.values == values)
                return variant.program.program ? variant.program : pass.generic;
        // Data picks the combinations: past a bound, the pass's own program draws the new ones.
        constexpr std::size_t kMostVariants = 64;
        if (pass.variants.size() >= kMostVariants)
            return pass.generic;
        Variant variant;
        variant.values = std::move(values);
        BuildVariant(technique, pass, variant);
        pass.variants.push_back(std::move(variant));
        // The reference into pass.variants stays valid only until another variant is added;
        // ApplyPass uses it at once.
        const Program& built = pass.variants.back().program;
        return built.program ? built : pass.generic;
    }

    void BuildVariant(const Technique& technique, const Pass& pass, Variant& variant)
    {
        // The effect's macros come first, then GE_SPECIALIZED, then one constant per specialised
        // parameter. For example, a parameter Lights with value 3 adds "const int Lights = 3;\n"
        // ahead of the shader source.
        std::string defines = m_defines + "#define GE_SPECIALIZED 1\n";
        for (std::size_t i = 0; i < pass.desc.specialized.size(); ++i)
            defines += "const int " + m_params[pass.desc.specialized[i]].name + " = " +
                       std::to_string(variant.values[i]) + ";\n";
        m_hooks->MakeContextCurrent();
        std::string messages;
        GLuint vertex = 0;
        GLuint fragment = 0;
        // The fragment shader is not compiled when the vertex shader fails, so fragment stays 0.
        const bool compiled = Compile(m_shaders[pass.desc.vertexShader], defines, vertex, messages) &&
                              Compile(m_shaders[pass.desc.fragmentShader], defines, fragment, messages);
        if (!compiled ||
            !Link(Where(technique, pass), pass.desc, vertex, fragment, variant.program, messages))
        {
            // Link may have created the program before failing.
            if (variant.program.program)
                glDeleteProgram(variant.program.program);
            variant.program = Program();
            // Logged rather than returned: drawing goes on with the pass's own program.
            D3D9Log_Print("%s: a specialised program did not build, the pass draws with its own: %s",
                          Where(technique, pass).c_str(), messages.c_str());
        }
        // Both shaders are deleted on every path; glDeleteShader ignores 0.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
    }

    std::string Where(const Technique& technique, const Pass& pass) const
    {
        return m_fileName + ": technique \"" + technique.name + "\" pass \"" + pass.desc.name + "\"";
    }

    // Builds one shader from the version line, the defines, the device's vertex prelude for vertex
    // shaders, and the source. The heading and log go into messages, and the result tells whether
    // compilation succeeded.
    bool Compile(const EffectShaderDesc& desc, const std::string& defines, GLuint& shader,
                 std::string& messages)
    {
        const bool vertex = desc.stage == EffectShaderStage::Vertex;
        // GLSL needs the #version line before anything else, so the defines follow it.
        std::string source = "#version 330 core\n" + defines;
        if (vertex)
            source += std::string(GLDevice_VertexShaderPrelude()) + "\n";
        // Compiler messages then count lines as the effect file does.
        source += "#line " + std::to_string(desc.firstLine) + "\n" + desc.source;

        shader = glCreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
        const char* text = source.c_str();
        const GLint length = static_cast<GLint>(source.size());
        glShaderSource(shader, 1, &text, &length);
        glCompileShader(shader);
        GLint status = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
        GLint logLength = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
        // The buffer has at least one character, so data() can be written when the log length is
        // 0. Resizing to strlen drops the terminating NUL.
        std::string log(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
        glGetShaderInfoLog(shader, logLength, nullptr, log.data());
        log.resize(std::strlen(log.c_str()));
        const std::string heading = m_fileName + ": shader \"" + desc.name + "\" (" +
                                    (vertex ? "vertex" : "fragment") + ")" +
                                    (status == GL_TRUE ? ":" : " failed to compile:");
        // A failed compile with an empty log still reports a line. A successful one with an empty
        // log adds nothing, because AppendLog skips whitespace-only text.
        AppendLog(messages, heading, status == GL_TRUE || !log.empty() ? log : "no compiler message");
        return status == GL_TRUE;
    }

    // program.program keeps the new program even when linking fails, so the caller can delete it.
    bool Link(const std::string& where, const EffectPassDesc& pass, GLuint vertex, GLuint fragment,
              Program& program, std::string& messages)
    {
        program.program = glCreateProgram();
        glAttachShader(program.program, vertex);
        glAttachShader(program.program, fragment);
        glLinkProgram(program.program);
        GLint status = GL_FALSE;
        glGetProgramiv(program.program, GL_LINK_STATUS, &status);
        GLint logLength = 0;
        glGetProgramiv(program.program, GL_INFO_LOG_LENGTH, &logLength);
        std::string log(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
        glGetProgramInfoLog(program.program, logLength, nullptr, log.data());
        log.resize(std::strlen(log.c_str()));
        // Detached once linked; the program then holds no shader, and the caller's glDeleteShader
        // frees them.
        glDetachShader(program.program, vertex);
        glDetachShader(program.program, fragment);
        if (status != GL_TRUE)
        {
            AppendLog(messages, where + " failed to link:", log.empty() ? "no linker message" : log);
            return false;
        }
        AppendLog(messages, where + ":", log);
        // A program that links can still fail here, on a uniform that does not match a parameter.
        return BindUniforms(pass, program, where, messages);
    }

    // Ties every uniform of the program to its parameter; sampler uniforms get the unit that the pass
    // gives their texture parameter with Texture[n].
    bool BindUniforms(const EffectPassDesc& pass, Program& program, const std::string& where,
                      std::string& messages)
    {
        // glUniform1i for sampler units needs the program in use.
        ProgramBinding binding;
        glUseProgram(program.program);
        GLint count = 0;
        glGetProgramiv(program.program, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i)
        {
            // A name longer than 127 characters comes back cut short, so it matches no parameter
            // and the pass fails.
            char nameBuffer[128] = {};
            GLsizei nameLength = 0;
            GLint size = 0;
            GLenum type = GL_NONE;
            glGetActiveUniform(program.program, static_cast<GLuint>(i), sizeof nameBuffer, &nameLength, &size,
                               &type, nameBuffer);
            const std::string name(nameBuffer, static_cast<std::size_t>(std::max(nameLength, 0)));
            if (name.rfind("ge_", 0) == 0 || name.rfind("gl_", 0) == 0)
                continue; // the device's own, or built in
            const GLint location = glGetUniformLocation(program.program, name.c_str());
            int param = -1;
            // The loop keeps the last match when parameter names repeat.
            for (std::size_t k = 0; k < m_params.size(); ++k)
                if (m_params[k].name == name)
                    param = static_cast<int>(k);
            // Array uniforms (size above 1), names that match no parameter, and names without a
            // location all fail the pass.
            if (param < 0 || size != 1 || location < 0)
            {
                messages += where + ": uniform \"" + name + "\" is not a parameter of the effect\n";
                return false;
            }
            const Param& p = m_params[param];
            // The types must match exactly; for example, a float parameter declared as a vec4
            // uniform fails.
            if (type != UniformType(p.type))
            {
                messages += where + ": uniform \"" + name + "\" must be a " + TypeName(p.type) + "\n";
                return false;
            }
            // Non-texture uniforms are recorded for ApplyPass to upload on each apply.
            if (p.type != EffectParamType::Texture)
            {
                program.uniforms.push_back({param, location});
                continue;
            }
            int unit = -1;
            // unit is n from the pass's Texture[n] state tied to this parameter; when there are
            // several, the last one wins.
            for (const EffectStateDesc& s : pass.states)
                if (s.kind == EffectStateKind::Texture && s.param == param)
                    unit = static_cast<int>(s.index);
            if (unit < 0)
            {
                messages +=
                    where + ": texture \"" + name + "\" has no Texture[n] = " + name + " in the pass\n";
                return false;
            }
            // Set once here, while the program is in use; the sampler keeps this unit for the
            // program's life.
            glUniform1i(location, unit);
        }
        return true;
    }

    // A null reason removes the blocker. The reason string is m_resetBlocker, which lives as long
    // as the effect.
    void BlockReset(bool block)
    {
        if (m_hooks)
            m_hooks->SetResetBlocker(this, block ? m_resetBlocker.c_str() : nullptr);
    }

    // Holds a reference taken in the constructor and released in the destructor.
    IDirect3DDevice9* m_device;
    IGLDeviceHooks* m_hooks = nullptr;
    std::string m_fileName;
    std::string m_resetBlocker;
    std::vector<Param> m_params;         // never resized after Build: handles point into it
    std::vector<Technique> m_techniques; // likewise
    // Index of the technique that Begin and the pass calls use.
    std::size_t m_current = 0;
    // Index of the pass that BeginPass opened, used by ApplyPass.
    std::size_t m_pass = 0;
    bool m_inBegin = false;
    bool m_inPass = false;
    std::vector<SavedState> m_saved;
    // The device's program override as Begin found it.
    unsigned m_savedProgram = 0;
    // What specialised passes build their programs from.
    std::vector<EffectShaderDesc> m_shaders;
    std::string m_defines;
};

// A buffer is made only when there are messages, so a clean build leaves *compilationErrors null;
// the caller owns the buffer.
HRESULT Finish(HRESULT result, const std::string& messages, LPD3DXBUFFER* compilationErrors)
{
    if (compilationErrors && !messages.empty())
        *compilationErrors = new TextBuffer(messages);
    return result;
}

// The whole file, or false with a reason; sizes are checked before reading.
HRESULT ReadEffectFile(LPCWSTR srcFile, const std::string& name, std::string& text, std::string& messages)
{
    // Reads the whole file into text, adding a reason to messages on each failure path.
    HANDLE file = CreateFileW(srcFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        messages += name + ": error: cannot open the effect file\n";
        return D3DERR_NOTFOUND;
    }
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    // Refused when the size query fails, when the file is 4 GiB or more (high != 0), or when it
    // exceeds kEffectMaxFileSize.
    if (size == INVALID_FILE_SIZE || high != 0 || size > kEffectMaxFileSize)
    {
        CloseHandle(file);
        messages +=
            name + ": error: effect file larger than " + std::to_string(kEffectMaxFileSize) + " bytes\n";
        return D3DXERR_INVALIDDATA;
    }
    text.resize(size);
    DWORD read = 0;
    // An empty file skips ReadFile; read stays 0, which equals size.
    const BOOL ok = size == 0 || ReadFile(file, text.data(), size, &read, nullptr);
    CloseHandle(file);
    if (!ok || read != size)
    {
        messages += name + ": error: cannot read the effect file\n";
        return D3DXERR_INVALIDDATA;
    }
    return D3D_OK;
}

} // namespace

// Reads, parses and builds in that order; each failure goes back with its messages through Finish.
// An include handler or an effect pool is refused with D3DERR_INVALIDCALL.
HRESULT D3DXCreateEffectFromFileW(LPDIRECT3DDEVICE9 device, LPCWSTR srcFile, const D3DXMACRO* defines,
                                  LPD3DXINCLUDE include, DWORD flags, LPD3DXEFFECTPOOL pool,
                                  LPD3DXEFFECT* effect, LPD3DXBUFFER* compilationErrors)
{
    // Both outputs are cleared first, so every failure path leaves them null.
    if (compilationErrors)
        *compilationErrors = nullptr;
    if (effect)
        *effect = nullptr;
    if (!device || !srcFile || !effect || include || pool)
        return D3DERR_INVALIDCALL;

    const std::string name = Utf16ToUtf8(srcFile);
    std::string messages;
    std::string text;
    const HRESULT read = ReadEffectFile(srcFile, name, text, messages);
    if (FAILED(read))
        return Finish(read, messages, compilationErrors);

    EffectFileDesc desc;
    if (!ParseEffectFile(text, name, desc, messages))
        return Finish(D3DXERR_INVALIDDATA, messages, compilationErrors);

    std::string defineLines;
    // The macro list ends at the first entry with a null Name, and a null Definition gives an
    // empty one. For example, {"FOO", "2"} adds "#define FOO 2\n".
    for (const D3DXMACRO* macro = defines; macro && macro->Name; ++macro)
        defineLines +=
            std::string("#define ") + macro->Name + " " + (macro->Definition ? macro->Definition : "") + "\n";

    // On a failed build, the effect is released and never handed out, while its messages still
    // reach the caller.
    Effect* made = new Effect(device, name);
    if (!made->Build(desc, defineLines, messages))
    {
        made->Release();
        return Finish(D3DXERR_INVALIDDATA, messages, compilationErrors);
    }
    *effect = made;
    // Success can still return messages, such as compiler warnings.
    return Finish(D3D_OK, messages, compilationErrors);
}
