# cmake -DSOURCE=README.md -DTARGET=FILE "-DLEAVE_OUT=TITLE;..." "-DUNLINK=PATH;..." -P user_readme.cmake
# Writes the README that the package installs: the repository's, without the sections of the given titles,
# which are those for whoever builds and works on the program, and with the links to the given paths, which
# are not installed, turned into their words.
cmake_minimum_required(VERSION 3.25)
file(READ ${SOURCE} text)
foreach(path IN LISTS UNLINK)
    string(REGEX REPLACE "\\[([^]\n]*)\\]\\(${path}\\)" "\\1" text "${text}")
endforeach()
# Each section runs from its "## " title to the next; a bracket would end a list item, so it is kept out.
string(REPLACE "[" "<open>" text "${text}")
string(REPLACE "]" "<close>" text "${text}")
string(REPLACE ";" "<semicolon>" text "${text}")
string(REGEX REPLACE "\n## " "\n;## " sections "${text}")
set(kept)
foreach(section IN LISTS sections)
    string(REGEX MATCH "^## ([^\n]*)" title "${section}")
    if(title AND CMAKE_MATCH_1 IN_LIST LEAVE_OUT)
        continue()
    endif()
    string(APPEND kept "${section}")
endforeach()
string(REPLACE "<open>" "[" kept "${kept}")
string(REPLACE "<close>" "]" kept "${kept}")
string(REPLACE "<semicolon>" ";" kept "${kept}")
file(WRITE ${TARGET} "${kept}")
