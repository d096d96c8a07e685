# Content made at build time from content/ and tests/fixtures/:
# - one C++ document class per layout (GENERATED_DOCUMENT_SOURCES, in
#   GENERATED_DOCUMENT_DIR), compiled into the game library, and the
#   pictures of the embedded layouts as one source of byte arrays;
# - the target game_data, which lays out Data/ beside the binaries: the
#   content bundles with placeholder or real art, Menu/Menu.qep, the sounds
#   and the texts.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)
set(GAME_DATA_DIR ${CMAKE_BINARY_DIR}/Data)
set(GENERATED_DOCUMENT_DIR ${CMAKE_BINARY_DIR}/generated/documents)
set(CONTENT_STAMP_DIR ${CMAKE_BINARY_DIR}/generated/stamps)
set(DOCGEN ${CMAKE_SOURCE_DIR}/tools/docgen/docgen.py)
set(ARTGEN ${CMAKE_SOURCE_DIR}/tools/artgen/artgen.py)
set(SOUNDGEN ${CMAKE_SOURCE_DIR}/tools/soundgen/soundgen.py)
file(MAKE_DIRECTORY ${CONTENT_STAMP_DIR})

# The fixture documents are part of the game library so that the engine's
# tests and the playtest driver can build rooms from them.
file(GLOB CONTENT_LAYOUTS CONFIGURE_DEPENDS ${CONTENT_DIR}/layouts/*.json)
file(GLOB FIXTURE_LAYOUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fixtures/*.json)
set(ALL_LAYOUTS ${CONTENT_LAYOUTS} ${FIXTURE_LAYOUTS})

# Documents: one command per layout, so that editing a layout rebuilds one class.
set(GENERATED_DOCUMENT_SOURCES)
foreach(layout ${ALL_LAYOUTS})
  get_filename_component(document ${layout} NAME_WE)
  set(document_outputs ${GENERATED_DOCUMENT_DIR}/${document}.h ${GENERATED_DOCUMENT_DIR}/${document}.cpp)
  add_custom_command(
    OUTPUT ${document_outputs}
    COMMAND ${Python3_EXECUTABLE} ${DOCGEN} --out ${GENERATED_DOCUMENT_DIR}
            --update-dir ${CMAKE_SOURCE_DIR}/src/documents ${layout}
    DEPENDS ${layout} ${DOCGEN}
    COMMENT "Generating document ${document}"
    VERBATIM)
  list(APPEND GENERATED_DOCUMENT_SOURCES ${document_outputs})
endforeach()

# Art: placeholders for every image asset, real images from content/art/<bundle>/.
file(GLOB_RECURSE CONTENT_ART CONFIGURE_DEPENDS ${CONTENT_DIR}/art/*)

# The pictures of the embedded layouts ("embedded": true), compiled into the
# game as byte arrays; real images from content/art/embedded/. content/pictures/
# holds embedded layouts without a generated class: the pictures that
# hand-written documents (the level badge) are built from.
file(GLOB CODE_PICTURE_LAYOUTS CONFIGURE_DEPENDS ${CONTENT_DIR}/pictures/*.json)
set(EMBEDDED_IMAGES_SOURCE ${CMAKE_BINARY_DIR}/generated/assets/EmbeddedImageData.cpp)
add_custom_command(
  OUTPUT ${EMBEDDED_IMAGES_SOURCE}
  COMMAND ${Python3_EXECUTABLE} ${ARTGEN} --embed ${EMBEDDED_IMAGES_SOURCE} --art ${CONTENT_DIR}/art
          ${ALL_LAYOUTS} ${CODE_PICTURE_LAYOUTS}
  DEPENDS ${ALL_LAYOUTS} ${CODE_PICTURE_LAYOUTS} ${CONTENT_ART} ${ARTGEN} ${CMAKE_SOURCE_DIR}/tools/artgen/pictures.py ${DOCGEN}
  COMMENT "Drawing the embedded images"
  VERBATIM)
list(APPEND GENERATED_DOCUMENT_SOURCES ${EMBEDDED_IMAGES_SOURCE})

# Built before the game library, so that hand-written code may include any document.
add_custom_target(game_documents DEPENDS ${GENERATED_DOCUMENT_SOURCES})
set(FIXTURE_QEP ${CMAKE_BINARY_DIR}/fixtures/Fixture.qep)
set(ART_STAMP ${CONTENT_STAMP_DIR}/art.stamp)
add_custom_command(
  OUTPUT ${ART_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${ARTGEN} --out ${GAME_DATA_DIR} --art ${CONTENT_DIR}/art
          --qep Fixture=${FIXTURE_QEP} --stamp ${ART_STAMP} ${ALL_LAYOUTS}
  DEPENDS ${ALL_LAYOUTS} ${CONTENT_ART} ${ARTGEN} ${CMAKE_SOURCE_DIR}/tools/artgen/pictures.py ${DOCGEN}
  COMMENT "Drawing the content bundles"
  VERBATIM)

# Sounds: every listed name, a recording from content/sounds/ or a placeholder tone.
file(GLOB CONTENT_RECORDINGS CONFIGURE_DEPENDS
  ${CONTENT_DIR}/sounds/*.wav ${CONTENT_DIR}/sounds/*.mp3 ${CONTENT_DIR}/sounds/*.ogg)
set(SOUND_STAMP ${CONTENT_STAMP_DIR}/sounds.stamp)
add_custom_command(
  OUTPUT ${SOUND_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${SOUNDGEN} --names ${CONTENT_DIR}/sounds/names.txt
          --recordings ${CONTENT_DIR}/sounds --out ${GAME_DATA_DIR}/Sounds --stamp ${SOUND_STAMP}
  DEPENDS ${CONTENT_DIR}/sounds/names.txt ${CONTENT_RECORDINGS} ${SOUNDGEN}
  COMMENT "Laying out the sounds"
  VERBATIM)

set(DATA_STAMPS ${ART_STAMP} ${SOUND_STAMP})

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
  foreach(tool docgen artgen)
    add_test(NAME tools.${tool}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/tools/${tool}_test.py)
  endforeach()
endif()
