# tesk_add_component(NAME RTClass SOURCES ... [LIBS ...] [OUTPUT_DIR dir])
# A component library: RTClass.so, exporting only _ComponentIdentify, with the support library
# compiled in. It goes to the staged component folder unless OUTPUT_DIR says otherwise (tests
# build their fixture components elsewhere).
function(tesk_add_component)
  cmake_parse_arguments(C "" "NAME;OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  add_library(${C_NAME} SHARED ${C_SOURCES})
  target_link_libraries(${C_NAME} PRIVATE kivo_support ${C_LIBS})
  # The staged components, the rasterizer modules and the tools' own: what the tools' Kivo roots hold.
  if(NOT C_OUTPUT_DIR OR C_OUTPUT_DIR STREQUAL "${TESK_COMPONENT_DIR}/bin" OR
     C_OUTPUT_DIR STREQUAL TESK_TOOL_COMPONENT_DIR)
    set_property(GLOBAL APPEND PROPERTY TESK_COMPONENT_TARGETS ${C_NAME})
  endif()
  if(NOT C_OUTPUT_DIR)
    set(C_OUTPUT_DIR ${TESK_COMPONENT_DIR})
    # The staged core finds a new or rebuilt library by a fresh scan: the registry file it wrote
    # goes whenever a staged component is built.
    add_custom_command(TARGET ${C_NAME} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E rm -f ${TESK_KIVO_DIR}/kivoreg.db
      VERBATIM)
  endif()
  set_target_properties(${C_NAME} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${C_OUTPUT_DIR})
endfunction()

# tesk_pack_resource(NAME RTClass TARGET target DESCRIPTION file.json [DEPENDS ...])
# RTClass.resource, staged beside RTClass.so: kivopack packs the description (its streams' files
# relative to it) against a Kivo root of its own that holds the framework components it needs.
# The staged core keeps each component's resource file in its registry file: that goes too. The
# target RTClass_resource builds it with everything.
function(tesk_pack_resource)
  cmake_parse_arguments(R "" "NAME;TARGET;DESCRIPTION" "DEPENDS" ${ARGN})
  set(root ${CMAKE_CURRENT_BINARY_DIR}/packroot)
  file(MAKE_DIRECTORY ${root}/core ${root}/components)
  file(CREATE_LINK ${TESK_KIVO_CORE_DIR}/kivocore.so ${root}/core/kivocore.so SYMBOLIC)
  foreach(component RTComponent RTStream RTMemoryStream RTBrellinFileStream RTResource RTInstanceStore)
    file(CREATE_LINK ${TESK_COMPONENT_DIR}/${component}.so ${root}/components/${component}.so SYMBOLIC)
  endforeach()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/packroot-registry.ini
    "[HKEY_LOCAL_MACHINE\\Software\\Ostrawen\\Kivo\\1.0]\nRoot=${root}/\n")
  add_custom_command(
    OUTPUT ${TESK_COMPONENT_DIR}/${R_NAME}.resource
    COMMAND ${CMAKE_COMMAND} -E env TESK_REGISTRY=${CMAKE_CURRENT_BINARY_DIR}/packroot-registry.ini
            TESK_DEBUG_LOG=${CMAKE_CURRENT_BINARY_DIR}/kivopack-debug.log
            $<TARGET_FILE:kivopack> resource ${R_DESCRIPTION} ${TESK_COMPONENT_DIR}/${R_NAME}.resource
    COMMAND ${CMAKE_COMMAND} -E rm -f ${TESK_KIVO_DIR}/kivoreg.db
    DEPENDS kivopack framework_components ${R_DESCRIPTION} ${R_DEPENDS}
    COMMENT "Packing the resources of ${R_NAME}")
  add_custom_target(${R_TARGET} ALL DEPENDS ${TESK_COMPONENT_DIR}/${R_NAME}.resource)
endfunction()
