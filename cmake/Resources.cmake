# Renders the pictures and embeds every resource in the program.
#
# Pictures: assets/pictures/NAME.svg -> rsvg-convert -> NAME.png -> packer -> NAME.bmp (RGB565).
# Each step reruns only when its input changed. The stored files are gathered into one
# assembler file of .incbin lines and a table that finds them by name.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

function(velquara_render_pictures out_var)
  file(GLOB svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/pictures/*.svg)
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
