# Windows Installer takes two packages with one package code for the same
# package and uses the one it has cached: the code must change with anything
# the MSI holds, not only with the version or the program. Builds the MSI
# three times: the same input twice (the same code), then with an
# installer-only change, one byte of the WiX source (another code).
#   -DBUILD_MSI= -DWIXL= -DMSIBUILD= -DFAKETIME= -DMSIINFO= -DWXS= -DEXE= -DICO= -DEPOCH= -DWORK= -DNAME_BG=
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${WXS} wxs)
file(WRITE ${WORK}/same.wxs "${wxs}")
string(REPLACE "<Wix " "<!-- an installer-only change --><Wix " changed "${wxs}")
file(WRITE ${WORK}/changed.wxs "${changed}")
function(package_code name wxs out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DWIXL=${WIXL} -DMSIBUILD=${MSIBUILD} -DFAKETIME=${FAKETIME}
                          -DWXS=${wxs} -DEXE=${EXE} -DICO=${ICO} -DEPOCH=${EPOCH} -DVERSION=1.00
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
message(STATUS "package codes: ${first} ${again} ${changed}")
if(NOT first STREQUAL again)
  message(FATAL_ERROR "the same input gave two package codes: ${first} and ${again}")
endif()
if(first STREQUAL changed)
  message(FATAL_ERROR "an installer-only change kept the package code ${first}")
endif()
