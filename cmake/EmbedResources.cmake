# huebrook_embed_resources(<target> [NAME file]...)
#
# Links the given files into <target> as data, found at run time by name
# through FindLinkedResource(). Every program that links a backend without a
# resource section of its own calls this, with no pairs when it needs none.
function(huebrook_embed_resources target)
  set(pairs ${ARGN})
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
  set(depends "")
  set(args "")
  while(pairs)
    list(POP_FRONT pairs name file)
    get_filename_component(file "${file}" ABSOLUTE)
    list(APPEND depends "${file}")
    list(APPEND args "${name}=${file}")
  endwhile()
  string(REPLACE ";" "|" joined "${args}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${output}" "-DRESOURCES=${joined}"
            -P "${PROJECT_SOURCE_DIR}/cmake/WriteResources.cmake"
    DEPENDS ${depends} "${PROJECT_SOURCE_DIR}/cmake/WriteResources.cmake"
    COMMENT "Linking resources into ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
