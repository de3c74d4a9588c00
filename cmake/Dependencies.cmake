# Third-party libraries the engine calls, all from Debian packages (see scripts/setup).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Only to quiet libasound's own messages while SDL looks for a sound card.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(AVCODEC REQUIRED IMPORTED_TARGET libavcodec)
pkg_check_modules(AVUTIL REQUIRED IMPORTED_TARGET libavutil)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GL REQUIRED IMPORTED_TARGET gl)
pkg_check_modules(VPX REQUIRED IMPORTED_TARGET vpx)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
pkg_check_modules(THEORADEC REQUIRED IMPORTED_TARGET theoradec)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(UNIBREAK REQUIRED IMPORTED_TARGET libunibreak)
pkg_check_modules(LIBJPEG REQUIRED IMPORTED_TARGET libjpeg)
# libwebm ships no pkg-config file: its callback parser is linked by name.
find_library(WEBM_LIBRARY webm REQUIRED)

find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb REQUIRED)

add_library(kelvo_external INTERFACE)
target_include_directories(kelvo_external SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(kelvo_external INTERFACE
  PkgConfig::LZ4
  PkgConfig::SDL2
  PkgConfig::ALSA
  PkgConfig::VORBISFILE
  PkgConfig::AVCODEC
  PkgConfig::AVUTIL
  PkgConfig::EGL
  PkgConfig::GL
  PkgConfig::VPX
  PkgConfig::OGG
  PkgConfig::THEORADEC
  PkgConfig::FREETYPE
  PkgConfig::UNIBREAK
  PkgConfig::LIBJPEG
  ${WEBM_LIBRARY}
  Threads::Threads
  ${CMAKE_DL_LIBS})

if(KELVO_BUILD_TESTS)
  find_package(GTest REQUIRED)
  # The sound tests encode their Vorbis fixtures; the engine only decodes.
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  # The movie tests encode their clips with the codecs' own encoders.
  pkg_check_modules(THEORAENC REQUIRED IMPORTED_TARGET theoraenc)
  # Property tests draw boards at random and shrink a failing one.
  find_package(rapidcheck CONFIG REQUIRED)
endif()
if(KELVO_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  # Benchmarks only: the PNG decoder is measured against libpng, which the
  # engine never links.
  pkg_check_modules(LIBPNG QUIET IMPORTED_TARGET libpng)
  # The audio streaming benchmark encodes its song with the sound tests' writer.
  if(NOT TARGET PkgConfig::VORBISENC)
    pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  endif()
endif()
