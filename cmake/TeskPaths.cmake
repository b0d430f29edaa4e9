# tesk_path_definitions(TARGET SCOPE NAME path [NAME path ...])
# Compile definitions NAME="path" for files of the build or of the checkout, each path (a generator
# expression such as $<TARGET_FILE:...> allowed) written relative to the build folder: no compile
# command then holds the checkout's own folder, so a clone elsewhere builds from the same compiler
# cache entries. The code reads them through tesk::BuildPath (tools/common/build_paths.h).
function(tesk_path_definitions target scope)
  set(definitions)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name path)
    list(APPEND definitions "${name}=\"$<PATH:RELATIVE_PATH,${path},${CMAKE_BINARY_DIR}>\"")
  endwhile()
  target_compile_definitions(${target} ${scope} ${definitions})
  target_link_libraries(${target} ${scope} tesk_build_paths)
endfunction()
