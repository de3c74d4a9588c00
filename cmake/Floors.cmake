# The floors of the engine, bottom first: one string per floor, its folders
# separated by spaces. A folder may include only folders of lower floors;
# folders on one floor are siblings and never include each other. "x/*" stands
# for every direct sub-folder of x. Every folder holding engine sources has a
# floor here, or the build stops; tests/layout checks the includes against it.
set(KELVO_FLOORS
  # operating-system layer: threads, events, files and folders, clocks
  "platform/sys/os"
  # ground helpers: logging, locks, paths, clocks, text and numbers, math, UTF-8/16, LZ4
  "core/base"
  # system layers: window, call stacks, regex, JPEG, DirectSound, ALAC
  "platform/sys/window platform/sys/crash platform/sys/regex platform/sys/jpeg platform/sys/dsound platform/sys/alac"
  # Direct3D 9 on OpenGL, which draws into the window layer's windows
  "platform/sys/d3d9"
  # IMesk and the engine's service interfaces, for everyone to hold
  "core/engine/interface"
  # the subsystems' interfaces, so lower floors can use a service without its code
  "graphics/interface sound/interface resources/interface effects/interface game/project/interface"
  # root folders, streams, packages
  "core/filesystem"
  # class system: class records, fields, properties, values, functions, triggers, ids, object registry
  "core/reflection"
  # the engine core's data services: configuration, XML, JSON, localisation, curves, background I/O
  "core/engine"
  # input queue, input sources, gesture recognisers, input service
  "platform/input"
  # scene objects, maps, map files
  "core/hierarchy"
  # the engine core object, its creation and teardown
  "core/engine/creation"
  # audio files and decoders
  "sound/backend"
  # songs, playlists and the music manager
  "sound/music"
  # sound script trees: containers, samples and sample files
  "sound/scripts"
  # sound manager and sources
  "sound"
  # build settings: the resources sets and builds per target platform
  "resources/build"
  # image decoders: PNG, JPEG and image headers; texture atlases
  "resources/images resources/atlas"
  # resource managers
  "resources"
  # resource information records: their uses, checks and build output
  "resources/info"
  # graphics streams over the engine's files and memory blocks
  "newrenderer/Source/Streams"
  # texture file readers, software texture decoders, the engine texture container
  "newrenderer/Source/TextureFiles"
  # low-level renderer interface
  "newrenderer/Source/LowLevel"
  # low-level renderer back ends
  "newrenderer/Source/LowLevel/Null newrenderer/Source/LowLevel/DirectX9"
  # the back-end factory, choosing a back end by renderer kind
  "newrenderer/Source/LowLevel/Factory"
  # movie decoding
  "movie"
  # renderer facade, scenes, drawables, image and font managers
  "graphics"
  # widgets
  "widgets"
  # widget input routing, the cursor service and its reflected cursor objects
  "widgets/input"
  # the developer console: maps, widgets and the renderer are all it needs;
  # the minigames and hidden-object scenes above ask whether it is open
  "game/project/console"
  # scenario timelines
  "scenario"
  # scripting catalogue: actions
  "logic/actions"
  # scripting catalogue: conditions
  "logic/conditions"
  # particle effects, cloth and spring physics: they read scenario's hit maps,
  # derive from widgets and serve the effect actions' targets
  "effects/particles effects/cloth effects/physics"
  # game objects
  "game/objects"
  # achievements, their container and item panel
  "game/achievements"
  # items
  "game/items"
  # second item system
  "game/items2"
  # the game's map
  "game/map"
  # close-ups
  "game/zoom"
  # hidden-object scenes
  "game/hidden_object"
  # diary
  "game/diary"
  # conversations, the character graph and the scene scroller
  "game/chat game/chat/graph game/chat/scroller"
  # dialogs
  "game/dialogs"
  # minigame framework
  "minigames/framework"
  # minigame collection B: other collections may implement its interfaces
  "minigames/library/collection_b"
  # minigame collections, one folder each
  "minigames/library/*"
  # light beams and mirrors
  "minigames/library/beams"
  # adder elements and connectors
  "minigames/library/adder"
  # the lantern
  "minigames/library/lantern"
  # fish rings
  "minigames/library/fish_rings"
  # the gear-and-ball puzzle
  "minigames/library/gear_ball"
  # gears on pins
  "minigames/library/gears_on_pins"
  # sliding blocks
  "minigames/library/sliding_blocks"
  # the invitation's gears on pins
  "minigames/library/invitation"
  # the grid-pushing puzzle
  "minigames/library/grid_pushing"
  # the maze
  "minigames/library/maze"
  # the snow dome
  "minigames/library/snow_dome"
  # pipes, circuit
  "minigames/library/minigames_x"
  # symbol tracing, lamps, starfish
  "minigames/library/minigames_xi"
  # match-many: the board, its tiles and pieces
  "minigames/library/minigames_xi/match_many"
  # player profiles and their save files
  "game/project/profiles"
  # the game's project
  "game/project"
  # application shell: window procedure, main loop, frame and pause
  "platform/win32"
  # composition root and the program's entry
  "game_module"
)

# Stops configuration when a folder holding engine sources (.h or .cpp) below
# the given top folders has no floor, so that no folder joins unplaced.
function(kelvo_check_floors)
  set(placed)
  foreach(floor IN LISTS KELVO_FLOORS)
    string(REGEX MATCHALL "[^ \t]+" names "${floor}")
    foreach(name IN LISTS names)
      if(name IN_LIST placed)
        message(FATAL_ERROR "cmake/Floors.cmake: folder '${name}' is on two floors")
      endif()
      list(APPEND placed ${name})
    endforeach()
  endforeach()

  set(folders)
  foreach(top IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
      ${PROJECT_SOURCE_DIR}/${top}/*.h ${PROJECT_SOURCE_DIR}/${top}/*.cpp)
    foreach(src IN LISTS found)
      get_filename_component(dir ${src} DIRECTORY)
      list(APPEND folders ${dir})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)

  set(unplaced)
  foreach(dir IN LISTS folders)
    get_filename_component(parent ${dir} DIRECTORY)
    if(NOT dir IN_LIST placed AND NOT "${parent}/*" IN_LIST placed)
      list(APPEND unplaced ${dir})
    endif()
  endforeach()
  if(unplaced)
    list(JOIN unplaced ", " names)
    message(FATAL_ERROR "Source folder without a floor: ${names}. Add it to KELVO_FLOORS "
      "in cmake/Floors.cmake, on a floor above every folder it includes.")
  endif()
endfunction()
