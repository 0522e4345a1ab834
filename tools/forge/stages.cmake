# The forge's data and sound stages as a library of their own, so that the forge program and the
# stage tests (tests/forgedata) link the same code. Included by tools/forge/CMakeLists.txt, which
# leaves data/ and audio/ out of its own sources and links forge_stages.
pkg_check_modules(FORGE_VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
file(GLOB FORGE_STAGE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/data/*.cpp ${CMAKE_CURRENT_LIST_DIR}/audio/*.cpp)
add_library(forge_stages STATIC ${FORGE_STAGE_SOURCES})
get_filename_component(FORGE_REPOSITORY_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
target_include_directories(forge_stages PUBLIC ${FORGE_REPOSITORY_ROOT})
# The catalogues are read with gettext's own reader (libgettextpo-dev), which has no pkg-config file.
find_path(GETTEXTPO_INCLUDE_DIR gettext-po.h REQUIRED)
find_library(GETTEXTPO_LIBRARY gettextpo REQUIRED)
target_include_directories(forge_stages PRIVATE ${GETTEXTPO_INCLUDE_DIR})
target_link_libraries(forge_stages PUBLIC PkgConfig::FORGE_VORBISENC PkgConfig::PUGIXML ${GETTEXTPO_LIBRARY})

# tests/forgedata becomes test_forgedata only after this file is read (tests come last), so the
# stages are linked into it once the whole tree is configured. Without the forge the suite builds
# alone and skips.
function(forge_link_stage_tests)
  if(TARGET test_forgedata)
    target_link_libraries(test_forgedata PRIVATE forge_stages)
    target_compile_definitions(test_forgedata PRIVATE KOR_FORGE_STAGES=1)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL forge_link_stage_tests)
