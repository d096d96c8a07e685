# Content made at build time from content/ and tests/fixtures/:
# - GENERATED_GAME_SOURCES, compiled into the game library: one C++ document
#   class per layout, in GENERATED_CONTENT_DIR under the path of its layout
#   and included by that path (the menus' screens of content/layouts/ in
#   GENERATED_DOCUMENT_DIR, "content/layouts/CoverScreen.h"; every level's
#   scenes of content/levels/<Level>/ in
#   GENERATED_CONTENT_DIR/content/levels/<Level>/), each level's sound table Sounds<Level>, the
#   levels' walkthroughs (content/levels/Walkthroughs.h) and the pictures of
#   the embedded layouts as one source of byte arrays;
# - FIXTURE_DOCUMENT_SOURCES, the fixture documents of tests/fixtures/ (in
#   FIXTURE_DOCUMENT_DIR, "tests/fixtures/FixtureMain.h"), compiled into the
#   test-only library only;
# - the target game_data, which lays out Data/ beside the binaries: the
#   content bundles with drawn or real art, Menu/Menu.qep, the sounds
#   and the texts.
# A level is found by its folder under content/levels/: nothing here names one.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)
set(GAME_DATA_DIR ${CMAKE_BINARY_DIR}/Data)
set(GENERATED_CONTENT_DIR ${CMAKE_BINARY_DIR}/generated)
set(GENERATED_DOCUMENT_DIR ${GENERATED_CONTENT_DIR}/content/layouts)
set(FIXTURE_DOCUMENT_DIR ${GENERATED_CONTENT_DIR}/tests/fixtures)
set(CONTENT_STAMP_DIR ${GENERATED_CONTENT_DIR}/stamps)
set(DOCGEN ${CMAKE_SOURCE_DIR}/tools/docgen/docgen.py)
set(ARTGEN ${CMAKE_SOURCE_DIR}/tools/artgen/artgen.py)
set(SOUNDGEN ${CMAKE_SOURCE_DIR}/tools/soundgen/soundgen.py)
set(WALKGEN ${CMAKE_SOURCE_DIR}/tools/walkgen/walkgen.py)
set(LAYOUTCHECK ${CMAKE_SOURCE_DIR}/tools/layoutcheck/layoutcheck.py)
file(MAKE_DIRECTORY ${CONTENT_STAMP_DIR})

# One command per layout, so that editing a layout rebuilds one class. The
# hand-written update hooks of the documents live in update_dir.
function(generate_documents out_var out_dir update_dir)
  set(outputs)
  foreach(layout ${ARGN})
    get_filename_component(document ${layout} NAME_WE)
    set(document_outputs ${out_dir}/${document}.h ${out_dir}/${document}.cpp)
    add_custom_command(
      OUTPUT ${document_outputs}
      COMMAND ${Python3_EXECUTABLE} ${DOCGEN} --out ${out_dir} --update-dir ${update_dir} ${layout}
      DEPENDS ${layout} ${DOCGEN}
      COMMENT "Generating document ${document}"
      VERBATIM)
    list(APPEND outputs ${document_outputs})
  endforeach()
  set(${out_var} ${${out_var}} ${outputs} PARENT_SCOPE)
endfunction()

file(GLOB MENU_LAYOUTS CONFIGURE_DEPENDS ${CONTENT_DIR}/layouts/*.json)
set(GENERATED_GAME_SOURCES)
generate_documents(GENERATED_GAME_SOURCES ${GENERATED_DOCUMENT_DIR} ${CMAKE_SOURCE_DIR}/src/documents
                   ${MENU_LAYOUTS})

# The levels: every folder of content/levels/, its code in src/game/levels/<Level>/.
# Its layouts become its documents, its sounds.txt the class Sounds<Level>, its
# walkthrough.txt its steps in content/levels/Walkthroughs.h, its art/ the
# real art of its bundle.
file(GLOB LEVEL_FOLDERS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CONTENT_DIR}/levels/*)
set(LEVEL_LAYOUTS)
set(LEVEL_ART_OPTIONS)
set(LEVEL_SOUND_TABLES)
set(LEVEL_SOUND_TABLE_OPTIONS)
set(LEVEL_WALKTHROUGHS)
foreach(level_folder ${LEVEL_FOLDERS})
  if(NOT IS_DIRECTORY ${level_folder})
    continue()
  endif()
  get_filename_component(level ${level_folder} NAME)
  set(level_out ${GENERATED_CONTENT_DIR}/content/levels/${level})
  file(GLOB layouts CONFIGURE_DEPENDS ${level_folder}/*.json)
  generate_documents(GENERATED_GAME_SOURCES ${level_out} ${CMAKE_SOURCE_DIR}/src/game/levels/${level} ${layouts})
  list(APPEND LEVEL_LAYOUTS ${layouts})
  list(APPEND LEVEL_ART_OPTIONS --art ${level}=${level_folder}/art)
  if(EXISTS ${level_folder}/sounds.txt)
    set(table_outputs ${level_out}/Sounds${level}.h ${level_out}/Sounds${level}.cpp)
    add_custom_command(
      OUTPUT ${table_outputs}
      COMMAND ${Python3_EXECUTABLE} ${SOUNDGEN} --table ${level_folder}/sounds.txt --class Sounds${level}
              --source-out ${level_out}
      DEPENDS ${level_folder}/sounds.txt ${SOUNDGEN}
      COMMENT "Generating the sound table Sounds${level}"
      VERBATIM)
    list(APPEND GENERATED_GAME_SOURCES ${table_outputs})
    list(APPEND LEVEL_SOUND_TABLES ${level_folder}/sounds.txt)
    list(APPEND LEVEL_SOUND_TABLE_OPTIONS --table ${level_folder}/sounds.txt)
  endif()
  # Every level gives its hint steps: walkgen stops the build on a missing file.
  list(APPEND LEVEL_WALKTHROUGHS ${level_folder}/walkthrough.txt)
endforeach()

set(WALKTHROUGHS_HEADER ${GENERATED_CONTENT_DIR}/content/levels/Walkthroughs.h)
add_custom_command(
  OUTPUT ${WALKTHROUGHS_HEADER}
  COMMAND ${Python3_EXECUTABLE} ${WALKGEN} --out ${WALKTHROUGHS_HEADER} ${LEVEL_WALKTHROUGHS}
  DEPENDS ${LEVEL_WALKTHROUGHS} ${WALKGEN}
  COMMENT "Generating the levels' walkthroughs"
  VERBATIM)
list(APPEND GENERATED_GAME_SOURCES ${WALKTHROUGHS_HEADER})

file(GLOB FIXTURE_LAYOUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fixtures/*.json)
set(FIXTURE_DOCUMENT_SOURCES)
generate_documents(FIXTURE_DOCUMENT_SOURCES ${FIXTURE_DOCUMENT_DIR} ${CMAKE_SOURCE_DIR}/tests/fixtures
                   ${FIXTURE_LAYOUTS})

set(GAME_LAYOUTS ${MENU_LAYOUTS} ${LEVEL_LAYOUTS})
set(ALL_LAYOUTS ${GAME_LAYOUTS} ${FIXTURE_LAYOUTS})

# Art: a drawn picture for every image asset, real images from content/art/<bundle>/
# and from each level's art/.
file(GLOB_RECURSE CONTENT_ART CONFIGURE_DEPENDS ${CONTENT_DIR}/art/* ${CONTENT_DIR}/levels/*/art/*)
set(ARTGEN_DEPENDS ${CONTENT_ART} ${ARTGEN} ${CMAKE_SOURCE_DIR}/tools/artgen/pictures.py ${DOCGEN})

# The pictures of the embedded layouts ("embedded": true), compiled into the
# game as byte arrays; real images from content/art/embedded/. content/pictures/
# holds embedded layouts without a generated class: the pictures that
# hand-written documents (the level badge) and the skin are built from.
file(GLOB CODE_PICTURE_LAYOUTS CONFIGURE_DEPENDS ${CONTENT_DIR}/pictures/*.json)
set(EMBEDDED_IMAGES_SOURCE ${GENERATED_CONTENT_DIR}/assets/EmbeddedImageData.cpp)
add_custom_command(
  OUTPUT ${EMBEDDED_IMAGES_SOURCE}
  COMMAND ${Python3_EXECUTABLE} ${ARTGEN} --embed ${EMBEDDED_IMAGES_SOURCE} --art ${CONTENT_DIR}/art
          ${GAME_LAYOUTS} ${CODE_PICTURE_LAYOUTS}
  DEPENDS ${GAME_LAYOUTS} ${CODE_PICTURE_LAYOUTS} ${ARTGEN_DEPENDS}
  COMMENT "Drawing the embedded images"
  VERBATIM)
list(APPEND GENERATED_GAME_SOURCES ${EMBEDDED_IMAGES_SOURCE})

# Built before the libraries, so that hand-written code may include any document.
add_custom_target(game_documents DEPENDS ${GENERATED_GAME_SOURCES} ${FIXTURE_DOCUMENT_SOURCES})
set(FIXTURE_QEP ${CMAKE_BINARY_DIR}/fixtures/Fixture.qep)
set(ART_STAMP ${CONTENT_STAMP_DIR}/art.stamp)
add_custom_command(
  OUTPUT ${ART_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${ARTGEN} --out ${GAME_DATA_DIR} --art ${CONTENT_DIR}/art ${LEVEL_ART_OPTIONS}
          --qep Fixture=${FIXTURE_QEP} --stamp ${ART_STAMP} ${ALL_LAYOUTS}
  DEPENDS ${ALL_LAYOUTS} ${ARTGEN_DEPENDS}
  COMMENT "Drawing the content bundles"
  VERBATIM)

# Sounds: every name of the list and of the levels' sound tables, a recording
# from content/sounds/ or rendered from its row of content/sounds/recipes.txt.
# Rendering needs numpy, scipy and soundfile (Debian's python3-numpy,
# python3-scipy, python3-soundfile): SOUND_PYTHON is the first interpreter,
# the one found above or the system's, that has them.
set(SOUND_PYTHON)
foreach(candidate ${Python3_EXECUTABLE} /usr/bin/python3)
  execute_process(COMMAND ${candidate} -c "import numpy, scipy, soundfile"
                  RESULT_VARIABLE sound_python_missing OUTPUT_QUIET ERROR_QUIET)
  if(sound_python_missing EQUAL 0)
    set(SOUND_PYTHON ${candidate})
    break()
  endif()
endforeach()
if(NOT SOUND_PYTHON)
  message(FATAL_ERROR "No Python with numpy, scipy and soundfile to render the sounds: run scripts/install-deps.sh")
endif()
file(GLOB CONTENT_RECORDINGS CONFIGURE_DEPENDS
  ${CONTENT_DIR}/sounds/*.wav ${CONTENT_DIR}/sounds/*.mp3 ${CONTENT_DIR}/sounds/*.ogg)
file(GLOB SOUNDGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/soundgen/*.py
  ${CMAKE_SOURCE_DIR}/tools/soundgen/recipes/*.py)
set(SOUND_RECIPES ${CONTENT_DIR}/sounds/recipes.txt)
set(SOUND_STAMP ${CONTENT_STAMP_DIR}/sounds.stamp)
set(SOUNDGEN_LAY_OUT ${SOUND_PYTHON} ${SOUNDGEN} --names ${CONTENT_DIR}/sounds/names.txt
    ${LEVEL_SOUND_TABLE_OPTIONS} --recipes ${SOUND_RECIPES}
    --recordings ${CONTENT_DIR}/sounds --out ${GAME_DATA_DIR}/Sounds)
add_custom_command(
  OUTPUT ${SOUND_STAMP}
  COMMAND ${SOUNDGEN_LAY_OUT} --stamp ${SOUND_STAMP}
  DEPENDS ${CONTENT_DIR}/sounds/names.txt ${SOUND_RECIPES} ${LEVEL_SOUND_TABLES} ${CONTENT_RECORDINGS}
          ${SOUNDGEN_SOURCES}
  COMMENT "Laying out the sounds"
  VERBATIM)
# A spectrogram contact sheet per family, to look at what was rendered:
# cmake --build <dir> --target sound-sheets draws them into <dir>/sound-sheets/.
add_custom_target(sound-sheets
  COMMAND ${SOUNDGEN_LAY_OUT} --sheets ${CMAKE_BINARY_DIR}/sound-sheets
  DEPENDS ${SOUND_STAMP}
  COMMENT "Drawing the sounds' spectrograms"
  VERBATIM)

# What the levels' layouts draw: pictures cut at a window's edge, contents of
# one container on top of one another, text that is no clue, a picture following
# an object that is not there: a finding fails the build.
set(LAYOUTCHECK_STAMP ${CONTENT_STAMP_DIR}/layoutcheck.stamp)
add_custom_command(
  OUTPUT ${LAYOUTCHECK_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${LAYOUTCHECK} --fail ${LEVEL_LAYOUTS}
  COMMAND ${CMAKE_COMMAND} -E touch ${LAYOUTCHECK_STAMP}
  DEPENDS ${LEVEL_LAYOUTS} ${LAYOUTCHECK} ${DOCGEN}
  COMMENT "Checking the levels' layouts"
  VERBATIM)

set(DATA_STAMPS ${ART_STAMP} ${SOUND_STAMP} ${LAYOUTCHECK_STAMP})

# Texts: content/text/ as it is.
file(GLOB CONTENT_TEXTS CONFIGURE_DEPENDS ${CONTENT_DIR}/text/*)
if(CONTENT_TEXTS)
  set(TEXT_STAMP ${CONTENT_STAMP_DIR}/texts.stamp)
  add_custom_command(
    OUTPUT ${TEXT_STAMP}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CONTENT_DIR}/text ${GAME_DATA_DIR}/Text
    COMMAND ${CMAKE_COMMAND} -E touch ${TEXT_STAMP}
    DEPENDS ${CONTENT_TEXTS}
    COMMENT "Copying the texts"
    VERBATIM)
  list(APPEND DATA_STAMPS ${TEXT_STAMP})
endif()

add_custom_target(game_data ALL DEPENDS ${DATA_STAMPS})

if(GAME_TESTS)
  foreach(tool docgen artgen walkgen)
    add_test(NAME tools.${tool}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/tools/${tool}_test.py)
  endforeach()
  add_test(NAME tools.soundgen COMMAND ${SOUND_PYTHON} ${CMAKE_SOURCE_DIR}/tests/tools/soundgen_test.py)
  add_test(NAME tools.include_layers
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/tools/include_layers_test.py)
endif()
