# Fuzz targets: entry functions under fuzz/ that feed outside bytes to the
# engine's readers. They are no engine code and stay out of the engine's
# libraries. The test suite replays their kept inputs (fuzz_tests); with
# KELVO_FUZZ (the "fuzz" preset, clang only) each also becomes a libFuzzer
# program, fuzz_<name>.

option(KELVO_FUZZ "Build the libFuzzer programs (clang)" OFF)

# One name per entry of FuzzTargets() in fuzz/FuzzTargets.cpp; the name is
# also the target's corpus folder below fuzz/corpus/.
set(KELVO_FUZZ_TARGETS
  xml_dom xml_pull config game_json load_info_binary load_info_xml
  spreadsheet locale curve_pack lz4_block package map_source map_compiled map_subtree
  stored_object font_script
  wave_decoder vorbis_decoder caf_decoder
  pvr pkm dds_probe kvtf png_image
  track_keys webm_decoder ogg_decoder
  dds_image bmp_image atlas_binary atlas_xml image_description
  sound_script hitmap_image glyph_desc
  lipsync_files profile_files
  jpeg_image image_decode null_texture d3d9_texture font_face movie_description curve_pack_names
  user_folders splash_settings map_below_parent map_background used_textures kelvoeffect
  achievements_file slider_layouts maze_board collection_a_texts collection_b_texts cloth_wave_table
  relief_save_string grid_pushing_layouts particle_system mahjong_level
  save_restore class_state effect_playback stop_motion_playback sound_buffer legacy_properties)

if(KELVO_FUZZ)
  # Coverage for the fuzzer in everything it runs; only the fuzz programs
  # link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

function(kelvo_add_fuzz_targets)
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/targets/*.cpp)
  add_library(kelvo_fuzz_targets STATIC ${srcs}
    ${PROJECT_SOURCE_DIR}/fuzz/FuzzTargets.cpp ${PROJECT_SOURCE_DIR}/fuzz/FuzzStreams.cpp
    ${PROJECT_SOURCE_DIR}/fuzz/FuzzEngine.cpp ${PROJECT_SOURCE_DIR}/fuzz/FuzzFiles.cpp
    ${PROJECT_SOURCE_DIR}/fuzz/FuzzTextures.cpp ${PROJECT_SOURCE_DIR}/fuzz/FuzzSavedGame.cpp)
  kelvo_target_options(kelvo_fuzz_targets)
  target_link_libraries(kelvo_fuzz_targets PUBLIC kelvo_external)

  # Writes the seed corpus with the engine's own writers; run by hand.
  add_executable(fuzz_make_corpus ${PROJECT_SOURCE_DIR}/fuzz/make_corpus.cpp)
  kelvo_target_options(fuzz_make_corpus)
  target_link_libraries(fuzz_make_corpus PRIVATE kelvo_fuzz_targets kelvo_engine)

  if(TARGET fuzz_tests)
    target_link_libraries(fuzz_tests PRIVATE kelvo_fuzz_targets)
  endif()

  if(NOT KELVO_FUZZ)
    return()
  endif()
  foreach(name IN LISTS KELVO_FUZZ_TARGETS)
    add_executable(fuzz_${name} ${PROJECT_SOURCE_DIR}/fuzz/FuzzerMain.cpp)
    target_compile_definitions(fuzz_${name} PRIVATE KELVO_FUZZ_TARGET="${name}")
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE kelvo_fuzz_targets kelvo_engine)
    kelvo_target_options(fuzz_${name})
  endforeach()
endfunction()
