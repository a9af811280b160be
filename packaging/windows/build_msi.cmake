# Builds the MSI. wixl 0.101 leaves the database without a codepage and so
# drops every text outside ASCII; the codepage is forced to 1251 (Cyrillic)
# afterwards and the Bulgarian texts are written again.
# Built so that the same program gives the same bytes: the files
# are staged with the source's time, wixl runs with its clock stopped at that
# time, and the package code, which wixl would draw at random, is derived
# from the version and the program's own hash.
#   -DWIXL= -DMSIBUILD= -DFAKETIME= -DWXS= -DEXE= -DICO= -DEPOCH= -DVERSION= -DOUT= -DSTAGE=
#   -DNAME_BG= -DDESCRIPTION_BG=
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${EXE} ${ICO} DESTINATION ${STAGE})
configure_file(${WXS} ${STAGE}/antropo.wxs COPYONLY)
get_filename_component(exe_name ${EXE} NAME)
get_filename_component(ico_name ${ICO} NAME)
foreach(f ${exe_name} ${ico_name} antropo.wxs)
  execute_process(COMMAND touch -d @${EPOCH} ${STAGE}/${f})
endforeach()

file(SHA256 ${EXE} exe_hash)
string(UUID package_code NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8
       NAME "antropo package ${VERSION} ${exe_hash}" TYPE SHA1 UPPER)
execute_process(COMMAND date -u -d @${EPOCH} "+%Y-%m-%d %H:%M:%S" OUTPUT_VARIABLE stopped
                OUTPUT_STRIP_TRAILING_WHITESPACE)

# "@T i0": the clock starts at T and no call moves it on; a plain "T" starts
# a clock there that keeps running, so a build could stamp the next second.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f "@${stopped} i0" ${WIXL} -o ${OUT} antropo.wxs
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "wixl failed (${rc})")
endif()
file(WRITE ${STAGE}/_ForceCodepage.idt "\r\n\r\n1251\t_ForceCodepage\r\n")
execute_process(COMMAND ${MSIBUILD} ${OUT} -i ${STAGE}/_ForceCodepage.idt
                        -q "UPDATE `Property` SET `Value`='${NAME_BG}' WHERE `Property`='ProductName'"
                        -q "UPDATE `Shortcut` SET `Name`='${NAME_BG}', `Description`='${DESCRIPTION_BG}'"
                        -s "${NAME_BG} ${VERSION}" "antropo maintainers" "Intel;1026" "{${package_code}}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msibuild failed (${rc})")
endif()
