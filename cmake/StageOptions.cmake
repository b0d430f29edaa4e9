# cmake -DDEFAULTS=<sample's tesk.ini> -DOPTIONS=<staged tesk.ini> -P StageOptions.cmake
# Stages the sample's options without losing a player's: the staged file is replaced only while it
# still equals the defaults it was staged from (kept beside it as tesk.ini.defaults); a file the
# player's options screen has changed stays, and the new defaults wait beside it.
set(staged_defaults "${OPTIONS}.defaults")
set(replace TRUE)
if(EXISTS "${OPTIONS}")
  set(replace FALSE)
  if(EXISTS "${staged_defaults}")
    file(SHA256 "${OPTIONS}" options_hash)
    file(SHA256 "${staged_defaults}" staged_hash)
    if(options_hash STREQUAL staged_hash)
      set(replace TRUE)
    endif()
  endif()
endif()
if(replace)
  file(COPY_FILE "${DEFAULTS}" "${OPTIONS}")
else()
  file(TOUCH_NOCREATE "${OPTIONS}")
  message(STATUS "Kept the player's ${OPTIONS}; the sample's defaults are in ${staged_defaults}")
endif()
file(COPY_FILE "${DEFAULTS}" "${staged_defaults}")
