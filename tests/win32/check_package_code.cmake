# Windows Installer takes two packages with one package code for the same
# package and uses the one it has cached: the code must change with anything
# the MSI holds, not only with the version. Builds the MSI four times: the
# same input twice (the same code), then with an installer-only change, one
# byte of the WiX source, and with a program-only change, as signing makes
# (each another code).
#   -DBUILD_MSI= -DWIXL= -DMSIBUILD= -DFAKETIME= -DMSIINFO= -DWXS= -DEXE= -DICO= -DEPOCH= -DWORK= -DNAME_BG=
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${WXS} wxs)
file(WRITE ${WORK}/same.wxs "${wxs}")
string(REPLACE "<Wix " "<!-- an installer-only change --><Wix " changed "${wxs}")
file(WRITE ${WORK}/changed.wxs "${changed}")
# The program with bytes after its end, where a signature goes; named as the MSI names it.
file(MAKE_DIRECTORY ${WORK}/changed-exe)
get_filename_component(exe_name ${EXE} NAME)
file(COPY ${EXE} DESTINATION ${WORK}/changed-exe)
file(APPEND ${WORK}/changed-exe/${exe_name} "planted")
function(package_code name wxs out)
  set(exe ${EXE})
  if(ARGC GREATER 3)
    set(exe ${ARGV3})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DWIXL=${WIXL} -DMSIBUILD=${MSIBUILD} -DFAKETIME=${FAKETIME}
                          -DWXS=${wxs} -DEXE=${exe} -DICO=${ICO} -DEPOCH=${EPOCH} -DVERSION=1.00
                          -DFILE_VERSION=1.0.0.0 -DOUT=${WORK}/${name}.msi -DSTAGE=${WORK}/${name}-stage
                          "-DNAME_BG=${NAME_BG}" "-DDESCRIPTION_BG=${NAME_BG}" -P ${BUILD_MSI}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the MSI ${name} did not build")
  endif()
  execute_process(COMMAND ${MSIINFO} suminfo ${WORK}/${name}.msi OUTPUT_VARIABLE info)
  string(REGEX MATCH "Revision number \\(UUID\\): ({[0-9A-F-]+})" found "${info}")
  if(NOT found)
    message(FATAL_ERROR "no package code in ${name}.msi:\n${info}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
package_code(first ${WORK}/same.wxs first)
package_code(again ${WORK}/same.wxs again)
package_code(changed ${WORK}/changed.wxs changed)
package_code(changed_exe ${WORK}/same.wxs changed_exe ${WORK}/changed-exe/${exe_name})
message(STATUS "package codes: ${first} ${again} ${changed} ${changed_exe}")
if(NOT first STREQUAL again)
  message(FATAL_ERROR "the same input gave two package codes: ${first} and ${again}")
endif()
if(first STREQUAL changed)
  message(FATAL_ERROR "an installer-only change kept the package code ${first}")
endif()
if(first STREQUAL changed_exe)
  message(FATAL_ERROR "a program-only change kept the package code ${first}")
endif()
