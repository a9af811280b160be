# Builds the MSI. wixl 0.101 leaves the database without a codepage and so
# drops every text outside ASCII; the codepage is forced to 1251 (Cyrillic)
# afterwards and the Bulgarian texts are written again, the summary
# information's in that codepage too, as Windows reads it.
# Built so that the same input gives the same bytes: the files are staged
# with the source's time, wixl runs with its clock stopped at that time, and
# the package code, which wixl would draw at random, is derived from a hash
# of everything staged and every text written afterwards.
#   -DWIXL= -DMSIBUILD= -DFAKETIME= -DWXS= -DEXE= -DICO= -DEPOCH= -DVERSION= -DFILE_VERSION= -DOUT= -DSTAGE=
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

set(subject "${NAME_BG} ${VERSION}")
set(comments "Инсталира ${NAME_BG} ${VERSION} за всички потребители на компютъра.")
set(downgrade_message "Вече е инсталирана по-нова версия на ${NAME_BG}.")
set(per_user_message "${NAME_BG} се инсталира само за всички потребители на компютъра (ALLUSERS=1).")
set(queries
  "UPDATE `Property` SET `Value`='${NAME_BG}' WHERE `Property`='ProductName'"
  # A file name in the Shortcut table is "short|long" when the long one is no
  # 8.3 name (ICE03): the Bulgarian name has letters and a space no short name has.
  "UPDATE `Shortcut` SET `Name`='ANTROPO|${NAME_BG}', `Description`='${DESCRIPTION_BG}'"
  "UPDATE `LaunchCondition` SET `Description`='${downgrade_message}' WHERE `Condition`='NOT WIX_DOWNGRADE_DETECTED'"
  "UPDATE `LaunchCondition` SET `Description`='${per_user_message}' WHERE `Condition`<>'NOT WIX_DOWNGRADE_DETECTED'"
  # Windows compares versioned files on install and repair by version and
  # language (wixl leaves both empty): the language is the one the program's
  # version resource declares (ui/win32), U.S. English. A versioned file has
  # no hash row, which only unversioned files may have (ICE60).
  "UPDATE `File` SET `Version`='${FILE_VERSION}', `Language`='1033' WHERE `File`='${exe_name}'"
  "DELETE FROM `MsiFileHash` WHERE `File_`='${exe_name}'")

set(inputs "${subject}\n${comments}\n${queries}\n")
foreach(f ${exe_name} ${ico_name} antropo.wxs)
  file(SHA256 ${STAGE}/${f} hash)
  string(APPEND inputs "${f} ${hash}\n")
endforeach()
string(SHA256 inputs_hash "${inputs}")
string(UUID package_code NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8
       NAME "antropo package ${inputs_hash}" TYPE SHA1 UPPER)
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
set(args)
foreach(q ${queries})
  list(APPEND args -q "${q}")
endforeach()
# The summary information's strings are bytes of its codepage (1251, which
# wixl records), not UTF-8: otherwise Explorer's Details show mojibake.
file(WRITE ${STAGE}/summary.utf8.idt
  "PropertyId\tValue\r\ni2\tl255\r\n_SummaryInformation\tPropertyId\r\n"
  "3\t${subject}\r\n4\tantropo maintainers\r\n6\t${comments}\r\n7\tIntel;1026\r\n9\t{${package_code}}\r\n")
execute_process(COMMAND iconv -f UTF-8 -t CP1251 INPUT_FILE ${STAGE}/summary.utf8.idt
                OUTPUT_FILE ${STAGE}/_SummaryInformation.idt RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "iconv failed (${rc}): a summary text has no Cyrillic (1251) form")
endif()
execute_process(COMMAND ${MSIBUILD} ${OUT} -i ${STAGE}/_ForceCodepage.idt ${args}
                        -i ${STAGE}/_SummaryInformation.idt
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msibuild failed (${rc})")
endif()
