# The version resource as an independent reader, exiftool, shows it.
execute_process(COMMAND ${EXIFTOOL} -s -s -FileVersionNumber -ProductVersionNumber -CompanyName -FileDescription
                        -FileVersion -InternalName -LegalCopyright -OriginalFileName -ProductName -ProductVersion ${EXE}
                OUTPUT_VARIABLE shown RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exiftool failed on ${EXE}")
endif()
set(expected
  "FileVersionNumber: 1.0.0.0"
  "ProductVersionNumber: 1.0.0.0"
  "CompanyName: antropo maintainers"
  "FileDescription: Физкултура - антропологични данни"
  "FileVersion: 1.00"
  "InternalName: antropo"
  "LegalCopyright: Copyright (c) 2026 antropo maintainers. Licence: MIT"
  "OriginalFileName: antropo.exe"
  "ProductName: Antropo"
  "ProductVersion: 1.00")
foreach(line IN LISTS expected)
  string(FIND "${shown}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "exiftool does not show \"${line}\"; it shows:\n${shown}")
  endif()
endforeach()
# What the manifest asks of Windows: no elevation.
file(READ ${MANIFEST} manifest)
if(NOT manifest MATCHES "requestedExecutionLevel level=\"asInvoker\"")
  message(FATAL_ERROR "the manifest does not run the program as the invoker")
endif()
# The shipped program is for x86, and its manifest says so (the x86-64 build's says amd64).
string(REGEX MATCHALL "processorArchitecture=\"[^\"]*\"" arches "${manifest}")
if(NOT arches STREQUAL "processorArchitecture=\"x86\";processorArchitecture=\"x86\"")
  message(FATAL_ERROR "the manifest's processors are ${arches}, not x86 for the program and its common controls")
endif()
