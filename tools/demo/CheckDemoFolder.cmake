# Checks make-demo-folder: the folder it writes, its refresh to the same bytes, and its refusal to
# write into someone else's folder. Called with -DPROGRAM=... -DDIR=...
file(REMOVE_RECURSE "${DIR}")

function(run_generator folder expect_success)
    execute_process(COMMAND "${PROGRAM}" "${folder}" RESULT_VARIABLE rc OUTPUT_QUIET
                    ERROR_VARIABLE err)
    if(expect_success AND NOT rc EQUAL 0)
        message(FATAL_ERROR "make-demo-folder ${folder} failed (${rc}): ${err}")
    elseif(NOT expect_success AND rc EQUAL 0)
        message(FATAL_ERROR "make-demo-folder ${folder} should have refused")
    endif()
endfunction()

set(checked
    data.twt
    data/SOUND/Swingout.wav
    data/SOUND/Done.wav
    data/intrface/carimage/FALCONCI.TWT
    data/intrface/carimage/lynxci.twt
    data/intrface/carimage/KESTRLCI/PIX16/KESTRLF.PIX
    KSPYDER.C2C
    Pike.C2C
    Unfinished.c2c)

run_generator("${DIR}/game" TRUE)
foreach(name IN LISTS checked ITEMS Gorvath.exe Trackhoard.exe)
    if(NOT EXISTS "${DIR}/game/${name}")
        message(FATAL_ERROR "missing ${name}")
    endif()
endforeach()
foreach(name IN LISTS checked)
    file(SHA256 "${DIR}/game/${name}" first_${name})
endforeach()
file(GLOB packages RELATIVE "${DIR}/game" "${DIR}/game/*.c2c" "${DIR}/game/*.C2C")
list(LENGTH packages package_count)
if(NOT package_count EQUAL 12)
    message(FATAL_ERROR "expected 12 car packages, found ${package_count}: ${packages}")
endif()

# What running the programs leaves behind goes; everything else comes back byte for byte.
file(WRITE "${DIR}/game/data.twat" "retired")
file(WRITE "${DIR}/game/data/OPPONENT.OLD" "backup")
file(WRITE "${DIR}/game/data/opponent.txt" "edited")
file(WRITE "${DIR}/game/Exported Car.C2C" "exported")
file(WRITE "${DIR}/game/standin-calls.txt" "called")
run_generator("${DIR}/game" TRUE)
foreach(name data.twat data/OPPONENT.OLD data/opponent.txt "Exported Car.C2C" standin-calls.txt)
    if(EXISTS "${DIR}/game/${name}")
        message(FATAL_ERROR "${name} survived the refresh")
    endif()
endforeach()
foreach(name IN LISTS checked)
    file(SHA256 "${DIR}/game/${name}" second)
    if(NOT second STREQUAL first_${name})
        message(FATAL_ERROR "${name} differs after the refresh")
    endif()
endforeach()

file(WRITE "${DIR}/someone-else/keep.txt" "not ours")
run_generator("${DIR}/someone-else" FALSE)
