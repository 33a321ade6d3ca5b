// Loading a folder of 20 full-screen textures (10 PNG, 10 JPEG, 800 x 600) through the renderer's
// texture cache, as the game loads them, and beside it the floor: the same files read the same way
// (the renderer's file reader) and only decoded. The ratio of the two is what the texture path adds to
// the decoding.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/GLog.h"
#include "platform/D3DX9Tex.h"
#include "platform/ImageCodec.h"
#include "platform/Utf16.h"
#include "platform/WinWindow.h"
#include "render/GERTexture.h"
#include "render/GERTextureFile.h"
#include "render/GERenderer.h"
#include "tests/render/PictureFiles.h"

namespace
{

using namespace GE20;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kFiles = 20;

// Headless unless told otherwise.
const bool g_env = []
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    return true;
}();

// Smooth gradients with some noise, so that the compressed files have a realistic size.
RenderTest::Picture NoisyPicture(int seedBase)
{
    unsigned seed = static_cast<unsigned>(seedBase) * 7919u + 1u;
    return RenderTest::MakePicture(kWidth, kHeight,
                                   [&](int x, int y)
                                   {
                                       seed = seed * 1103515245u + 12345u;
                                       const std::uint32_t r =
                                           ((x + seedBase * 13) / 4 + (seed >> 28)) & 0xFF;
                                       const std::uint32_t g = (y / 3) & 0xFF;
                                       const std::uint32_t b = ((x + y) / 6) & 0xFF;
                                       const std::uint32_t a = (255 - x / 4) & 0xFF;
                                       return (a << 24) | (r << 16) | (g << 8) | b;
                                   });
}

// The folder of textures, made once: "tex00.png" ... "tex09.png", "tex10.jpg" ... "tex19.jpg".
struct TextureFolder
{
    std::filesystem::path path;
    std::vector<std::u16string> names;
    std::size_t bytes = 0;

    TextureFolder()
    {
        char pattern[] = "/tmp/ge20bench-XXXXXX";
        path = mkdtemp(pattern);
        for (int i = 0; i < kFiles; ++i)
        {
            const bool png = i < kFiles / 2;
            char name[32];
            std::snprintf(name, sizeof(name), "tex%02d.%s", i, png ? "png" : "jpg");
            const RenderTest::Picture picture = NoisyPicture(i);
            const std::string file =
                png ? RenderTest::EncodePng(picture) : RenderTest::EncodeJpeg(picture, 90);
            std::ofstream(path / name, std::ios::binary)
                .write(file.data(), static_cast<std::streamsize>(file.size()));
            bytes += file.size();
            names.push_back(Utf8ToUtf16(name));
        }
    }
    ~TextureFolder() { std::filesystem::remove_all(path); }
};

TextureFolder& Folder()
{
    static TextureFolder folder;
    return folder;
}

class BenchCallback : public IGERenderCallback
{
public:
    void SetEffectFolder(bool) override {}
    void SetGfxFolder() override { std::filesystem::current_path(Folder().path); }
    void OnFreeResources(CGERenderer*, int) override {}
    void OnRecreateResources(CGERenderer*, int) override {}
    void SetDefaultRenderStates(CGERenderer*) override {}
    void GetInitParams(CGERenderer*, CGERInitParams* p) override
    {
        p->m_nWidth = kWidth;
        p->m_nHeight = kHeight;
        p->m_nTextureFormat = D3DFMT_A8R8G8B8;
        p->m_nTextureFilter = 1;
        p->m_dwVSVersion = D3DVS_VERSION(2, 0);
        p->m_blWindowed = true;
    }
};

LRESULT CALLBACK BenchWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// One renderer for all runs; its log goes to the folder.
CGERenderer* Renderer()
{
    static CGERenderer* renderer = []
    {
        const std::u16string folder = Utf8ToUtf16(Folder().path.string());
        GELog_SetWorkFolder(folder.c_str());
        GELog_Reset(u"bench.log", true);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = BenchWindowProc;
        wc.lpszClassName = u"TextureLoadBench";
        RegisterClassExW(&wc);
        HWND hwnd = CreateWindowExW(0, u"TextureLoadBench", u"bench", WS_OVERLAPPEDWINDOW, 0, 0, kWidth,
                                    kHeight, nullptr, nullptr, nullptr, nullptr);
        static BenchCallback callback;
        return GERender_CreateGERenderer(&callback, 0, hwnd);
    }();
    return renderer;
}

// The whole folder through the texture cache (shared loads, managed pool, no filtering), each texture
// released again; after each pass the renderer frees what only the cache still holds, so that the next
// pass loads the files again.
void BM_LoadTextureFolder(benchmark::State& state)
{
    CGERenderer* renderer = Renderer();
    if (!renderer)
    {
        state.SkipWithError("no renderer");
        return;
    }
    renderer->SetGfxFolder();
    for (auto _ : state)
    {
        for (const std::u16string& name : Folder().names)
        {
            CGERTexture* texture =
                renderer->LoadTexture(name.c_str(), nullptr, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 1, 1, true);
            if (!texture)
            {
                state.SkipWithError("load failed");
                return;
            }
            texture->Release();
        }
        renderer->FreeUnusedResources();
    }
    state.counters["textures/s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Folder().bytes));
}
BENCHMARK(BM_LoadTextureFolder)->Unit(benchmark::kMillisecond);

// The device's part alone: the same files, already in memory, made into textures by the D3DX call
// the renderer uses (what the renderer adds is the difference to the whole folder above).
void BM_CreateFromMemoryOnly(benchmark::State& state)
{
    CGERenderer* renderer = Renderer();
    if (!renderer)
    {
        state.SkipWithError("no renderer");
        return;
    }
    const TextureFolder& folder = Folder();
    std::vector<std::string> files;
    for (const std::u16string& name : folder.names)
    {
        std::ifstream in(folder.path / Utf16ToUtf8(name), std::ios::binary);
        files.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    for (auto _ : state)
    {
        for (const std::string& file : files)
        {
            IDirect3DTexture9* texture = nullptr;
            D3DXIMAGE_INFO info{};
            if (FAILED(D3DXCreateTextureFromFileInMemoryEx(
                    renderer->GetDevice(), file.data(), static_cast<UINT>(file.size()), D3DX_DEFAULT,
                    D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE,
                    0, &info, nullptr, &texture)))
            {
                state.SkipWithError("create failed");
                return;
            }
            texture->Release();
        }
    }
    state.counters["textures/s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CreateFromMemoryOnly)->Unit(benchmark::kMillisecond);

// The floor: the same files read by the renderer's file reader from the graphics folder, and decoded.
void BM_DecodeFolderOnly(benchmark::State& state)
{
    CGERenderer* renderer = Renderer();
    if (!renderer)
    {
        state.SkipWithError("no renderer");
        return;
    }
    renderer->SetGfxFolder();
    for (auto _ : state)
    {
        for (const std::u16string& name : Folder().names)
        {
            DWORD size = 0;
            BYTE* bytes = GERender_ReadFile(name.c_str(), &size);
            DecodedImage image;
            const bool decoded = bytes && DecodeImage(bytes, size, image);
            delete[] bytes;
            if (!decoded)
            {
                state.SkipWithError("decode failed");
                return;
            }
            benchmark::DoNotOptimize(image.bgra.data());
        }
    }
    state.counters["textures/s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Folder().bytes));
}
BENCHMARK(BM_DecodeFolderOnly)->Unit(benchmark::kMillisecond);

} // namespace
