# The web build (LIFEBENCH_HOST=web, configured with emcmake; scripts/web.sh
# does it all): app/, cells/, menu/, platform/, what the hosts share
# (host/common/) and the web host (host/web/), linked into lifebench.js and
# lifebench.wasm, the samples of images/ packed beside them
# (lifebench.data), and the page of host/web/, all in
# ${CMAKE_BINARY_DIR}/site. With LIFEBENCH_TESTS, the key probe the browser
# tests type into is built into ${CMAKE_BINARY_DIR}/probe the same way.

# The font converter runs on the build machine: scripts/web.sh builds it
# with the machine's compiler.
set(LIFEBENCH_PSF_TO_CPP "" CACHE FILEPATH "psf_to_cpp built for the build machine")
set(LIFEBENCH_GIFENC "" CACHE FILEPATH "the GIF encoder's ES module (npm gifenc 1.0.3, dist/gifenc.esm.js)")
set(LIFEBENCH_PAKO "/usr/share/nodejs/pako/dist/pako_inflate.min.js" CACHE FILEPATH
    "the gzip inflater the page reads compressed patterns with (Debian's node-pako)")
if(NOT EXISTS "${LIFEBENCH_PSF_TO_CPP}")
  message(FATAL_ERROR "LIFEBENCH_PSF_TO_CPP must name psf_to_cpp built for this machine (scripts/web.sh)")
endif()
if(NOT EXISTS "${LIFEBENCH_PAKO}")
  message(FATAL_ERROR "LIFEBENCH_PAKO must name pako_inflate.min.js (Debian package node-pako)")
endif()
if(NOT EXISTS "${LIFEBENCH_GIFENC}")
  message(FATAL_ERROR "LIFEBENCH_GIFENC must name gifenc.esm.js (scripts/web.sh installs it)")
endif()

include(cmake/fonts.cmake)
compile_fonts(${LIFEBENCH_PSF_TO_CPP})

set(WEB_SRC ${FONT_CPP} ${TEXT_FONT_CPP})
foreach(folder platform cells cells/engine cells/view cells/formats cells/analysis menu app host/common host/web)
  file(GLOB folder_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER folder_src EXCLUDE REGEX ".*/main\\.cpp$")
  list(APPEND WEB_SRC ${folder_src})
endforeach()

# ASYNCIFY with C++ exceptions (-fexceptions; wasm exceptions and ASYNCIFY
# do not go together in this toolchain).
add_library(lifebench_core STATIC ${WEB_SRC})
target_include_directories(lifebench_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(lifebench_core PUBLIC -fexceptions)

set(CMAKE_EXECUTABLE_SUFFIX ".js")
# -O2 compiles and links (wasm-opt) lean enough, and quickly.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(WEB_EXPORTS "_main,_malloc,_free,_lb_key_down,_lb_key_up,_lb_focus_lost,_lb_click,_lb_pointer,_lb_paste,_lb_action,_lb_open,_lb_key_list,_lb_pattern_text,_lb_action_table,_lb_run_speed,_lb_set_speed,_lb_set_rule,_lb_download_population")
set(WEB_LINK
    -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=[${WEB_EXPORTS}]" "-sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency,stringToUTF8,lengthBytesUTF8,UTF8ToString]"
    "--preload-file" "${CMAKE_SOURCE_DIR}/images@/samples")

# The page's own files in host/web/, copied as they are.
set(WEB_PAGE_SOURCES page.js page.css actions.js keybar.js links.js ended.js panelkeys.js deleting.js folder.js recording.js run_controls.js screen.js
    pointer.js manifest.webmanifest)

# web_page(TARGET DIR PROGRAM_SOURCE): the program and the page in DIR.
function(web_page target dir source)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE lifebench_core)
  target_compile_definitions(${target} PRIVATE LIFEBENCH_VERSION="${PROJECT_VERSION}")
  target_link_options(${target} PRIVATE ${WEB_LINK})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/images)
  set(LIFEBENCH_PROGRAM ${target}.js)
  configure_file(${CMAKE_SOURCE_DIR}/host/web/index.html.in ${dir}/index.html @ONLY)
  foreach(f ${WEB_PAGE_SOURCES})
    configure_file(${CMAKE_SOURCE_DIR}/host/web/${f} ${dir}/${f} COPYONLY)
  endforeach()
  configure_file(${LIFEBENCH_GIFENC} ${dir}/gifenc.esm.js COPYONLY)
  configure_file(${LIFEBENCH_PAKO} ${dir}/pako_inflate.min.js COPYONLY)
  foreach(size 32 128 256)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/icons/${size}x${size}/lifebench.png ${dir}/icon-${size}.png COPYONLY)
  endforeach()
  # The service worker keeps every file the page loads.
  set(files ./ index.html ${WEB_PAGE_SOURCES} gifenc.esm.js pako_inflate.min.js icon-32.png icon-128.png icon-256.png
      ${target}.js ${target}.wasm ${target}.data)
  list(JOIN files "', '" LIFEBENCH_PAGE_FILES)
  set(LIFEBENCH_PAGE_FILES "'${LIFEBENCH_PAGE_FILES}'")
  configure_file(${CMAKE_SOURCE_DIR}/host/web/sw.js.in ${dir}/sw.js @ONLY)
endfunction()

web_page(lifebench ${CMAKE_BINARY_DIR}/site ${CMAKE_SOURCE_DIR}/app/main.cpp)
option(LIFEBENCH_TESTS "Build the key probe of the browser tests" OFF)
if(LIFEBENCH_TESTS)
  web_page(keyprobe ${CMAKE_BINARY_DIR}/probe ${CMAKE_SOURCE_DIR}/tests/web/key_probe.cpp)
endif()
