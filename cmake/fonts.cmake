# The fonts, compiled in from Debian's console fonts at build time: the
# sources FONT_CPP (the 8x8 graphics font) and TEXT_FONT_CPP (the text
# screen's 8 x 14 font), made by the PSF converter tools/fonts/psf_to_cpp.
set(LIFEBENCH_PSF_GZ "/usr/share/consolefonts/Lat15-VGA8.psf.gz" CACHE FILEPATH
    "gzip'd PSF console font the 8x8 graphics font is taken from")
set(LIFEBENCH_TEXT_PSF_GZ "/usr/share/consolefonts/Lat15-VGA14.psf.gz" CACHE FILEPATH
    "gzip'd PSF console font (8 x 14) the text screen's font is taken from")
set(FONT_CPP ${CMAKE_BINARY_DIR}/generated/font8x8_data.cpp)
set(TEXT_FONT_CPP ${CMAKE_BINARY_DIR}/generated/text_font_data.cpp)

# compile_font(TOOL GZ OUT HEADER NAME [DEPENDS...])
function(compile_font tool gz out header name)
  get_filename_component(base ${out} NAME_WE)
  set(psf ${CMAKE_BINARY_DIR}/${base}.psf)
  add_custom_command(
    OUTPUT ${out}
    COMMAND gzip -dc ${gz} > ${psf}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${tool} ${psf} ${out} ${header} ${name}
    DEPENDS ${gz} ${ARGN}
    COMMENT "Compiling the console font ${gz} into the program")
endfunction()

# compile_fonts(TOOL [DEPENDS...]): both fonts, converted by TOOL (a target
# or a path), made again when the fonts or DEPENDS change.
function(compile_fonts tool)
  compile_font(${tool} ${LIFEBENCH_PSF_GZ} ${FONT_CPP} platform/font8x8.h kFont8x8 ${ARGN})
  compile_font(${tool} ${LIFEBENCH_TEXT_PSF_GZ} ${TEXT_FONT_CPP} host/common/text_font.h kTextFont ${ARGN})
endfunction()
