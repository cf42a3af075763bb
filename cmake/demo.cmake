# The demo game "The Dark Lighthouse" (games/demo): its pictures are rendered from SVG with
# rsvg-convert, its music and sounds written by scripts, its voices spoken by espeak-ng and its
# ending film encoded by ffmpeg, all into build/demo-media; quillmire-pack builds the game folder
# build/demo-game.
find_program(QM_RSVG_CONVERT rsvg-convert)
find_program(QM_ESPEAK_NG espeak-ng)
find_program(QM_FFMPEG ffmpeg)
find_package(Python3 COMPONENTS Interpreter)
if(QM_RSVG_CONVERT AND QM_ESPEAK_NG AND QM_FFMPEG AND Python3_Interpreter_FOUND)
  set(QM_DEMO_DIR ${CMAKE_CURRENT_SOURCE_DIR}/games/demo)
  set(QM_DEMO_MEDIA ${CMAKE_CURRENT_BINARY_DIR}/demo-media)
  file(GLOB QM_DEMO_ART CONFIGURE_DEPENDS ${QM_DEMO_DIR}/art/*.svg)
  file(GLOB_RECURSE QM_DEMO_SOURCES CONFIGURE_DEPENDS ${QM_DEMO_DIR}/*.toml ${QM_DEMO_DIR}/*.script
       ${QM_DEMO_DIR}/*.txt ${QM_DEMO_DIR}/walkmaps/*.png)
  set(QM_DEMO_IMAGES)
  foreach(svg ${QM_DEMO_ART})
    get_filename_component(name ${svg} NAME_WE)
    set(png ${QM_DEMO_MEDIA}/images/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${QM_DEMO_MEDIA}/images
      COMMAND ${QM_RSVG_CONVERT} -o ${png} ${svg}
      DEPENDS ${svg} VERBATIM)
    list(APPEND QM_DEMO_IMAGES ${png})
  endforeach()
  # The music loops are written by a script at build time.
  set(QM_DEMO_MUSIC ${QM_DEMO_MEDIA}/music/sea.wav ${QM_DEMO_MEDIA}/music/village.wav)
  add_custom_command(OUTPUT ${QM_DEMO_MUSIC}
    COMMAND ${Python3_EXECUTABLE} ${QM_DEMO_DIR}/tools/make-music.py ${QM_DEMO_MEDIA}
    DEPENDS ${QM_DEMO_DIR}/tools/make-music.py VERBATIM)
  # Sound effects: the hero's steps and the thunder.
  set(QM_DEMO_SOUNDS ${QM_DEMO_MEDIA}/sounds/steps.wav ${QM_DEMO_MEDIA}/sounds/thunder.wav)
  add_custom_command(OUTPUT ${QM_DEMO_SOUNDS}
    COMMAND ${Python3_EXECUTABLE} ${QM_DEMO_DIR}/tools/make-sounds.py ${QM_DEMO_MEDIA}
    DEPENDS ${QM_DEMO_DIR}/tools/make-sounds.py VERBATIM)
  # The voices are spoken from the lines of the scripts; the stamp lists them.
  file(GLOB_RECURSE QM_DEMO_SCRIPTS CONFIGURE_DEPENDS ${QM_DEMO_DIR}/*.script)
  add_custom_command(OUTPUT ${QM_DEMO_MEDIA}/voices.stamp
    COMMAND ${Python3_EXECUTABLE} ${QM_DEMO_DIR}/tools/make-voices.py ${QM_DEMO_DIR} ${QM_DEMO_MEDIA}
            ${QM_ESPEAK_NG}
    DEPENDS ${QM_DEMO_DIR}/tools/make-voices.py ${QM_DEMO_SCRIPTS} VERBATIM)
  set(QM_DEMO_FILM ${QM_DEMO_MEDIA}/films/ending.avi)
  add_custom_command(OUTPUT ${QM_DEMO_FILM}
    COMMAND ${Python3_EXECUTABLE} ${QM_DEMO_DIR}/tools/make-film.py ${QM_DEMO_MEDIA}
            ${QM_RSVG_CONVERT} ${QM_FFMPEG}
    DEPENDS ${QM_DEMO_DIR}/tools/make-film.py VERBATIM)
  set(QM_DEMO_GAME ${CMAKE_CURRENT_BINARY_DIR}/demo-game)
  add_custom_command(OUTPUT ${QM_DEMO_GAME}/data/game.dat
    COMMAND quillmire-pack --media ${QM_DEMO_MEDIA} ${QM_DEMO_DIR} ${QM_DEMO_GAME}
    DEPENDS quillmire-pack ${QM_DEMO_IMAGES} ${QM_DEMO_MUSIC} ${QM_DEMO_SOUNDS}
            ${QM_DEMO_MEDIA}/voices.stamp ${QM_DEMO_FILM} ${QM_DEMO_SOURCES} VERBATIM)
  add_custom_target(demo-game ALL DEPENDS ${QM_DEMO_GAME}/data/game.dat)

  if(QM_BUILD_TESTS)
    add_test(NAME demo_walkthrough
      COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tests/demo/run_walkthrough.sh $<TARGET_FILE:quillmire>
              ${QM_DEMO_GAME} ${CMAKE_CURRENT_BINARY_DIR}/demo-walkthrough)
  endif()
else()
  message(STATUS "rsvg-convert, espeak-ng, ffmpeg or python3 not found: the demo game is not "
                 "built (scripts/install-deps.sh)")
endif()
