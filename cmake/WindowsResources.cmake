# Who makes the program, as its version resource and the uninstall entry name them.
set(VELMORA_PUBLISHER "the Velmora developers")

# Gives a Windows program its version resource and application manifest (per-monitor
# dots per inch, visual styles, the Windows versions it knows), from the project's version.
function(velmora_windows_resources target description)
  set(VELMORA_PROGRAM ${target})
  set(VELMORA_DESCRIPTION ${description})
  set(VELMORA_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in ${VELMORA_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc
                 @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
endfunction()
