# The build graph, written once. Every library is declared here (engine modules, sdk, kit) or found by folder (each
# game and each family's common/ under games/); the executables' whole-archive link lists, the test-folder map and
# the bench map are derived from it.
#
# Component types register themselves at static-init time, so executables link these libraries whole (their
# registrations would be dropped otherwise).

set_property(GLOBAL PROPERTY VELTRA_LIBRARIES "")

# veltra_library(name FOLDERS dir... [DEPS lib...] [PUBLIC_LIBS sys...] [PRIVATE_LIBS sys...] [INCLUDES dir...]
#                [TEST_DEPS lib...] [BENCHES bench...])
# A static library of every .cpp/.c under FOLDERS (relative to the source root). DEPS are other veltra libraries or
# groups it stands on; TEST_DEPS what its test folders use besides; BENCHES the bench/NAME.cpp that measure it.
function(veltra_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;DEPS;PUBLIC_LIBS;PRIVATE_LIBS;INCLUDES;TEST_DEPS;BENCHES")
  set(srcs "")
  foreach(dir ${arg_FOLDERS})
    file(GLOB_RECURSE part CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND srcs ${part})
  endforeach()
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/engine/core/empty_unit.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${VELTRA_WARNINGS}>)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(arg_INCLUDES)
    target_include_directories(${name} PRIVATE ${arg_INCLUDES})
  endif()
  target_link_libraries(${name} PUBLIC ${arg_DEPS} ${arg_PUBLIC_LIBS} PRIVATE ${arg_PRIVATE_LIBS})
  set_property(GLOBAL APPEND PROPERTY VELTRA_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY VELTRA_${name}_DEPS ${arg_DEPS})
  set_property(GLOBAL PROPERTY VELTRA_${name}_FOLDERS ${arg_FOLDERS})
  set_property(GLOBAL PROPERTY VELTRA_${name}_TEST_DEPS ${arg_TEST_DEPS})
  foreach(bench ${arg_BENCHES})
    set_property(GLOBAL PROPERTY VELTRA_BENCH_${bench} ${name})
  endforeach()
endfunction()

# A name for several libraries (an INTERFACE target; its members are linked whole wherever it is).
function(veltra_group name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
  set_property(GLOBAL PROPERTY VELTRA_GROUP_${name} ${ARGN})
endfunction()

# The static libraries `libs` stand on, themselves first, groups expanded.
function(veltra_closure out)
  set(result "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo lib)
    get_property(members GLOBAL PROPERTY VELTRA_GROUP_${lib})
    get_property(is_group GLOBAL PROPERTY VELTRA_GROUP_${lib} SET)
    if(is_group)
      list(PREPEND todo ${members})
      continue()
    endif()
    if(lib IN_LIST result)
      continue()
    endif()
    list(APPEND result ${lib})
    get_property(deps GLOBAL PROPERTY VELTRA_${lib}_DEPS)
    list(APPEND todo ${deps})
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links `target` with `libs` and all they stand on, whole, then normally for their usage requirements.
function(veltra_link_whole target)
  veltra_closure(libs ${ARGN})
  if(NOT libs)
    return()
  endif()
  set(files "")
  foreach(l ${libs})
    list(APPEND files "$<TARGET_FILE:${l}>")
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${files} -Wl,--no-whole-archive ${libs})
endfunction()

# The game and family common libraries whose headers `files` include ("games/<family>/<folder>/...").
function(veltra_included_games out)
  set(result "")
  foreach(f ${ARGN})
    file(STRINGS ${f} uses REGEX "^#include \"games/[a-z_0-9]+/[a-z_0-9]+/")
    foreach(line ${uses})
      string(REGEX REPLACE "^#include \"games/([a-z_0-9]+)/([a-z_0-9]+)/.*" "games_\\1_\\2" used "${line}")
      if(TARGET ${used})
        list(APPEND result ${used})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Each games/<family>/<game>/ folder is a library that stands on its family's common/ (when there is one), kit and
# the engine; each games/<family>/common/ one that stands on kit and the engine. A game that includes another
# family's common/ header stands on that one too (a rule shared by two families belongs in kit/). All of them form
# the group `games`.
function(veltra_games)
  set(all "")
  file(GLOB families LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/games/*)
  foreach(family_dir ${families})
    if(IS_DIRECTORY ${family_dir} AND EXISTS ${family_dir}/common)
      get_filename_component(family ${family_dir} NAME)
      veltra_library(games_${family}_common FOLDERS games/${family}/common DEPS kit engine)
      list(APPEND all games_${family}_common)
    endif()
  endforeach()
  foreach(family_dir ${families})
    if(NOT IS_DIRECTORY ${family_dir})
      continue()
    endif()
    get_filename_component(family ${family_dir} NAME)
    file(GLOB games LIST_DIRECTORIES true CONFIGURE_DEPENDS ${family_dir}/*)
    foreach(game_dir ${games})
      get_filename_component(game ${game_dir} NAME)
      if(NOT IS_DIRECTORY ${game_dir} OR game STREQUAL "common")
        continue()
      endif()
      file(GLOB_RECURSE game_files CONFIGURE_DEPENDS ${game_dir}/*.h ${game_dir}/*.cpp)
      veltra_included_games(deps ${game_files})
      list(REMOVE_ITEM deps games_${family}_${game})
      if(TARGET games_${family}_common)
        list(APPEND deps games_${family}_common)
      endif()
      list(REMOVE_DUPLICATES deps)
      veltra_library(games_${family}_${game} FOLDERS games/${family}/${game} DEPS ${deps} kit engine)
      list(APPEND all games_${family}_${game})
    endforeach()
  endforeach()
  veltra_group(games ${all})
endfunction()

# The library a test folder (relative to tests/) links whole: a game's or a family common's library by folder,
# else the declared library whose folder holds it (the longest match), plus what that library's tests use besides.
# A folder under engine/ that no module owns tests the whole engine; app/ runs the built app and links none; any other
# folder links everything.
function(veltra_test_libraries rel out)
  if(rel MATCHES "^app(/|$)")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  if(rel MATCHES "^games/([^/]+)/([^/]+)" AND TARGET games_${CMAKE_MATCH_1}_${CMAKE_MATCH_2})
    set(${out} games_${CMAKE_MATCH_1}_${CMAKE_MATCH_2} PARENT_SCOPE)
    return()
  endif()
  set(best "")
  set(best_len 0)
  get_property(libs GLOBAL PROPERTY VELTRA_LIBRARIES)
  foreach(lib ${libs})
    get_property(folders GLOBAL PROPERTY VELTRA_${lib}_FOLDERS)
    foreach(folder ${folders})
      string(LENGTH "${folder}" len)
      if((rel STREQUAL folder OR rel MATCHES "^${folder}/") AND len GREATER best_len)
        set(best ${lib})
        set(best_len ${len})
      endif()
    endforeach()
  endforeach()
  if(best)
    get_property(extra GLOBAL PROPERTY VELTRA_${best}_TEST_DEPS)
    set(${out} ${best} ${extra} PARENT_SCOPE)
  elseif(rel MATCHES "^engine")
    set(${out} engine PARENT_SCOPE)
  else()
    set(${out} veltra_all PARENT_SCOPE)
  endif()
endfunction()

# The library bench/NAME.cpp measures: as declared with BENCHES, else everything.
function(veltra_bench_libraries name out)
  get_property(lib GLOBAL PROPERTY VELTRA_BENCH_${name})
  if(NOT lib)
    set(lib veltra_all)
  endif()
  set(${out} ${lib} PARENT_SCOPE)
endfunction()

# The table. Folders are relative to the source root.
macro(veltra_declare_libraries)
  veltra_library(engine_base FOLDERS engine/core engine/content engine/platform engine/testing
    PUBLIC_LIBS Boost::headers nlohmann_json::nlohmann_json glm::glm Threads::Threads
    BENCHES frame_loop teardown)
  # Only the asset root and the tests need the source folder, so other objects compile the same in any checkout.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/content/assets.cpp
    PROPERTIES COMPILE_DEFINITIONS "${VELTRA_SOURCE_DEFINE}")
  veltra_library(engine_physics FOLDERS engine/physics DEPS engine_base PRIVATE_LIBS PkgConfig::BULLET
    BENCHES physics_overhead)
  # Navigation itself uses no physics; its tests put agents on rigid bodies.
  veltra_library(engine_nav FOLDERS engine/nav DEPS engine_base PRIVATE_LIBS RecastNavigation::All
    TEST_DEPS engine_physics BENCHES nav)
  veltra_library(engine_motion FOLDERS engine/tween engine/animation engine/audio DEPS engine_base
    PRIVATE_LIBS OpenAL::OpenAL BENCHES tweens)
  veltra_library(engine_screen FOLDERS engine/render engine/ui engine/input
    DEPS engine_base engine_physics engine_motion PRIVATE_LIBS SDL2::SDL2 OpenGL::OpenGL OpenGL::EGL
    INCLUDES /usr/include/stb BENCHES render)
  veltra_group(engine engine_screen engine_nav engine_motion engine_physics engine_base)
  veltra_library(sdk FOLDERS sdk DEPS engine)
  veltra_library(kit FOLDERS kit DEPS engine)
  veltra_games()
  veltra_group(veltra_all games sdk kit engine)
endmacro()
