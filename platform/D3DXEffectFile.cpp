// The effect file reader: one pass over the lines, every count and length bounded, the first error
// reported with its line.

#include "platform/D3DXEffectFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace
{

// One row of the state table: the spelling accepted in a pass, whether it is a render, stage,
// sampler or texture state, and the device constant it is stored under.
struct StateName
{
    const char* name;
    EffectStateKind kind;
    DWORD type;
};

// State searches this table with EqualNoCase, so "zenable" and "ZEnable" both match the first row.
// Texture has type 0 because its value names a texture parameter, not a device constant. Its stage
// comes from the bracketed index.
const StateName kStateNames[] = {
    {"ZEnable", EffectStateKind::Render, D3DRS_ZENABLE},
    {"FillMode", EffectStateKind::Render, D3DRS_FILLMODE},
    {"ShadeMode", EffectStateKind::Render, D3DRS_SHADEMODE},
    {"ZWriteEnable", EffectStateKind::Render, D3DRS_ZWRITEENABLE},
    {"SrcBlend", EffectStateKind::Render, D3DRS_SRCBLEND},
    {"DestBlend", EffectStateKind::Render, D3DRS_DESTBLEND},
    {"CullMode", EffectStateKind::Render, D3DRS_CULLMODE},
    {"ZFunc", EffectStateKind::Render, D3DRS_ZFUNC},
    {"DitherEnable", EffectStateKind::Render, D3DRS_DITHERENABLE},
    {"AlphaBlendEnable", EffectStateKind::Render, D3DRS_ALPHABLENDENABLE},
    {"SpecularEnable", EffectStateKind::Render, D3DRS_SPECULARENABLE},
    {"Lighting", EffectStateKind::Render, D3DRS_LIGHTING},
    {"ClipPlaneEnable", EffectStateKind::Render, D3DRS_CLIPPLANEENABLE},
    {"BlendOp", EffectStateKind::Render, D3DRS_BLENDOP},
    {"ColorOp", EffectStateKind::Stage, D3DTSS_COLOROP},
    {"ColorArg1", EffectStateKind::Stage, D3DTSS_COLORARG1},
    {"ColorArg2", EffectStateKind::Stage, D3DTSS_COLORARG2},
    {"AlphaOp", EffectStateKind::Stage, D3DTSS_ALPHAOP},
    {"AlphaArg1", EffectStateKind::Stage, D3DTSS_ALPHAARG1},
    {"AlphaArg2", EffectStateKind::Stage, D3DTSS_ALPHAARG2},
    {"TexCoordIndex", EffectStateKind::Stage, D3DTSS_TEXCOORDINDEX},
    {"Constant", EffectStateKind::Stage, D3DTSS_CONSTANT},
    {"AddressU", EffectStateKind::Sampler, D3DSAMP_ADDRESSU},
    {"AddressV", EffectStateKind::Sampler, D3DSAMP_ADDRESSV},
    {"AddressW", EffectStateKind::Sampler, D3DSAMP_ADDRESSW},
    {"BorderColor", EffectStateKind::Sampler, D3DSAMP_BORDERCOLOR},
    {"MagFilter", EffectStateKind::Sampler, D3DSAMP_MAGFILTER},
    {"MinFilter", EffectStateKind::Sampler, D3DSAMP_MINFILTER},
    {"MipFilter", EffectStateKind::Sampler, D3DSAMP_MIPFILTER},
    {"Texture", EffectStateKind::Texture, 0},
};

// Folds only ASCII A to Z, so other bytes must match exactly. Strings of different lengths never
// match, and two empty strings do.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// '\n' is left out because NextLine has already cut the text at it. The shader emptiness check in
// Shader lists its own set of blanks.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Yields a view into the same text, possibly empty, so the caller's buffer must outlive it.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The line without its comment.
std::string_view StripComment(std::string_view line)
{
    const std::size_t hash = line.find('#');
    const std::size_t slashes = line.find("//");
    return Trim(line.substr(0, std::min(hash, slashes)));
}

// Runs of blanks separate tokens and leading or trailing blanks give no empty token. For example,
// "param  Tint float4" gives three tokens, and an empty string gives none.
std::vector<std::string_view> Split(std::string_view s)
{
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < s.size())
    {
        while (i < s.size() && IsSpace(s[i]))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && !IsSpace(s[i]))
            ++i;
        if (i > start)
            tokens.push_back(s.substr(start, i - start));
    }
    return tokens;
}

// A letter or '_' first, then letters, digits or '_'. For example, "x2" passes, while "2x" and
// "a-b" fail. The length limit keeps names and messages bounded.
bool IsName(std::string_view s)
{
    if (s.empty() || s.size() > kEffectMaxNameLength)
        return false;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const char c = s[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

// A leading '+' is dropped because from_chars does not take one. The whole token must be consumed,
// so "1.5f" fails. Overflow is rejected as an error, and "inf" or "nan" by the isfinite test.
std::optional<float> ParseFloat(std::string_view s)
{
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Decimal (int32 range, or up to 2^32 - 1) or 0x hex (up to 32 bits); the bits as a DWORD.
std::optional<DWORD> ParseInt(std::string_view s)
{
    // The words true and false, in any case, count as 1 and 0. Because State tries ParseInt first,
    // a parameter named true cannot be used as a state value.
    if (EqualNoCase(s, "true"))
        return 1u;
    if (EqualNoCase(s, "false"))
        return 0u;
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+'))
    {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // The prefix is taken only when digits follow, so "0x" alone stays decimal and fails at the
    // 'x'.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    {
        base = 16;
        s.remove_prefix(2);
    }
    std::uint64_t value = 0;
    // Parsing into 64 bits lets the range test below see values past 32 bits. A second sign is
    // rejected because unsigned from_chars takes no '-'.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    // A negative value may reach 2^31 and a positive one 2^32 - 1. For example, "-2147483648"
    // passes while "-2147483649" and "4294967296" fail.
    if (negative ? value > 0x80000000u : value > 0xFFFFFFFFu)
        return std::nullopt;
    // Negation wraps in 64 bits and is then cut to 32. For example, "-1" gives 0xFFFFFFFF and
    // "-0x10" gives 0xFFFFFFF0.
    return static_cast<DWORD>(negative ? 0u - value : value);
}

// Reads one effect text in a single Run. m_pos and m_line advance together line by line, and
// m_pass says which pass receives the pass-level statements.
class Parser
{
public:
    // Keeps views and references only, so the text, the name, desc and messages must all outlive
    // the parser.
    Parser(std::string_view text, std::string_view fileName, EffectFileDesc& desc, std::string& messages)
        : m_text(text), m_fileName(fileName), m_desc(desc), m_messages(messages)
    {
    }

    bool Run()
    {
        m_desc = EffectFileDesc{};
        if (m_text.size() > kEffectMaxFileSize)
            return Error("file larger than " + std::to_string(kEffectMaxFileSize) + " bytes");
        bool sawHeader = false;
        std::string_view line;
        while (NextLine(line))
        {
            const std::string_view content = StripComment(line);
            if (content.empty())
                continue;
            const std::vector<std::string_view> tokens = Split(content);
            if (!sawHeader)
            {
                // The header must be exactly the two tokens "effect 1". For example, "effect 1
                // extra" is rejected as not an effect file.
                if (tokens.size() != 2 || tokens[0] != "effect")
                    return Error("not an effect file (expected \"effect 1\")");
                if (tokens[1] != "1")
                    return Error("unsupported effect format version " + std::string(tokens[1]));
                sawHeader = true;
                continue;
            }
            if (!Statement(content, tokens))
                return false;
        }
        if (!sawHeader)
            return Error("empty effect file");
        if (m_desc.techniques.empty())
            return Error("no technique");
        if (!FinishTechnique())
            return false;
        return true;
    }

private:
    // A '\r' before the '\n' stays in the line, and Trim or the blanks test later remove it. A
    // final line without '\n' is still returned, but text ending in '\n' yields no extra empty
    // line.
    bool NextLine(std::string_view& line)
    {
        if (m_pos >= m_text.size())
            return false;
        const std::size_t end = m_text.find('\n', m_pos);
        const std::size_t stop = end == std::string_view::npos ? m_text.size() : end;
        line = m_text.substr(m_pos, stop - m_pos);
        m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
        ++m_line;
        return true;
    }

    // A line of 0 means the line just read. It always returns false, so each check can end with
    // return Error(...). It appends "file(line): error: reason", and the parse stops there, so at
    // most one error is added.
    bool Error(const std::string& reason, int line = 0)
    {
        m_messages += std::string(m_fileName) + "(" + std::to_string(line ? line : m_line) +
                      "): error: " + reason + "\n";
        return false;
    }

    // Quoted input in messages is cut to 80 characters here and elsewhere, so a long bad token
    // cannot blow up the message text.
    bool CheckNewName(std::string_view name, const char* what)
    {
        if (!IsName(name))
            return Error(std::string("bad ") + what + " name \"" + std::string(name.substr(0, 80)) + "\"");
        return true;
    }

    // Names compare case-sensitively. The index found is what states and specialize store, and -1
    // means no such parameter. Only parameters declared above the current line are visible.
    int FindParam(std::string_view name) const
    {
        for (std::size_t i = 0; i < m_desc.params.size(); ++i)
            if (m_desc.params[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

    int FindShader(std::string_view name) const
    {
        for (std::size_t i = 0; i < m_desc.shaders.size(); ++i)
            if (m_desc.shaders[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

    // param, shader, technique and pass are accepted anywhere and check their own context. Every
    // other statement needs a current pass. Any other word is taken as a state assignment, given
    // the whole content because "ZEnable = 1" spans several tokens.
    bool Statement(std::string_view content, const std::vector<std::string_view>& tokens)
    {
        const std::string_view keyword = tokens[0];
        if (keyword == "param")
            return Param(tokens);
        if (keyword == "shader")
            return Shader(tokens);
        if (keyword == "technique")
            return Technique(tokens);
        if (keyword == "pass")
            return Pass(tokens);
        if (!m_pass)
            return Error("\"" + std::string(keyword.substr(0, 80)) + "\" outside a pass");
        if (keyword == "vertexshader" || keyword == "fragmentshader")
            return PassShader(tokens);
        if (keyword == "specialize")
            return Specialize(tokens);
        return State(content);
    }

    // The form is "param Name type [defaults]". Without defaults, float and float4 values stay as
    // EffectParamDesc starts them, and matrix becomes the identity.
    bool Param(const std::vector<std::string_view>& tokens)
    {
        if (tokens.size() < 3)
            return Error("param needs a name and a type");
        if (!CheckNewName(tokens[1], "parameter"))
            return false;
        if (FindParam(tokens[1]) >= 0)
            return Error("parameter \"" + std::string(tokens[1]) + "\" declared twice");
        if (m_desc.params.size() >= kEffectMaxParams)
            return Error("more than " + std::to_string(kEffectMaxParams) + " parameters");

        EffectParamDesc param;
        param.name = tokens[1];
        const std::string_view type = tokens[2];
        const std::size_t values = tokens.size() - 3;
        std::size_t floatCount = 0;
        if (type == "float")
        {
            param.type = EffectParamType::Float;
            floatCount = 1;
        }
        else if (type == "float4")
        {
            param.type = EffectParamType::Float4;
            floatCount = 4;
        }
        else if (type == "matrix")
        {
            param.type = EffectParamType::Matrix;
            floatCount = 16;
            // In a 4 by 4 array, entries 0, 5, 10 and 15 form the diagonal.
            for (int i = 0; i < 4; ++i)
                param.floats[i * 5] = 1.0f;
        }
        else if (type == "int")
            param.type = EffectParamType::Int;
        else if (type == "texture")
            param.type = EffectParamType::Texture;
        else
            return Error("unknown parameter type \"" + std::string(type.substr(0, 80)) + "\"");

        if (param.type == EffectParamType::Int)
        {
            if (values > 1)
                return Error("an int parameter takes one default value");
            if (values == 1)
            {
                const std::optional<DWORD> v = ParseInt(tokens[3]);
                if (!v)
                    return Error("bad integer \"" + std::string(tokens[3].substr(0, 80)) + "\"");
                // The DWORD bits are reinterpreted, so a default of 0xFFFFFFFF stores -1.
                param.intValue = static_cast<std::int32_t>(*v);
            }
        }
        else if (param.type == EffectParamType::Texture)
        {
            if (values != 0)
                return Error("a texture parameter has no default value");
        }
        else if (values != 0)
        {
            // Defaults are all or nothing. For example, a float4 with three values is rejected,
            // and a matrix needs all 16 values.
            if (values != floatCount)
                return Error("parameter \"" + param.name + "\" needs " + std::to_string(floatCount) +
                             " values");
            for (std::size_t i = 0; i < floatCount; ++i)
            {
                const std::optional<float> v = ParseFloat(tokens[3 + i]);
                if (!v)
                    return Error("bad number \"" + std::string(tokens[3 + i].substr(0, 80)) + "\"");
                param.floats[i] = *v;
            }
        }
        m_desc.params.push_back(std::move(param));
        return true;
    }

    // After "shader Name stage", the following lines are copied raw up to a line that trims to
    // "endshader". Comment stripping does not apply inside, so "#version" and "//" lines reach the
    // compiler intact. firstLine is the file line of the first source line.
    bool Shader(const std::vector<std::string_view>& tokens)
    {
        if (tokens.size() != 3)
            return Error("shader needs a name and a stage (vertex or fragment)");
        if (!CheckNewName(tokens[1], "shader"))
            return false;
        if (FindShader(tokens[1]) >= 0)
            return Error("shader \"" + std::string(tokens[1]) + "\" declared twice");
        if (m_desc.shaders.size() >= kEffectMaxShaders)
            return Error("more than " + std::to_string(kEffectMaxShaders) + " shaders");
        EffectShaderDesc shader;
        shader.name = tokens[1];
        if (tokens[2] == "vertex")
            shader.stage = EffectShaderStage::Vertex;
        else if (tokens[2] == "fragment")
            shader.stage = EffectShaderStage::Fragment;
        else
            return Error("shader stage must be vertex or fragment");

        const int startLine = m_line;
        shader.firstLine = m_line + 1;
        // m_pos already points past the shader's header line, so the source starts on the next
        // line.
        const std::size_t sourceStart = m_pos;
        std::string_view line;
        for (;;)
        {
            const std::size_t lineStart = m_pos;
            if (!NextLine(line))
                return Error("shader \"" + shader.name + "\" has no endshader", startLine);
            if (Trim(line) == "endshader")
            {
                // The copy ends before the endshader line, so it keeps the newline of the last
                // source line.
                shader.source = std::string(m_text.substr(sourceStart, lineStart - sourceStart));
                break;
            }
        }
        // A block of only blank lines is rejected, with the error reported at the shader's header
        // line.
        if (shader.source.find_first_not_of(" \t\r\n\v\f") == std::string::npos)
            return Error("shader \"" + shader.name + "\" is empty", startLine);
        m_pass = nullptr; // a shader block ends the pass before it
        m_desc.shaders.push_back(std::move(shader));
        return true;
    }

    // Checks the newest technique only once all its passes are complete. The rules are: at least
    // one pass, both shaders or neither, and specialize only in a pass with shaders. Errors point
    // at the declaring technique or pass line.
    bool FinishTechnique()
    {
        if (m_desc.techniques.empty())
            return true;
        const EffectTechniqueDesc& technique = m_desc.techniques.back();
        if (technique.passes.empty())
            return Error("technique \"" + technique.name + "\" has no pass", technique.line);
        for (const EffectPassDesc& pass : technique.passes)
        {
            if ((pass.vertexShader < 0) != (pass.fragmentShader < 0))
                return Error("pass \"" + pass.name + "\" names only one of its two shaders", pass.line);
            if (pass.vertexShader < 0 && !pass.specialized.empty())
                return Error("pass \"" + pass.name + "\" specializes no shader", pass.line);
        }
        return true;
    }

    // The previous technique is finished before the duplicate test. A bad earlier technique is
    // therefore reported ahead of a repeated name.
    bool Technique(const std::vector<std::string_view>& tokens)
    {
        if (tokens.size() != 2)
            return Error("technique needs a name");
        if (!CheckNewName(tokens[1], "technique"))
            return false;
        if (!FinishTechnique())
            return false;
        for (const EffectTechniqueDesc& t : m_desc.techniques)
            if (t.name == tokens[1])
                return Error("technique \"" + t.name + "\" declared twice");
        if (m_desc.techniques.size() >= kEffectMaxTechniques)
            return Error("more than " + std::to_string(kEffectMaxTechniques) + " techniques");
        EffectTechniqueDesc technique;
        technique.name = tokens[1];
        technique.line = m_line;
        m_desc.techniques.push_back(std::move(technique));
        // push_back on techniques may move every pass, so the old m_pass would dangle. Clearing it
        // also means state lines need a fresh pass line.
        m_pass = nullptr;
        return true;
    }

    // Pass names need only be unique within their technique. m_pass is taken after push_back, so
    // it points at the new element.
    bool Pass(const std::vector<std::string_view>& tokens)
    {
        if (m_desc.techniques.empty())
            return Error("pass outside a technique");
        if (tokens.size() != 2)
            return Error("pass needs a name");
        if (!CheckNewName(tokens[1], "pass"))
            return false;
        EffectTechniqueDesc& technique = m_desc.techniques.back();
        for (const EffectPassDesc& p : technique.passes)
            if (p.name == tokens[1])
                return Error("pass \"" + p.name + "\" declared twice in technique \"" + technique.name +
                             "\"");
        if (technique.passes.size() >= kEffectMaxPasses)
            return Error("more than " + std::to_string(kEffectMaxPasses) + " passes in technique \"" +
                         technique.name + "\"");
        EffectPassDesc pass;
        pass.name = tokens[1];
        pass.line = m_line;
        technique.passes.push_back(std::move(pass));
        m_pass = &technique.passes.back();
        return true;
    }

    // The shader must already be declared above the pass and its stage must match the keyword.
    // Each slot may be set once per pass.
    bool PassShader(const std::vector<std::string_view>& tokens)
    {
        const bool vertex = tokens[0] == "vertexshader";
        if (tokens.size() != 2)
            return Error(std::string(tokens[0]) + " needs a shader name");
        const int shader = FindShader(tokens[1]);
        if (shader < 0)
            return Error("unknown shader \"" + std::string(tokens[1].substr(0, 80)) + "\"");
        const EffectShaderStage want = vertex ? EffectShaderStage::Vertex : EffectShaderStage::Fragment;
        if (m_desc.shaders[shader].stage != want)
            return Error("shader \"" + m_desc.shaders[shader].name + "\" is not a " +
                         (vertex ? "vertex" : "fragment") + " shader");
        int& slot = vertex ? m_pass->vertexShader : m_pass->fragmentShader;
        if (slot >= 0)
            return Error(std::string(tokens[0]) + " given twice");
        slot = shader;
        return true;
    }

    // One specialize line per pass, naming 1 to kEffectMaxSpecialized int parameters declared
    // earlier, with no repeats. The parameter indices are stored in the order given.
    bool Specialize(const std::vector<std::string_view>& tokens)
    {
        if (!m_pass->specialized.empty())
            return Error("specialize given twice in pass \"" + m_pass->name + "\"");
        if (tokens.size() < 2)
            return Error("specialize needs int parameters");
        // tokens has at least two entries here, so the subtraction cannot wrap.
        if (tokens.size() - 1 > kEffectMaxSpecialized)
            return Error("more than " + std::to_string(kEffectMaxSpecialized) + " specialized parameters");
        for (std::size_t i = 1; i < tokens.size(); ++i)
        {
            const int param = FindParam(tokens[i]);
            if (param < 0 || m_desc.params[param].type != EffectParamType::Int)
                return Error("specialize needs int parameters, found \"" +
                             std::string(tokens[i].substr(0, 80)) + "\"");
            if (std::find(m_pass->specialized.begin(), m_pass->specialized.end(), param) !=
                m_pass->specialized.end())
                return Error("parameter \"" + m_desc.params[param].name + "\" specialized twice");
            m_pass->specialized.push_back(param);
        }
        return true;
    }

    // The form is "Name[index] = value". Only stage, sampler and texture states take an index,
    // from 0 to kEffectMaxStage. An integer literal is tried before a parameter name.
    bool State(std::string_view content)
    {
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos)
            return Error("expected <State> = <value>, found \"" + std::string(content.substr(0, 80)) + "\"");
        std::string_view left = Trim(content.substr(0, equals));
        const std::string_view right = Trim(content.substr(equals + 1));

        EffectStateDesc state;
        state.line = m_line;
        bool indexed = false;
        const std::size_t bracket = left.find('[');
        if (bracket != std::string_view::npos)
        {
            // left cannot be empty here because it holds the '['. "ColorOp[1" fails this test.
            if (left.back() != ']')
                return Error("bad state index");
            const std::optional<DWORD> index =
                ParseInt(Trim(left.substr(bracket + 1, left.size() - bracket - 2)));
            if (!index || *index > kEffectMaxStage)
                return Error("state index must be 0 to " + std::to_string(kEffectMaxStage));
            state.index = *index;
            indexed = true;
            left = Trim(left.substr(0, bracket));
        }
        const StateName* known = nullptr;
        for (const StateName& s : kStateNames)
            if (EqualNoCase(left, s.name))
                known = &s;
        if (!known)
            return Error("unknown state \"" + std::string(left.substr(0, 80)) + "\"");
        if (indexed && known->kind == EffectStateKind::Render)
            return Error(std::string("render state ") + known->name + " takes no index");
        state.kind = known->kind;
        state.type = known->type;

        // The value must be a single token. For example, "ZEnable = 1 0" is rejected rather than
        // read as 1.
        if (right.empty() || right.find_first_of(" \t") != std::string_view::npos)
            return Error(std::string("state ") + known->name + " needs one value");
        if (state.kind == EffectStateKind::Texture)
        {
            if (right != "null")
            {
                state.param = FindParam(right);
                if (state.param < 0 || m_desc.params[state.param].type != EffectParamType::Texture)
                    return Error("Texture needs a texture parameter or null, found \"" +
                                 std::string(right.substr(0, 80)) + "\"");
            }
        }
        else if (const std::optional<DWORD> value = ParseInt(right))
            state.value = *value;
        else
        {
            state.param = FindParam(right);
            if (state.param < 0 || m_desc.params[state.param].type != EffectParamType::Int)
                return Error(std::string("state ") + known->name +
                             " needs an integer or an int parameter, found \"" +
                             std::string(right.substr(0, 80)) + "\"");
        }

        // Two names in any case reach the same table row, so "ZEnable" and "zenable" together
        // count as set twice. Texture at different indexes does not collide.
        for (const EffectStateDesc& other : m_pass->states)
            if (other.kind == state.kind && other.index == state.index && other.type == state.type)
                return Error(std::string("state ") + known->name + " set twice in pass \"" + m_pass->name +
                             "\"");
        if (m_pass->states.size() >= kEffectMaxStates)
            return Error("more than " + std::to_string(kEffectMaxStates) + " states in pass \"" +
                         m_pass->name + "\"");
        m_pass->states.push_back(state);
        return true;
    }

    std::string_view m_text;
    std::string_view m_fileName;
    EffectFileDesc& m_desc;
    std::string& m_messages;
    // The byte offset of the next unread line; it equals the text size once all lines are read.
    std::size_t m_pos = 0;
    // The count of lines read so far, so the current line's number, starting at 1.
    int m_line = 0;
    // Null before the first pass and after any technique or shader line; otherwise it points at
    // the last pass of the last technique.
    EffectPassDesc* m_pass = nullptr;
};

} // namespace

// Returns true only when the whole file parsed. desc is reset before parsing, while messages is
// appended to and never cleared.
bool ParseEffectFile(std::string_view text, std::string_view fileName, EffectFileDesc& desc,
                     std::string& messages)
{
    return Parser(text, fileName, desc, messages).Run();
}
