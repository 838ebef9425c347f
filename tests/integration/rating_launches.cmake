# Launches the game headless several times against one data folder, as one device would, and
# checks each launch's rating prompt: nothing at the first three, the alert at the fourth,
# answered "Remind Me Later", and the alert again four launches later. Each launch plays the
# blink exactly twice and hands over to the title. The fourth launch shoots its alert.
set(alert_de "alert Gefällt Ihnen Orvanne Puzzles? | App bewerten | Später erinnern | Nein, danke")
set(alert_ar "alert هل يعجبك تطبيق Orvanne Puzzles؟ | قيّم التطبيق | ذكّرني لاحقًا | لا، شكرًا")
set(alert_ja "alert Orvanne Puzzles を楽しんでいますか？ | このアプリを評価する | あとで通知する | いいえ、結構です")

file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
set(plain ${WORKDIR}/plain.script)
file(WRITE ${plain} "wait 4600\nexpect-scene title\n")

function(check_launch out what)
  string(REPLACE "\n" ";" lines "${out}")
  list(FILTER lines INCLUDE REGEX "^play splashblink.wav$")
  list(LENGTH lines blinks)
  if(NOT blinks EQUAL 2)
    message(FATAL_ERROR "${what}: the blink played ${blinks} times\n${out}")
  endif()
  if(NOT out MATCHES "(^|\n)scene title\n")
    message(FATAL_ERROR "${what}: no change to the title\n${out}")
  endif()
endfunction()

# Runs one launch; `alert` is the alert line it must print, or empty for none at all.
function(launch data lang script alert number)
  execute_process(
      COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${data} HOME=${WORKDIR}
          SDL_AUDIODRIVER=dummy LC_ALL= LC_MESSAGES= LANG=${lang}
          ${QUINDLE} --headless --script ${script}
      WORKING_DIRECTORY ${WORKDIR}
      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(what "${lang} launch ${number}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: quindle exited with ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  check_launch("${out}" "${what}")
  string(REPLACE "\n" ";" lines "${out}")
  set(alerts ${lines})
  list(FILTER alerts INCLUDE REGEX "^alert ")
  if(alert STREQUAL "")
    if(alerts)
      message(FATAL_ERROR "${what}: no alert was due, but it printed ${alerts}")
    endif()
  elseif(NOT alerts STREQUAL alert)
    message(FATAL_ERROR "${what}: expected the one line '${alert}'\nstdout:\n${out}")
  endif()
endfunction()

function(rating_of data result)
  file(GLOB_RECURSE files ${data}/*/rating.data)
  if(NOT files)
    message(FATAL_ERROR "no rating.data under ${data}")
  endif()
  file(READ ${files} content)
  set(${result} "${content}" PARENT_SCOPE)
endfunction()

foreach(lang de ar ja)
  set(data ${WORKDIR}/data_${lang})
  file(MAKE_DIRECTORY ${data})
  set(answer ${WORKDIR}/answer_${lang}.script)
  file(WRITE ${answer}
      "wait 5600\nexpect-scene title\nshot alert_${lang}.png\nanswer 2\nframes 2\n")
  set(locale_de de_DE.UTF-8)
  set(locale_ar ar_EG.UTF-8)
  set(locale_ja ja_JP.UTF-8)
  foreach(number 1 2 3)
    launch(${data} ${locale_${lang}} ${plain} "" ${number})
  endforeach()
  launch(${data} ${locale_${lang}} ${answer} "${alert_${lang}}" 4)
  if(NOT EXISTS ${WORKDIR}/alert_${lang}.png)
    message(FATAL_ERROR "the alert in ${lang} was not shot")
  endif()
  rating_of(${data} content)
  if(NOT content STREQUAL "0")
    message(FATAL_ERROR "${lang}: after Remind Me Later rating.data holds '${content}'")
  endif()
endforeach()

set(data ${WORKDIR}/data_de)
foreach(number 5 6 7)
  launch(${data} de_DE.UTF-8 ${plain} "" ${number})
endforeach()
launch(${data} de_DE.UTF-8 ${plain} "${alert_de}" 8)
