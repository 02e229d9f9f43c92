# Makes the game's sounds at build time. Sets out_var to the list of WAV files to embed.
function(velquara_make_sounds out_var)
  set(${out_var} "" PARENT_SCOPE)
endfunction()

# The SDL2_mixer sound backend and its tests.
function(velquara_add_sound_targets)
endfunction()
