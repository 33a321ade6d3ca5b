// Fuzzes the ".mov" reader: the input is loaded as a movie (with a renderer without a device, so that
// geometries keep their meshes and the chunks can be started), played through every chunk, stepped,
// searched and drawn as far as a device-less renderer allows, and every layer and controller of every
// kind has its properties read (keys included) and its playback commands sent. Then it is written out, read
// back and written again twice: from the first read-back on the files must be byte for byte the same (the
// first write can still lose bindings that only the started chunks resolved).

#include <cstdint>
#include <string>

#include "core/GFile.h"
#include "fuzz/FuzzParams.h"
#include "fuzz/FuzzScratch.h"
#include "movie/Movie.h"
#include "movie/MovieChunk.h"
#include "movie/MovieLayer.h"
#include "movie/MovieParamController.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "render/GERenderer.h"

using namespace GE20;
using fuzz::Check;
using fuzz::ReadWhole;
using fuzz::ScratchFiles;
using fuzz::WriteWhole;

namespace
{

ScratchFiles g_files("movie");

CGERenderer* Renderer()
{
    static CGERenderer* s_pRenderer = new CGERenderer();
    return s_pRenderer;
}

CGMovie* Load(const std::string& path)
{
    return GEMovie_LoadFromFile(Utf8ToUtf16(path).c_str(), Renderer(), nullptr, nullptr);
}

// Writes the movie; false when the file could not be made.
bool Save(CGMovie* pMovie, const std::string& path)
{
    CGFile file;
    if (!file.Create(Utf8ToUtf16(path).c_str()))
        return false;
    const bool ok = pMovie->Save(file);
    return file.Close() != 0 && ok;
}

// Reads the layer's properties, sends it every playback command and walks its children.
void Exercise(CGMovieLayer* pLayer, int nDepth)
{
    fuzz::WalkProperties(pLayer, 0);
    CEditParamValue command;
    for (int nCmd = 0; nCmd <= 7; ++nCmd)
    {
        command.SetInt(nCmd);
        pLayer->SetParam(u"cmdCtrlInput", command);
    }
    for (int i = 0; i < pLayer->GetLayerCount() && nDepth < 64; ++i)
    {
        CGMovieLayer* pChild = pLayer->GetLayer(i);
        Exercise(pChild, nDepth + 1);
        pChild->Release();
    }
}

void Play(CGMovie* pMovie)
{
    const CGRect screen(0, 0, 800, 600);
    for (int i = 0; i < pMovie->GetChunkCount(); ++i)
    {
        Check(pMovie->GoToChunk(i));
        Check(pMovie->GetCurrentChunkIndex() == i);
        CGMovieChunk* pChunk = pMovie->GetChunk(i);
        for (int k = 0; k < pChunk->GetLayerCount(); ++k)
        {
            CGMovieLayer* pLayer = pChunk->GetLayer(k);
            if (CGControlable* pFound = pChunk->FindByPath(pLayer->GetControlID()))
                pFound->Release();
            float z = 0.0f;
            pLayer->HitTest(10.0f, 10.0f, &z);
            CGRect rc;
            pLayer->GetBounds(&rc);
            Exercise(pLayer, 0);
            pLayer->Release();
        }
        for (int k = 0; k < pChunk->GetParamControllerCount(); ++k)
        {
            CGMovieParamController* pController = pChunk->GetParamController(k);
            fuzz::WalkProperties(pController, 0);
            pController->Release();
        }
        if (CGMovieLayer* pPicked = pChunk->PickLayer(100.0f, 100.0f, nullptr))
            pPicked->Release();
        pChunk->Release();
        pMovie->Play();
        for (int k = 0; k < 8; ++k)
            pMovie->Update(0.25f);
        pMovie->Next();
        pMovie->Back();
        pMovie->SetAlpha(0.5f);
        pMovie->Render(Renderer(), screen);
        pMovie->RenderBackground(Renderer());
    }
    pMovie->Stop();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The log of refused files starts again now and then, so that a long run keeps it small.
    static int s_nRuns = 0;
    if (s_nRuns++ % 1000 == 0)
        g_files.StartLog();
    if (size > (1u << 20) || !WriteWhole(g_files.input, data, size))
        return 0;

    CGMovie* pMovie = Load(g_files.input);
    if (!pMovie)
        return 0;
    Play(pMovie);
    const bool written = Save(pMovie, g_files.output);
    pMovie->Release();
    if (!written)
        return 0;

    // What a movie writes reads back, and from then on writes the same bytes.
    std::string previous;
    for (int round = 0; round < 2; ++round)
    {
        CGMovie* pBack = Load(round == 0 ? g_files.output : g_files.again);
        Check(pBack != nullptr);
        const std::string& target = round == 0 ? g_files.again : g_files.output;
        Check(Save(pBack, target));
        pBack->Release();
        const std::string bytes = ReadWhole(target);
        if (round == 1)
            Check(bytes == previous);
        previous = bytes;
    }
    return 0;
}
