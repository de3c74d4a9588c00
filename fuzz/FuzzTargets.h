// Entry points that feed outside bytes to the engine's readers. The libFuzzer
// programs and the regression run in the test suite call the same functions,
// so a crash kept in the corpus is replayed on every test run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace Kelvo::Fuzz {

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

struct SFuzzTarget
{
    const char* name; // also the corpus folder below fuzz/corpus/
    FuzzEntry entry;
};

int FuzzXmlDom(const uint8_t* data, size_t size);
int FuzzXmlPull(const uint8_t* data, size_t size);
int FuzzConfig(const uint8_t* data, size_t size);
int FuzzGameJson(const uint8_t* data, size_t size);
int FuzzLoadInfoBinary(const uint8_t* data, size_t size);
int FuzzLoadInfoXml(const uint8_t* data, size_t size);
int FuzzSpreadsheet(const uint8_t* data, size_t size);
int FuzzLocale(const uint8_t* data, size_t size);
int FuzzCurvePack(const uint8_t* data, size_t size);
int FuzzLz4Block(const uint8_t* data, size_t size);
int FuzzPackage(const uint8_t* data, size_t size);
int FuzzMapSource(const uint8_t* data, size_t size);
int FuzzMapCompiled(const uint8_t* data, size_t size);
int FuzzMapSubtree(const uint8_t* data, size_t size);
int FuzzStoredObject(const uint8_t* data, size_t size);
int FuzzFontScript(const uint8_t* data, size_t size);
int FuzzWaveDecoder(const uint8_t* data, size_t size);
int FuzzVorbisDecoder(const uint8_t* data, size_t size);
int FuzzCaffDecoder(const uint8_t* data, size_t size);
int FuzzPvr(const uint8_t* data, size_t size);
int FuzzPkm(const uint8_t* data, size_t size);
int FuzzDdsProbe(const uint8_t* data, size_t size);
int FuzzKvtf(const uint8_t* data, size_t size);
int FuzzPngImage(const uint8_t* data, size_t size);
int FuzzTrackKeys(const uint8_t* data, size_t size);
int FuzzWebmDecoder(const uint8_t* data, size_t size);
int FuzzOggDecoder(const uint8_t* data, size_t size);
int FuzzDdsImage(const uint8_t* data, size_t size);
int FuzzBmpImage(const uint8_t* data, size_t size);
int FuzzAtlasBinary(const uint8_t* data, size_t size);
int FuzzAtlasXml(const uint8_t* data, size_t size);
int FuzzImageDescription(const uint8_t* data, size_t size);
int FuzzSoundScript(const uint8_t* data, size_t size);
int FuzzHitmapImage(const uint8_t* data, size_t size);
int FuzzGlyphDesc(const uint8_t* data, size_t size);
int FuzzLipsyncFiles(const uint8_t* data, size_t size);
int FuzzProfileFiles(const uint8_t* data, size_t size);
int FuzzJpegImage(const uint8_t* data, size_t size);
int FuzzImageDecode(const uint8_t* data, size_t size);
int FuzzNullTexture(const uint8_t* data, size_t size);
int FuzzD3D9Texture(const uint8_t* data, size_t size);
int FuzzFontFace(const uint8_t* data, size_t size);
int FuzzMovieDescription(const uint8_t* data, size_t size);
int FuzzCurvePackNames(const uint8_t* data, size_t size);
int FuzzUserFolders(const uint8_t* data, size_t size);
int FuzzSplashSettings(const uint8_t* data, size_t size);
int FuzzMapBelowParent(const uint8_t* data, size_t size);
int FuzzMapBackground(const uint8_t* data, size_t size);
int FuzzUsedTextures(const uint8_t* data, size_t size);
int FuzzKelvoEffect(const uint8_t* data, size_t size);
int FuzzParticleSystem(const uint8_t* data, size_t size);
int FuzzAchievementsFile(const uint8_t* data, size_t size);
int FuzzSliderLayouts(const uint8_t* data, size_t size);
int FuzzMazeBoard(const uint8_t* data, size_t size);
int FuzzMahjongLevel(const uint8_t* data, size_t size);
int FuzzGridPushingLayouts(const uint8_t* data, size_t size);
int FuzzCollectionATexts(const uint8_t* data, size_t size);
int FuzzCollectionBTexts(const uint8_t* data, size_t size);
int FuzzClothWaveTable(const uint8_t* data, size_t size);
int FuzzReliefSaveString(const uint8_t* data, size_t size);
int FuzzSaveRestore(const uint8_t* data, size_t size);
int FuzzClassState(const uint8_t* data, size_t size);
int FuzzEffectPlayback(const uint8_t* data, size_t size);
int FuzzStopMotionPlayback(const uint8_t* data, size_t size);
int FuzzSoundBuffer(const uint8_t* data, size_t size);
int FuzzLegacyProperties(const uint8_t* data, size_t size);

// What the effect playback target made of an input: whether the effect read,
// and the most particles alive at once while it played.
struct SEffectPlaybackRun
{
    bool read = false;
    size_t mostLive = 0;
};
SEffectPlaybackRun PlayEffectFile(const uint8_t* data, size_t size);

// Reads a text dictionary the way the dictionary loader does.
bool ReadDictionary(const uint8_t* data, size_t size, std::map<std::string, std::string>& texts);

// Every target, by name.
std::span<const SFuzzTarget> FuzzTargets();

// Silences the engine's log: the readers log every fault they meet.
void QuietLog();

// The bytes as a text, for readers that take one.
inline std::string_view AsText(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace Kelvo::Fuzz
