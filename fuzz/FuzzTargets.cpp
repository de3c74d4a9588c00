#include "fuzz/FuzzTargets.h"

#include "core/base/Log.h"

#if defined(KELVO_SANITIZED)
// libvorbisfile (1.3.7 and its main line) loses what it read of a later link
// of a chained file, its serial numbers and its decoded headers, when that
// link or one after it does not open (xiph/vorbis issue 125). The open fails
// having cleared all it keeps; the lost blocks were the library's locals and
// no caller can free them. The leak checker looks past the blocks of the two
// Vorbis libraries, which the engine reaches only through that open; the Ogg
// library's blocks, which a missing ov_clear would leave, stay watched.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libvorbisfile.so\n"
           "leak:libvorbis.so\n";
}
#endif

namespace Kelvo::Fuzz {

std::span<const SFuzzTarget> FuzzTargets()
{
    static const SFuzzTarget targets[] = {
        {"xml_dom", FuzzXmlDom},
        {"xml_pull", FuzzXmlPull},
        {"config", FuzzConfig},
        {"game_json", FuzzGameJson},
        {"load_info_binary", FuzzLoadInfoBinary},
        {"load_info_xml", FuzzLoadInfoXml},
        {"spreadsheet", FuzzSpreadsheet},
        {"locale", FuzzLocale},
        {"curve_pack", FuzzCurvePack},
        {"lz4_block", FuzzLz4Block},
        {"package", FuzzPackage},
        {"map_source", FuzzMapSource},
        {"map_compiled", FuzzMapCompiled},
        {"map_subtree", FuzzMapSubtree},
        {"stored_object", FuzzStoredObject},
        {"font_script", FuzzFontScript},
        {"wave_decoder", FuzzWaveDecoder},
        {"vorbis_decoder", FuzzVorbisDecoder},
        {"caf_decoder", FuzzCaffDecoder},
        {"pvr", FuzzPvr},
        {"pkm", FuzzPkm},
        {"dds_probe", FuzzDdsProbe},
        {"kvtf", FuzzKvtf},
        {"png_image", FuzzPngImage},
        {"track_keys", FuzzTrackKeys},
        {"webm_decoder", FuzzWebmDecoder},
        {"ogg_decoder", FuzzOggDecoder},
        {"dds_image", FuzzDdsImage},
        {"bmp_image", FuzzBmpImage},
        {"atlas_binary", FuzzAtlasBinary},
        {"atlas_xml", FuzzAtlasXml},
        {"image_description", FuzzImageDescription},
        {"sound_script", FuzzSoundScript},
        {"hitmap_image", FuzzHitmapImage},
        {"glyph_desc", FuzzGlyphDesc},
        {"lipsync_files", FuzzLipsyncFiles},
        {"profile_files", FuzzProfileFiles},
        {"jpeg_image", FuzzJpegImage},
        {"image_decode", FuzzImageDecode},
        {"null_texture", FuzzNullTexture},
        {"d3d9_texture", FuzzD3D9Texture},
        {"font_face", FuzzFontFace},
        {"movie_description", FuzzMovieDescription},
        {"curve_pack_names", FuzzCurvePackNames},
        {"user_folders", FuzzUserFolders},
        {"splash_settings", FuzzSplashSettings},
        {"map_below_parent", FuzzMapBelowParent},
        {"map_background", FuzzMapBackground},
        {"used_textures", FuzzUsedTextures},
        {"kelvoeffect", FuzzKelvoEffect},
        {"particle_system", FuzzParticleSystem},
        {"achievements_file", FuzzAchievementsFile},
        {"slider_layouts", FuzzSliderLayouts},
        {"maze_board", FuzzMazeBoard},
        {"mahjong_level", FuzzMahjongLevel},
        {"grid_pushing_layouts", FuzzGridPushingLayouts},
        {"collection_a_texts", FuzzCollectionATexts},
        {"collection_b_texts", FuzzCollectionBTexts},
        {"cloth_wave_table", FuzzClothWaveTable},
        {"relief_save_string", FuzzReliefSaveString},
        {"save_restore", FuzzSaveRestore},
        {"class_state", FuzzClassState},
        {"effect_playback", FuzzEffectPlayback},
        {"stop_motion_playback", FuzzStopMotionPlayback},
        {"sound_buffer", FuzzSoundBuffer},
        {"legacy_properties", FuzzLegacyProperties},
    };
    return targets;
}

void QuietLog()
{
    SetLogSink([](const std::string&) {});
}

} // namespace Kelvo::Fuzz
