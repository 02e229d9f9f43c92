# Renders the pictures and embeds every resource in the program.
#
# Pictures: assets/pictures/NAME.svg -> rsvg-convert -> NAME.png -> packer -> NAME.bmp (RGB565).
# Each step reruns only when its input changed. The stored files are gathered into one
# assembler file of .incbin lines and a table that finds them by name.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(FC_MATCH fc-match REQUIRED)

# Where Debian keeps each typeface the artwork names.
set(VELQUARA_TYPEFACE_PACKAGES
    "Linux Libertine O=fonts-linuxlibertine" "Linux Biolinum O=fonts-linuxlibertine"
    "Romande ADF Std=fonts-adf-romande" "Comic Neue=fonts-comic-neue")

# rsvg-convert draws a text whose typeface is missing in whatever fontconfig offers instead
# (DejaVu, most often), without a word: the pictures would change from one machine to the
# next. Every family the SVGs name must therefore resolve to itself, or configuring stops and
# says which typeface to install.
function(velquara_check_typefaces)
  set(families)
  foreach(svg ${ARGN})
    file(READ ${svg} text)
    string(REGEX MATCHALL "font-family=(\"[^\"]*\"|'[^']*')" named "${text}")
    foreach(attribute ${named})
      string(REGEX REPLACE "^font-family=.(.*).$" "\\1" value "${attribute}")
      # The first of a list is the one meant; the rest are what stands in for it.
      string(REGEX REPLACE ",.*" "" family "${value}")
      string(STRIP "${family}" family)
      string(REGEX REPLACE "^['\"](.*)['\"]$" "\\1" family "${family}")
      if(NOT family MATCHES "^[A-Za-z0-9 ._-]+$")
        get_filename_component(name ${svg} NAME)
        message(FATAL_ERROR "${name} names a font family that is not a plain name")
      endif()
      list(APPEND families "${family}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES families)
  set(missing "")
  foreach(family ${families})
    execute_process(COMMAND ${FC_MATCH} -f "%{family}" "${family}"
                    OUTPUT_VARIABLE found RESULT_VARIABLE status)
    string(REPLACE "," ";" found_list "${found}")
    string(TOLOWER "${found_list}" found_lower)
    string(TOLOWER "${family}" family_lower)
    if(status EQUAL 0 AND family_lower IN_LIST found_lower)
      continue()
    endif()
    set(package "no Debian package known to this build")
    foreach(entry ${VELQUARA_TYPEFACE_PACKAGES})
      if(entry MATCHES "^${family}=(.*)$")
        set(package "Debian package ${CMAKE_MATCH_1}")
      endif()
    endforeach()
    string(APPEND missing "\n  \"${family}\" (${package}): fontconfig offers \"${found}\" instead")
  endforeach()
  if(missing)
    message(FATAL_ERROR "The artwork names typefaces this machine does not have; its pictures "
                        "would be drawn in others. Install them and configure again:${missing}")
  endif()
endfunction()

function(velquara_render_pictures out_var)
  file(GLOB svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/pictures/*.svg)
  velquara_check_typefaces(${svgs})
  set(dir ${CMAKE_BINARY_DIR}/art)
  file(MAKE_DIRECTORY ${dir})
  set(outputs)
  foreach(svg ${svgs})
    get_filename_component(name ${svg} NAME_WE)
    add_custom_command(
      OUTPUT ${dir}/${name}.png
      COMMAND ${RSVG_CONVERT} --format=png --output=${dir}/${name}.png ${svg}
      DEPENDS ${svg}
      COMMENT "Rendering ${name}"
      VERBATIM)
    add_custom_command(
      OUTPUT ${dir}/${name}.bmp
      COMMAND velquara-pack-picture ${dir}/${name}.png ${dir}/${name}.bmp
      DEPENDS ${dir}/${name}.png velquara-pack-picture
      VERBATIM)
    list(APPEND outputs ${dir}/${name}.bmp)
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()

# Writes the .incbin file and the name table for the given files, and a library holding them.
function(velquara_embed_resources target)
  set(asm ${CMAKE_BINARY_DIR}/generated/resources.S)
  set(table ${CMAKE_BINARY_DIR}/generated/ResourceTable.cpp)
  set(asm_text "// Generated: every resource of the program, stored as it is.\n")
  if(NOT EMSCRIPTEN)
    string(APPEND asm_text ".section .rodata\n")
  endif()
  set(decls "")
  set(entries "")
  set(index 0)
  foreach(file ${ARGN})
    get_filename_component(name ${file} NAME_WE)
    get_filename_component(ext ${file} LAST_EXT)
    if(ext STREQUAL ".wav")
      set(kind Sound)
    elseif(ext STREQUAL ".otf" OR ext STREQUAL ".ttf" OR ext STREQUAL ".glyphs")
      set(kind Font)
    else()
      set(kind Picture)
    endif()
    set(sym velquara_res_${index})
    if(EMSCRIPTEN)
      # WebAssembly objects give every piece of data a section and a size of its own.
      string(APPEND asm_text ".section .rodata.${sym},\"\",@\n.globl ${sym}\n.globl ${sym}_end\n")
      string(APPEND asm_text ".p2align 4\n${sym}:\n.incbin \"${file}\"\n${sym}_end:\n")
      string(APPEND asm_text ".size ${sym}, ${sym}_end-${sym}\n.size ${sym}_end, 0\n")
    else()
      string(APPEND asm_text ".balign 16\n.global ${sym}\n${sym}:\n")
      string(APPEND asm_text ".incbin \"${file}\"\n.global ${sym}_end\n${sym}_end:\n")
    endif()
    string(APPEND decls "extern const std::uint8_t velquara_res_${index}[];\n")
    string(APPEND decls "extern const std::uint8_t velquara_res_${index}_end[];\n")
    string(APPEND entries "    {\"${name}\", ResourceKind::${kind}, "
                          "{velquara_res_${index}, velquara_res_${index}_end}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  if(NOT EMSCRIPTEN)
    string(APPEND asm_text ".section .note.GNU-stack,\"\",@progbits\n")
  endif()
  file(CONFIGURE OUTPUT ${asm} CONTENT "${asm_text}")
  file(CONFIGURE OUTPUT ${table} CONTENT "// Generated: the embedded resources by name.
#include <array>
#include <cstdint>

#include \"resources/Embedded.h\"

extern \"C\" {
${decls}}

namespace velquara {

namespace {
const std::array<ResourceView, ${index}> kEmbedded{{
${entries}}};
}  // namespace

std::span<const ResourceView> EmbeddedResources::All() const { return kEmbedded; }

}  // namespace velquara
")
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS "${ARGN}")
  add_library(${target} STATIC ${asm} ${table} ${CMAKE_SOURCE_DIR}/resources/Embedded.cpp)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()
